// Contact sheets: every cell of a sheet drawn on a neutral ground with its cell
// number, so a person can review the art at a glance.
//
//   content_contact --catalogue CATALOGUE.md --gfx DIR --out DIR   every catalogued sheet
//   content_contact --sheet FILE --cell W H [--first N] --out FILE.png
//   content_contact --flare ROOT --tileset PATH --out FILE.png     tiles of the free art, by id
//   content_contact --flare ROOT --anim PATH --out FILE.png        frames of an animation

#include "catalogue.hpp"
#include "flare.hpp"
#include "image.hpp"
#include "paint.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace content;

namespace content {
// Used only by the --scene option.
bool Render_Scene(const std::string& scene_path, const std::string& gfx, const std::string& out_path,
                  std::string& error);
}

namespace {

// Entry is one box of a contact sheet: the picture, with its label drawn underneath.
struct Entry {
    std::string Label;
    Image Picture;
};

// Lays entries out in a grid of equal boxes with the label under each picture.
Image Layout(const std::vector<Entry>& entries, int box_w, int box_h, int max_width, const std::string& title) {
    // Columns are as many boxes as fit in max_width, at least one and no more than there are
    // entries, and rows are rounded up. For example, 10 boxes of 64 in 1800 px give 10 columns, 1
    // row and a width of 684. With no entries, only the 18-px title band is drawn.
    int label_h = 10;
    int cols = std::max(1, std::min(int(entries.size()), max_width / (box_w + 4)));
    int rows = (int(entries.size()) + cols - 1) / cols;
    int W = cols * (box_w + 4) + 4;
    int H = rows * (box_h + label_h + 4) + 18;
    Image out(W, H);
    out.Fill(Hex(0x2a2a30));
    Pixel_Text(out, 4, 4, title, Hex(0xffffff));
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = 4 + int(i % size_t(cols)) * (box_w + 4);
        int cy = 18 + int(i / size_t(cols)) * (box_h + label_h + 4);
        // Checkerboard shows transparency; the box edge shows the cell size.
        for (int y = 0; y < box_h; ++y)
            for (int x = 0; x < box_w; ++x)
                out.Set(cx + x, cy + y, ((x / 8 + y / 8) & 1) ? Hex(0x6a6a70) : Hex(0x5a5a60));
        const Image& p = entries[i].Picture;
        // The picture is centred in its box, over a checkerboard of 8-px squares.
        Draw_Over(out, p, cx + (box_w - p.Width) / 2, cy + (box_h - p.Height) / 2);
        Stroke_Rect(out, cx - 0.5f, cy - 0.5f, cx + box_w - 0.5f, cy + box_h - 0.5f, 1.0f, Hex(0x202024));
        Pixel_Text(out, cx + 1, cy + box_h + 2, entries[i].Label, Hex(0xf0e080));
    }
    return out;
}

// Nearest-neighbour enlargement: each source pixel becomes a k x k block.
Image Enlarge(const Image& src, int k) {
    if (k <= 1) return src;
    Image out(src.Width * k, src.Height * k);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            const uint8_t* s = src.At(x / k, y / k);
            std::copy(s, s + 4, out.At(x, y));
        }
    return out;
}

bool Sheet_Contact(const std::string& file, int cw, int ch, int first, const std::string& out_path, std::string& error,
                   const std::vector<int>& only = {}, int zoom_override = 0) {
    Image sheet;
    if (!Load_Png(file, sheet, error)) return false;
    std::vector<Entry> entries;
    // Cells up to 16 px are shown 4x and cells up to 40 px 2x, unless a zoom is given. A 32 x 32
    // cell becomes 64 x 64.
    int zoom = (cw <= 16 && ch <= 16) ? 4 : (cw <= 40 && ch <= 40) ? 2 : 1;
    if (zoom_override > 0) zoom = zoom_override;
    int cols = std::max(1, sheet.Width / cw), rows = std::max(1, sheet.Height / ch);
    for (int i = 0; i < cols * rows; ++i) {
        // only holds cell numbers with first added; when it is empty, every cell is kept.
        if (!only.empty() && std::find(only.begin(), only.end(), i + first) == only.end()) continue;
        Image cell = Crop(sheet, (i % cols) * cw, (i / cols) * ch, cw, ch);
        entries.push_back({std::to_string(i + first), Enlarge(cell, zoom)});
    }
    // The label width is set by the largest cell number, so no box is narrower than its label.
    int label_w = Pixel_Text_Width(std::to_string(cols * rows + first)) + 2;
    std::string name = file.substr(file.find_last_of('/') + 1);
    char title[256];
    std::snprintf(title, sizeof title, "%s  %d X %d  %d CELLS", name.c_str(), cw, ch, cols * rows);
    // Boxes are as wide as the enlarged cell or the widest label, whichever is larger.
    Image out = Layout(entries, std::max(cw * zoom, label_w), ch * zoom, 1800, title);
    return Save_Png(out_path, out, error);
}

// Files that cannot be loaded are skipped. error is cleared afterwards so a skipped file does not
// leave an error message behind.
bool Single_Contact(const std::vector<std::string>& files, const std::string& out_path, std::string& error) {
    std::vector<Entry> entries;
    int bw = 32, bh = 32;
    for (const auto& f : files) {
        Image img;
        if (!Load_Png(f, img, error)) continue;
        // Large pictures are shown reduced so the whole set fits one review page.
        if (img.Width > 320 || img.Height > 240) {
            // One factor keeps the aspect ratio: 640 x 480 scaled by 0.5 gives 320 x 240.
            float s = std::min(320.0f / img.Width, 240.0f / img.Height);
            img = Resize(img, std::max(1, int(img.Width * s)), std::max(1, int(img.Height * s)));
        }
        std::string name = f.substr(f.find_last_of('/') + 1);
        // All boxes share the size of the largest picture or name.
        bw = std::max({bw, img.Width, Pixel_Text_Width(name) + 2});
        bh = std::max(bh, img.Height);
        entries.push_back({name, std::move(img)});
    }
    error.clear();
    Image out = Layout(entries, bw, bh, 1800, "SINGLE PICTURES");
    return Save_Png(out_path, out, error);
}

bool Tileset_Contact(Flare_Data& flare, const std::string& path, int from, int to, const std::string& out_path,
                     std::string& error) {
    Flare_Tileset set;
    if (!flare.Load_Tileset(path, set, error)) return false;
    std::vector<Entry> entries;
    int bw = 96, bh = 128;
    for (const auto& [id, r] : set.Tiles) {
        // from and to are both included.
        if (id < from || id > to) continue;
        Image img = flare.Cut(r, error);
        if (img.Empty()) continue;
        // Big pieces are shown reduced; a "*" marks them.
        std::string label = std::to_string(id);
        if (img.Width > bw || img.Height > bh) {
            float s = std::min(float(bw) / img.Width, float(bh) / img.Height);
            img = Resize(img, std::max(1, int(img.Width * s)), std::max(1, int(img.Height * s)));
            label += "*";
        }
        entries.push_back({label, std::move(img)});
    }
    // Pages of 14 x 8 boxes keep each picture readable.
    bool ok = true;
    size_t per_page = 14 * 8;
    // With more than 112 tiles, the last four characters of out_path are replaced by "_1.png",
    // "_2.png" and so on. A failed page does not stop later pages, but the result is then false.
    for (size_t i = 0, page = 1; i < entries.size(); i += per_page, ++page) {
        std::vector<Entry> part(entries.begin() + long(i),
                                entries.begin() + long(std::min(entries.size(), i + per_page)));
        std::string out = out_path;
        if (entries.size() > per_page)
            out = out_path.substr(0, out_path.size() - 4) + "_" + std::to_string(page) + ".png";
        ok = Save_Png(out, Layout(part, bw, bh, 14 * (bw + 4), path), error) && ok;
    }
    return ok;
}

bool Anim_Contact(Flare_Data& flare, const std::string& path, const std::string& only, const std::string& out_path,
                  std::string& error) {
    Flare_Animation anim;
    if (!flare.Load_Animation(path, anim, error)) return false;
    std::vector<Entry> entries;
    int bw = 64, bh = 64;
    // Entries go frame by frame, each frame in all 8 directions, so with 8 boxes per row each row
    // shows one frame. A direction that Find does not return is skipped.
    for (const auto& [name, sec] : anim.Sections)
        for (int f = 0; (only.empty() || name == only) && f < int(sec.Cells.size()); ++f)
            for (int d = 0; d < 8; ++d) {
                const Sprite_Rect* r = anim.Find(name, f, d);
                if (!r) continue;
                Image img = flare.Cut(*r, error);
                // Mark the ground point so the anchoring can be checked.
                Image framed(img.Width + 8, img.Height + 8);
                Draw_Over(framed, img, 4, 4);
                // The red dot marks the frame's Ox, Oy point, moved by the 4-px border.
                Fill_Circle(framed, float(r->Ox + 4) + 0.5f, float(r->Oy + 4) + 0.5f, 1.5f, Hex(0xff2020));
                bw = std::max(bw, framed.Width);
                bh = std::max(bh, framed.Height);
                std::string label = name.substr(0, 5) + " " + std::to_string(f) + " D" + std::to_string(d);
                entries.push_back({label, std::move(framed)});
            }
    bw = std::max(bw, 66);
    return Save_Png(out_path, Layout(entries, bw, bh, 8 * (bw + 4), path), error);
}

// Makes contact sheets in three passes: catalogued sheets, then creature sheets, then pages of
// single pictures. It returns 1 if any sheet could not be made.
int Catalogue_Contacts(const std::string& catalogue, const std::string& gfx, const std::string& out_dir) {
    std::vector<Md_Section> sections;
    std::string error;
    if (!Read_Markdown_Tables(catalogue, sections, error)) {
        std::fprintf(stderr, "content_contact: %s\n", error.c_str());
        return 1;
    }
    ::mkdir(out_dir.c_str(), 0755);
    int made = 0, failed = 0;
    std::vector<std::string> singles;
    for (const auto& sec : sections)
        for (const auto& t : sec.Tables) {
            int fc = t.Column("File"), cc = t.Column("Cell");
            if (fc < 0 || cc < 0) continue;
            int first_col = t.Column("First");
            for (const auto& row : t.Rows) {
                std::string file = row[size_t(fc)];
                if (file.size() < 5 || file.substr(file.size() - 4) != ".png") continue;
                std::string path = gfx + "/" + file;
                int cw = 0, ch = 0;
                int w = 0, h = 0;
                if (!Png_Size(path, w, h)) {
                    std::fprintf(stderr, "content_contact: missing %s\n", path.c_str());
                    ++failed;
                    continue;
                }
                // A picture whose Cell value is not a size, or equals the whole picture, is shown
                // on the singles pages instead.
                if (!Parse_Size(row[size_t(cc)], cw, ch) || (cw == w && ch == h)) {
                    singles.push_back(path);
                    continue;
                }
                int first = 0;
                if (first_col >= 0) {
                    std::vector<int> n;
                    if (Parse_Numbers(row[size_t(first_col)], n)) first = n.front();
                }
                std::string out = out_dir + "/" + file;
                if (!Sheet_Contact(path, cw, ch, first, out, error)) {
                    std::fprintf(stderr, "content_contact: %s\n", error.c_str());
                    ++failed;
                } else {
                    ++made;
                }
            }
        }
    // Creature sheets: the walk, attack and death of the south-facing row, and the first frame of every facing.
    for (const auto& sec : sections)
        for (const auto& t : sec.Tables) {
            int sc = t.Column("Sprite"), fc = t.Column("Frames"), xc = t.Column("XoFF"), yc = t.Column("YoFF");
            if (sc < 0 || fc < 0 || xc < 0 || yc < 0) continue;
            for (const auto& row : t.Rows) {
                std::vector<int> f, x, y;
                if (!Parse_Numbers(row[size_t(fc)], f) || !Parse_Numbers(row[size_t(xc)], x) ||
                    !Parse_Numbers(row[size_t(yc)], y))
                    continue;
                std::vector<int> only;
                // With f frames per facing, this keeps cells 4f to 5f−1 plus the first cell of
                // each of the 8 facings. For f = 4 that is 16 to 19 and 0, 4, …, 28; a number
                // listed twice does no harm.
                for (int i = 0; i < f[0]; ++i) only.push_back(4 * f[0] + i);
                for (int d = 0; d < 8; ++d) only.push_back(d * f[0]);
                std::string file = row[size_t(sc)] + ".png";
                if (!Sheet_Contact(gfx + "/" + file, 64 + x[0], 64 + y[0], 0, out_dir + "/creature_" + file, error,
                                   only)) {
                    std::fprintf(stderr, "content_contact: %s\n", error.c_str());
                    ++failed;
                } else {
                    ++made;
                }
            }
        }
    if (!singles.empty()) {
        std::sort(singles.begin(), singles.end());
        // A picture listed in several tables is shown only once.
        singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
        // Several pages, so each stays a readable size.
        for (size_t i = 0, page = 1; i < singles.size(); i += 40, ++page) {
            std::vector<std::string> part(singles.begin() + long(i),
                                          singles.begin() + long(std::min(singles.size(), i + 40)));
            std::string out = out_dir + "/singles_" + std::to_string(page) + ".png";
            if (!Single_Contact(part, out, error)) {
                std::fprintf(stderr, "content_contact: %s\n", error.c_str());
                ++failed;
            } else {
                ++made;
            }
        }
    }
    std::printf("content_contact: %d contact sheets in %s (%d problems)\n", made, out_dir.c_str(), failed);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    int cell_w = 0, cell_h = 0;
    // --cell takes two values and any other "--name" takes one. Anything else ends the run with
    // exit code 2.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cell" && i + 2 < argc) {
            cell_w = std::atoi(argv[++i]);
            cell_h = std::atoi(argv[++i]);
        } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            opt[a.substr(2)] = argv[++i];
        } else {
            std::fprintf(stderr, "content_contact: unexpected argument %s\n", a.c_str());
            return 2;
        }
    }
    std::string error;
    bool ok = false;
    // The modes are tried in this order, so --scene wins when several are given. The catalogue
    // mode returns its own exit code.
    if (opt.count("scene") && opt.count("gfx") && opt.count("out")) {
        ok = Render_Scene(opt["scene"], opt["gfx"], opt["out"], error);
    } else if (opt.count("catalogue") && opt.count("gfx") && opt.count("out")) {
        return Catalogue_Contacts(opt["catalogue"], opt["gfx"], opt["out"]);
    } else if (opt.count("sheet") && cell_w > 0 && opt.count("out")) {
        std::vector<int> only;
        if (opt.count("cells")) Parse_Numbers(opt["cells"], only);
        ok = Sheet_Contact(opt["sheet"], cell_w, cell_h, opt.count("first") ? std::atoi(opt["first"].c_str()) : 0,
                           opt["out"], error, only, opt.count("zoom") ? std::atoi(opt["zoom"].c_str()) : 0);
    } else if (opt.count("flare") && opt.count("tileset") && opt.count("out")) {
        Flare_Data flare(opt["flare"]);
        ok = Tileset_Contact(flare, opt["tileset"], opt.count("from") ? std::atoi(opt["from"].c_str()) : 0,
                             opt.count("to") ? std::atoi(opt["to"].c_str()) : 1 << 30, opt["out"], error);
    } else if (opt.count("flare") && opt.count("anim") && opt.count("out")) {
        Flare_Data flare(opt["flare"]);
        ok = Anim_Contact(flare, opt["anim"], opt.count("section") ? opt["section"] : std::string(), opt["out"], error);
    } else {
        std::fprintf(stderr, "usage: content_contact --catalogue FILE --gfx DIR --out DIR\n"
                             "       content_contact --sheet FILE --cell W H [--first N] --out FILE\n"
                             "       content_contact --flare ROOT (--tileset PATH | --anim PATH) --out FILE\n"
                             "       content_contact --scene FILE --gfx DIR --out FILE.png\n");
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "content_contact: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
