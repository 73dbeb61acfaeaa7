/*
 * Reads the game's text data files and pictures from under Root: animation definitions, tilesets
 * and PNG images. Paths given to the loaders are relative to Root and begin with a mod folder.
 * Resolve looks up a relative path first in that mod, then in a fixed list of mods. Read_Animation
 * fills one Flare_Animation across INCLUDE lines, recursing with a depth count, and records each
 * frame as a Sprite_Rect that names its image. Cut later crops such a rect through Picture, which
 * caches each loaded PNG by path in Pictures.
 */
#include "flare.hpp"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace content {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    // Only regular files count, so a directory of the same name does not resolve.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Mod_Of(const std::string& path) {
    auto p = path.find('/');
    // The text before the first slash is the mod. A path with no slash gives an empty mod, so
    // Resolve goes straight to its fixed list.
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

int To_Int(const std::string& s) {
    // Unparsable text reads as 0 rather than failing the load.
    try {
        return std::stoi(Trim(s));
    } catch (...) {
        return 0;
    }
}

} // namespace

// Empty fields are kept: "a,,b" gives three parts, and an empty string gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

const Sprite_Rect* Flare_Animation::Find(const std::string& section, int frame, int direction) const {
    auto it = Sections.find(section);
    if (it == Sections.end()) return nullptr;
    const auto& cells = it->second.Cells;
    // Returns null for an unknown section, an out-of-range frame or direction, or a cell that was
    // never filled.
    if (frame < 0 || frame >= int(cells.size())) return nullptr;
    if (direction < 0 || direction >= int(cells[size_t(frame)].size())) return nullptr;
    const Sprite_Rect& r = cells[size_t(frame)][size_t(direction)];
    return r.Valid() ? &r : nullptr;
}

std::string Flare_Data::Resolve(const std::string& mod, const std::string& relative) const {
    static const char* order[] = {"fantasycore", "empyrean_campaign", "default"};
    // The result is relative to Root with the mod included, ready to pass back to the loaders or
    // to Picture. An empty result means the file was not found anywhere.
    if (!mod.empty() && Exists(Root + "/" + mod + "/" + relative)) return mod + "/" + relative;
    for (const char* m : order)
        if (Exists(Root + "/" + m + "/" + relative)) return std::string(m) + "/" + relative;
    return {};
}

bool Flare_Data::Load_Animation(const std::string& path, Flare_Animation& out, std::string& error) {
    // Resets the output first so that the included files accumulate into a fresh animation.
    out = Flare_Animation{};
    return Read_Animation(path, out, error, 0);
}

bool Flare_Data::Read_Animation(const std::string& path, Flare_Animation& out, std::string& error, int depth) {
    // Allows the top file plus four levels of INCLUDE, with depths 0 to 4.
    if (depth > 4) {
        error = "includes nested too deeply in " + path;
        return false;
    }
    std::ifstream in(Root + "/" + path);
    if (!in) {
        error = "cannot open " + Root + "/" + path;
        return false;
    }
    // This file's own mod is tried first for its image and include lookups.
    std::string mod = Mod_Of(path);
    std::string line, section;
    int render_w = 0, render_h = 0, render_ox = 0, render_oy = 0;
    int position = 0;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("INCLUDE ", 0) == 0) {
            std::string inc = Resolve(mod, Trim(line.substr(8)));
            if (inc.empty() || !Read_Animation(inc, out, error, depth + 1)) {
                // A nested error is kept if there is one. Otherwise the unresolved INCLUDE line is
                // reported.
                if (error.empty()) error = "cannot resolve " + line + " in " + path;
                return false;
            }
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Only position resets with each section, while the render size and offset carry over
            // into later sections.
            position = 0;
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (key == "image") {
            // The image applies only to frames read after this line.
            out.Image = Resolve(mod, value);
        } else if (key == "color_mod") {
            auto v = Split(value, ',');
            if (v.size() == 3) {
                out.Color_R = To_Int(v[0]) / 255.0f;
                out.Color_G = To_Int(v[1]) / 255.0f;
                out.Color_B = To_Int(v[2]) / 255.0f;
            }
        } else if (key == "alpha_mod") {
            out.Alpha = To_Int(value) / 255.0f;
        } else if (key == "render_size") {
            auto v = Split(value, ',');
            if (v.size() == 2) render_w = To_Int(v[0]), render_h = To_Int(v[1]);
        } else if (key == "render_offset") {
            auto v = Split(value, ',');
            if (v.size() == 2) render_ox = To_Int(v[0]), render_oy = To_Int(v[1]);
        } else if (key == "position") {
            position = To_Int(value);
        } else if (key == "frames" && !section.empty()) {
            Flare_Section& s = out.Sections[section];
            s.Frames = To_Int(value);
            // Each frame gets eight direction slots, and the vector only grows, never shrinks.
            if (s.Cells.size() < size_t(s.Frames)) s.Cells.resize(size_t(s.Frames), std::vector<Sprite_Rect>(8));
            // The old grid layout: one row per direction, frames from "position" on.
            if (render_w > 0 && render_h > 0) {
                for (int f = 0; f < s.Frames; ++f)
                    for (int d = 0; d < 8; ++d) {
                        Sprite_Rect r;
                        r.Image = out.Image;
                        // For example, position 4 with a render size of 64 x 96 puts frame 2,
                        // direction 3 at X = 384, Y = 288.
                        r.X = (position + f) * render_w;
                        r.Y = d * render_h;
                        r.W = render_w;
                        r.H = render_h;
                        r.Ox = render_ox;
                        r.Oy = render_oy;
                        s.Cells[size_t(f)][size_t(d)] = r;
                    }
            }
        } else if (key == "frame" && !section.empty()) {
            auto v = Split(value, ',');
            if (v.size() < 8) continue;
            int f = To_Int(v[0]), d = To_Int(v[1]);
            // Frame indexes 0 to 256 and directions 0 to 7 are accepted. Other lines are skipped
            // without an error.
            if (f < 0 || f > 256 || d < 0 || d > 7) continue;
            Flare_Section& s = out.Sections[section];
            if (s.Cells.size() <= size_t(f)) s.Cells.resize(size_t(f) + 1, std::vector<Sprite_Rect>(8));
            // Frames grows to cover the highest frame index seen in the section.
            if (s.Frames <= f) s.Frames = f + 1;
            Sprite_Rect r;
            r.Image = out.Image;
            r.X = To_Int(v[2]);
            r.Y = To_Int(v[3]);
            r.W = To_Int(v[4]);
            r.H = To_Int(v[5]);
            r.Ox = To_Int(v[6]);
            r.Oy = To_Int(v[7]);
            s.Cells[size_t(f)][size_t(d)] = r;
        }
    }
    return true;
}

bool Flare_Data::Load_Tileset(const std::string& path, Flare_Tileset& out, std::string& error) {
    std::ifstream in(Root + "/" + path);
    if (!in) {
        error = "cannot open " + Root + "/" + path;
        return false;
    }
    std::string mod = Mod_Of(path);
    std::string line, image;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (key == "img") {
            image = Resolve(mod, value);
        } else if (key == "tile") {
            auto v = Split(value, ',');
            if (v.size() < 7) continue;
            Sprite_Rect r;
            // The rect takes whichever img line came last before this tile.
            r.Image = image;
            r.X = To_Int(v[1]);
            r.Y = To_Int(v[2]);
            r.W = To_Int(v[3]);
            r.H = To_Int(v[4]);
            r.Ox = To_Int(v[5]);
            r.Oy = To_Int(v[6]);
            // The first field is the tile id, and a repeated id overwrites the earlier rect.
            out.Tiles[To_Int(v[0])] = r;
        } else if (key == "animation") {
            // animation=ID;x,y,duration;x,y,duration;...
            auto parts = Split(value, ';');
            // parts[0] always exists because Split returns at least one piece.
            int id = To_Int(parts[0]);
            for (size_t i = 1; i < parts.size(); ++i) {
                auto v = Split(parts[i], ',');
                // Only x and y are kept from each entry, and entries with fewer than two fields
                // are skipped.
                if (v.size() >= 2) out.Frames[id].push_back({To_Int(v[0]), To_Int(v[1])});
            }
        }
    }
    return true;
}

const Image* Flare_Data::Picture(const std::string& path, std::string& error) {
    auto it = Pictures.find(path);
    if (it != Pictures.end()) return &it->second;
    Image img;
    // A failed load is not cached, so a later call tries again.
    if (!Load_Png(Root + "/" + path, img, error)) return nullptr;
    return &Pictures.emplace(path, std::move(img)).first->second;
}

Image Flare_Data::Cut(const Sprite_Rect& r, std::string& error) {
    const Image* pic = Picture(r.Image, error);
    // Returns an empty image when the picture cannot be loaded, with error already set by Picture.
    if (!pic) return {};
    return Crop(*pic, r.X, r.Y, r.W, r.H);
}

} // namespace content
