// Little-endian readers and writers for the game's binary and text files.
// Streams read untrusted data: a short read yields zeros and marks the stream
// failed instead of reading past the buffer.

#include "platform/files.hpp"

#include <cstring>
#include <limits>

namespace platform {

Stream::Stream(std::vector<uint8_t> bytes, std::string name) : Data(std::move(bytes)), Source_Name(std::move(name)) {}

bool Stream::Take(void* out, size_t n) {
    if (n > Data.size() - At) {
        std::memset(out, 0, n);
        At = Data.size();
        Overrun = true;
        return false;
    }
    std::memcpy(out, Data.data() + At, n);
    At += n;
    return true;
}

uint8_t Stream::Read_Byte() {
    uint8_t b[1];
    Take(b, 1);
    return b[0];
}

int16_t Stream::Read_Short() {
    uint8_t b[2];
    Take(b, 2);
    return static_cast<int16_t>(uint16_t(b[0]) | uint16_t(b[1]) << 8);
}

int32_t Stream::Read_Int() {
    uint8_t b[4];
    Take(b, 4);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

float Stream::Read_Float() {
    const uint32_t bits = static_cast<uint32_t>(Read_Int());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string Stream::Read_String() {
    const int32_t len = Read_Int();
    if (Overrun) return {};
    // A length the file cannot hold is damage, not a reason to allocate.
    if (len < 0 || static_cast<size_t>(len) > Data.size() - At) {
        At = Data.size();
        Overrun = true;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(Data.data() + At), static_cast<size_t>(len));
    At += static_cast<size_t>(len);
    return s;
}

bool Stream::Read_Line(std::string& line) {
    line.clear();
    if (At >= Data.size()) return false;
    const uint8_t* begin = Data.data() + At;
    const size_t left = Data.size() - At;
    const void* lf = std::memchr(begin, '\n', left);
    const size_t len = lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - begin) : left;
    line.assign(reinterpret_cast<const char*>(begin), len);
    At += lf ? len + 1 : len;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void Writer::Write_Short(int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    Data.push_back(static_cast<uint8_t>(u));
    Data.push_back(static_cast<uint8_t>(u >> 8));
}

void Writer::Write_Int(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) Data.push_back(static_cast<uint8_t>(u >> shift));
}

void Writer::Write_Float(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Write_Int(static_cast<int32_t>(bits));
}

void Writer::Write_String(std::string_view s) {
    // The length field is 32-bit signed; longer text is cut so the record stays readable.
    const size_t n =
        s.size() < size_t(std::numeric_limits<int32_t>::max()) ? s.size() : size_t(std::numeric_limits<int32_t>::max());
    Write_Int(static_cast<int32_t>(n));
    Write_Bytes(s.data(), n);
}

void Writer::Write_Line(std::string_view s) {
    Write_Bytes(s.data(), s.size());
    Data.push_back('\r');
    Data.push_back('\n');
}

void Writer::Write_Bytes(const void* p, size_t n) {
    if (n == 0) return;
    const auto* b = static_cast<const uint8_t*>(p);
    Data.insert(Data.end(), b, b + n);
}

} // namespace platform
