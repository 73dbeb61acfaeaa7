#pragma once
// Files and resource locators. A locator is either a plain path or
// "zip::" + archive name + "//" + member path, naming a member of a registered
// (password-protected) zip archive. Folders given with Add_Override_Folder
// override single members: "zip::datapak//gfx/a.png" is first looked for as
// DIR/gfx/a.png. Embedded files (fonts) are registered under plain names.

#include "platform/pkware.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An in-memory reader with little-endian binary reads and text lines. Reading
// past the end yields zeros and sets Failed(), so readers of untrusted files
// can check once after a record.
class Stream {
  public:
    Stream() = default;
    Stream(std::vector<uint8_t> bytes, std::string name);
    const std::string& Name() const { return Source_Name; }
    size_t Size() const { return Data.size(); }
    size_t Pos() const { return At; }
    void Seek(size_t pos) { At = pos < Data.size() ? pos : Data.size(); }
    bool Eof() const { return At >= Data.size(); }
    bool Failed() const { return Overrun; }

    uint8_t Read_Byte();
    int16_t Read_Short();
    int32_t Read_Int();
    float Read_Float();
    // A 32-bit length followed by that many bytes.
    std::string Read_String();
    // Up to the next LF; a CR before it is dropped. False at the end.
    bool Read_Line(std::string& line);
    const std::vector<uint8_t>& Bytes() const { return Data; }

  private:
    bool Take(void* out, size_t n);
    std::vector<uint8_t> Data;
    size_t At = 0;
    bool Overrun = false;
    std::string Source_Name;
};

// Builds a file in memory with the same encodings as Stream.
class Writer {
  public:
    void Write_Byte(uint8_t v) { Data.push_back(v); }
    void Write_Short(int16_t v);
    void Write_Int(int32_t v);
    void Write_Float(float v);
    void Write_String(std::string_view s);
    void Write_Line(std::string_view s); // adds CR LF
    void Write_Bytes(const void* p, size_t n);
    const std::vector<uint8_t>& Bytes() const { return Data; }
    std::vector<uint8_t> Take() { return std::move(Data); }

  private:
    std::vector<uint8_t> Data;
};

enum class File_Kind { None, File, Folder };

// A file or member read but perhaps not yet decrypted and unpacked: Unpack is
// the costly part, and runs on any thread (it touches nothing but the member).
struct Packed_Member {
    std::vector<uint8_t> Bytes; // the member's bytes, or its encrypted bytes
    bool Encrypted = false;
    Pkware_Keys Keys;
    Pkware_Method Method = Pkware_Method::Stored;
    uint32_t Crc = 0;
    uint64_t Size = 0;
    // The member's bytes into out (Bytes is used up). False when an encrypted
    // member does not come out whole: Files::Read then says why.
    bool Unpack(std::vector<uint8_t>& out);
};

class Files {
  public:
    Files();
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // --- locators
    void Register_Embedded(std::string name, const uint8_t* data, size_t size);
    // Makes "zip::<name>//..." read from the archive at path. The password is
    // handed to the archive reader only; it is never printed or kept in messages.
    void Register_Archive(const std::string& name, const std::string& path, const std::string& password);
    void Add_Override_Folder(const std::string& folder);
    // Is the archive there and readable? Explains in *error otherwise
    // (missing, truncated, not a zip).
    bool Archive_Ok(const std::string& name, std::string* error = nullptr) const;
    // Does the password open the archive? A pack made with another password
    // opens as a zip but yields none of its members. Reads member from the
    // archive itself, override folders aside (or its first member when it has
    // none of that name) to the end, where the checksum proves the
    // decryption. Explains in *error, naming the member and never the password.
    bool Verify_Pack(const std::string& name, std::string_view member, std::string* error = nullptr) const;
    // Members in the traditional encryption are decrypted by our own
    // table-driven reader (pkware.hpp), several times faster than libzip's;
    // off, libzip reads every member (for comparing the two).
    void Use_Table_Reader(bool on);

    // Reads a whole file, member or embedded file. Nothing and a reason on failure.
    std::optional<std::vector<uint8_t>> Read(std::string_view locator, std::string* error = nullptr) const;
    // Read, leaving the decryption and unpacking of a pack member to the
    // caller (Packed_Member::Unpack); nothing when Read would give nothing.
    std::optional<Packed_Member> Read_Packed(std::string_view locator) const;
    std::optional<Stream> Open(std::string_view locator, std::string* error = nullptr) const;
    std::optional<std::string> Read_Text(std::string_view locator, std::string* error = nullptr) const;
    // Members of an archive folder, e.g. List_Members("zip::datapak//maps/").
    std::vector<std::string> List_Members(std::string_view locator_folder) const;

    // --- members the game refuses to use (a damaged picture or sound): each
    // refusal goes to standard error once, naming the member and the reason,
    // and is kept so that the game can show it after its log is reset.
    void Report_Refusal(std::string_view locator, std::string_view reason) const;
    std::vector<std::string> Refusals() const;

    // --- plain files and folders
    static File_Kind Kind(const std::string& path); // locators are asked with Exists()
    bool Exists(std::string_view locator) const;
    // Writes through a temporary file and a rename: a failed write leaves the old file.
    // It never writes into an existing file: saved games share the map cache's
    // files by second names (Link), which a write in place would change too.
    // durable: flushed to the disk before it counts as written; files that live
    // only as long as the run (the map cache) can skip that.
    static bool Write_File(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                           bool durable = true);
    static bool List_Folder(const std::string& path, std::vector<std::string>& names); // false when not a folder
    static bool Make_Folder(const std::string& path, bool parents);
    static bool Delete_File(const std::string& path);
    static bool Delete_Folder(const std::string& path); // with its contents; true when gone
    static bool Copy_File(const std::string& from, const std::string& to);
    static bool Copy_Folder(const std::string& from, const std::string& to); // recursive, merges into to
    static bool Rename(const std::string& from, const std::string& to);
    // Swaps two folders (or files) in one step: at every moment each name
    // holds one of the two whole. False when the file system cannot (then
    // nothing changed).
    static bool Exchange(const std::string& a, const std::string& b);
    // A second name for a file (a hard link); false when the file system
    // cannot, or the name is taken.
    static bool Link(const std::string& from, const std::string& to);
    // Flushes a file or a folder's list of names to the disk.
    static bool Sync(const std::string& path);
    // Flushes a file's bytes and what reading them needs (its size), not its
    // times or link count: a file whose bytes are on the disk costs nothing.
    static bool Sync_Data(const std::string& path);

    // $XDG_DATA_HOME, or ~/.local/share, without a trailing "/".
    static std::string User_Data_Folder();
    // The folder of the running executable, with a trailing "/".
    static std::string Program_Folder();

  private:
    struct Impl;
    std::unique_ptr<Impl> P;
};

} // namespace platform
