#pragma once
// Small maps drawn as text for movement tests. Each string is one map row
// starting at (column0, row0); rows are staggered as on the real map, so a
// drawing reads like the layout only roughly: tests name tiles by letter.
//   .  floor                #  wall (Barrier 1)     =  corner wall (Barrier 2)
//   5  Barrier 5            ~  deep water (112)     s  swamp (110)
//   f  burning floor        _  void (Base 0)        D  door (Tile_Code 5, Barrier 1)
//   any other letter: floor, remembered by letter (Tile("A")).
// Everything outside the drawing is plain floor.

#include "creatures/creatures_state.hpp"
#include "creatures/entity.hpp"
#include "creatures/movement.hpp"
#include "support/headless.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

template <class TState = TCreatures_State> struct TText_Map_Of {
    THeadless<TState> T;
    TState& G = T.G;
    std::map<char, int> Marks;

    TText_Map_Of() {
        for (TTile& t : G.Map_Tiles) t = TTile{}, t.Base = 1;
        G.Map_Tiles[0].Barrier = 1;
        G.Player->Set_Tile(19950); // far away, bottom of the map
        G.Player->UpdateZones();
    }

    void Draw(int column0, int row0, const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                int t = Tile_Index(column0 + int(c), row0 + int(r));
                TTile& tile = G.Map_Tiles[size_t(t)];
                tile = TTile{};
                tile.Base = 1;
                switch (char ch = rows[r][c]) {
                case '.':
                    break;
                case '#':
                    tile.Barrier = 1;
                    break;
                case '=':
                    tile.Barrier = 2;
                    break;
                case '5':
                    tile.Barrier = 5;
                    break;
                case '~':
                    tile.Base = 112;
                    break;
                case 's':
                    tile.Base = 110;
                    break;
                case 'f':
                    tile.Set_Flag(TILE_BURNING);
                    break;
                case '_':
                    tile.Base = 0;
                    break;
                case 'D':
                    tile.Tile_Code = 5, tile.Barrier = 1;
                    break;
                default:
                    Marks[ch] = t;
                    break;
                }
            }
    }
    int Tile(char mark) const { return Marks.at(mark); }

    // A walking creature placed on a tile (its tile gets the occupied bit).
    std::shared_ptr<TEntity> Creature(int tile, float speed = 2.0f) {
        auto e = std::make_shared<TEntity>();
        e->Name = "Test Creature";
        e->ID = 1;
        e->Directions = 8;
        e->FrameCount = 15;
        e->Mobility = MOBILITY_WALKS;
        e->MoveSpeed = speed;
        e->AnimRate = 3;
        e->Action = ACTION_IDLE;
        e->Set_Tile(tile);
        e->HomeTile = tile;
        e->Facing = DIR_N;
        e->UpdateZones();
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
        G.Entity_List.push_back(e);
        return e;
    }

    // Runs frames until the creature's step is done; the number of frames.
    int Finish_Step(TEntity& e, int limit = 200) {
        int frames = 0;
        while (e.Action == ACTION_WALK && frames < limit) {
            T.Clock.Frame_Presented();
            Creature_Walk_Frame(G, e);
            ++frames;
        }
        return frames;
    }

    const TTile& At(int t) const { return G.Map_Tiles[size_t(t)]; }
};

using TText_Map = TText_Map_Of<>;
