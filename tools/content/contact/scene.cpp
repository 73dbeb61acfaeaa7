// A review scene: a small map drawn from the staged sheets the way the game
// draws its map (floors, floor decals, then objects, walls, trees, figures
// row by row), inside the screen frame, so the art can be judged as a whole.
//
// Scene files (tools/content/scenes/*.txt), one statement per line:
//   fill BASE,...                      random floor of the list everywhere
//   rect C0 R0 C1 R1 KEY=LIST ...      base= decal= obj= objdecal= on a block of tiles
//   tile C R KEY=VALUE ...             one tile
//   creature C R SPRITE FRAMES XOFF YOFF [facing=F] [frame=N]
//   player C R SHEET [facing=F] [frame=N] [over=ol_a,ol_b]
//   trees N                            the tree sheet iso_treesN.png

#include "catalogue.hpp"
#include "flare.hpp"
#include "image.hpp"
#include "paint.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace content {

namespace {

// The map is 18 columns by 40 rows, stored row by row at index r * Cols + c. Each statement clamps
// or checks its tiles against these bounds before it indexes.
constexpr int Cols = 18, Rows = 40;

// Each field holds a sheet number, and 0 draws nothing. A positive n picks cell n - 1 of its
// sheet. For Obj, the range n falls in also picks the sheet.
struct Tile_Data {
    int Base = 0, Decal = 0, Obj = 0, Obj_Decal = 0;
};

// The cell drawn is Frame + (Facing - 1) * Frames. For a player with 27 frames, facing 5 and frame
// 11, that is 11 + 4 * 27 = 119. Over is only read for players.
struct Figure {
    int C = 0, R = 0;
    std::string Sheet;
    int Frames = 1, Xoff = 0, Yoff = 0, Facing = 5, Frame = 0;
    bool Player = false;
    std::vector<std::string> Over;
};

// Caches decoded sheets by file name, relative to Dir. Pointers returned by Get stay valid as more
// sheets are added, because std::map never moves its nodes.
struct Sheets {
    std::string Dir;
    std::map<std::string, Image> Loaded;
    // A failed load is not cached and its error text is dropped. A missing sheet is tried again on
    // every call and simply yields nullptr.
    const Image* Get(const std::string& name) {
        auto it = Loaded.find(name);
        if (it != Loaded.end()) return &it->second;
        Image img;
        std::string error;
        if (!Load_Png(Dir + "/" + name, img, error)) return nullptr;
        return &Loaded.emplace(name, std::move(img)).first->second;
    }
    // Cells are numbered left to right, then top to bottom. For example, a 640-wide sheet with cw
    // 64 has 10 columns, so cell 23 is column 3 of row 2. A missing sheet, a negative cell or a
    // cell past the last full row draws nothing.
    void Cell(Image& out, const std::string& name, int cw, int ch, int cell, int x, int y) {
        const Image* s = Get(name);
        if (!s || cell < 0) return;
        int cols = s->Width / cw;
        // cols is 0 when the sheet is narrower than one cell. That case is rejected here, before
        // the modulo below can divide by zero.
        if (cols <= 0 || cell >= cols * (s->Height / ch)) return;
        Image c = Crop(*s, (cell % cols) * cw, (cell / cols) * ch, cw, ch);
        Draw_Over(out, c, x, y);
    }
};

// An empty result means nothing in the list parsed as a number.
std::vector<int> Numbers(const std::string& list) {
    std::vector<int> n;
    Parse_Numbers(list, n);
    return n;
}

} // namespace

// Reads every statement first, filling the tile grid and the figure list, then draws them into a
// 704x560 view and composes it onto a 1024x768 screen. It returns false only when the scene file
// won't open or Save_Png fails; missing sheets just leave gaps. A non-numeric coordinate makes
// std::stoi throw.
bool Render_Scene(const std::string& scene_path, const std::string& gfx, const std::string& out_path,
                  std::string& error) {
    std::ifstream in(scene_path);
    if (!in) {
        error = "cannot open " + scene_path;
        return false;
    }
    std::vector<Tile_Data> map(size_t(Cols * Rows));
    std::vector<Figure> figures;
    int tree_set = 1;
    // The fixed seed makes the same scene file give the same random floors and picks on every run.
    Rng rng(7);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ws(line);
        std::vector<std::string> w;
        std::string word;
        while (ws >> word && word[0] != '#') w.push_back(word);
        if (w.empty()) continue;
        // Every word containing '=' lands here, so positional words with '=' are caught too. A
        // repeated key keeps its last value.
        std::map<std::string, std::string> kv;
        for (const auto& x : w) {
            auto eq = x.find('=');
            if (eq != std::string::npos) kv[x.substr(0, eq)] = x.substr(eq + 1);
        }
        // Each present key with a non-empty list draws one random value, so the rng advances per
        // key and per tile. Reordering keys or statements changes the picks on every later tile. A
        // key whose list parses empty leaves its field as it was.
        auto apply = [&](Tile_Data& t) {
            auto pick = [&](const std::string& key, int& field) {
                if (!kv.count(key)) return;
                auto n = Numbers(kv[key]);
                if (!n.empty()) field = n[rng.Next() % n.size()];
                // A value of exactly "0" clears the field whatever Numbers returned.
                if (kv[key] == "0") field = 0;
            };
            pick("base", t.Base);
            pick("decal", t.Decal);
            pick("obj", t.Obj);
            pick("objdecal", t.Obj_Decal);
        };
        if (w[0] == "fill" && w.size() >= 2) {
            auto n = Numbers(w[1]);
            // Each tile gets its own random base, drawing the rng once per tile. An empty list
            // sets every base to 0. Decals and objects are untouched.
            for (auto& t : map) t.Base = n.empty() ? 0 : n[rng.Next() % n.size()];
        } else if (w[0] == "rect" && w.size() >= 5) {
            // Corners are inclusive and clamped to the map. A reversed pair such as c0 = 5, c1 = 2
            // selects no tiles.
            int c0 = std::stoi(w[1]), r0 = std::stoi(w[2]), c1 = std::stoi(w[3]), r1 = std::stoi(w[4]);
            for (int r = std::max(0, r0); r <= std::min(Rows - 1, r1); ++r)
                for (int c = std::max(0, c0); c <= std::min(Cols - 1, c1); ++c) apply(map[size_t(r * Cols + c)]);
        } else if (w[0] == "tile" && w.size() >= 3) {
            int c = std::stoi(w[1]), r = std::stoi(w[2]);
            // A tile outside the map is skipped silently.
            if (c >= 0 && c < Cols && r >= 0 && r < Rows) apply(map[size_t(r * Cols + c)]);
        } else if (w[0] == "trees" && w.size() >= 2) {
            // Drawing starts only after every line is read, so the last trees statement decides
            // the sheet for the whole scene.
            tree_set = std::stoi(w[1]);
        } else if (w[0] == "creature" && w.size() >= 7) {
            Figure f;
            f.C = std::stoi(w[1]), f.R = std::stoi(w[2]), f.Sheet = w[3];
            f.Frames = std::stoi(w[4]), f.Xoff = std::stoi(w[5]), f.Yoff = std::stoi(w[6]);
            if (kv.count("facing")) f.Facing = std::stoi(kv["facing"]);
            if (kv.count("frame")) f.Frame = std::stoi(kv["frame"]);
            figures.push_back(f);
        } else if (w[0] == "player" && w.size() >= 4) {
            Figure f;
            // Player sheets have 27 frames per facing. The default frame is 11, and facing stays
            // at Figure's default of 5 unless given.
            f.C = std::stoi(w[1]), f.R = std::stoi(w[2]), f.Sheet = w[3], f.Player = true, f.Frames = 27;
            f.Frame = 11;
            if (kv.count("facing")) f.Facing = std::stoi(kv["facing"]);
            if (kv.count("frame")) f.Frame = std::stoi(kv["frame"]);
            if (kv.count("over")) f.Over = Split(kv["over"], ',');
            figures.push_back(f);
        }
    }
    Sheets sheets{gfx, {}};
    Image screen(1024, 768);
    screen.Fill(Hex(0x000000));
    Image view(704, 560);
    view.Fill(Hex(0x000000));
    // The layout is staggered: odd rows shift half a tile (32 px) right, and each row steps 16 px
    // down. For example, c = 2, r = 3 gives x = 128 + 32 - 64 = 96 and y = 48 - 48 = 0. The -64
    // and -48 start the first column and rows partly off the view.
    auto pos = [](int c, int r, int& x, int& y) {
        x = c * 64 + (r % 2 ? 32 : 0) - 64;
        y = r * 16 - 48;
    };
    // Floors and floor decals.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const Tile_Data& t = map[size_t(r * Cols + c)];
            int x, y;
            pos(c, r, x, y);
            // The floor pass completes for the whole map before anything tall is drawn, so no
            // floor covers an object standing on an earlier row.
            if (t.Base > 0) sheets.Cell(view, "iso_base.png", 64, 32, t.Base - 1, x, y);
            // The phase cell comes from the tile's position, so neighbouring tiles differ. For
            // example, swamp at r = 1, c = 2 takes cell (7 + 2) % 10 = 9.
            if (t.Base == 110) sheets.Cell(view, "swamp_phase.png", 64, 32, (r * 7 + c) % 10, x, y);
            if (t.Base > 110) sheets.Cell(view, "water_phase.png", 64, 32, (r * 7 + c * 3) % 20, x, y);
            if (t.Decal > 0) sheets.Cell(view, "iso_basedecals.png", 64, 32, t.Decal - 1, x, y);
        }
    // Objects, walls, trees and figures, row by row.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const Tile_Data& t = map[size_t(r * Cols + c)];
            int x, y;
            pos(c, r, x, y);
            // Obj 1-255 comes from iso_obj.png, raised 32 px. Obj 256-415 comes from
            // iso_walls.png, raised 64 px.
            if (t.Obj >= 1 && t.Obj <= 255) sheets.Cell(view, "iso_obj.png", 64, 64, t.Obj - 1, x, y - 32);
            if (t.Obj >= 256 && t.Obj <= 415) sheets.Cell(view, "iso_walls.png", 64, 96, t.Obj - 256, x, y - 64);
            // Numbers 251-255 also get a 96x160 tree. It is shifted 16 px left to centre the wider
            // cell and 128 px up so its foot meets the tile. tree_cell maps 251..255 to cells 3,
            // 4, 0, 1, 2.
            if (t.Obj >= 251 && t.Obj <= 255) {
                static const int tree_cell[5] = {3, 4, 0, 1, 2};
                sheets.Cell(view, "iso_trees" + std::to_string(tree_set) + ".png", 96, 160, tree_cell[t.Obj - 251],
                            x - 16, y - 128);
            }
            // Figures are drawn in the same row pass as objects, after the tile's object and
            // before its objdecal. Figures on later rows therefore cover those on earlier ones.
            for (const Figure& f : figures) {
                if (f.C != c || f.R != r) continue;
                int cell = f.Frame + (f.Facing - 1) * f.Frames;
                if (f.Player) {
                    sheets.Cell(view, "iso_basedecals.png", 64, 32, 22, x, y);
                    sheets.Cell(view, f.Sheet, 64, 64, cell, x, y - 32);
                    // Worn sheets are drawn in their listed order over the body, all with the same
                    // frame.
                    for (const auto& o : f.Over) {
                        // Worn sheets by their cell sizes and handles.
                        if (o == "ol_helm.png" || o == "ol_ponytail.png" || o == "ol_lhauberk.png" ||
                            o == "ol_cjerk.png" || o == "ol_scale_torso.png" || o == "ol_plate_torso.png")
                            sheets.Cell(view, o, 64, 32, cell, x, y - 32);
                        else if (o == "ol_wizhat.png")
                            sheets.Cell(view, o, 64, 48, cell, x, y - 64);
                        else if (o == "ol_cleave.png")
                            sheets.Cell(view, o, 96, 96, f.Frame + (f.Facing - 1) * 20, x - 16, y - 64);
                        else {
                            const Image* s = sheets.Get(o);
                            // The frames per facing are judged from the sheet's size: 160 cells of
                            // 64x64 means 20 per facing, otherwise 27. A missing sheet falls to
                            // 27, and Cell then draws nothing.
                            int per = s && s->Width / 64 * (s->Height / 64) == 160 ? 20 : 27;
                            sheets.Cell(view, o, 64, 64, f.Frame + (f.Facing - 1) * per, x, y - 32);
                        }
                    }
                } else {
                    sheets.Cell(view, "iso_basedecals.png", 64, 32, f.Xoff ? 6 : 22, x, y);
                    // Xoff and Yoff widen the cell. The x shift of Xoff / 2 keeps the wider cell
                    // centred on the tile, and the Yoff lift puts the extra height above the feet.
                    sheets.Cell(view, f.Sheet, 64 + f.Xoff, 64 + f.Yoff, cell, x - f.Xoff / 2, y - 32 - f.Yoff);
                }
            }
            // The objdecal is drawn after the tile's figures, so it lies over them.
            if (t.Obj_Decal > 0) sheets.Cell(view, "iso_objdecals.png", 64, 96, t.Obj_Decal - 1, x, y - 64);
        }
    Draw_Over(screen, view, 0, 0);
    // gui.png goes over the whole view, and the menu, bars and windows after it go on top of both.
    if (const Image* gui = sheets.Get("gui.png")) Draw_Over(screen, *gui, 0, 0);
    // Fifteen 45 px menu slots sit from x = 17 at y = 560.
    for (int n = 0; n < 15; ++n) sheets.Cell(screen, "menu_bar.png", 45, 45, n, 17 + 45 * n, 560);
    if (const Image* bars = sheets.Get("color_bars.png")) {
        // Each entry is x, y and a bar index. Bar i is the 15 px row i of color_bars.png, cut to
        // 70 + 5 * i px wide; for example, bar 3 shows 85 px.
        const int places[6][3] = {{740, 449, 0}, {890, 449, 1}, {740, 520, 2},
                                  {890, 520, 3}, {740, 589, 4}, {890, 589, 5}};
        for (const auto& p : places) {
            Image bar = Crop(*bars, 0, p[2] * 15, 100, 15);
            Draw_Over(screen, Crop(bar, 0, 0, 70 + p[2] * 5, 15), p[0], p[1]);
        }
    }
    if (const Image* win = sheets.Get("automap_window.png")) Draw_Over(screen, *win, 714, 12);
    // Status icons use cells 0, 3, 6, 9 and 12, placed 32 px apart.
    for (int n = 0; n < 5; ++n) sheets.Cell(screen, "status_icons.png", 32, 32, n * 3, 738 + 32 * n, 339);
    sheets.Cell(screen, "compasstiles.png", 32, 32, 0, 338, -6);
    return Save_Png(out_path, screen, error);
}

} // namespace content
