// content_gfx --recipe FILE --flare MODS --out GFXDIR --stamp FILE
// Runs one picture recipe (see gfx.hpp for the language).

#include "gfx.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace content {
bool Run_Sheets(Gfx_Context& ctx, const std::string& recipe_path, std::string& error);
}

using namespace content;

namespace {

// Creates every folder along the path, one prefix at a time: for "out/gfx" it calls mkdir on
// "out", then "out/gfx". Failed mkdir calls are ignored, since most fail only because the folder
// exists. Success is judged by the final stat alone.
bool Make_Dirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // A leading "/" leaves cur empty at the first slash, so the root is never passed to
            // mkdir.
            if (!cur.empty()) ::mkdir(cur.c_str(), 0755);
        }
        if (i < path.size()) cur += path[i];
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A face that fails to load only prints a warning; the run goes on without it.
void Load_Face(Face& f, const char* path) {
    std::string error;
    if (!f.Load(path, error)) std::fprintf(stderr, "content_gfx: warning: %s (text drawn without it)\n", error.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string recipe, flare_root, out_dir, stamp;
    // Arguments are read in pairs, so a last argument with no value after it is skipped without an
    // error.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--recipe")
            recipe = argv[i + 1];
        else if (a == "--flare")
            flare_root = argv[i + 1];
        else if (a == "--out")
            out_dir = argv[i + 1];
        else if (a == "--stamp")
            stamp = argv[i + 1];
        else {
            std::fprintf(stderr, "content_gfx: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // Only --stamp may be left out.
    if (recipe.empty() || flare_root.empty() || out_dir.empty()) {
        std::fprintf(stderr, "usage: content_gfx --recipe FILE --flare MODS --out DIR [--stamp FILE]\n");
        return 2;
    }
    if (!Make_Dirs(out_dir)) {
        std::fprintf(stderr, "content_gfx: cannot create %s\n", out_dir.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    // Generators must be registered before the recipe runs, because "gen NAME" sources are looked
    // up by name.
    Register_All_Generators();
    Flare_Data flare(flare_root);
    Gfx_Context ctx;
    ctx.Flare = &flare;
    ctx.Out_Dir = out_dir;
    Load_Face(ctx.Serif, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    Load_Face(ctx.Serif_Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
    Load_Face(ctx.Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Load_Face(ctx.Sans_Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    Load_Face(ctx.Deco, "/usr/share/fonts/truetype/klaudia-berenika/Berenika-Bold.ttf");
    Load_Face(ctx.Averia, "/usr/share/fonts/truetype/averia-gwf/AveriaSerifGWF-Regular.ttf");
    Load_Face(ctx.Averia_Bold, "/usr/share/fonts/truetype/averia-gwf/AveriaSerifGWF-Bold.ttf");
    Load_Face(ctx.Kelt, "/usr/share/fonts/truetype/gamaliel/Gamaliel.ttf");
    Load_Face(ctx.Celtic, "/usr/share/fonts/truetype/klaudia-berenika/Klaudia.ttf");
    // Side files are found relative to the recipe; a bare file name gives ".".
    auto slash = recipe.find_last_of('/');
    ctx.Recipe_Dir = slash == std::string::npos ? "." : recipe.substr(0, slash);

    std::string error;
    if (!Run_Sheets(ctx, recipe, error)) {
        std::fprintf(stderr, "content_gfx: %s\n", error.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With no slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole recipe name
    // is printed.
    std::printf("content_gfx: %s: %d pictures in %.1f s\n", recipe.substr(recipe.find_last_of('/') + 1).c_str(),
                ctx.Written, secs);
    // The stamp is written only after every picture succeeded, and it holds the count of pictures.
    if (!stamp.empty()) {
        auto slash = stamp.find_last_of('/');
        if (slash != std::string::npos) Make_Dirs(stamp.substr(0, slash));
        std::ofstream s(stamp);
        s << ctx.Written << "\n";
        // Checking after the write catches both a failed open and a failed write.
        if (!s) {
            std::fprintf(stderr, "content_gfx: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
