#include "platform/pkware.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <zlib.h>

namespace platform {

namespace {

constexpr size_t Header_Size = 12;

constexpr std::array<uint32_t, 256> Make_Crc_Table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> Crc_Table = Make_Crc_Table();

inline uint32_t Crc_Step(uint32_t crc, uint8_t b) {
    return Crc_Table[(crc ^ b) & 0xff] ^ (crc >> 8);
}

// zlib counts in 32-bit units: long inputs go in pieces.
uint32_t Crc32(const uint8_t* data, size_t n) {
    uLong crc = crc32(0, nullptr, 0);
    while (n > 0) {
        const uInt piece = uInt(std::min<size_t>(n, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, data, piece);
        data += piece;
        n -= piece;
    }
    return uint32_t(crc);
}

bool Inflate(const uint8_t* in, size_t in_size, uint8_t* out, size_t out_size) {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    // Members are far below 4 GB (Files refuses larger ones before reading).
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = uInt(in_size);
    // zlib wants somewhere to write even when nothing is expected: an empty
    // member still has to end its stream, and more than nothing is damage.
    uint8_t spare = 0;
    zs.next_out = out_size > 0 ? out : &spare;
    zs.avail_out = out_size > 0 ? uInt(out_size) : 1;
    const int rc = inflate(&zs, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && zs.total_out == out_size;
    inflateEnd(&zs);
    return ok;
}

} // namespace

void Pkware_Keys::Update(uint8_t plain) {
    K0 = Crc_Step(K0, plain);
    K1 = (K1 + (K0 & 0xff)) * 134775813u + 1;
    K2 = Crc_Step(K2, uint8_t(K1 >> 24));
}

Pkware_Keys Pkware_Keys::From_Password(std::string_view password) {
    Pkware_Keys k;
    for (unsigned char c : password) k.Update(c);
    return k;
}

void Pkware_Keys::Decrypt(uint8_t* data, size_t n) {
    // Local copies keep the keys in registers across the loop.
    uint32_t k0 = K0, k1 = K1, k2 = K2;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t t = (k2 & 0xffff) | 2;
        const uint8_t plain = data[i] ^ uint8_t((t * (t ^ 1)) >> 8);
        data[i] = plain;
        k0 = Crc_Step(k0, plain);
        k1 = (k1 + (k0 & 0xff)) * 134775813u + 1;
        k2 = Crc_Step(k2, uint8_t(k1 >> 24));
    }
    K0 = k0, K1 = k1, K2 = k2;
}

bool Pkware_Unpack(std::vector<uint8_t>& raw, const Pkware_Keys& keys, Pkware_Method method, uint32_t crc,
                   uint64_t size, std::vector<uint8_t>& out) {
    out.clear();
    if (raw.size() < Header_Size || size > std::numeric_limits<uInt>::max()) return false;
    Pkware_Keys k = keys;
    k.Decrypt(raw.data(), raw.size());
    // The header's last byte is a password check, but writers differ in what
    // they put there (the checksum's or the time's high byte); the checksum of
    // the whole member below is the stronger proof.
    const uint8_t* data = raw.data() + Header_Size;
    const size_t data_size = raw.size() - Header_Size;
    if (method == Pkware_Method::Stored) {
        if (data_size != size) return false;
        std::memmove(raw.data(), data, data_size);
        raw.resize(data_size);
        out = std::move(raw);
    } else {
        // Deflate shrinks at most about 1032 to 1: a larger claim is damage, caught before allocating.
        if (size / 1032 > data_size + 1) return false;
        out.resize(size_t(size));
        if (!Inflate(data, data_size, out.data(), out.size())) {
            out.clear();
            return false;
        }
    }
    if (Crc32(out.data(), out.size()) != crc) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace platform
