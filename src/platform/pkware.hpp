#pragma once
// The traditional PKWARE zip encryption, read with a table-driven cipher: the
// data pack's members are decrypted at memory speed instead of one checksum
// call a byte. Files uses it for members it can read this way and lets
// libzip read (and judge) every other member.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class Pkware_Keys {
  public:
    // The keys after the password; the same start for every member.
    static Pkware_Keys From_Password(std::string_view password);
    // Decrypts n bytes in place, advancing the keys.
    void Decrypt(uint8_t* data, size_t n);

  private:
    uint32_t K0 = 0x12345678u, K1 = 0x23456789u, K2 = 0x34567890u;
    void Update(uint8_t plain);
};

enum class Pkware_Method { Stored, Deflated };

// One member's encrypted bytes as the archive holds them (12-byte header,
// then the data, stored or deflated), decrypted in place and unpacked into
// out. False, with out empty, unless the unpacked data is exactly size bytes
// with checksum crc: a wrong password or damage, for the caller to judge.
bool Pkware_Unpack(std::vector<uint8_t>& raw, const Pkware_Keys& keys, Pkware_Method method, uint32_t crc,
                   uint64_t size, std::vector<uint8_t>& out);

} // namespace platform
