// The table-driven reader of the pack's traditional encryption, on its own:
// one member's raw bytes with the directory's claims about them.
// Input: a method byte (odd: deflated), the checksum and the unpacked size
// (4 bytes each, little-endian), then the encrypted member.

#include "platform/pkware.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// The seeds are made with this password (tests/fuzz/seeds/make_pkware_seeds.py); it protects nothing.
const platform::Pkware_Keys Keys = platform::Pkware_Keys::From_Password("Fuzz-Pack-Password");

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    const auto method = data[0] & 1 ? platform::Pkware_Method::Deflated : platform::Pkware_Method::Stored;
    const uint32_t crc = Le32(data + 1);
    // The pack refuses members above 512 MB before reading them.
    const uint64_t unpacked = Le32(data + 5) & 0x1fffffffu;
    std::vector<uint8_t> raw(data + 9, data + size), out;
    platform::Pkware_Unpack(raw, Keys, method, crc, unpacked, out);
    return 0;
}
