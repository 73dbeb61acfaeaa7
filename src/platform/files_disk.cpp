// Plain files and folders on the player's machine. Nothing here throws:
// every std::filesystem call uses its error_code form.

#include "platform/files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Stores the message only when the caller passed somewhere to put it; a null pointer drops the
// text.
void Set_Error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Loops because write may take fewer bytes than asked; an interrupted call (EINTR) is retried, and
// any other failure returns false with errno still set for the caller.
bool Write_All(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Is inner the same folder as outer or inside it?
bool Inside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    // Compares path components after weakly_canonical, so ".." and links in the existing part
    // cannot hide nesting: outer /a/b and inner /a/b/c give true, while /a/bc fails on its second
    // component; any error counts as not inside.
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue; // trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

} // namespace

// status follows links, so a link to a file counts as File; a dangling link or any error gives
// None.
File_Kind Files::Kind(const std::string& path) {
    if (path.empty()) return File_Kind::None;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::is_regular_file(st)) return File_Kind::File;
    if (fs::is_directory(st)) return File_Kind::Folder;
    return File_Kind::None;
}

bool Files::Write_File(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error, bool durable) {
    const fs::path target(path);
    // A path ending in "/" has no file name and is refused before any temporary is made.
    if (!target.has_filename()) {
        Set_Error(error, "cannot write " + path + ": not a file name");
        return false;
    }
    // A bare name such as "save.dat" has no parent, so its temporary goes in the working folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A unique temporary beside the target, so the rename stays on one file system.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // O_EXCL fails when the name already exists; the process id and the shared atomic counter keep
    // names apart across processes and threads, and a clash (EEXIST) tries the next name, up to
    // 100 times. Any other error stops at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++)))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Set_Error(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    // Only a regular file already at path lends its permission bits; otherwise the temporary keeps
    // 0666 less the umask.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // fsync runs only when every byte was written and durable is set.
    bool ok = Write_All(fd, bytes.data(), bytes.size()) && (!durable || ::fsync(fd) == 0);
    // errno is saved before close can change it, so the message names the first failure.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    // rename replaces path in one step: a reader sees the old file or the new one whole, never a
    // partial write.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    // Every failure after the temporary was created unlinks it, so no hidden temporaries stay
    // behind.
    if (!ok) {
        ::unlink(temp.c_str());
        Set_Error(error, "cannot write " + path + ": " + std::strerror(saved));
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    const int dir = durable ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Names are sorted so the order does not depend on the file system. An error part way returns
// false, though names may keep what was read.
bool Files::List_Folder(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    if (ec) return false;
    // increment(ec) instead of ++ keeps an iteration error from throwing.
    for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return !ec;
}

// Success is judged by the outcome: a folder already there gives true, a file at path gives false.
bool Files::Make_Folder(const std::string& path, bool parents) {
    if (path.empty()) return false;
    std::error_code ec;
    if (parents)
        fs::create_directories(path, ec);
    else
        fs::create_directory(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::Delete_File(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // symlink_status makes a link be removed itself, not its target; a missing path already counts
    // as deleted, and a folder is refused.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_directory(st)) return false;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::Delete_Folder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    // A link is removed itself, never the tree it points into; remove_all does
    // not follow links below the folder either.
    if (fs::is_symlink(st)) {
        fs::remove(path, ec);
    } else {
        if (!fs::is_directory(st)) return false;
        fs::remove_all(path, ec);
    }
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::Copy_File(const std::string& from, const std::string& to) {
    // Kind follows links, so a link to a regular file copies the target's bytes.
    if (Kind(from) != File_Kind::File) return false;
    std::error_code ec;
    // Copy through Write_File so a failed copy leaves the old target whole.
    const auto size = fs::file_size(from, ec);
    if (ec) return false;
    std::vector<uint8_t> bytes;
    // The size only reserves room; the loop reads to the real end, so a file that changed size
    // meanwhile is still copied whole.
    bytes.reserve(size_t(size));
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        // A read of zero bytes is the end of the file; a negative one ends the copy with false.
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ok && Write_File(to, bytes);
}

bool Files::Copy_Folder(const std::string& from, const std::string& to) {
    if (Kind(from) != File_Kind::Folder || to.empty()) return false;
    // Copying a folder into itself would never end.
    if (Inside(to, from)) return false;
    std::error_code ec;
    // The target is made first so fs::copy merges into it; same-named files are overwritten and
    // links are copied as links.
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    std::error_code ec;
    // fs::rename replaces an existing file at to; a failure is reported only through the false
    // result.
    fs::rename(from, to, ec);
    return !ec;
}

bool Files::Exchange(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    // Linux renameat2 with RENAME_EXCHANGE needs both names to exist; relative paths resolve
    // against the working folder (AT_FDCWD).
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

bool Files::Sync_Data(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

bool Files::Link(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    // link fails when to already exists or lies on another file system.
    return ::link(from.c_str(), to.c_str()) == 0;
}

bool Files::Sync(const std::string& path) {
    // Opening read-only works for folders too, so fsync here also flushes a folder's entries.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string Files::User_Data_Folder() {
    std::string folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and would depend on the working folder.
    if (xdg && xdg[0] == '/') {
        // XDG_DATA_HOME=/data/ comes out as /data once trailing slashes are stripped below.
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // A relative or unset HOME falls back to the password database, then to ".".
        if (!home || home[0] != '/') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw && pw->pw_dir ? pw->pw_dir : nullptr;
        }
        // HOME=/home/u gives /home/u/.local/share.
        folder = std::string(home ? home : ".") + "/.local/share";
    }
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string Files::Program_Folder() {
    std::error_code ec;
    // Linux's /proc/self/exe link names the running executable; when it cannot be read the working
    // folder "./" is returned.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return "./";
    std::string folder = exe.parent_path().string();
    // /usr/games/x gives /usr/games/, while a parent of "/" already ends in a slash and is not
    // doubled.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

} // namespace platform
