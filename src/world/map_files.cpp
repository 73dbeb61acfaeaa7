/*
 * Reads and writes the .map, .ent and .fir formats through platform::Stream and platform::Writer,
 * in the flavour chosen by TMap_Source. Read_Map_File reads twelve header lines and the header
 * numbers, then MAP_TILE_COUNT tile records, then object records until the end of the data. Each
 * reader does a group of reads, tests Failed() once, and reports the first problem through error.
 * The writers emit the same fields in the same order, narrowing numbers with Low8 and Low16 and
 * passing text through Record_Text. Read_Ent_File stops at an ID byte of 0 or at the end;
 * Read_Fire_File takes 8-byte pairs.
 */
#include "world/map_files.hpp"

#include "core/text.hpp"
#include "platform/files.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Read_Object replaces an object description equal to the first text with the second one.
constexpr std::string_view Leaked_Barrel = "a leaked, rotted barrel.";
constexpr std::string_view Leaking_Barrel = "a leaking, rotted barrel.";

// Keeps the low 8 bits: 300 becomes 44, and -1 becomes 255.
uint8_t Low8(int v) {
    return static_cast<uint8_t>(static_cast<uint32_t>(v));
}
// The low 16 bits as a signed short: 65535 becomes -1, and 70000 becomes 4464.
int16_t Low16(int v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}
int Byte(platform::Stream& in) {
    return in.Read_Byte();
}
// Shorts are read back unsigned, so a value written as -1 through Low16 returns as 65535.
int Unsigned_Short(platform::Stream& in) {
    return static_cast<uint16_t>(in.Read_Short());
}

// A text line that must be there: false at the end of the data. A NUL byte
// would end the line where the cache reads it back, so none is kept.
bool Line(platform::Stream& in, std::string& out) {
    if (!in.Read_Line(out)) return false;
    if (out.find('\0') != std::string::npos) out = Record_Text(out);
    return true;
}

// Stores the reason and returns false, so callers can write return Fail(...).
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

bool Read_Header(platform::Stream& in, TMap_File& out, std::string& error) {
    TMap_Header& h = out.Header;
    std::string reserved;
    // The header lines in stored order; Write_Map_File writes the same twelve in the same order.
    std::string* lines[] = {&h.Map_Header_Line, &h.Map_Display_Name, &h.First_Visit_Script, &h.Reentry_Script,
                            &h.Exit_Script,     &h.Parallax_Image,   &h.Music_Track_1,      &h.Music_Track_2,
                            &h.Day_Ambience,    &h.Night_Ambience,   &h.Random_Sound_1,     &h.Random_Sound_2};
    for (std::string* line : lines)
        if (!Line(in, *line)) return Fail(error, "the header is cut short");
    // Decides in Read_Tiles whether cache tiles carry Cart.
    out.Version = Byte(in);
    Byte(in); // reserved
    h.Encounter_Creature_1 = Byte(in);
    h.Encounter_Creature_2 = Byte(in);
    h.Ambient_Colour = in.Read_Int();
    // Far beyond any picture, and far enough from the limits of an int that
    // the view's arithmetic on them cannot overflow.
    constexpr int Parallax_Limit = 1 << 24;
    h.Parallax_X = std::clamp(in.Read_Int(), -Parallax_Limit, Parallax_Limit);
    h.Parallax_Y = std::clamp(in.Read_Int(), -Parallax_Limit, Parallax_Limit);
    h.Cloud_X = static_cast<float>(in.Read_Int());
    h.Cloud_Y = static_cast<float>(in.Read_Int());
    h.Map_Flags = in.Read_Int();
    h.Entry_Tile = in.Read_Int();
    // & 0xFF keeps Tree_Set within 0..255 whatever int was stored.
    h.Tree_Set = in.Read_Int() & 0xFF;
    h.Cached_Turn = in.Read_Int();
    // Three text lines follow the numbers and are discarded; the writer puts three empty lines
    // there.
    for (int i = 0; i < 3; ++i)
        if (!Line(in, reserved)) return Fail(error, "the header is cut short");
    // One Failed() test covers every byte and int read since the lines above.
    if (in.Failed()) return Fail(error, "the header is cut short");
    // Cut only after the whole header is read, so the stream position does not depend on the
    // limit.
    h.Map_Display_Name = Cut_Text(std::move(h.Map_Display_Name), MAX_NAME_BYTES);
    if (!Tile_In_Grid(h.Entry_Tile))
        return Fail(error, "the entry tile " + std::to_string(h.Entry_Tile) + " lies outside the map");
    // The parallax picture becomes a path: a plain name only.
    if (!h.Parallax_Image.empty() && h.Parallax_Image != "EMPTY" && !Plain_File_Name(h.Parallax_Image))
        return Fail(error, "the parallax picture \"" + h.Parallax_Image + "\" is not a plain file name");
    return true;
}

bool Read_Tiles(platform::Stream& in, TMap_Source source, int version, TMap_Tiles& tiles, std::string& error) {
    // Every tile is reset first, so fields a pack file does not store (Flag, Cart, lighting) start
    // at 0.
    tiles.assign(MAP_TILE_COUNT, TTile{});
    const bool cache = source == TMap_Source::Cache;
    for (TTile& t : tiles) {
        t.Barrier = Byte(in);
        t.Base = Byte(in);
        t.Base_Decal = Byte(in);
        t.Obj = Unsigned_Short(in);
        t.Obj_Decal = Byte(in);
        t.Tile_Code = Byte(in);
        if (cache) {
            t.Flag = in.Read_Int();
            // Cache tiles of any other version have no Cart field, and Cart stays 0.
            if (version == 2) t.Cart = in.Read_Int();
        }
    }
    if (in.Failed()) return Fail(error, "the tiles are cut short");
    return true;
}

// number is the object's 1-based position, used only in error messages.
bool Read_Object(platform::Stream& in, TMap_Source source, TTInfo& o, size_t number, std::string& error) {
    const auto cut = [&] { return Fail(error, "map object " + std::to_string(number) + " is cut short"); };
    o.Tile = in.Read_Int();
    if (!Line(in, o.Description) || !Line(in, o.Description2)) return cut();
    o.HP = in.Read_Int();
    o.MAX_HP = in.Read_Int();
    o.XT_FLAG = Byte(in);
    o.Lock = Byte(in);
    o.Trap = Byte(in);
    o.Value = Unsigned_Short(in);
    o.State = Byte(in);
    if (!Line(in, o.Script)) return cut();
    // Each of the 8 slots is cleared first. The cache stores a full item through Load_Item; a pack
    // stores only a description line.
    for (TItem& item : o.Item) {
        item = TItem{};
        if (source == TMap_Source::Cache) {
            if (!item.Load_Item(in)) return cut();
        } else if (!Line(in, item.Description)) {
            return cut();
        }
    }
    if (in.Failed()) return cut();
    // The tile is checked after the read so that a truncated record is reported as cut short, not
    // as out of the map.
    if (!Tile_In_Grid(o.Tile))
        return Fail(error, "map object " + std::to_string(number) + " names tile " + std::to_string(o.Tile) +
                               ", outside the map");
    o.Description = Cut_Text(std::move(o.Description), MAX_DESCRIPTION_BYTES);
    o.Description2 = Cut_Text(std::move(o.Description2), MAX_DESCRIPTION_BYTES);
    for (TItem& item : o.Item) item.Description = Cut_Text(std::move(item.Description), MAX_NAME_BYTES);
    if (o.Description == Leaked_Barrel) o.Description = Leaking_Barrel;
    return true;
}

} // namespace

bool Valid_Map_Name(std::string_view name) {
    if (name.empty() || name.size() > 200) return false; // name + ".map" stays a valid file name
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool Plain_File_Name(std::string_view name) {
    // Any "..", even inside a name such as "a..b", is refused. Control bytes below 32, NUL
    // included, are refused too.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

bool Read_Map_File(platform::Stream& in, TMap_Source source, TMap_File& out, std::string& error) {
    // Reset so that nothing from an earlier map survives in out.
    out = TMap_File{};
    if (!Read_Header(in, out, error)) return false;
    if (!Read_Tiles(in, source, out.Version, out.Tiles, error)) return false;
    // Objects run to the end of the data. One object cut short fails the whole file rather than
    // being dropped.
    while (!in.Eof()) {
        auto object = std::make_shared<TTInfo>();
        if (!Read_Object(in, source, *object, out.Objects.size() + 1, error)) return false;
        out.Objects.push_back(std::move(object));
    }
    return true;
}

void Write_Map_File(platform::Writer& out, TMap_Source source, const TMap_Header& h, const TMap_Tiles& tiles,
                    const TObject_List& objects) {
    const bool cache = source == TMap_Source::Cache;
    for (const std::string* line : {&h.Map_Header_Line, &h.Map_Display_Name, &h.First_Visit_Script, &h.Reentry_Script,
                                    &h.Exit_Script, &h.Parallax_Image, &h.Music_Track_1, &h.Music_Track_2,
                                    &h.Day_Ambience, &h.Night_Ambience, &h.Random_Sound_1, &h.Random_Sound_2})
        out.Write_Line(Record_Text(*line));
    // The current version is always written, so a file read as an older version is saved as
    // version 2, with Cart in its cache tiles.
    out.Write_Byte(MAP_FILE_VERSION);
    // The reserved byte; Read_Header skips it.
    out.Write_Byte(1);
    out.Write_Byte(Low8(h.Encounter_Creature_1));
    out.Write_Byte(Low8(h.Encounter_Creature_2));
    out.Write_Int(h.Ambient_Colour);
    out.Write_Int(h.Parallax_X);
    out.Write_Int(h.Parallax_Y);
    // Truncated toward zero (3.7 becomes 3, -3.7 becomes -3); the reader turns these ints back
    // into floats, so the fractions are lost.
    out.Write_Int(static_cast<int32_t>(std::trunc(h.Cloud_X)));
    out.Write_Int(static_cast<int32_t>(std::trunc(h.Cloud_Y)));
    out.Write_Int(h.Map_Flags);
    out.Write_Int(h.Entry_Tile);
    out.Write_Int(h.Tree_Set & 0xFF);
    out.Write_Int(h.Cached_Turn);
    for (int i = 0; i < 3; ++i) out.Write_Line("");
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        // A short tile vector is padded with blank tiles, so the file always holds the
        // MAP_TILE_COUNT records Read_Tiles expects.
        const TTile t = static_cast<size_t>(i) < tiles.size() ? tiles[static_cast<size_t>(i)] : TTile{};
        out.Write_Byte(Low8(t.Barrier));
        out.Write_Byte(Low8(t.Base));
        out.Write_Byte(Low8(t.Base_Decal));
        out.Write_Short(Low16(t.Obj));
        out.Write_Byte(Low8(t.Obj_Decal));
        out.Write_Byte(Low8(t.Tile_Code));
        if (cache) {
            out.Write_Int(t.Flag);
            // Written for every cache tile, which matches the version 2 byte written above.
            out.Write_Int(t.Cart);
        }
    }
    for (const auto& o : objects) {
        // Null entries are skipped, so object positions in the file can differ from positions in
        // the list.
        if (!o) continue;
        out.Write_Int(o->Tile);
        out.Write_Line(Record_Text(o->Description));
        out.Write_Line(Record_Text(o->Description2));
        out.Write_Int(o->HP);
        out.Write_Int(o->MAX_HP);
        out.Write_Byte(Low8(o->XT_FLAG));
        out.Write_Byte(Low8(o->Lock));
        out.Write_Byte(Low8(o->Trap));
        out.Write_Short(Low16(o->Value));
        out.Write_Byte(Low8(o->State));
        out.Write_Line(Record_Text(o->Script));
        for (const TItem& item : o->Item) {
            if (cache)
                item.Save_Item(out);
            else
                out.Write_Line(Record_Text(item.Description));
        }
    }
}

// Reads records until the end of the data or an ID byte of 0. The 0 is consumed and nothing after
// it is read.
bool Read_Ent_File(platform::Stream& in, TMap_Source source, std::vector<TEnt_Record>& out, std::string& error) {
    out.clear();
    while (!in.Eof()) {
        TEnt_Record r;
        r.ID = Byte(in);
        if (r.ID == 0) break;
        // At most one creature stands on a tile.
        if (out.size() >= size_t(MAP_TILE_COUNT))
            return Fail(error,
                        "it names more creatures than the map has tiles (" + std::to_string(MAP_TILE_COUNT) + ")");
        const auto cut = [&] { return Fail(error, "creature " + std::to_string(out.size() + 1) + " is cut short"); };
        r.X = Byte(in);
        r.Y = Byte(in);
        r.Facing = Byte(in);
        if (!Line(in, r.Script)) return cut();
        if (source == TMap_Source::Cache) {
            r.Alignment = Byte(in);
            r.Mobility = Byte(in);
            r.Current_HP = in.Read_Int();
            r.Frame = Byte(in);
            r.HomeTile = in.Read_Int();
            // Conditions 1 to 30; slot 0 is neither read nor written.
            for (int k = 1; k <= 30; ++k) r.Effect[static_cast<size_t>(k)] = in.Read_Int();
        }
        if (in.Failed()) return cut();
        // Only cache records carry HomeTile, so only they are checked.
        if (source == TMap_Source::Cache && !Tile_In_Grid(r.HomeTile))
            return Fail(error, "creature " + std::to_string(out.size() + 1) + " has its home on tile " +
                                   std::to_string(r.HomeTile) + ", outside the map");
        out.push_back(std::move(r));
    }
    return true;
}

void Write_Ent_Record(platform::Writer& out, TMap_Source source, const TEnt_Record& r) {
    out.Write_Byte(Low8(r.ID));
    out.Write_Byte(Low8(r.X));
    out.Write_Byte(Low8(r.Y));
    out.Write_Byte(Low8(r.Facing));
    out.Write_Line(Record_Text(r.Script));
    if (source != TMap_Source::Cache) return;
    out.Write_Byte(Low8(r.Alignment));
    out.Write_Byte(Low8(r.Mobility));
    out.Write_Int(r.Current_HP);
    out.Write_Byte(Low8(r.Frame));
    out.Write_Int(r.HomeTile);
    for (int k = 1; k <= 30; ++k) out.Write_Int(r.Effect[static_cast<size_t>(k)]);
}

TFire_List Read_Fire_File(platform::Stream& in) {
    TFire_List fires;
    // In each pair Duration comes before Tile, the reverse of TFire_Tile's field order;
    // Write_Fire_File uses the same order.
    while (in.Size() - in.Pos() >= 8) {
        TFire_Tile f;
        f.Duration = in.Read_Int();
        f.Tile = in.Read_Int();
        // A pair outside the grid is dropped without an error; reading goes on with the next pair.
        if (Tile_In_Grid(f.Tile)) fires.push_back(f);
    }
    return fires;
}

void Write_Fire_File(platform::Writer& out, const TFire_List& fires) {
    for (const TFire_Tile& f : fires) {
        out.Write_Int(f.Duration);
        out.Write_Int(f.Tile);
    }
}
