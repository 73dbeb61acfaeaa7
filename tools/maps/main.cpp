// kael3_mapc: the map compiler.
//   kael3_mapc --out DIR [--stamp FILE] MAP.tmx...
//       compiles Tiled maps into DIR/NAME.map and DIR/NAME.ent (NAME = the .tmx file's name)
//   kael3_mapc --tiled-images TILESET_DIR --gfx GFX_DIR
//       fills TILESET_DIR/images with the pictures the tilesets show in Tiled

#include "compile.hpp"
#include "images.hpp"
#include "tmx.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only ASCII letters, digits and "_", and at most 200 characters.
bool Valid_Map_Name(const std::string& name) {
    if (name.empty() || name.size() > 200) return false; // name + ".map" stays a valid file name
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Through a temporary file, so a failed build leaves no half-written map.
bool Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    // The temporary file sits next to the target, so the rename stays in one folder.
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Checked while the stream is open, which catches a failed write.
        if (!out) return false;
    }
    std::error_code ec;
    // Replaces an existing map file with the new one in one step.
    fs::rename(tmp, file, ec);
    return !ec;
}

int Usage() {
    std::fprintf(stderr, "usage: kael3_mapc --out DIR [--stamp FILE] MAP.tmx...\n"
                         "       kael3_mapc --tiled-images TILESET_DIR --gfx GFX_DIR\n");
    // Exit code 2 marks a bad command line, apart from 1 for maps that failed.
    return 2;
}

} // namespace

// Any unknown "--" option prints the usage; everything else is a map path. With --tiled-images
// only the pictures are made and --out and maps are ignored.
int main(int argc, char** argv) {
    std::string out_dir, stamp, tiled_dir, gfx_dir;
    std::vector<std::string> maps;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value, advancing i past it; false when the
        // option is last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(out_dir)) return Usage();
        } else if (a == "--stamp") {
            if (!value(stamp)) return Usage();
        } else if (a == "--tiled-images") {
            if (!value(tiled_dir)) return Usage();
        } else if (a == "--gfx") {
            if (!value(gfx_dir)) return Usage();
        } else if (a.rfind("--", 0) == 0) {
            return Usage();
        } else {
            maps.push_back(a);
        }
    }
    if (!tiled_dir.empty()) {
        std::string error;
        if (gfx_dir.empty()) return Usage();
        if (!mapc::Make_Tiled_Images(tiled_dir, gfx_dir, error)) {
            std::fprintf(stderr, "kael3_mapc: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (out_dir.empty() || maps.empty()) return Usage();
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    int failed = 0;
    // Each map is compiled on its own, so one failing map does not stop the rest from being
    // checked and written.
    for (const std::string& path : maps) {
        std::vector<std::string> errors;
        const std::string name = fs::path(path).stem().string();
        mapc::TTmx tmx;
        mapc::TCompiled compiled;
        if (!Valid_Map_Name(name))
            errors.push_back(path + ": the file name must be the map's name: letters, digits and \"_\"");
        else if (mapc::Read_Tmx(path, tmx, errors))
            mapc::Compile_Map(path, tmx, compiled, errors);
        // Warnings are printed even for maps that failed.
        for (const auto& w : compiled.Warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
        for (const auto& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        if (!errors.empty()) {
            ++failed;
            continue;
        }
        // The .map is written first; if the .ent then fails, the new .map has already replaced the
        // old one.
        if (!Write(fs::path(out_dir) / (name + ".map"), compiled.Map) ||
            !Write(fs::path(out_dir) / (name + ".ent"), compiled.Ent)) {
            std::fprintf(stderr, "error: cannot write %s into %s\n", name.c_str(), out_dir.c_str());
            ++failed;
        }
    }
    if (failed) return 1;
    // The stamp is written only when every map succeeded, so a failed build is not taken as up to
    // date.
    if (!stamp.empty()) std::ofstream(stamp) << maps.size() << " maps\n";
    return 0;
}
