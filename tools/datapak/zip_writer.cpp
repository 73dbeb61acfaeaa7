// A small zip writer: deflate through zlib, traditional PKWARE encryption,
// no zip64 (the pack stays far below 4 GB and 65535 members).

#include "zip_writer.hpp"

#include <limits>
#include <zlib.h>

namespace datapak {

namespace {

// 2000-01-01 00:00:00 in MS-DOS form; every member carries it.
constexpr uint16_t Dos_Time = 0;
// (20 << 9) stores the year as 1980 + 20 in bits 9–15, (1 << 5) sets month 1 in bits 5–8, and the
// final 1 sets day 1 in bits 0–4.
constexpr uint16_t Dos_Date = (20 << 9) | (1 << 5) | 1;

constexpr uint16_t Flag_Encrypted = 1 << 0;
constexpr uint16_t Flag_Utf8 = 1 << 11;
constexpr uint16_t Method_Stored = 0;
constexpr uint16_t Method_Deflated = 8;
constexpr uint16_t Version_Needed = 20;
// The high byte 3 marks the Unix host system, which lets the external attributes carry a Unix file
// mode.
constexpr uint16_t Version_Made_By = (3 << 8) | 30; // Unix, 3.0
// Octal 0100644 means a regular file with mode rw-r--r--. Finish stores it in the upper 16 bits of
// the external attributes.
constexpr uint32_t Unix_File_Mode = 0100644;
// Size of the encryption header put before each member's data. Packed_Size includes it.
constexpr size_t Salt_Size = 12;

// Put16 and Put32 append little-endian, as every zip field is: Put32 of 0x04034b50 appends 50 4b
// 03 04.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 0; s < 32; s += 8) b.push_back(uint8_t(v >> s));
}

// The traditional PKWARE stream cipher.
class Pkware {
  public:
    // Keys the cipher by feeding each password byte through Update. Add makes a new Pkware for
    // every member because the keys change with each byte encrypted.
    explicit Pkware(const std::string& password) {
        for (unsigned char c : password) Update(c);
    }
    // The keystream byte comes from Key[2] before the update, and the update uses the plain byte,
    // so a decryptor advances its keys the same way.
    uint8_t Encrypt(uint8_t plain) {
        const uint32_t t = (Key[2] & 0xffff) | 2;
        const uint8_t c = plain ^ uint8_t((t * (t ^ 1)) >> 8);
        Update(plain);
        return c;
    }

  private:
    static uint32_t Crc_Step(uint32_t crc, uint8_t b) { return Table[(crc ^ b) & 0xff] ^ (crc >> 8); }
    void Update(uint8_t c) {
        Key[0] = Crc_Step(Key[0], c);
        Key[1] = (Key[1] + (Key[0] & 0xff)) * 134775813u + 1;
        Key[2] = Crc_Step(Key[2], uint8_t(Key[1] >> 24));
    }
    // zlib's CRC-32 table, so Crc_Step is one byte step of the same CRC that crc32 computes.
    static inline const z_crc_t* Table = get_crc_table();
    uint32_t Key[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// The salt only has to differ between members and builds with other content;
// drawing it from the member keeps the pack reproducible.
std::vector<uint8_t> Salt(const std::string& name, const std::string& password, uint32_t crc, uint32_t size) {
    // Folds the name, a zero separator, the password and the interleaved bytes of crc and size
    // into h. Members that differ in any of these get different salts.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 0x100000001b3ull; };
    for (unsigned char c : name) mix(c);
    mix(0);
    for (unsigned char c : password) mix(c);
    for (int s = 0; s < 32; s += 8) mix(uint8_t(crc >> s)), mix(uint8_t(size >> s));
    std::vector<uint8_t> salt;
    // Makes Salt_Size - 1 = 11 bytes, each the low byte of a further splitmix64 output drawn from
    // h.
    for (size_t i = 0; i + 1 < Salt_Size; ++i) {
        // splitmix64
        h += 0x9e3779b97f4a7c15ull;
        uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        salt.push_back(uint8_t(z ^ (z >> 31)));
    }
    // The last byte lets readers check the password: the CRC's high byte
    // (no data descriptor is written).
    salt.push_back(uint8_t(crc >> 24));
    return salt;
}

// Raw deflate at level 9: windowBits -15 leaves out the zlib header and checksum, as zip needs.
// out is sized by deflateBound so one Z_FINISH call can finish, and any result other than
// Z_STREAM_END counts as failure.
bool Deflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&zs, uLong(in.size())));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// Names with any byte of 0x80 or above get the UTF-8 flag. Pure ASCII names leave it clear.
bool Has_Non_Ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

} // namespace

Zip_Writer::Zip_Writer(std::FILE* out, std::string password) : Out(out), Password(std::move(password)) {}

// Writes bytes and advances Offset, which gives the header offsets and the directory start. Empty
// input writes nothing and succeeds.
bool Zip_Writer::Put(const std::vector<uint8_t>& bytes, std::string* error) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), Out) != bytes.size()) {
        *error = "write error";
        return false;
    }
    Offset += bytes.size();
    return true;
}

bool Zip_Writer::Add(const std::string& name, const std::vector<uint8_t>& data, bool deflate, std::string* error) {
    // The limit keeps 1024 bytes of headroom below 4 GB, so sizes and Offset checked before a
    // write still fit in the 32-bit fields.
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max() - 1024;
    // 0xffff is the largest member count that the 16-bit counts in the end record can hold.
    if (Entries.size() >= 0xffff) {
        *error = "too many members (at most 65535)";
        return false;
    }
    if (name.empty() || name.size() > 0xffff) {
        *error = "bad member name";
        return false;
    }
    if (data.size() > limit || Offset > limit) {
        *error = "the pack would exceed 4 GB";
        return false;
    }

    Entry e;
    e.Name = name;
    e.Size = uint32_t(data.size());
    // crc32(0, nullptr, 0) returns zlib's starting CRC value. The CRC covers the uncompressed
    // data.
    e.Crc = uint32_t(crc32(crc32(0, nullptr, 0), data.data(), uInt(data.size())));
    e.Header_Offset = uint32_t(Offset);

    std::vector<uint8_t> packed;
    e.Method = Method_Stored;
    // Deflated output is kept only when it is smaller: a 100-byte file that deflates to 110 bytes
    // is stored. Empty data is always stored.
    if (deflate && !data.empty() && Deflate(data, packed) && packed.size() < data.size()) e.Method = Method_Deflated;
    const std::vector<uint8_t>& body = e.Method == Method_Deflated ? packed : data;
    if (body.size() + Salt_Size > limit) {
        *error = "the pack would exceed 4 GB";
        return false;
    }
    // Packed_Size includes the salt: a 1000-byte stored member has Packed_Size 1012.
    e.Packed_Size = uint32_t(body.size() + Salt_Size);

    std::vector<uint8_t> out;
    out.reserve(30 + name.size() + e.Packed_Size);
    const uint16_t flags = Flag_Encrypted | (Has_Non_Ascii(name) ? Flag_Utf8 : 0);
    Put32(out, 0x04034b50);
    Put16(out, Version_Needed);
    Put16(out, flags);
    Put16(out, e.Method);
    Put16(out, Dos_Time);
    Put16(out, Dos_Date);
    Put32(out, e.Crc);
    Put32(out, e.Packed_Size);
    Put32(out, e.Size);
    Put16(out, uint16_t(name.size()));
    Put16(out, 0);
    out.insert(out.end(), name.begin(), name.end());

    // The salt is encrypted first and then the body, with one continuing key state. A reader
    // therefore decrypts the 12 header bytes and then the data.
    Pkware cipher(Password);
    for (uint8_t b : Salt(name, Password, e.Crc, e.Size)) out.push_back(cipher.Encrypt(b));
    for (uint8_t b : body) out.push_back(cipher.Encrypt(b));

    if (!Put(out, error)) return false;
    // Entries keeps, in the order of adding, the fields Finish needs for the central directory.
    Entries.push_back(std::move(e));
    return true;
}

// Writes the central directory from Entries, then the end record. It belongs after the last Add,
// since Offset at that point is where the directory starts.
bool Zip_Writer::Finish(std::string* error) {
    const uint64_t directory_start = Offset;
    std::vector<uint8_t> out;
    for (const Entry& e : Entries) {
        Put32(out, 0x02014b50);
        Put16(out, Version_Made_By);
        Put16(out, Version_Needed);
        Put16(out, Flag_Encrypted | (Has_Non_Ascii(e.Name) ? Flag_Utf8 : 0));
        Put16(out, e.Method);
        Put16(out, Dos_Time);
        Put16(out, Dos_Date);
        Put32(out, e.Crc);
        Put32(out, e.Packed_Size);
        Put32(out, e.Size);
        Put16(out, uint16_t(e.Name.size()));
        Put16(out, 0); // extra field
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, Unix_File_Mode << 16);
        Put32(out, e.Header_Offset);
        out.insert(out.end(), e.Name.begin(), e.Name.end());
    }
    // Checked before the end record is appended, because the directory's start and size are stored
    // as 32-bit fields.
    if (directory_start + out.size() > std::numeric_limits<uint32_t>::max()) {
        *error = "the pack would exceed 4 GB";
        return false;
    }
    const uint32_t directory_size = uint32_t(out.size());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count on this disk and the total count are the same, since the pack is a single file.
    Put16(out, uint16_t(Entries.size()));
    Put16(out, uint16_t(Entries.size()));
    Put32(out, directory_size);
    Put32(out, uint32_t(directory_start));
    Put16(out, 0);
    return Put(out, error);
}

} // namespace datapak
