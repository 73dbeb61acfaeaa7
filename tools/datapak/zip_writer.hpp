#pragma once
// Writes a zip archive whose members are encrypted with the traditional
// PKWARE cipher. Output depends only on the members and the password: fixed
// member times, and the cipher's salt header derived from the member instead
// of drawn at random, so an unchanged staging folder gives an identical pack.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace datapak {

class Zip_Writer {
  public:
    Zip_Writer(std::FILE* out, std::string password);
    // deflate: try to compress (kept only when smaller); otherwise stored.
    bool Add(const std::string& name, const std::vector<uint8_t>& data, bool deflate, std::string* error);
    // Writes the central directory. The caller flushes and closes the file.
    bool Finish(std::string* error);
    uint64_t Bytes_Written() const { return Offset; }

  private:
    struct Entry {
        std::string Name;
        uint32_t Crc = 0;
        uint32_t Packed_Size = 0;
        uint32_t Size = 0;
        uint16_t Method = 0;
        uint32_t Header_Offset = 0;
    };
    bool Put(const std::vector<uint8_t>& bytes, std::string* error);
    std::FILE* Out;
    std::string Password;
    std::vector<Entry> Entries;
    uint64_t Offset = 0;
};

} // namespace datapak
