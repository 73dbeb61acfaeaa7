// Packs a staging folder into the game's encrypted data pack.
//
//   datapak_builder --key-file FILE --out PACK STAGING
//
// Every regular file below STAGING becomes a member named by its relative
// path ("gfx/a.png"), in sorted order. The password is read from FILE (the
// build writes it there; --password-file is the same option for tests) and is
// never printed. The pack is written to PACK.tmp, read back through libzip
// with the password, and only then renamed to PACK.

#include "zip_writer.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* Tool = "datapak_builder";

// One file to pack. Name is its member name in the pack, the path relative to the staging folder
// with '/' separators. Source is where its bytes are read from. Members are sorted by Name, and
// Write_Pack and Verify both walk them in that order, so sizes[i] belongs to members[i].
struct Member {
    std::string Name;
    fs::path Source;
};

// Prints the usage line to the given stream and returns rc, so callers can return it directly: 0
// for --help on stdout, 2 for bad arguments on stderr.
int Usage(std::FILE* to, int rc) {
    std::fprintf(to, "usage: %s --key-file FILE --out PACK STAGING_FOLDER\n", Tool);
    return rc;
}

// Reads the whole file in 64 KiB chunks. bytes is cleared first, so a reused buffer never keeps
// the tail of a previous file. On failure error gets the errno text when the open fails or "read
// error" when a read fails, and bytes may then hold a partial read.
bool Read_File(const fs::path& path, std::vector<uint8_t>& bytes, std::string* error) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = std::strerror(errno);
        return false;
    }
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    // ferror is checked after the loop because fread returning 0 means either end of file or a
    // failure.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) *error = "read error";
    return ok;
}

// Editor and file-manager leftovers that are never game data.
bool Is_Junk(const std::string& file) {
    // An empty name counts as junk and is not packed.
    if (file.empty()) return true;
    if (file.back() == '~') return true;
    if (file == ".DS_Store" || file == "Thumbs.db" || file == "desktop.ini") return true;
    // rfind at position 0 is a prefix test: ".#notes" matches but "a.#b" does not.
    if (file.rfind(".#", 0) == 0) return true; // editor lock files
    // Only hidden swap files match: ".x.swp" is dropped while "x.swp" is kept.
    if (file.front() == '.' && (file.ends_with(".swp") || file.ends_with(".swo"))) return true;
    return false;
}

// Already-compressed formats are stored: deflating them costs time and gains nothing.
bool Worth_Deflating(const std::string& name) {
    // The extension is lowercased first, so "A.PNG" is stored just like "a.png". A name with no
    // extension gives "" and is deflated.
    std::string ext = fs::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return !(ext == ".png" || ext == ".ogg" || ext == ".jpg" || ext == ".jpeg" || ext == ".gz" || ext == ".zip");
}

// Walks staging recursively and keeps regular files that are neither junk nor in skip. It then
// sorts them by name, so member order does not depend on the order the directory is listed in. A
// listing error stops the walk and returns false, while a non-regular file only gets a warning.
bool Collect(const fs::path& staging, const std::vector<fs::path>& skip, std::vector<Member>& members) {
    std::error_code ec;
    fs::recursive_directory_iterator it(staging, ec), end;
    if (ec) {
        std::fprintf(stderr, "%s: cannot list %s: %s\n", Tool, staging.c_str(), ec.message().c_str());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            std::fprintf(stderr, "%s: cannot list %s: %s\n", Tool, staging.c_str(), ec.message().c_str());
            return false;
        }
        std::error_code kind_ec;
        // kind_ec is not checked. An entry whose type cannot be read is neither a directory nor a
        // regular file, so it falls through to the warning below.
        if (it->is_directory(kind_ec)) continue;
        const fs::path& p = it->path();
        if (Is_Junk(p.filename().string())) continue;
        if (!it->is_regular_file(kind_ec)) {
            std::fprintf(stderr, "%s: warning: skipping %s: not a regular file\n", Tool, p.c_str());
            continue;
        }
        // skip holds the canonical paths of the output and its temp file, so a pack written inside
        // the staging folder is never packed into itself. Paths are compared after canonicalising,
        // so "out/./pack" and "out/pack" match.
        if (std::find(skip.begin(), skip.end(), fs::weakly_canonical(p, kind_ec)) != skip.end()) continue;
        // The member name is the relative path in generic form: staging/gfx/a.png becomes
        // "gfx/a.png".
        members.push_back({p.lexically_relative(staging).generic_string(), p});
    }
    // Names are compared bytewise, so "B.png" sorts before "a.png".
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.Name < b.Name; });
    return true;
}

// Loads the password from the key file. It fails with a message when the file cannot be read, is
// empty after trimming or holds more than one line.
bool Read_Password(const std::string& path, std::string& password) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!Read_File(path, bytes, &why)) {
        std::fprintf(stderr, "%s: cannot read key file %s: %s\n", Tool, path.c_str(), why.c_str());
        return false;
    }
    password.assign(bytes.begin(), bytes.end());
    // A key file written by hand usually ends with a line break.
    if (!password.empty() && password.back() == '\n') password.pop_back();
    // Stripping '\n' before '\r' removes one CRLF ending, so "pw\r\n" becomes "pw". A lone
    // trailing '\r' is removed as well.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty()) {
        std::fprintf(stderr, "%s: key file %s is empty\n", Tool, path.c_str());
        return false;
    }
    // A NUL is refused because Verify passes the password to libzip as a C string, which would end
    // there. A '\n' still left means more than one line: "pw\n\n" leaves "pw\n" after trimming.
    if (password.find('\0') != std::string::npos || password.find('\n') != std::string::npos) {
        std::fprintf(stderr, "%s: key file %s must hold the password on one line\n", Tool, path.c_str());
        return false;
    }
    return true;
}

// Reads every member back as the game will, so a bad pack never replaces a good one.
bool Verify(const std::string& pack, const std::string& password, const std::vector<Member>& members,
            const std::vector<uint64_t>& sizes) {
    int err = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive structure while
    // opening it.
    zip_t* z = zip_open(pack.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::fprintf(stderr, "%s: the new pack does not open: %s\n", Tool, zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    // The member count must equal members.size(). If it does not, the loop below never runs and ok
    // stays false.
    bool ok = zip_get_num_entries(z, 0) == zip_int64_t(members.size());
    if (!ok) std::fprintf(stderr, "%s: the new pack has the wrong number of members\n", Tool);
    std::vector<uint8_t> buffer(65536);
    for (size_t i = 0; ok && i < members.size(); ++i) {
        // Each member is opened by name with the password. A wrong password or a damaged local
        // header fails here.
        zip_file_t* f = zip_fopen_encrypted(z, members[i].Name.c_str(), 0, password.c_str());
        if (!f) {
            std::fprintf(stderr, "%s: member %s does not read back: %s\n", Tool, members[i].Name.c_str(),
                         zip_strerror(z));
            ok = false;
            break;
        }
        uint64_t total = 0;
        zip_int64_t n;
        while ((n = zip_fread(f, buffer.data(), buffer.size())) > 0) total += uint64_t(n);
        // n < 0 is a read error. Otherwise the number of decoded bytes must equal the source size
        // that Write_Pack recorded in sizes[i].
        if (n < 0 || total != sizes[i]) {
            std::fprintf(stderr, "%s: member %s does not read back: %s\n", Tool, members[i].Name.c_str(),
                         n < 0 ? zip_file_strerror(f) : "wrong size");
            ok = false;
        }
        zip_fclose(f);
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(z);
    return ok;
}

// Streams every member into temp through Zip_Writer, adding up input_bytes and recording each
// source size in sizes for Verify. The first member that fails stops the loop, and Finish writes
// the directory only when every member went in.
bool Write_Pack(const std::string& temp, const std::string& password, const std::vector<Member>& members,
                uint64_t& input_bytes, uint64_t& pack_bytes, std::vector<uint64_t>& sizes) {
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "%s: cannot create %s: %s\n", Tool, temp.c_str(), std::strerror(errno));
        return false;
    }
    datapak::Zip_Writer zip(out, password);
    std::vector<uint8_t> bytes;
    std::string why;
    bool ok = true;
    for (const Member& m : members) {
        if (!Read_File(m.Source, bytes, &why)) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", Tool, m.Source.c_str(), why.c_str());
            ok = false;
            break;
        }
        if (!zip.Add(m.Name, bytes, Worth_Deflating(m.Name), &why)) {
            std::fprintf(stderr, "%s: cannot add %s: %s\n", Tool, m.Source.c_str(), why.c_str());
            ok = false;
            break;
        }
        // sizes grows only for members that were added, so on success it holds one entry per
        // member.
        input_bytes += bytes.size();
        sizes.push_back(bytes.size());
    }
    if (ok && !zip.Finish(&why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", Tool, temp.c_str(), why.c_str());
        ok = false;
    }
    // fflush and fsync get the bytes onto disk before main renames the file. A crash after the
    // rename then cannot leave a truncated pack under the final name.
    if (ok && (std::fflush(out) != 0 || ::fsync(fileno(out)) != 0)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", Tool, temp.c_str(), std::strerror(errno));
        ok = false;
    }
    // fclose runs on every path so the handle is always released. Its error is reported only if
    // nothing failed earlier.
    if (std::fclose(out) != 0 && ok) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", Tool, temp.c_str(), std::strerror(errno));
        ok = false;
    }
    pack_bytes = zip.Bytes_Written();
    return ok;
}

} // namespace

// Options may come in any order. The first bare argument is the staging folder, and a second bare
// argument or an unknown option exits with code 2.
int main(int argc, char** argv) {
    std::string key_file, out, staging;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--key-file" || arg == "--password-file") && i + 1 < argc)
            key_file = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--help" || arg == "-h")
            return Usage(stdout, 0);
        else if (!arg.empty() && arg[0] != '-' && staging.empty())
            staging = arg;
        else
            return Usage(stderr, 2);
    }
    if (key_file.empty() || out.empty() || staging.empty()) return Usage(stderr, 2);

    std::string password;
    if (!Read_Password(key_file, password)) return 1;

    std::vector<Member> members;
    std::error_code ec;
    // status with an error_code does not throw. A missing staging folder is only a warning, and an
    // empty pack is still written.
    const fs::file_status st = fs::status(staging, ec);
    if (!fs::exists(st)) {
        std::fprintf(stderr, "%s: warning: staging folder %s does not exist; the pack will be empty\n", Tool,
                     staging.c_str());
    } else if (!fs::is_directory(st)) {
        std::fprintf(stderr, "%s: %s is not a folder\n", Tool, staging.c_str());
        return 1;
    } else {
        const std::string temp_name = out + ".tmp";
        const std::vector<fs::path> skip = {fs::weakly_canonical(out, ec), fs::weakly_canonical(temp_name, ec)};
        if (!Collect(staging, skip, members)) return 1;
        if (members.empty())
            std::fprintf(stderr, "%s: warning: staging folder %s holds no files; the pack will be empty\n", Tool,
                         staging.c_str());
    }

    const std::string temp = out + ".tmp";
    uint64_t input_bytes = 0, pack_bytes = 0;
    std::vector<uint64_t> sizes;
    // Verify runs only if Write_Pack succeeded. On either failure the temp file is removed and the
    // existing PACK is left as it was.
    if (!Write_Pack(temp, password, members, input_bytes, pack_bytes, sizes) ||
        !Verify(temp, password, members, sizes)) {
        fs::remove(temp, ec);
        return 1;
    }
    // temp sits next to out, so rename replaces out in a single step.
    fs::rename(temp, out, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot replace %s: %s\n", Tool, out.c_str(), ec.message().c_str());
        fs::remove(temp, ec);
        return 1;
    }
    std::printf("%s: %zu members, %.1f KiB packed from %.1f KiB -> %s\n", Tool, members.size(), pack_bytes / 1024.0,
                input_bytes / 1024.0, out.c_str());
    return 0;
}
