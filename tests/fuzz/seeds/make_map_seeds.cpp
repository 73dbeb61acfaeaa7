// Makes the map-cache seeds from maps of the pack: a .map and an .ent read as
// the pack ships them and written back as the map cache holds them, with a
// few burning tiles beside. Run by make_seeds.sh; the output is committed.
//   make_map_seeds PACK.map PACK.ent OUT_FOLDER

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

platform::Stream Load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return platform::Stream(std::move(bytes), path);
}

void Save(const std::string& path, const platform::Writer& out) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Bytes().data()), std::streamsize(out.Bytes().size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_map_seeds PACK.map PACK.ent OUT_FOLDER\n");
        return 2;
    }
    const std::string out_folder = argv[3];
    std::string error;

    platform::Stream map_in = Load(argv[1]);
    TMap_File map;
    if (!Read_Map_File(map_in, TMap_Source::Pack, map, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // A visited map: some tiles carry state bits and a cart.
    for (size_t i = 0; i < map.Tiles.size(); i += 97) {
        map.Tiles[i].Flag = int(i % 7) << 2;
        map.Tiles[i].Cart = int(i % 3);
    }
    platform::Writer map_out;
    Write_Map_File(map_out, TMap_Source::Cache, map.Header, map.Tiles, map.Objects);
    Save(out_folder + "/cache.map", map_out);

    platform::Stream ent_in = Load(argv[2]);
    std::vector<TEnt_Record> creatures;
    if (!Read_Ent_File(ent_in, TMap_Source::Pack, creatures, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    platform::Writer ent_out;
    int n = 0;
    for (TEnt_Record& r : creatures) {
        r.Alignment = n % 3;
        r.Mobility = 1;
        r.Current_HP = 10 + n;
        r.HomeTile = r.Y * 100 + r.X;
        r.Effect[size_t(1 + n % 30)] = 3;
        Write_Ent_Record(ent_out, TMap_Source::Cache, r);
        ++n;
    }
    ent_out.Write_Byte(0);
    Save(out_folder + "/cache.ent", ent_out);

    platform::Writer fires;
    Write_Fire_File(fires, {{5050, 3}, {5051, 10}, {19999, 1}});
    Save(out_folder + "/cache.fir", fires);
    return 0;
}
