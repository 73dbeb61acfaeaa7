// The "char" file: the player and his belongings, field by field, in the same
// order for writing and reading.

#include "core/system.hpp"
#include "creatures/entity.hpp"
#include "inventory/inventory.hpp"
#include "saves/field_io.hpp"
#include "saves/save_files.hpp"
#include "world/map_files.hpp"

#include <array>

namespace {

// Read_Char zeroes recipes from this index up to 39 after reading, whatever the file holds, while
// the writer still writes all 39.
constexpr int Recipes_Known_Below = 28; // recipes 28..39 do not exist (yet)

// Each field helper is one template run by both TField_Out and TField_In, so writing and reading
// share one order. With a writer, Entity is const and every call only reads. Bytes keep the low 8
// bits and read back as 0 to 255, so attributes, skills and other byte fields survive only in that
// range.
template <class Io, class Entity> void Character_Fields(Io& io, Entity& P) {
    io.Byte(P.ID);
    io.Line(P.Name);
    io.Byte(P.Sex);
    io.Byte(P.Origin);
    io.Byte(P.Axiom);
    io.Byte(P.Class);
    io.Byte(P.Alignment);
    for (size_t k = 1; k <= 8; ++k) io.Byte(P.ATTRIBUTE[k]);
    for (size_t k = 1; k <= 26; ++k) io.Byte(P.SKILL[k]);
    io.Byte(P.Available_Attribute_Points);
    io.Byte(P.Available_Skill_Points);
    for (auto* v : {&P.GROSS_HP, &P.GROSS_MP, &P.Current_HP, &P.Current_MP, &P.Current_XP, &P.Current_Level, &P.Hunger,
                    &P.Thirst})
        io.Int(*v);
    for (auto* v :
         {&P.SFT_BLOW, &P.SFT_CLEAVE, &P.SFT_DSTRIKE, &P.SFT_FOCUS, &P.SFT_FURY, &P.SFT_RIPOSTE, &P.SFT_VOLLEY})
        io.Int(*v);
}

// Conditions twice: first the turns as a byte (kept for the file's sake; a
// reader throws them away), then both as ints, which are the ones kept.
template <class Io, class Entity> void Condition_Fields(Io& io, Entity& P) {
    for (size_t k = 1; k <= EFFECT_COUNT; ++k) {
        // The reader needs throwaway targets so that P.Effect never takes the cut-down byte; the
        // second loop sets it from the full int.
        if constexpr (Io::Reading) {
            int scratch_turns = 0, scratch_level = 0;
            io.Byte(scratch_turns);
            io.Int(scratch_level);
        } else {
            io.Byte(P.Effect[k]);
            io.Int(P.Effect_Level[k]);
        }
    }
    for (size_t k = 1; k <= EFFECT_COUNT; ++k) {
        io.Int(P.Effect[k]);
        io.Int(P.Effect_Level[k]);
    }
}

// Writes six portals, the whole spell table of S, readied spells 0 to 10 (eleven, slot 0 included)
// and recipes 1 to 39. Under Read_Char, S here is the small TMagic struct holding only Spell and
// Recipe.
template <class Io, class Entity, class System> void Magic_Fields(Io& io, Entity& P, System& S) {
    for (size_t k = 1; k <= 6; ++k) {
        io.Int(P.Portal_Tile[k]);
        io.Line(P.Portal_MapFile[k]);
        io.Line(P.Portal_MapName[k]);
    }
    for (auto& known : S.Spell) io.Byte(known);
    for (size_t k = 0; k <= 10; ++k) {
        io.Line(P.Readied_Spell[k]);
        io.Byte(P.Readied_Spell_Level[k]);
    }
    for (size_t k = 1; k <= 39; ++k) io.Int(S.Recipe[k]);
}

template <class Io, class Entity> void Body_Fields(Io& io, Entity& P) {
    io.Byte(P.Facing);
    io.Int(P.X);
    io.Int(P.Y);
    io.Byte(P.Light);
    io.Float(P.Light_Falloff);
    io.Int(P.LightR);
    io.Int(P.LightG);
    io.Int(P.LightB);
    io.Byte(P.RoundsPerTurn);
    io.Int(P.FLAG);
    io.Int(P.Portrait);
}

// Keys, items and layout names are written for every entry of their tables, so the sizes of those
// tables are part of the format.
template <class Io, class Inventory> void Belonging_Fields(Io& io, Inventory& inv) {
    io.Int(inv.Gold);
    io.Int(inv.Torches);
    io.Int(inv.Torch_Time);
    for (auto& key : inv.Keys) io.Line(key);
    for (auto& item : inv.Item) io.Item(item);
    for (auto& set : inv.Layout)
        for (auto& name : set) io.Line(name);
}

template <class Io, class Entity, class Inventory, class System>
void Char_Fields(Io& io, Entity& P, Inventory& inv, System& S) {
    Character_Fields(io, P);
    Condition_Fields(io, P);
    Magic_Fields(io, P, S);
    Body_Fields(io, P);
    Belonging_Fields(io, inv);
    io.Line(P.DNA);
}

// What a read record may not hold: a place off the map, a direction or a
// level that is none, negative amounts, a portal that names a path.
std::string Check_Player(const TEntity& P, const TInventory& inv) {
    if (P.X < 0 || P.X >= MAP_COLUMNS || P.Y < 0 || P.Y >= MAP_ROWS) return "the player stands off the map";
    if (P.Facing < 1 || P.Facing > 8) return "the player faces no direction";
    if (P.Current_Level < 1) return "a level below 1";
    if (P.RoundsPerTurn < 1) return "no rounds in a turn";
    if (inv.Gold < 0 || inv.Torches < 0 || inv.Torch_Time < 0) return "a negative amount carried";
    for (size_t k = 1; k <= 6; ++k) {
        const std::string& map = P.Portal_MapFile[k];
        if (!map.empty() && !Valid_Map_Name(map)) return "portal " + std::to_string(k) + " names no map";
        if (P.Portal_Tile[k] != 0 && !Tile_In_Grid(P.Portal_Tile[k]))
            return "portal " + std::to_string(k) + " leads off the map";
    }
    for (const TItem& item : inv.Item)
        if (item.Quantity < 0) return "an item with fewer than no pieces";
    return {};
}

} // namespace

void Write_Char(platform::Writer& out, const TEntity& P, const TInventory& inv, const TSystem& S) {
    TField_Out io(out);
    Char_Fields(io, P, inv, S);
}

bool Read_Char(platform::Stream& in, TEntity& P, TInventory& inv, TSystem& S, std::string& error) {
    // Everything is read into copies, and spells and recipes go into local arrays that TMagic
    // lends to Magic_Fields under the names Spell and Recipe. P, inv and S change only after the
    // read and the checks succeed.
    TEntity p = P;
    TInventory i = inv;
    // Sized like the tables they replace at the end: 49 spells, and recipes read into indices 1 to
    // 39 of 40, so index 0 stays zero.
    std::array<int, 49> spells{};
    std::array<int, 40> recipes{};
    struct TMagic {
        std::array<int, 49>& Spell;
        std::array<int, 40>& Recipe;
    } magic{spells, recipes};
    TField_In io(in);
    Char_Fields(io, p, i, magic);
    // A short file is caught only here, after every field has been tried; the values read past the
    // end are thrown away with the copies.
    if (io.Failed()) {
        error = "the character ends too soon";
        return false;
    }
    error = Check_Player(p, i);
    if (!error.empty()) return false;
    for (size_t k = Recipes_Known_Below; k < recipes.size(); ++k) recipes[k] = 0;
    // The tile is not in the file. It is rebuilt from X and Y, which Check_Player has already kept
    // inside MAP_COLUMNS and MAP_ROWS.
    p.Set_Tile(Tile_Index(p.X, p.Y));
    P = std::move(p);
    inv = std::move(i);
    S.Spell = spells;
    S.Recipe = recipes;
    return true;
}
