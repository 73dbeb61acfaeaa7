// The data pack: a password-protected zip archive, opened through Files.

#include "platform/files.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The seeds are made with this password (tests/fuzz/make_pack_seeds.sh); it protects nothing.
const std::string Fuzz_Password = "Fuzz-Pack-Password";

// libzip reads archives from files: one scratch file per fuzzing process.
const std::string& Scratch_Path() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/kael3_fuzz_pack_" + std::to_string(::getpid()) + ".zip";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = Scratch_Path();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    platform::Files files;
    files.Register_Archive("datapak", path, Fuzz_Password);
    if (files.Archive_Ok("datapak")) {
        files.Verify_Pack("datapak", "data/general_items.csv");
        int read = 0;
        for (const std::string& member : files.List_Members("zip::datapak//")) {
            if (++read > 16) break;
            std::string error;
            files.Read("zip::datapak//" + member, &error);
            files.Exists("zip::datapak//" + member);
        }
    }
    std::remove(path.c_str());
    return 0;
}
