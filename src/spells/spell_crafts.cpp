// The spells of everyday craft: Draw Water, Malachi's Gruel, Lore, Lock Melt
// and Trapkill.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "items/forge.hpp"
#include "spells/spell_effects.hpp"
#include "stats/stats.hpp"
#include "world/map_object.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Action codes handed to the seam's Object_Action: one when a lock melts, the other when a trap is
// disarmed.
constexpr int OBJECT_UNLOCK = 10, OBJECT_DISARM = 11;

// Gathers at most three waterskins from inventory slots 0 to 103, in slot order, then pours one
// unit of condition per spell level into the first skin with room. At level 4 with skins at 9/10
// and 5/10, one unit tops up the first and three raise the second to 8/10. Units left once every
// skin is full are lost.
void Draw_Water(TCast& c) {
    c.G.Seam().Create_FX("Draw Water", c.G.Player->Tile, 0);
    c.G.Seam().Play_Sound("2_draw_water");
    std::vector<TItem*> skins;
    for (int k = 0; k <= 103 && skins.size() < 3; ++k) {
        TItem* item = c.G.Player_Inventory.Slot(k);
        // A slot whose item has an empty description counts as empty.
        if (item && !item->Description.empty() && item->Item_Category == IC_WATERSKIN) skins.push_back(item);
    }
    if (skins.empty()) {
        Add_Message(c.G,
                    "The spell draws water out of the humidity in the air but the water has nowhere to go. It gathers "
                    "and soaks your clothes.",
                    1);
    } else {
        // The break keeps each pass to one unit, so skins fill one after another rather than side
        // by side.
        for (int i = 0; i < c.L(); ++i)
            for (TItem* skin : skins)
                if (skin->CondCurrent < skin->CondMax) {
                    ++skin->CondCurrent;
                    break;
                }
        // The plural follows how many skins were found, not how many took water.
        Add_Message(c.G,
                    skins.size() >= 2 ? "The spell draws water out of the humidity which fills your water skins."
                                      : "The spell draws water out of the humidity which fills your water skin.",
                    4);
    }
    Update_Stats(c.G);
}

// Levels 1 to 3 forge that many plain Gruel; above 3 the food turns Premium and the count
// restarts, so level 5 yields two Premium Gruel. A level of 0 or less forges nothing.
void Malachis_Gruel(TCast& c) {
    c.G.Seam().Create_FX("MagSparks", c.Caster.Tile, 0);
    const bool premium = c.L() > 3;
    const int count = premium ? c.L() - 3 : c.L();
    for (int i = 0; i < count; ++i)
        AddToInventory(c.G, Forge_Specific(*c.G.Master_Items, c.G.Random, premium ? "Premium Gruel" : "Gruel",
                                           c.G.Game_System.Rules, 0));
}

// Identifies the item in the target slot by lowering its Rarity to 1 when Rarity is at most twice
// the level: level 2 reaches rarity 4, and rarity 5 needs level 3. An empty slot gets the same
// refusal, and the screen effect and pointer clearing run either way.
void Lore(TCast& c) {
    c.G.Seam().Play_Sound("Spell_Lore");
    TItem* item = c.G.Player_Inventory.Slot(c.Spell.Target_Item);
    if (item && !item->Description.empty() && item->Rarity <= 2 * c.L()) {
        item->Rarity = 1;
        Add_Message(c.G, "The spell was able to identify this rare item.", 5);
    } else {
        Add_Message(c.G, "You will need to cast this spell at a higher level to determine what this item is.", 5);
    }
    c.G.Seam().Screen_FX(3, c.Spell.ItemX, c.Spell.ItemY);
    c.G.Seam().Clear_Pointer();
}

void Lock_Melt(TCast& c) {
    auto object = c.Object();
    if (!object) return; // the object has gone meanwhile
    auto& seam = c.G.Seam();
    static constexpr int strength[] = {1, 2, 3, 5, 7, 9};
    // The clamp maps levels outside 1..6 to the nearest, so level 4 gives strength 5 and melts
    // locks 1 to 5 but not 6.
    const int s = strength[size_t(std::clamp(c.L(), 1, MAX_SPELL_LEVEL) - 1)];
    // An unlocked object is refused here, before the caster is marked aggressive.
    if (object->Lock == 0) {
        seam.Play_Sound("SFX_Spellfail");
        Add_Message(c.G, "This object is not locked, so this spell had no effect.", 1);
        return;
    }
    // Set whether or not the lock then gives way.
    c.Caster.Set_Flag(PFLAG_AGGRESSION);
    if (object->Lock <= s) {
        seam.Play_Sound("2_pos1");
        seam.Play_Sound("SFX_Lock_Open");
        seam.Object_Action(object->Tile, OBJECT_UNLOCK);
        Add_Message(c.G, "The lock begins glowing red until it melts into globs of molten metal!", 5);
        seam.Create_FX("Flare", object->Tile, 3);
        seam.Create_FX("Sparks", object->Tile, 0);
    } else {
        seam.Play_Sound("SFX_Negative");
        Add_Message(c.G,
                    "Although the lock begins to glow red, casting the spell at level " + std::to_string(c.L()) +
                        " was not enough to melt it.",
                    1);
    }
}

// Tries each of the eight tiles around the player on its own: every trapped object there gets one
// roll and its own message.
void Trapkill(TCast& c) {
    auto& seam = c.G.Seam();
    const int from = c.G.Player->Tile;
    seam.Create_FX("Trapkill", from, 0);
    seam.Play_Sound("trapkill");
    // Screen offsets of the disarm effect per direction, indexed by dir - 1 and added to the point
    // 321,287.
    static constexpr int dx[] = {0, 32, 64, 32, 0, -32, -64, -32};
    static constexpr int dy[] = {-32, -16, 0, 16, 32, 16, 0, -16};
    for (int dir = 1; dir <= 8; ++dir) {
        const int t = Neighbour(from, dir);
        // Tile numbers outside 1..19999 and tile codes outside 1..18 are skipped.
        const TTile* tile = t >= 1 && t <= 19999 ? c.G.Map_Tiles.At(t) : nullptr;
        if (!tile || tile->Tile_Code < 1 || tile->Tile_Code > 18) continue;
        auto object = TTInfo::Get(c.G.Object_List, t);
        if (!object || object->Trap <= 0) continue;
        // Succeeds when a draw between 5*Trap/4 and 5*Trap falls below six times the level: a trap
        // of 4 against level 2 draws from 5..20 and needs under 12.
        if (c.G.Random.Rand(5 * object->Trap / 4, 5 * object->Trap) < 6 * c.L()) {
            seam.Play_Sound("SFX_Disarm_Success");
            Add_Message(c.G, "A trap has been successfuly disarmed!", 5);
            seam.Create_FX("Flare Burst", t, 3);
            seam.Screen_FX(15, 321 + dx[dir - 1], 287 + dy[dir - 1]);
            // Keeps the highest Trap value disarmed so far.
            int& deepest = c.G.Game_System.GameStats[7];
            deepest = std::max(deepest, object->Trap);
            seam.Object_Action(t, OBJECT_DISARM);
        } else {
            Add_Message(c.G, "A neaby trap was disturbed but was not disarmed.", 1);
        }
    }
}

} // namespace

// Dispatches by exact name; true for any of the five names even when the effect changed nothing,
// false for any other.
bool Craft_Spell(TCast& c) {
    const std::string_view name = c.Spell.Name;
    if (name == "Draw Water")
        Draw_Water(c);
    else if (name == "Malachi's Gruel")
        Malachis_Gruel(c);
    else if (name == "Lore")
        Lore(c);
    else if (name == "Lock Melt")
        Lock_Melt(c);
    else if (name == "Trapkill")
        Trapkill(c);
    else
        return false;
    return true;
}
