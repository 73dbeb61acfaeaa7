// Locators: embedded files, plain paths and members of password-protected zip
// archives, with override folders in front of the archives.
//
// Archives are opened read-only on first use and stay open for the run. The
// password is passed to libzip when a member is opened and appears in no
// message. Member paths come from game data and are checked before they are
// looked up or joined to an override folder.

#include "platform/files.hpp"

#include "platform/files_paths.hpp"
#include "platform/pkware.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <zip.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// No member or file of the game comes near this; a larger size is damage.
constexpr uint64_t Max_Read_Size = uint64_t(512) << 20;

// One registered archive: its path and password, the cipher keys derived from that password, the
// libzip handle (null until opened, and again after a failed open), and its size on disk, used to
// reject impossible packed sizes.
struct Archive {
    std::string Path;
    std::string Password;
    Pkware_Keys Keys; // after the password
    zip_t* Zip = nullptr;
    uint64_t File_Size = 0; // of the archive on disk, once open
};

// A parsed locator: for an archive member, which archive and the path inside it; otherwise Member
// holds a plain file path or an embedded name.
struct Locator {
    bool In_Archive = false;
    std::string Archive_Name;
    std::string Member; // or the plain path
};

// Every message goes through here, so callers may pass a null error to skip it.
void Set_Error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Splits "zip::<archive>//<member>"; anything else is a plain path.
bool Parse(std::string_view locator, Locator& out, std::string* error) {
    constexpr std::string_view prefix = "zip::";
    // Example: "zip::data//maps/a.map" gives archive "data" and member "maps/a.map", while
    // "maps/a.map" alone is a plain path.
    if (locator.substr(0, prefix.size()) != prefix) {
        out.In_Archive = false;
        out.Member = std::string(locator);
        return true;
    }
    const std::string_view rest = locator.substr(prefix.size());
    const size_t sep = rest.find("//");
    // A missing separator or an empty archive name is refused; an empty member is not rejected
    // here.
    if (sep == std::string_view::npos || sep == 0) {
        Set_Error(error, "malformed locator " + std::string(locator));
        return false;
    }
    out.In_Archive = true;
    out.Archive_Name = std::string(rest.substr(0, sep));
    // Only the first "//" splits, so any later "//" stays in the member path.
    out.Member = std::string(rest.substr(sep + 2));
    return true;
}

std::string Zip_Error_Text(zip_error_t* ze) {
    return zip_error_strerror(ze);
}

// Codes that mean a damaged archive or member rather than a missing file, password trouble or
// another error; they only choose the wording of messages.
bool Is_Damage(int code) {
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_CRC:
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return true;
    default:
        return false;
    }
}

// Separates a wrong or missing password from damage and from anything else, so the player sees
// which of the three it is.
std::string Member_Failure(std::string_view locator, zip_error_t* ze) {
    const int code = zip_error_code_zip(ze);
    std::string why = Zip_Error_Text(ze);
    if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD) return std::string(locator) + ": wrong password";
    if (Is_Damage(code)) return std::string(locator) + ": damaged (" + why + ")";
    return std::string(locator) + ": cannot be read (" + why + ")";
}

// Opens the archive on first use; failures are retried on the next call.
bool Open_Archive(Archive& a, const std::string& name, std::string* error) {
    // The handle stays open for the run, so later calls cost nothing.
    if (a.Zip) return true;
    const std::string what = "archive \"" + name + "\" (" + a.Path + ")";
    std::error_code ec;
    // Errors land in ec and leave a status that does not exist, so an unreadable path is reported
    // as missing instead of throwing.
    const fs::file_status st = fs::status(a.Path, ec);
    if (!fs::exists(st)) {
        Set_Error(error, what + " is missing");
        return false;
    }
    if (!fs::is_regular_file(st)) {
        Set_Error(error, what + " is missing: not a file");
        return false;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // Length -1 reads the file to its end. The source is freed here only when the open fails; once
    // zip_open_from_source succeeds, the zip_t owns it.
    zip_source_t* src = zip_source_file_create(a.Path.c_str(), 0, -1, &ze);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!z) {
        if (src) zip_source_free(src);
        const int code = zip_error_code_zip(&ze);
        const std::string why = Zip_Error_Text(&ze);
        if (code == ZIP_ER_NOENT)
            Set_Error(error, what + " is missing");
        else if (Is_Damage(code))
            Set_Error(error, what + " is damaged (" + why + ")");
        else
            Set_Error(error, what + " cannot be opened (" + why + ")");
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    a.Zip = z;
    // A failed size query leaves File_Size 0, so any nonzero packed size exceeds it and
    // Read_Member_Raw declines.
    a.File_Size = fs::file_size(a.Path, ec);
    if (ec) a.File_Size = 0;
    return true;
}

// A member in the traditional encryption, stored or deflated, read raw, to
// be decrypted with the table-driven cipher. Nothing when the member is of
// another kind or its recorded packed size cannot be true (larger than the
// archive itself): libzip then reads it and says why.
std::optional<Packed_Member> Read_Member_Raw(Archive& a, zip_uint64_t index, const zip_stat_t& st) {
    constexpr zip_uint64_t need =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // All five stat fields must be known, and the member must use the traditional encryption and a
    // method the table cipher handles; otherwise the caller falls back to libzip.
    if ((st.valid & need) != need || st.encryption_method != ZIP_EM_TRAD_PKWARE) return std::nullopt;
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) return std::nullopt;
    // The 12 spare bytes allow for the traditional encryption header in front of the data.
    if (st.comp_size > Max_Read_Size + 12 || st.comp_size > a.File_Size) return std::nullopt;
    // ZIP_FL_ENCRYPTED reads the stored bytes without decrypting them, header included.
    zip_file_t* f = zip_fopen_index(a.Zip, index, ZIP_FL_ENCRYPTED);
    if (!f) {
        // The error is cleared so that it does not stay on the archive and show up in a later
        // call.
        zip_error_clear(a.Zip);
        return std::nullopt;
    }
    Packed_Member m;
    m.Bytes.resize(static_cast<size_t>(st.comp_size));
    size_t got = 0;
    while (got < m.Bytes.size()) {
        const zip_int64_t n = zip_fread(f, m.Bytes.data() + got, m.Bytes.size() - got);
        // zip_fread returns 0 at the end and a negative value on error; either one stops the loop,
        // and a short read returns nothing so that libzip is used instead.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    zip_fclose(f);
    if (got != m.Bytes.size()) return std::nullopt;
    m.Encrypted = true;
    // Everything Unpack needs travels with the member, so decryption and inflation can run on
    // decode threads without the Files lock.
    m.Keys = a.Keys;
    m.Method = st.comp_method == ZIP_CM_STORE ? Pkware_Method::Stored : Pkware_Method::Deflated;
    m.Crc = st.crc;
    m.Size = st.size;
    return m;
}

// Raw read and decryption in one step; any failure yields nothing so that Read_Member retries
// through libzip, which can say why.
std::optional<std::vector<uint8_t>> Read_Member_Fast(Archive& a, zip_uint64_t index, const zip_stat_t& st) {
    auto raw = Read_Member_Raw(a, index, st);
    std::vector<uint8_t> bytes;
    if (!raw || !raw->Unpack(bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> Read_Member(Archive& a, const std::string& member, std::string_view locator,
                                                std::string* error, bool table_reader = true) {
    // Flags 0: names must match exactly, case included.
    const zip_int64_t index = zip_name_locate(a.Zip, member.c_str(), 0);
    if (index < 0) {
        zip_error_clear(a.Zip);
        Set_Error(error, std::string(locator) + ": no such member");
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(a.Zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        Set_Error(error, Member_Failure(locator, zip_get_error(a.Zip)));
        zip_error_clear(a.Zip);
        return std::nullopt;
    }
    // The recorded size is rejected before any buffer is sized from it.
    if (st.size > Max_Read_Size) {
        Set_Error(error, std::string(locator) + ": damaged (implausible size)");
        return std::nullopt;
    }
    if (table_reader)
        if (auto fast = Read_Member_Fast(a, zip_uint64_t(index), st)) return fast;
    zip_file_t* f = zip_fopen_index_encrypted(a.Zip, zip_uint64_t(index), 0, a.Password.c_str());
    if (!f) {
        Set_Error(error, Member_Failure(locator, zip_get_error(a.Zip)));
        zip_error_clear(a.Zip);
        return std::nullopt;
    }
    // The recorded size may be damaged: grow towards it instead of trusting it up front.
    const size_t size = static_cast<size_t>(st.size);
    // At most 16 MiB is allocated at first, and the buffer doubles towards the recorded size as
    // data arrives. Example: a member recorded as 40 MiB starts at 16, grows to 32, then to 40.
    std::vector<uint8_t> bytes(std::min<size_t>(size, size_t(16) << 20));
    size_t got = 0;
    bool ok = true;
    // Read until libzip reports the end: its CRC check runs there.
    for (;;) {
        if (got == bytes.size() && got < size) bytes.resize(std::min(size, bytes.size() * 2));
        uint8_t spare[1];
        // Once the buffer holds the recorded size, reads go into a one-byte spare, so extra data
        // is detected instead of overflowing the buffer.
        uint8_t* into = got < bytes.size() ? bytes.data() + got : spare;
        const size_t want = got < bytes.size() ? bytes.size() - got : sizeof spare;
        const zip_int64_t n = zip_fread(f, into, want);
        if (n < 0) {
            Set_Error(error, Member_Failure(locator, zip_file_get_error(f)));
            ok = false;
            break;
        }
        if (n == 0) break;
        // Any byte beyond the recorded size means the entry contradicts its own record.
        if (got >= bytes.size()) {
            Set_Error(error, std::string(locator) + ": damaged (longer than recorded)");
            ok = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    // An early end with no libzip error still counts as damage, so a truncated member never passes
    // as complete.
    if (ok && got != size) {
        Set_Error(error, std::string(locator) + ": damaged (shorter than recorded)");
        ok = false;
    }
    zip_fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

// Reads in 64 KiB chunks and stops as soon as the total exceeds Max_Read_Size, so an oversized
// file is never loaded whole; folders and other non-regular files are refused by kind.
std::optional<std::vector<uint8_t>> Read_Plain(const std::string& path, std::string* error) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        Set_Error(error, path + ": no such file");
        return std::nullopt;
    }
    if (!fs::is_regular_file(st)) {
        Set_Error(error, path + (fs::is_directory(st) ? ": is a folder" : ": not a regular file"));
        return std::nullopt;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Set_Error(error, path + ": cannot be opened (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > Max_Read_Size) {
            Set_Error(error, path + ": too large");
            ok = false;
            break;
        }
        // A short chunk means end of file or an error, and ferror tells them apart.
        if (n < sizeof chunk) {
            if (std::ferror(f)) {
                Set_Error(error, path + ": read error");
                ok = false;
            }
            break;
        }
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

// Regular files below folder, as "/"-joined paths relative to it.
void Collect_Tree(const fs::path& folder, std::set<std::string>& names) {
    std::error_code ec;
    // symlink_status makes a folder that is a symbolic link, or a missing folder, add nothing.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    // Unreadable subfolders are skipped; any other iteration error ends the walk with the names
    // found so far.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (it->is_regular_file(kind_ec)) names.insert(it->path().lexically_relative(folder).generic_string());
    }
}

} // namespace

// State shared by all Files methods; every access to it happens with Lock held.
struct Files::Impl {
    mutable std::mutex Lock; // archives are opened lazily and zip_t is not thread-safe
    // Names looked up before the disk, so an embedded name shadows a plain file at the same path.
    std::map<std::string, std::pair<const uint8_t*, size_t>, std::less<>> Embedded;
    std::map<std::string, Archive, std::less<>> Archives;
    std::vector<std::string> Overrides; // later entries win
    std::vector<std::string> Refused;   // in the order reported
    // Refused keeps the order of reports, and Refused_Once drops exact repeats of the same text.
    std::set<std::string, std::less<>> Refused_Once;
    bool Table_Reader = true;

    // The override file that replaces member, or empty.
    std::string Override_For(const std::string& member) const {
        // Walks the folders from the last one added. Example: with overrides A then B, both
        // holding maps/a.map, B/maps/a.map is returned.
        for (auto it = Overrides.rbegin(); it != Overrides.rend(); ++it) {
            std::string path = *it + "/" + member;
            if (Files::Kind(path) == File_Kind::File) return path;
        }
        return {};
    }
};

Files::Files() : P(std::make_unique<Impl>()) {}

Files::~Files() {
    // zip_discard closes without writing anything back, which fits the read-only open.
    for (auto& [name, a] : P->Archives)
        if (a.Zip) zip_discard(a.Zip);
}

void Files::Register_Embedded(std::string name, const uint8_t* data, size_t size) {
    std::lock_guard lock(P->Lock);
    // Embedded data lives in the executable, so keeping the pointer is enough.
    P->Embedded[std::move(name)] = {data, size};
}

void Files::Register_Archive(const std::string& name, const std::string& path, const std::string& password) {
    std::lock_guard lock(P->Lock);
    // Registering a name again closes any open handle, so the next use opens the new path with the
    // new password.
    Archive& a = P->Archives[name];
    if (a.Zip) zip_discard(a.Zip);
    a.Zip = nullptr;
    a.Path = path;
    a.Password = password;
    a.Keys = Pkware_Keys::From_Password(password);
}

void Files::Use_Table_Reader(bool on) {
    std::lock_guard lock(P->Lock);
    P->Table_Reader = on;
}

void Files::Add_Override_Folder(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    std::lock_guard lock(P->Lock);
    P->Overrides.push_back(std::move(f));
}

bool Files::Archive_Ok(const std::string& name, std::string* error) const {
    std::lock_guard lock(P->Lock);
    auto it = P->Archives.find(name);
    if (it == P->Archives.end()) {
        Set_Error(error, "archive \"" + name + "\" is not registered");
        return false;
    }
    return Open_Archive(it->second, name, error);
}

bool Files::Verify_Pack(const std::string& name, std::string_view member, std::string* error) const {
    std::lock_guard lock(P->Lock);
    auto it = P->Archives.find(name);
    if (it == P->Archives.end()) {
        Set_Error(error, "archive \"" + name + "\" is not registered");
        return false;
    }
    Archive& a = it->second;
    if (!Open_Archive(a, name, error)) return false;
    std::string chosen(member);
    // When the named member is unsafe or absent, the first entry that is not a folder stands in,
    // so any archive member can prove the password.
    if (!Safe_Member_Path(chosen, false) || zip_name_locate(a.Zip, chosen.c_str(), 0) < 0) {
        zip_error_clear(a.Zip);
        chosen.clear();
        const zip_int64_t count = zip_get_num_entries(a.Zip, 0);
        for (zip_int64_t i = 0; i < count && chosen.empty(); ++i) {
            const char* n = zip_get_name(a.Zip, zip_uint64_t(i), 0);
            if (n && *n && n[std::strlen(n) - 1] != '/') chosen = n;
        }
        zip_error_clear(a.Zip);
        if (chosen.empty()) return true; // nothing encrypted to prove
    }
    // Reading the whole member is the test: the table reader's unpack check, or libzip's password
    // and CRC checks when that path declines.
    return Read_Member(a, chosen, "zip::" + name + "//" + chosen, error).has_value();
}

std::optional<std::vector<uint8_t>> Files::Read(std::string_view locator, std::string* error) const {
    Locator loc;
    // Parsing touches no shared state, so it runs before the lock is taken.
    if (!Parse(locator, loc, error)) return std::nullopt;
    std::lock_guard lock(P->Lock);
    // Plain locators look at embedded names first, then the disk; override folders only apply to
    // archive members.
    if (!loc.In_Archive) {
        auto emb = P->Embedded.find(loc.Member);
        if (emb != P->Embedded.end()) {
            const auto [data, size] = emb->second;
            return std::vector<uint8_t>(data, data + size);
        }
        return Read_Plain(loc.Member, error);
    }
    if (!Safe_Member_Path(loc.Member, false)) {
        Set_Error(error, std::string(locator) + ": refused (unsafe member path)");
        return std::nullopt;
    }
    // An override file is used even when the archive is missing or not registered.
    const std::string over = P->Override_For(loc.Member);
    if (!over.empty()) return Read_Plain(over, error);
    auto it = P->Archives.find(loc.Archive_Name);
    if (it == P->Archives.end()) {
        Set_Error(error, std::string(locator) + ": archive \"" + loc.Archive_Name + "\" is not registered");
        return std::nullopt;
    }
    std::string why;
    if (!Open_Archive(it->second, loc.Archive_Name, &why)) {
        // The archive's own message gets the locator in front, so the player sees which file was
        // being read.
        Set_Error(error, std::string(locator) + ": " + why);
        return std::nullopt;
    }
    return Read_Member(it->second, loc.Member, locator, error, P->Table_Reader);
}

// After this the member is spent: plain bytes are moved out, and Encrypted is cleared before
// decrypting, so a second call would not decrypt again.
bool Packed_Member::Unpack(std::vector<uint8_t>& out) {
    if (!Encrypted) {
        out = std::move(Bytes);
        return true;
    }
    Encrypted = false;
    return Pkware_Unpack(Bytes, Keys, Method, Crc, Size, out);
}

// When the table reader applies, the member comes back still encrypted and the costly work moves
// to Unpack. Otherwise the whole file is read here, and a failure gives nothing, with no message.
std::optional<Packed_Member> Files::Read_Packed(std::string_view locator) const {
    Locator loc;
    if (Parse(locator, loc, nullptr) && loc.In_Archive && Safe_Member_Path(loc.Member, false)) {
        std::lock_guard lock(P->Lock);
        auto it = P->Archives.find(loc.Archive_Name);
        // An override file takes precedence, so the archive copy is never returned raw in its
        // place.
        if (P->Table_Reader && P->Override_For(loc.Member).empty() && it != P->Archives.end() &&
            Open_Archive(it->second, loc.Archive_Name, nullptr)) {
            Archive& a = it->second;
            const zip_int64_t index = zip_name_locate(a.Zip, loc.Member.c_str(), 0);
            zip_stat_t st;
            zip_stat_init(&st);
            if (index >= 0 && zip_stat_index(a.Zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                st.size <= Max_Read_Size)
                if (auto raw = Read_Member_Raw(a, zip_uint64_t(index), st)) return raw;
            zip_error_clear(a.Zip);
        }
    }
    // Anything else is read whole here.
    auto bytes = Read(locator);
    if (!bytes) return std::nullopt;
    Packed_Member m;
    m.Bytes = std::move(*bytes);
    return m;
}

std::optional<Stream> Files::Open(std::string_view locator, std::string* error) const {
    auto bytes = Read(locator, error);
    if (!bytes) return std::nullopt;
    // The stream holds the whole file in memory, named by its locator.
    return Stream(std::move(*bytes), std::string(locator));
}

std::optional<std::string> Files::Read_Text(std::string_view locator, std::string* error) const {
    auto bytes = Read(locator, error);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged; the encoding is not checked.
    return std::string(bytes->begin(), bytes->end());
}

// All files below the folder, recursively, as paths relative to it ("a.map",
// "sub/b.map"), sorted; for archive folders the override folders' files are
// included, as they would be read.
std::vector<std::string> Files::List_Members(std::string_view locator_folder) const {
    Locator loc;
    if (!Parse(locator_folder, loc, nullptr)) return {};
    std::set<std::string> names;
    if (!loc.In_Archive) {
        Collect_Tree(loc.Member, names);
        return {names.begin(), names.end()};
    }
    std::string folder = loc.Member;
    if (!Safe_Member_Path(folder, true)) return {};
    // Example: "maps" becomes "maps/", so entries under "maps2/" do not match the prefix.
    if (!folder.empty() && folder.back() != '/') folder += '/';

    std::lock_guard lock(P->Lock);
    // Override files go into the same set, so a name found both on disk and in the archive is
    // listed once.
    for (const std::string& dir : P->Overrides) Collect_Tree(fs::path(dir) / folder, names);
    auto it = P->Archives.find(loc.Archive_Name);
    if (it != P->Archives.end() && Open_Archive(it->second, loc.Archive_Name, nullptr)) {
        zip_t* z = it->second.Zip;
        const zip_int64_t count = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* n = zip_get_name(z, zip_uint64_t(i), 0);
            if (!n) continue;
            const std::string_view name(n);
            // Skips the folder entry itself, entries outside the folder and folder entries ending
            // in '/'; the rest keep their path below the folder, subfolders included.
            if (name.size() <= folder.size() || name.substr(0, folder.size()) != folder || name.back() == '/') continue;
            if (!Safe_Member_Path(name, false)) continue;
            names.insert(std::string(name.substr(folder.size())));
        }
        zip_error_clear(z);
    }
    return {names.begin(), names.end()};
}

void Files::Report_Refusal(std::string_view locator, std::string_view reason) const {
    std::string text = std::string(locator) + ": " + std::string(reason);
    std::lock_guard lock(P->Lock);
    // Pictures are loaded again on every map that uses them: say it once.
    if (!P->Refused_Once.insert(text).second) return;
    std::fprintf(stderr, "kael3: %s\n", text.c_str());
    P->Refused.push_back(std::move(text));
}

std::vector<std::string> Files::Refusals() const {
    std::lock_guard lock(P->Lock);
    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // reporting.
    return P->Refused;
}

// True for a file that Read would find; plain folders are asked with Kind().
bool Files::Exists(std::string_view locator) const {
    Locator loc;
    if (!Parse(locator, loc, nullptr)) return false;
    std::lock_guard lock(P->Lock);
    // Only embedded names and regular files count; a folder is not a file here.
    if (!loc.In_Archive) return P->Embedded.count(loc.Member) || Kind(loc.Member) == File_Kind::File;
    if (!Safe_Member_Path(loc.Member, false)) return false;
    if (!P->Override_For(loc.Member).empty()) return true;
    auto it = P->Archives.find(loc.Archive_Name);
    // An archive that cannot be opened counts as having no such member, and no message is kept.
    if (it == P->Archives.end() || !Open_Archive(it->second, loc.Archive_Name, nullptr)) return false;
    const bool found = zip_name_locate(it->second.Zip, loc.Member.c_str(), 0) >= 0;
    zip_error_clear(it->second.Zip);
    return found;
}

} // namespace platform
