/*
 * Checks a parsed Tiled map against the game's fixed layout and turns it into two byte buffers,
 * the .map data and the .ent creature data. Compile_Map first rejects a map of the wrong shape,
 * then Read_Layers turns each tile layer's gids into per-tile values through Layer_Rules,
 * Read_Objects turns the Objects and Creatures layers into records placed by Pixel_To_Tile, and a
 * TReader reads the map's own properties. Every check reports through one TContext, so all
 * problems of a map come out in one run. Only when no error was added are the buffers written with
 * TOut; warnings never stop the output.
 */
#include "compile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

namespace mapc {

namespace {

// Little-endian writer with the game's line ending.
struct TOut {
    // The buffer written into; the writer holds only a reference, so the vector must outlive it.
    std::vector<uint8_t>& Bytes;
    void Byte(int v) { Bytes.push_back(uint8_t(v)); }
    // Low byte first: 0x1234 is written as 0x34 then 0x12, and anything above 16 bits is dropped.
    void Short(int v) { Byte(v & 0xFF), Byte((v >> 8) & 0xFF); }
    void Int(int32_t v) {
        // Going through uint32_t writes negative values as their two's-complement bytes, so -1
        // becomes FF FF FF FF.
        const uint32_t u = uint32_t(v);
        for (int s = 0; s < 32; s += 8) Byte(int((u >> s) & 0xFF));
    }
    // The text goes out unchanged followed by CR LF, which is why TReader::Text reports values
    // that already hold a line break: they would split one field into two lines.
    void Line(const std::string& s) {
        Bytes.insert(Bytes.end(), s.begin(), s.end());
        Byte('\r'), Byte('\n');
    }
};

// Tiles are numbered row by row, so with COLUMNS = 100 tile 250 is named "tile 250 (50,2)".
std::string Tile_Name(int t) {
    return "tile " + std::to_string(t) + " (" + std::to_string(t % COLUMNS) + "," + std::to_string(t / COLUMNS) + ")";
}

// What the tiles of each layer mean: which tilesets it may use, and the value
// a tileset's first tile stands for.
struct TLayer_Use {
    const char* Tileset;
    // Tile index i of the tileset becomes First_Value + i in the layer.
    int First_Value;
};
struct TLayer_Rule {
    const char* Layer;
    std::vector<TLayer_Use> Uses;
    int Max_Value; // the width of the field in the map file
};
// The position in this table is also the index into TTile_Values::Layer, which later code uses by
// number (0 Base, 2 Obj, 4 Barrier, 5 Tile_Code). Example: tile 5 of iso_walls painted on Obj
// gives 256 + 5 = 261.
const std::array<TLayer_Rule, 6> Layer_Rules = {{
    {"Base", {{"iso_base", 1}}, 255},
    {"Base_Decal", {{"iso_basedecals", 1}}, 255},
    {"Obj", {{"iso_obj", 1}, {"iso_walls", 256}, {"large_objects", 1000}}, 65535},
    {"Obj_Decal", {{"iso_objdecals", 1}}, 255},
    {"Barrier", {{"barrier", 0}}, 255},
    {"Tile_Code", {{"tile_codes", 0}}, 255},
}};

// Picks the tileset with the greatest First_Gid not above gid: with first gids 1 and 300, gid 299
// goes to the first and gid 300 to the second. Null when gid is below every first gid; whether gid
// lies past the tileset's end is left to the caller.
const TTileset_Ref* Tileset_Of(const TTmx& tmx, uint32_t gid) {
    const TTileset_Ref* best = nullptr;
    for (const auto& ts : tmx.Tilesets)
        if (ts.First_Gid <= gid && (!best || ts.First_Gid > best->First_Gid)) best = &ts;
    return best;
}

// Prefixes each message with the map's path and a place; the vectors belong to the caller, so
// messages from every stage land in the same lists.
struct TContext {
    const std::string& Path;
    std::vector<std::string>& Errors;
    std::vector<std::string>& Warnings;
    void Error(const std::string& where, const std::string& what) {
        Errors.push_back(Path + ": " + where + ": " + what);
    }
    void Warn(const std::string& where, const std::string& what) {
        Warnings.push_back(Path + ": " + where + ": " + what);
    }
};

// Accepts only when strtoll used up the whole text, so "" and "12abc" fail; base 10 only.
bool Parse_Int(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == 0;
}

// Reads the properties of one owner (the map, an object) by a table of names.
struct TReader {
    TContext& C;
    const TProperties& Props;
    std::string Where;
    // Every name asked for, found or not, so Warn_Unknown can tell which properties no call read.
    std::set<std::string> Used;

    // A missing property gives the fallback without any message. A value with a line break is
    // reported but still returned; the error alone keeps Compile_Map from writing.
    std::string Text(const std::string& name, const std::string& fallback = "") {
        Used.insert(name);
        auto it = Props.find(name);
        if (it == Props.end()) return fallback;
        if (it->second.Value.find_first_of("\r\n") != std::string::npos)
            C.Error(Where, "property " + name + " holds a line break; the map file keeps one line per text");
        return it->second.Value;
    }
    // On a bad or out-of-range value an error is recorded and the fallback returned. The fallback
    // is not checked against low..high, which lets Entry_Tile use -1 for "missing".
    int Number(const std::string& name, long long low, long long high, int fallback = 0) {
        Used.insert(name);
        auto it = Props.find(name);
        if (it == Props.end()) return fallback;
        long long v = 0;
        const std::string& s = it->second.Value;
        if (it->second.Type == "color") {
            // #AARRGGBB or #RRGGBB: the game keeps 0xRRGGBB.
            std::string hex = s.size() > 1 && s[0] == '#' ? s.substr(1) : s;
            // "#80FF8000" becomes "80FF8000" and then "FF8000", i.e. 0xFF8000; "#FF8000" is
            // already six digits and stays.
            if (hex.size() == 8) hex = hex.substr(2);
            char* end = nullptr;
            v = std::strtoll(hex.c_str(), &end, 16);
            if (hex.size() != 6 || *end != 0) C.Error(Where, "property " + name + " is not a colour: \"" + s + "\"");
        } else if (!Parse_Int(s, v)) {
            C.Error(Where, "property " + name + " is not a whole number: \"" + s + "\"");
            return fallback;
        }
        // Callers that pass INT32_MIN..INT32_MAX rely on this check so the int conversion below
        // cannot overflow.
        if (v < low || v > high) {
            C.Error(Where, "property " + name + " is " + std::to_string(v) + ", outside " + std::to_string(low) + ".." +
                               std::to_string(high));
            return fallback;
        }
        return int(v);
    }
    // Must run after every read of this owner, or properties read later would be reported as
    // unknown.
    void Warn_Unknown() {
        for (const auto& [name, prop] : Props)
            if (!Used.count(name)) C.Warn(Where, "property " + name + " means nothing to the game and is ignored");
    }
};

// Rejects empty names and any ".." or "/", "\" or ":", so the name cannot reach another folder or
// drive.
bool Plain_File_Name(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find_first_of("/\\:") == std::string::npos;
}

struct TTile_Values {
    // Each vector holds TILES values, zeroed by Compile_Map before Read_Layers; 0 is the empty
    // tile.
    std::array<std::vector<int>, 6> Layer; // by Layer_Rules order
};

// Layers are matched to Layer_Rules by exact name; unknown names only warn, a repeated name is an
// error and its second copy is skipped. A tile that fails any check keeps 0.
void Read_Layers(TContext& c, const TTmx& tmx, TTile_Values& v) {
    std::set<std::string> seen;
    for (const auto& layer : tmx.Tile_Layers) {
        size_t rule = 0;
        while (rule < Layer_Rules.size() && layer.Name != Layer_Rules[rule].Layer) ++rule;
        if (rule == Layer_Rules.size()) {
            c.Warn("layer " + layer.Name, "not a layer the game reads (Base, Base_Decal, Obj, Obj_Decal, Barrier, "
                                          "Tile_Code); ignored");
            continue;
        }
        if (!seen.insert(layer.Name).second) {
            c.Error("layer " + layer.Name, "appears twice");
            continue;
        }
        std::vector<int>& out = v.Layer[rule];
        int reported = 0;
        // Gids holds one entry per tile because Compile_Map has already checked the map is COLUMNS
        // x ROWS.
        for (int t = 0; t < TILES; ++t) {
            const uint32_t raw = layer.Gids[size_t(t)];
            if (raw == 0) continue;
            const std::string where = "layer " + layer.Name + ", " + Tile_Name(t);
            // Caps the messages at five per layer so one badly painted layer does not bury the
            // rest; later bad tiles are still skipped.
            auto error = [&](const std::string& what) {
                if (reported++ < 5) c.Error(where, what);
            };
            // Flip and rotation bits make the gid unusable for the game, so the tile is rejected
            // rather than stripped.
            if (raw & GID_FLAGS) {
                error("the tile is flipped or rotated; the game draws tiles as they are");
                continue;
            }
            const TTileset_Ref* ts = Tileset_Of(tmx, raw);
            const uint32_t index = ts ? raw - ts->First_Gid : 0;
            if (!ts || index >= uint32_t(ts->Tile_Count)) {
                error("gid " + std::to_string(raw) + " belongs to no tileset");
                continue;
            }
            const TLayer_Use* use = nullptr;
            // Matched by tileset name, not gid range, so a tileset may start at any firstgid in
            // the map.
            for (const auto& u : Layer_Rules[rule].Uses)
                if (ts->Name == u.Tileset) use = &u;
            if (!use) {
                error("a tile of tileset " + ts->Name + ", which this layer cannot hold");
                continue;
            }
            const int value = use->First_Value + int(index);
            // Example: index 255 of iso_base gives 1 + 255 = 256, over Base's limit of 255.
            if (value > Layer_Rules[rule].Max_Value) {
                error("value " + std::to_string(value) + " does not fit the map file (at most " +
                      std::to_string(Layer_Rules[rule].Max_Value) + ")");
                continue;
            }
            out[size_t(t)] = value;
        }
    }
    // Only Base is required; any other missing layer stays all zero.
    if (!seen.count("Base")) c.Error("layer Base", "missing: every map needs its floor");
}

// One record of the Objects layer, in the field order Compile_Map writes it.
struct TObject_Out {
    int Tile = 0;
    std::string Description, Description2, Script;
    int HP = 0, MAX_HP = 0, XT_FLAG = 0, Lock = 0, Trap = 0, Value = 0, State = 0;
    std::array<std::string, 8> Item;
};

struct TCreature_Out {
    int ID = 0, X = 0, Y = 0, Facing = 0;
    std::string Script;
};

// A tile of -1 (off the map) leaves out the position.
std::string Object_Where(const std::string& layer, const TMap_Object& o, int tile) {
    std::string s = "layer " + layer + ", object " + std::to_string(o.Id);
    if (!o.Name.empty()) s += " \"" + o.Name + "\"";
    if (tile >= 0) s += " on " + Tile_Name(tile);
    return s;
}

// Only layers named Objects and Creatures count; other object layers warn only when they hold
// something. Objects are placed by their centre point, and are sorted by tile at the end, while
// creatures keep layer order.
void Read_Objects(TContext& c, const TTmx& tmx, std::vector<TObject_Out>& objects,
                  std::vector<TCreature_Out>& creatures) {
    for (const auto& layer : tmx.Object_Layers) {
        const bool is_objects = layer.Name == "Objects", is_creatures = layer.Name == "Creatures";
        if (!is_objects && !is_creatures) {
            if (!layer.Objects.empty())
                c.Warn("layer " + layer.Name, "not a layer the game reads (Objects, Creatures); ignored");
            continue;
        }
        for (const TMap_Object& o : layer.Objects) {
            const int tile = Pixel_To_Tile(o.Centre_X(), o.Centre_Y());
            // Built before the tile check so even an off-map object's error names it.
            TReader r{c, o.Properties, Object_Where(layer.Name, o, tile), {}};
            if (tile < 0) {
                c.Error(r.Where, "lies outside the map");
                continue;
            }
            if (is_objects) {
                TObject_Out out;
                out.Tile = tile;
                out.Description = r.Text("Description");
                out.Description2 = r.Text("Description2");
                out.HP = r.Number("HP", INT32_MIN, INT32_MAX);
                out.MAX_HP = r.Number("MAX_HP", INT32_MIN, INT32_MAX);
                out.XT_FLAG = r.Number("XT_FLAG", 0, 255);
                out.Lock = r.Number("Lock", 0, 255);
                out.Trap = r.Number("Trap", 0, 255);
                out.Value = r.Number("Value", 0, 65535);
                out.State = r.Number("State", 0, 255);
                out.Script = r.Text("Script");
                // Item_0 to Item_7 are written as "EMPTY" when missing.
                for (size_t k = 0; k < 8; ++k) out.Item[k] = r.Text("Item_" + std::to_string(k), "EMPTY");
                r.Warn_Unknown();
                objects.push_back(std::move(out));
            } else {
                TCreature_Out out;
                out.X = tile % COLUMNS;
                out.Y = tile / COLUMNS;
                // A missing ID yields the fallback 0 without a message from Number, hence the
                // separate check below.
                out.ID = r.Number("ID", 1, 199);
                out.Facing = r.Number("Facing", 0, 8);
                out.Script = r.Text("Script");
                if (!o.Properties.count("ID")) c.Error(r.Where, "has no ID (the creature kind)");
                // Allows columns 1..98 and rows 1..198, so the outer ring of tiles is refused.
                if (out.X < 1 || out.X > 98 || out.Y < 1 || out.Y > 198)
                    c.Error(r.Where, "stands on the map's border, where the game drops creatures");
                r.Warn_Unknown();
                creatures.push_back(std::move(out));
            }
        }
    }
    // Stable, so objects on the same tile keep their layer order; the .map file receives objects
    // in tile order.
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.Tile < b.Tile; });
}

// Cross-checks objects with the Obj (Layer[2]) and Tile_Code (Layer[5]) values. Everything here is
// a warning except a large object without a plain file name in Description2.
void Check_Objects_Against_Tiles(TContext& c, const TTile_Values& v, const std::vector<TObject_Out>& objects) {
    const std::vector<int>& obj = v.Layer[2];
    const std::vector<int>& code = v.Layer[5];
    std::set<int> with_object;
    for (const auto& o : objects) {
        const std::string where = "layer Objects, " + Tile_Name(o.Tile);
        // The first object seen on a tile is the one kept in the set; after the stable sort that
        // is the earliest in the layer.
        if (!with_object.insert(o.Tile).second)
            c.Warn(where, "a second object on this tile is never found by the game");
        const int tc = code[size_t(o.Tile)];
        if (!(tc >= 1 && tc <= 18) && tc != 21)
            c.Warn(where, "Tile_Code is " + std::to_string(tc) + "; the game looks objects up for codes 1..18 and 21");
        // Obj values 1000..1003 are the first four large_objects tiles, since that tileset starts
        // at 1000.
        if (tc == 21 && obj[size_t(o.Tile)] >= 1000 && obj[size_t(o.Tile)] <= 1003 && !Plain_File_Name(o.Description2))
            c.Error(where, "a large object needs its picture's file name (no folders) in Description2");
    }
    // A second pass from the tile side catches what the object loop cannot see: codes 1..18 with
    // no object, and large-object values on tiles without code 21.
    for (int t = 0; t < TILES; ++t) {
        const int tc = code[size_t(t)];
        if (tc >= 1 && tc <= 18 && !with_object.count(t))
            c.Warn("layer Tile_Code, " + Tile_Name(t), "code " + std::to_string(tc) + " without an object");
        if (obj[size_t(t)] >= 1000 && obj[size_t(t)] <= 1003 && tc != 21)
            c.Warn("layer Obj, " + Tile_Name(t), "a large object is drawn only on a tile with Tile_Code 21");
    }
}

} // namespace

// Tile (col, row) has its centre at x = col*64 + 32 (+32 on odd rows), y = row*16 + 16, and d =
// |dx|/32 + |dy|/16 is at most 1 inside its diamond. Only rows r0-2..r0+2 and the nearest column
// in each are tried. Example: (32, 16) gives r0 = 1; row 0, col 0 has d = 0, row 1 yields col -1
// and is skipped, so the result is tile 0.
int Pixel_To_Tile(double x, double y) {
    int best = -1;
    double best_d = 2.0;
    const int r0 = int(std::floor(y / 16.0));
    for (int r = r0 - 2; r <= r0 + 2; ++r) {
        if (r < 0 || r >= ROWS) continue;
        const double shift = (r & 1) ? 32.0 : 0.0;
        const int col = int(std::lround((x - 32.0 - shift) / 64.0));
        if (col < 0 || col >= COLUMNS) continue;
        const double d = std::fabs(x - (col * 64.0 + 32.0 + shift)) / 32.0 + std::fabs(y - (r * 16.0 + 16.0)) / 16.0;
        // Strictly smaller by more than 1e-9, so on a shared edge the row tried first, the lower
        // one, keeps the point.
        if (d < best_d - 1e-9) best_d = d, best = r * COLUMNS + col;
    }
    // best_d starts at 2 only as "nothing yet"; a candidate is accepted only when inside its
    // diamond.
    return best_d <= 1.0 + 1e-9 ? best : -1;
}

// errors may already hold earlier maps' messages, so success is judged by whether this call added
// any. Warnings go into out.Warnings even when compiling fails.
bool Compile_Map(const std::string& path, const TTmx& tmx, TCompiled& out, std::vector<std::string>& errors) {
    const size_t errors_before = errors.size();
    TContext c{path, errors, out.Warnings};
    // Stops at once, since every later index assumes TILES tiles in the staggered layout
    // Pixel_To_Tile expects.
    if (tmx.Orientation != "staggered" || tmx.Stagger_Axis != "y" || tmx.Stagger_Index != "odd" ||
        tmx.Width != COLUMNS || tmx.Height != ROWS || tmx.Tile_Width != 64 || tmx.Tile_Height != 32 || tmx.Infinite) {
        c.Error("map", "must be a staggered map, stagger axis y, odd rows shifted, 100 x 200 tiles of 64 x 32, "
                       "not infinite");
        return false;
    }
    TTile_Values v;
    for (auto& layer : v.Layer) layer.assign(TILES, 0);
    Read_Layers(c, tmx, v);
    std::vector<TObject_Out> objects;
    std::vector<TCreature_Out> creatures;
    Read_Objects(c, tmx, objects, creatures);

    TReader h{c, tmx.Properties, "map properties", {}};
    // The order of this array is the order of the twelve text lines at the start of the .map file.
    std::array<std::string, 12> lines = {
        h.Text("Map_Header_Line"), h.Text("Map_Display_Name"), h.Text("First_Visit_Script"),
        h.Text("Reentry_Script"),  h.Text("Exit_Script"),      h.Text("Parallax_Image", "EMPTY"),
        h.Text("Music_Track_1"),   h.Text("Music_Track_2"),    h.Text("Day_Ambience"),
        h.Text("Night_Ambience"),  h.Text("Random_Sound_1"),   h.Text("Random_Sound_2")};
    const int enc1 = h.Number("Encounter_Creature_1", 0, 255), enc2 = h.Number("Encounter_Creature_2", 0, 255);
    const int colour = h.Number("Ambient_Colour", 0, 0xFFFFFF, 0xFFFFFF);
    const int px = h.Number("Parallax_X", INT32_MIN, INT32_MAX), py = h.Number("Parallax_Y", INT32_MIN, INT32_MAX);
    const int cx = h.Number("Cloud_X", INT32_MIN, INT32_MAX), cy = h.Number("Cloud_Y", INT32_MIN, INT32_MAX);
    const int flags = h.Number("Map_Flags", INT32_MIN, INT32_MAX);
    // Missing gives -1, reported just below; the -1 also keeps the tile lookup further down from
    // running.
    const int entry = h.Number("Entry_Tile", 0, TILES - 1, -1);
    const int trees = h.Number("Tree_Set", 0, 255);
    if (!tmx.Properties.count("Entry_Tile")) c.Error("map properties", "Entry_Tile is missing");
    if (!tmx.Properties.count("Map_Display_Name")) c.Warn("map properties", "Map_Display_Name is missing");
    // "EMPTY" and an empty value both mean no parallax picture and skip the name check.
    if (lines[5] != "EMPTY" && !lines[5].empty() && !Plain_File_Name(lines[5]))
        c.Error("map properties", "Parallax_Image must be a file name of the graphics folder, without folders");
    h.Warn_Unknown();
    Check_Objects_Against_Tiles(c, v, objects);
    if (entry >= 0 && (v.Layer[0][size_t(entry)] == 0 || v.Layer[4][size_t(entry)] != 0))
        c.Warn("map properties", "Entry_Tile " + Tile_Name(entry) + " has no floor or a barrier");
    // Nothing is written into out.Map or out.Ent while any error stands.
    if (errors.size() != errors_before) return false;

    TOut m{out.Map};
    for (const auto& line : lines) m.Line(line);
    m.Byte(2); // version
    m.Byte(1); // reserved
    m.Byte(enc1), m.Byte(enc2);
    // Nine 32-bit values, the last always 0.
    for (int value : {colour, px, py, cx, cy, flags, entry, trees, 0}) m.Int(value);
    for (int i = 0; i < 3; ++i) m.Line("");
    // Seven bytes per tile in this fixed order, which differs from Layer_Rules; Obj alone takes
    // two bytes since its values reach 65535. 20000 tiles give 140000 bytes.
    for (int t = 0; t < TILES; ++t) {
        m.Byte(v.Layer[4][size_t(t)]);  // Barrier
        m.Byte(v.Layer[0][size_t(t)]);  // Base
        m.Byte(v.Layer[1][size_t(t)]);  // Base_Decal
        m.Short(v.Layer[2][size_t(t)]); // Obj
        m.Byte(v.Layer[3][size_t(t)]);  // Obj_Decal
        m.Byte(v.Layer[5][size_t(t)]);  // Tile_Code
    }
    for (const auto& o : objects) {
        m.Int(o.Tile);
        m.Line(o.Description);
        m.Line(o.Description2);
        m.Int(o.HP);
        m.Int(o.MAX_HP);
        m.Byte(o.XT_FLAG), m.Byte(o.Lock), m.Byte(o.Trap);
        m.Short(o.Value);
        m.Byte(o.State);
        m.Line(o.Script);
        for (const auto& item : o.Item) m.Line(item);
    }
    TOut e{out.Ent};
    // Four bytes and a script line per creature; X and Y fit a byte because of the border check.
    for (const auto& cr : creatures) {
        e.Byte(cr.ID), e.Byte(cr.X), e.Byte(cr.Y), e.Byte(cr.Facing);
        e.Line(cr.Script);
    }
    return true;
}

} // namespace mapc
