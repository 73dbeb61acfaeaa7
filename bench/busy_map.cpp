/*
 * Builds a synthetic map in memory, serialises its header, tiles and objects and a set of creature
 * records in the pack format, and writes them as NAME.map and NAME.ent. Make_Bench_Folder lays out
 * the folder tree and a three-row creature table for the loader. It deletes everything under the
 * folder, so it must run before Write_Busy_Map writes into a folder inside it.
 */
#include "busy_map.hpp"

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <fstream>
#include <memory>

void Write_Busy_Map(const std::filesystem::path& folder, const std::string& name) {
    TMap_File m;
    m.Header.Map_Display_Name = "Bench " + name;
    m.Header.Parallax_Image = "EMPTY";
    m.Header.Entry_Tile = 10050;
    m.Header.Map_Flags = 334;
    m.Header.Cloud_X = -50;
    m.Header.Cloud_Y = -400;
    m.Tiles.assign(MAP_TILE_COUNT, TTile{});
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        TTile& t = m.Tiles[size_t(i)];
        // Base cycles through 1..60; for example, tile 10 gives 1 + 70 % 60 = 11.
        t.Base = 1 + (i * 7) % 60;
        if (i % 11 == 0) t.Base_Decal = 8 + i % 7;
        if (i % 17 == 0) t.Obj = 97 + i % 20;
        // This runs after the every-17th rule, so a tile that is a multiple of both (1513) ends
        // with Obj 320 + 1513 % 8 = 321 and a barrier.
        if (i % 89 == 0) t.Obj = 320 + i % 8, t.Barrier = 1;
    }
    for (int n = 0; n < 150; ++n) {
        auto o = std::make_shared<TTInfo>();
        // Objects sit 97 tiles apart, from 2000 up to 2000 + 149 * 97 = 16453.
        o->Tile = 2000 + n * 97;
        o->Description = n % 2 ? "a sturdy chest." : "a wooden door.";
        o->Script = n % 5 == 0 ? "msg (Something stirs.)" : "";
        o->State = 1;
        for (size_t k = 0; k < 8; ++k) o->Item[k].Description = n % 2 ? "RANDOM" : "EMPTY";
        // The tile under an odd-numbered object (a chest) gets code 2, and the tile under an
        // even-numbered one (a door) gets code 5.
        m.Tiles[size_t(o->Tile)].Tile_Code = n % 2 ? 2 : 5;
        m.Objects.push_back(o);
    }
    platform::Writer map, ent;
    Write_Map_File(map, TMap_Source::Pack, m.Header, m.Tiles, m.Objects);
    for (int n = 0; n < 30; ++n) {
        TEnt_Record r;
        // IDs cycle through 1..3, the same kinds that Make_Bench_Folder writes into entities.csv.
        r.ID = 1 + n % 3;
        r.X = 10 + (n * 7) % 80;
        // X falls in 10..89 and Y in 20..179.
        r.Y = 20 + (n * 13) % 160;
        r.Facing = 1 + n % 8;
        Write_Ent_Record(ent, TMap_Source::Pack, r);
    }
    platform::Files::Write_File((folder / (name + ".map")).string(), map.Bytes());
    platform::Files::Write_File((folder / (name + ".ent")).string(), ent.Bytes());
}

void Make_Bench_Folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    for (const char* sub : {"maps", "data", "gfx", "save/tmp", "copy"}) fs::create_directories(folder / sub);
    std::ofstream csv(folder / "data/entities.csv");
    // One row per kind, with the name first and the kind number second, matching record IDs 1 to
    // 3.
    for (int kind = 1; kind <= 3; ++kind)
        csv << "Beast " << kind << "," << kind
            << ",2,8,9,0,0,0,,0,1,30,0,0,0,0,0,1.0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,*,*,*,*,*,*\n";
}
