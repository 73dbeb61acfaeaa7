#pragma once
// Map objects (the description, lock, trap, script and contents of a special
// tile) and burning tiles of the current map.

#include "items/item.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct TTInfo;
// Object_List: map objects are shared, so a target or a window that points at
// one holds a weak_ptr and survives its removal.
using TObject_List = std::vector<std::shared_ptr<TTInfo>>;

struct TTInfo {
    int Tile = 0; // the tile the object belongs to: its key
    std::string Description;
    std::string Description2; // examination text; the image file of a custom large object
    int HP = 0;
    int MAX_HP = 0;
    int XT_FLAG = 0;
    int Lock = 0; // 0 unlocked
    int Trap = 0; // 0 none
    int Value = 0;
    int State = 0;
    std::string Script;
    std::array<TItem, 8> Item{}; // container contents; empty slots hold blank items

    // The first object of the list on that tile, or null.
    static std::shared_ptr<TTInfo> Get(const TObject_List& objects, int index);
    // That object's script, or the empty string when the tile has none.
    static std::string Get_Script(const TObject_List& objects, int index);
    // Orders by Tile: 0 when other is null or on the same tile, -1 when this
    // tile is smaller, else 1.
    int Compare(const TTInfo* other) const;
};

// The same lookup as TTInfo::Get, under the tile's name for it.
std::shared_ptr<TTInfo> GetExtTile(const TObject_List& objects, int index);
// Sorts objects by tile (stable: objects on one tile keep their order).
void Sort_Objects(TObject_List& objects);

struct TFire_Tile {
    int Tile = 0;
    int Duration = 0; // turns of fire left
};
using TFire_List = std::vector<TFire_Tile>;
