// Armour worn down, items used from the pack, and the sounds of items.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"

#include <cmath>

namespace {

// These are the same numbers as the shared damage types, where 16 is DAMAGE_DEHYDRATE; 18 has a
// name in neither list.
constexpr int DAMAGE_FIRE = 6, DAMAGE_FREEZE = 13, DAMAGE_POISON = 14, DAMAGE_HUNGER = 15, DAMAGE_THIRST = 16,
              DAMAGE_TRAVEL = 17, DAMAGE_18 = 18;
constexpr int MATERIAL_METAL = 2, MATERIAL_HIDE = 3;

// Metal shrugs off fire and freeze; any item whose name contains Fireproof or Dragon shrugs off
// fire, freeze and type 18.
bool Spared(const TItem& item, int type) {
    if (item.MaterialType == MATERIAL_METAL && (type == DAMAGE_FIRE || type == DAMAGE_FREEZE)) return true;
    const bool proof = Name_Has(item.Description, "Fireproof") || Name_Has(item.Description, "Dragon");
    return proof && (type == DAMAGE_FIRE || type == DAMAGE_FREEZE || type == DAMAGE_18);
}

} // namespace

// Returns 0 in every case. Nothing wears while the item-wear rule is off, and the weapon slot,
// blank slots and items with CondMax 0 never wear; Forge_Specific leaves CondMax at 0 when that
// rule is off.
int Wear_Armor(TInventory_State& G, int k, int damage_type, int amount) {
    if (!(G.Game_System.Rules & RULE_ITEM_WEAR)) return 0;
    TItem* item = G.Player_Inventory.Slot(k);
    if (!item || !Is_Worn_Slot(k) || k == SLOT_WEAPON || Is_Blank(*item) || item->CondMax == 0) return 0;
    // Poison, hunger and thirst never harm armour.
    if (damage_type == DAMAGE_POISON || damage_type == DAMAGE_HUNGER || damage_type == DAMAGE_THIRST) return 0;
    if (Spared(*item, damage_type)) return 0;
    // Skill above 30 counts as 30. Each hit wears at least one point. If Wear_Factor_At gave 0.25,
    // amount 2 gives 3 × 2 × 0.25 = 1.5, which truncates to 1; amount 1 gives 0.75, which
    // truncates to 0 and is raised to 1.
    const int skill = std::min(G.Player->Net_Skill(item->Skill_Req), 30);
    const int wear = std::max(1, int(std::trunc(3.0f * float(amount) * Wear_Factor_At(skill))));
    item->CondCurrent -= wear;
    const std::string& name = item->Description;
    Add_Message(G,
                damage_type == DAMAGE_TRAVEL
                    ? ">>>> " + name + " has worn out " + std::to_string(wear) + " points from your travels."
                    : ">>>> " + name + " has taken " + std::to_string(wear) + " damage.",
                7);
    // name refers into the item, so the destruction message is written before the slot is blanked.
    // The player's action then drops to idle and the overlays are redrawn without the piece.
    if (item->CondCurrent < 1) {
        Add_Message(G, "Your " + name + " has been destroyed!!", 1);
        G.Seam().Play_Sound("SFX_Break");
        G.Player->Action = ACTION_IDLE;
        *item = TItem{};
        G.Seam().Update_Player_Overlays();
    }
    return 0;
}

// Returns 1 whenever an identified item is in slot k, with or without a script. An empty slot or
// an unknown item gives 0, and the round does not end.
int Use_Item(TInventory_State& G, int k) {
    const TItem* item = G.Player_Inventory.Filled(k);
    if (!item) return 0;
    if (!Identified(G, *item)) {
        Add_Message(G, "This item is strange to you. You must have it identified before you can use it.", 3);
        G.Seam().Deny_Sound();
        return 0;
    }
    if (!item->Script.empty()) {
        const std::string script = item->Script; // the script may take the item away
        G.Seam().Run_Script(script, G.Player->Tile, k, 1);
    }
    // Stats are refreshed after the script has run and before the round ends.
    G.Seam().Update_Stats();
    G.Seam().End_Round();
    return 1;
}

// The checks inside a category are not exclusive, so one item may play several sounds: a weapon
// with Skill_Req 22 named Spear plays equip_pole twice. equip_generic plays only when nothing
// matched, which includes every category without a case.
void Play_Item_Sound(TInventory_State& G, const TItem& item) {
    bool played = false;
    auto play = [&G, &played](const char* name) {
        G.Seam().Play_Sound(name);
        played = true;
    };
    const std::string& name = item.Description;
    const bool metal = item.MaterialType == MATERIAL_METAL, hide = item.MaterialType == MATERIAL_HIDE;
    switch (item.Item_Category) {
    case IC_WEAPON:
        if (item.Skill_Req == 25) play("equip_sword");
        if (item.Skill_Req == 22) play("equip_pole");
        if (item.Skill_Req == 23) play("equip_cleve");
        if (Name_Has(name, "Spear")) play("equip_pole");
        if (Name_Has(name, "Demon Oil")) play("equip_beaker");
        if (Name_Has(name, "Flask")) play("equip_beaker");
        break;
    case IC_QUIVER:
        play("equip_pole");
        break;
    case IC_HELM:
        // A helm of any other material falls through to the generic sound.
        if (metal || hide) play("equip_armor_medium");
        break;
    case IC_TORSO:
    case IC_GAUNTS:
    case IC_LEGS:
        if (metal) play("equip_armor_medium");
        if (hide) play("equip_armor_leather");
        break;
    case IC_AMULET:
        play("equip_amulet");
        break;
    case IC_RING:
        play("equip_ring");
        break;
    case IC_SCROLL:
        play("SFX_STATS_CLOSE");
        break;
    case IC_POTION:
        play("equip_beaker");
        break;
    case IC_MISC:
        for (const char* word : {"Skull", "Femur", "Urn"})
            if (Name_Has(name, word)) play("equip_pot");
        for (const char* word : {"Bottle", "Whiskey", "Flask"})
            if (Name_Has(name, word)) play("equip_beaker");
        if (Name_Has(name, "Bones")) play("equip_amulet");
        if (Name_Has(name, "Map")) play("SFX_Stats_Close");
        break;
    case IC_LOCKPICK:
        play("SFX_Lockpick");
        break;
    case IC_GEM:
        play("equip_gem");
        break;
    case IC_FOOD:
        play("equip_small");
        break;
    case IC_NOTE:
        // A note lighter than one unit of weight plays the stats-close sound.
        play(item.Weight < 1.0f ? "SFX_Stats_Close" : "equip_generic");
        break;
    case IC_QUEST:
        // A Crux plays both the gem and the ring sound.
        if (Name_Has(name, "Crux")) play("equip_gem"), play("equip_ring");
        if (Name_Has(name, "Note")) play("SFX_Stats_Close");
        if (Name_Has(name, "Glass")) play("equip_amulet");
        if (Name_Has(name, "Gear Widget")) play("widget1");
        if (Name_Has(name, "Bolt Widget")) play("widget2");
        if (Name_Has(name, "Bracket Widget")) play("widget3");
        if (Name_Has(name, "Spring Widget")) play("widget4");
        if (name == "Troll Teeth") play("equip_amulet");
        if (name == "Miss Bimbles") play("bimble_meow");
        break;
    case IC_KEY:
        play("SFX_Key");
        break;
    case IC_POWDERKEG:
        play("2_keg_drop");
        break;
    default:
        break;
    }
    if (!played) G.Seam().Play_Sound("equip_generic");
}
