#include "maps/map_load.hpp"
#include "world/map_colour.hpp"

#include "core/constants.hpp"
#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "creatures/create_entity.hpp"
#include "creatures/creatures_state.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"
#include "world/map_files.hpp"

#include <algorithm>
#include <optional>

namespace {

constexpr int Automap_Size = 200;
constexpr int Haste_Effect = 14;
constexpr int Cached_Creatures_Go_Home_After = 30; // turns
constexpr int Released_Creature_Sprites = 109;     // sprite slots 1..109 belong to the map

// A player crossing a map edge arrives on the far side of the next map, the
// same distance in from its edge: the grid's height less two border rows at
// each edge (staggered rows are half a tile high), or its width less one
// border column at each edge.
constexpr int Crossing_Rows = (MAP_ROWS - 4) * MAP_COLUMNS; // 19600
constexpr int Crossing_Columns = MAP_COLUMNS - 2;           // 98

// A map read completely, before anything of the current one changes.
struct TIncoming {
    std::string Name;
    bool First_Visit = true;
    TMap_File Map;
    std::vector<TEnt_Record> Creatures;
    TFire_List Fires;
    std::optional<platform::Pixmap> Automap;
};

void Cannot_Load(TCreatures_State& G, const std::string& file, const std::string& where, const std::string& why) {
    Report_Problem(G, "Cannot load the map file " + file + " from " + where + ": " + why + ".");
}

// Step 1 and the reading of every file of the map. False when the map cannot
// be entered; the reason has been told.
bool Read_Incoming(TCreatures_State& G, const std::string& name, TIncoming& in) {
    in.Name = name;
    const std::string cache = Map_Cache_Folder(G) + name;
    const bool cached = platform::Files::Kind(cache + ".map") == platform::File_Kind::File;
    const std::string pack = G.Maps_Path + name;
    if (!cached && !G.Files.Exists(pack + ".map")) {
        Add_Message(G, NOTHING_MORE_MESSAGE, 2);
        G.Input.Flush_Keys();
        G.Input.Flush_Mouse();
        return false;
    }
    in.First_Visit = !cached;
    const TMap_Source source = cached ? TMap_Source::Cache : TMap_Source::Pack;
    const std::string where = cached ? "the map cache" : "the data pack";
    const std::string base = cached ? cache : pack;
    std::string error;

    auto map = G.Files.Open(base + ".map", &error);
    if (!map) {
        Cannot_Load(G, name + ".map", where, error);
        return false;
    }
    if (!Read_Map_File(*map, source, in.Map, error)) {
        Cannot_Load(G, name + ".map", where, error);
        return false;
    }
    // A missing creature file means no creatures.
    if (G.Files.Exists(base + ".ent")) {
        auto ent = G.Files.Open(base + ".ent", &error);
        if (!ent || !Read_Ent_File(*ent, source, in.Creatures, error)) {
            Cannot_Load(G, name + ".ent", where, error);
            return false;
        }
    }
    if (cached) {
        if (auto fir = G.Files.Open(cache + ".fir")) in.Fires = Read_Fire_File(*fir);
        // A damaged automap picture costs only the charting: start blank.
        if (platform::Pixmap picture; platform::Read_Picture(G.Files, cache + ".opq", picture) &&
                                      picture.Width == Automap_Size && picture.Height == Automap_Size)
            in.Automap = std::move(picture);
    }
    return true;
}

// Step 3: the exit script, then the map goes into the cache.
bool Leave_Current_Map(TCreatures_State& G) {
    if (G.Map.Map_File_Name.empty()) return true; // nothing loaded yet
    if (!G.Map.Exit_Script.empty()) G.Seam().Run_Script(G.Map.Exit_Script, 0, 0, 1);
    return Save_Map_Cache(G) == 1;
}

// The old map lets go: the player's target, the map's pictures and lists, and
// the creature sheets of the map's sprite slots (the picture cache keeps their
// pixels, so meeting the kinds again decodes nothing).
void Reset_Map_State(TCreatures_State& G) {
    G.Player->Target_Entity.reset();
    TMap_Display kept;
    kept.Load_Bar_Step = G.Map_Display.Load_Bar_Step;
    G.Map_Display = std::move(kept);
    G.Map = TMap_Header{};
    G.Object_List.clear();
    G.Entity_List.clear();
    G.Fire_List.clear();
    for (size_t k = 1; k <= Released_Creature_Sprites && k < G.Creature_Images.size(); ++k)
        G.Creature_Images[k].reset();
    G.Game_System.ConstWalk = 0;
}

// Every picture the incoming map will load, decoded ahead (in parallel where
// the machine has cores, and while the old map is written away); loading them
// one by one then finds them decoded.
void Start_Map_Pictures(TCreatures_State& G, const TIncoming& in, TPicture_Preload& preload) {
    const TMap_Header& h = in.Map.Header;
    std::vector<std::string> wanted{G.Gfx_Path + "iso_trees" + std::to_string(h.Tree_Set) + ".png"};
    if (!h.Parallax_Image.empty() && h.Parallax_Image != "EMPTY") wanted.push_back(G.Gfx_Path + h.Parallax_Image);
    if (Bit_Test(h.Map_Flags, MAP_FOG)) wanted.push_back(G.Gfx_Path + "atmo_fog.png");
    if (Bit_Test(h.Map_Flags, MAP_CLOUDS)) wanted.push_back(G.Gfx_Path + "cloud_a.png");
    for (size_t i = 0; i < in.Map.Tiles.size(); ++i) {
        const TTile& t = in.Map.Tiles[i];
        if (t.Tile_Code != 21 || t.Obj < LARGE_OBJECT_FIRST || t.Obj >= LARGE_OBJECT_FIRST + LARGE_OBJECT_SLOTS)
            continue;
        auto object = TTInfo::Get(in.Map.Objects, int(i));
        if (object && Plain_File_Name(object->Description2)) wanted.push_back(G.Gfx_Path + object->Description2);
    }
    std::vector<int> kinds;
    for (const TEnt_Record& r : in.Creatures) kinds.push_back(r.ID);
    for (std::string& sheet : Creature_Sheet_Locators(G, kinds)) wanted.push_back(std::move(sheet));
    preload.Start(G, wanted);
}

// Step 5: the header and the pictures it names.
void Apply_Header(TCreatures_State& G, TIncoming& in) {
    G.Map = in.Map.Header;
    TMap_Header& h = G.Map;
    h.Map_File_Name = in.Name;
    for (std::string* track : {&h.Music_Track_1, &h.Music_Track_2})
        if (track->size() < 4) track->clear();
    if (h.Cloud_X == 0.0f && h.Cloud_Y == 0.0f) {
        h.Cloud_Y = -400.0f;
        h.Cloud_X = float(G.Random.Rand(-300, 200));
    }
    TMap_Display& d = G.Map_Display;
    d.Tree_Image = Load_Picture(G, G.Gfx_Path + "iso_trees" + std::to_string(h.Tree_Set) + ".png", 96, 160, 5);
    if (!h.Parallax_Image.empty() && h.Parallax_Image != "EMPTY") {
        const std::string path = G.Gfx_Path + h.Parallax_Image;
        d.Parallax = Load_Picture(G, path);
        if (!d.Parallax) throw TGame_Exit{1, "No parallax image: " + path, true};
    }
    if (Bit_Test(h.Map_Flags, MAP_FOG)) d.Fog = Load_Picture(G, G.Gfx_Path + "atmo_fog.png");
    if (Bit_Test(h.Map_Flags, MAP_CLOUDS)) d.Cloud = Load_Picture(G, G.Gfx_Path + "cloud_a.png");
}

// The player stands on the arrival tile (or the entry tile) with the view on him.
void Place_Player(TCreatures_State& G, int arrival, int transition) {
    TEntity& P = *G.Player;
    const int entry = G.Map.Entry_Tile;
    int tile = entry;
    if (transition == 1) {
        switch (arrival) {
        case ARRIVAL_FROM_NORTH:
            tile = P.Tile + Crossing_Rows;
            break;
        case ARRIVAL_FROM_EAST:
            tile = P.Tile - Crossing_Columns;
            break;
        case ARRIVAL_FROM_SOUTH:
            tile = P.Tile - Crossing_Rows;
            break;
        case ARRIVAL_FROM_WEST:
            tile = P.Tile + Crossing_Columns;
            break;
        default:
            tile = arrival > 0 ? arrival : entry;
            break;
        }
    } else if (arrival > 0) {
        tile = arrival;
    } else if (G.Game_System.TGTurns != 0 && P.X >= 0 && P.X < MAP_COLUMNS && P.Y >= 0 && P.Y < MAP_ROWS) {
        tile = Tile_Index(P.X, P.Y);
    }
    if (!Tile_In_Grid(tile)) tile = entry;
    P.Set_Tile(tile);
    TMap_Display& d = G.Map_Display;
    d.View_Col = P.X - 8;
    d.View_Row = P.Y - 18;
    d.Parallax_Pos_X = G.Map.Parallax_X - (d.View_Col * 64) / 2 - (d.View_Row % 2 != 0 ? 16 : 0);
    d.Parallax_Pos_Y = G.Map.Parallax_Y - (d.View_Row * 32) / 4;
}

// Steps 7 to 10: tiles, objects, fires, large custom objects.
void Apply_Tiles_And_Objects(TCreatures_State& G, TIncoming& in) {
    const bool cached = !in.First_Visit;
    const int colour = G.Game_System.Map_Coloration;
    for (TTile& t : in.Map.Tiles) {
        t.LUM = 255;
        if (cached) t.Flag = Bit_Clear(Bit_Clear(t.Flag, TILE_OCCUPIED), TILE_DESTINATION);
        t.Shader = colour;
        Apply_Light_Bits(t);
    }
    G.Map_Tiles = std::move(in.Map.Tiles);
    G.Map_Tiles[0].Barrier = 1;
    G.Object_List = std::move(in.Map.Objects);
    G.Fire_List = std::move(in.Fires);
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        const TTile& t = G.Map_Tiles[size_t(i)];
        if (t.Tile_Code != 21 || t.Obj < LARGE_OBJECT_FIRST || t.Obj >= LARGE_OBJECT_FIRST + LARGE_OBJECT_SLOTS)
            continue;
        auto object = TTInfo::Get(G.Object_List, i);
        if (!object || !Plain_File_Name(object->Description2)) continue;
        auto image = Load_Picture(G, G.Gfx_Path + object->Description2);
        if (image) image->Set_Handle(float(image->Width() / 2 - 32), float(image->Height() - 64));
        G.Map_Display.Large_Object[size_t(t.Obj - LARGE_OBJECT_FIRST)] = image;
    }
}

// Creatures stand inside the one-tile border of the grid.
bool Inside_Creature_Area(int x, int y) {
    return x >= 1 && x <= MAP_COLUMNS - 2 && y >= 1 && y <= MAP_ROWS - 2;
}

// The creatures of the map, from the pack or as the cache kept them.
void Place_Creatures(TCreatures_State& G, const TIncoming& in, int transition) {
    const bool cached = !in.First_Visit;
    const int now = G.Game_System.TGTurns;
    const bool gone_home = in.Map.Header.Cached_Turn < now - Cached_Creatures_Go_Home_After;
    for (const TEnt_Record& r : in.Creatures) {
        // A position off the grid (or wrapping across a row) has no tile to take.
        if (r.X < 0 || r.X >= MAP_COLUMNS || r.Y < 0 || r.Y >= MAP_ROWS) continue;
        auto e = Create_Entity(G, r.ID, Tile_Index(r.X, r.Y));
        if (!e) continue;
        if (r.Facing >= 1 && r.Facing <= 8) e->Facing = r.Facing;
        if (!r.Script.empty()) e->Script = r.Script;
        if (cached) {
            e->Alignment = r.Alignment;
            e->Mobility = r.Mobility;
            e->Current_HP = r.Current_HP;
            e->Frame = r.Frame;
            e->HomeTile = r.HomeTile;
            for (int k = 1; k <= 30; ++k) e->Effect[size_t(k)] = r.Effect[size_t(k)];
            if (e->Current_HP == 0) e->Action = ACTION_DEATH;
        }
        if (cached && transition == 1) {
            if (e->Current_HP > 0 && e->Current_HP < e->MAX_HP) e->Current_HP += (e->MAX_HP - e->Current_HP) / 2;
            if (gone_home && Tile_In_Grid(e->HomeTile)) {
                G.Map_Tiles[size_t(e->Tile)].Clear_Flag(TILE_OCCUPIED);
                e->Set_Tile(e->HomeTile);
            }
            e->Dist_To_Player = int(Pixel_Distance(e->Tile, G.Player->Tile));
            e->UpdateZones();
            G.Map_Tiles[size_t(e->Tile)].Set_Flag(TILE_OCCUPIED);
        }
        // Only creatures inside the border join the map, judged where they
        // finally stand (after going home); the others leave no occupied tile.
        if (!Inside_Creature_Area(e->X, e->Y)) {
            Discard_Entity(G, e);
            continue;
        }
        G.Entity_List.push_back(std::move(e));
    }
}

void Apply_Automap(TCreatures_State& G, TIncoming& in) {
    Clear_Automap(G);
    if (!in.First_Visit && in.Automap) *G.Automap_Pixmap = std::move(*in.Automap);
}

} // namespace

std::string Map_Cache_Folder(const TCreatures_State& G) {
    return G.Game_System.SavePath + "tmp/";
}

int Load_Map(TCreatures_State& G, const std::string& name, int arrival, int transition) {
    if (!Valid_Map_Name(name)) {
        Report_Problem(G, "Cannot load the map \"" + name + "\": a map name has only letters, digits and \"_\".");
        return 0;
    }
    // Travelling to the map already loaded: its state must be the one read back.
    const bool same_map = transition == 1 && name == G.Map.Map_File_Name;
    if (same_map) {
        G.Seam().Load_Progress();
        if (!Leave_Current_Map(G)) return 0;
    }
    TIncoming in;
    if (!Read_Incoming(G, name, in)) return 0;
    TPicture_Preload pictures;
    Start_Map_Pictures(G, in, pictures);
    if (!same_map) {
        G.Seam().Load_Progress();
        if (transition == 1 && !Leave_Current_Map(G)) return 0;
    }

    // From here on the new map replaces the old one.
    G.Canvas.Set_Color(255, 255, 255);
    pictures.Finish(G);
    Reset_Map_State(G);
    Apply_Header(G, in);
    Place_Player(G, arrival, transition);
    Apply_Tiles_And_Objects(G, in);
    Place_Creatures(G, in, transition);
    Apply_Automap(G, in);

    TEntity& P = *G.Player;
    P.UpdateZones();
    Update_Map_Color(G);
    Weather_On_Arrival(G);
    // A new or loaded game starts under the map's full fog; a walk fades it.
    if (transition == 0) G.Game_System.FogFade = 1.0f;
    P.Frame = 11;
    G.Seam().Load_Progress();

    Add_Message(G, "Entering '" + G.Map.Map_Display_Name + "'", 4);
    G.Map_Tiles[size_t(P.Tile)].Set_Flag(TILE_OCCUPIED);
    G.Seam().Xflip();
    G.Seam().AreaCheck();
    G.Seam().Check_Hide_In_Shadows();
    if (P.Effect[Haste_Effect] <= 0) P.RoundsPerTurn = 1;
    const std::string& script = in.First_Visit ? G.Map.First_Visit_Script : G.Map.Reentry_Script;
    if (!script.empty()) G.Seam().Run_Script(script, 0, 0, 1);
    return 1;
}

int Save_Map_Cache(TCreatures_State& G) {
    const std::string& name = G.Map.Map_File_Name;
    if (!Valid_Map_Name(name)) return 0;
    const std::string base = Map_Cache_Folder(G) + name;
    auto write = [&](const std::string& ext, const std::vector<uint8_t>& bytes) {
        std::string why;
        // The cache lives only as long as the game: no need to wait for the disk.
        if (platform::Files::Write_File(base + ext, bytes, &why, false)) return true;
        Add_Message(G, "Cannot write " + name + ext + " into the map cache: " + why, 2);
        return false;
    };

    if (!G.Automap_Pixmap || G.Automap_Pixmap->Empty()) Clear_Automap(G);
    std::vector<uint8_t> png;
    std::string why;
    if (!platform::Png_Encode(*G.Automap_Pixmap, png, &why, 5)) {
        Add_Message(G, "Cannot write " + name + ".opq into the map cache: " + why, 2);
        return 0;
    }
    if (!write(".opq", png)) return 0;

    platform::Writer ent;
    for (const auto& e : G.Entity_List) {
        if (!e) continue;
        TEnt_Record r;
        r.ID = e->ID;
        r.X = e->X;
        r.Y = e->Y;
        r.Facing = e->Facing;
        r.Script = e->Script;
        r.Alignment = e->Alignment;
        r.Mobility = e->Mobility;
        r.Current_HP = e->Current_HP;
        r.Frame = e->Frame;
        r.HomeTile = e->HomeTile;
        for (int k = 1; k <= 30; ++k) r.Effect[size_t(k)] = e->Effect[size_t(k)];
        Write_Ent_Record(ent, TMap_Source::Cache, r);
    }
    if (!write(".ent", ent.Bytes())) return 0;

    TMap_Header header = G.Map;
    header.Entry_Tile = G.Player->Tile;
    header.Cached_Turn = G.Game_System.TGTurns;
    platform::Writer map;
    Write_Map_File(map, TMap_Source::Cache, header, G.Map_Tiles, G.Object_List);
    if (!write(".map", map.Bytes())) return 0;

    if (G.Fire_List.empty()) {
        // No fires now: a file from an earlier visit must not light them again.
        if (platform::Files::Kind(base + ".fir") != platform::File_Kind::None &&
            !platform::Files::Delete_File(base + ".fir")) {
            Add_Message(G, "Cannot remove " + name + ".fir from the map cache.", 2);
            return 0;
        }
    } else {
        platform::Writer fir;
        Write_Fire_File(fir, G.Fire_List);
        if (!write(".fir", fir.Bytes())) return 0;
    }
    return 1;
}

std::string Neighbour_Map_Name(const std::string& name, int direction, int& arrival) {
    int gx = Table_Int(std::string_view(name).substr(0, 2));
    int gy = name.size() > 2 ? Table_Int(std::string_view(name).substr(2)) : 0;
    switch (direction) {
    case 1:
        --gy, arrival = ARRIVAL_FROM_NORTH;
        break;
    case 2:
        ++gx, arrival = ARRIVAL_FROM_EAST;
        break;
    case 3:
        ++gy, arrival = ARRIVAL_FROM_SOUTH;
        break;
    case 4:
        --gx, arrival = ARRIVAL_FROM_WEST;
        break;
    default:
        arrival = 0;
        return {};
    }
    if (gx < 0 || gy < 0) return {};
    return std::to_string(gx) + std::to_string(gy);
}

int Map_Transition(TCreatures_State& G, int direction) {
    int arrival = 0;
    const std::string name = Neighbour_Map_Name(G.Map.Map_File_Name, direction, arrival);
    if (name.empty()) {
        if (direction >= 1 && direction <= 4) {
            Add_Message(G, NOTHING_MORE_MESSAGE, 2);
            G.Input.Flush_Keys();
            G.Input.Flush_Mouse();
        }
        return 0;
    }
    return Load_Map(G, name, arrival, 1);
}

void Clear_Automap(TCreatures_State& G) {
    auto& picture = G.Automap_Pixmap;
    if (!picture || picture->Width != Automap_Size || picture->Height != Automap_Size)
        picture = std::make_unique<platform::Pixmap>(Automap_Size, Automap_Size);
    else
        picture->Fill(0);
}

std::vector<std::string> Cached_Map_Names(const TCreatures_State& G) {
    std::vector<std::string> files, names;
    if (G.Game_System.SavePath.empty()) return names;
    platform::Files::List_Folder(Map_Cache_Folder(G), files);
    for (const std::string& f : files)
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".map") == 0) names.push_back(f.substr(0, f.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}
