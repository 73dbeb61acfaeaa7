/*
 * Picks the overlay sheet for each body part from the helm, boots, legs, torso, weapon and
 * shield-hand slots, as a number where 0 draws nothing. Each part has its own helper that reads
 * the item's icon, skill requirement, category or words in its name. The off hand also looks at
 * the player's torch. Overlay_Kinds gathers the results into one TOverlay_Kinds and gives kind 1
 * weapons 27 frames per direction, others 20.
 */
#include "inventory/overlay_kinds.hpp"

#include "inventory/belongings.hpp"

namespace {

int Head_Kind(const TItem& helm, int sex) {
    int kind = 0;
    // With no helm, sex 2 gives 1 and any other sex 0.
    if (Is_Blank(helm)) return sex == 2 ? 1 : 0;
    if (helm.Base_AR > 2 || Name_Has(helm.Description, "Coif")) kind = 2;
    // This test comes after the first, so a helm that matches both ends as 4.
    if (Name_Has(helm.Description, "'s Hat") || Name_Has(helm.Description, "Magus")) kind = 4;
    return kind;
}

int Torso_Kind(const TItem& torso) {
    if (Is_Blank(torso)) return 0;
    switch (torso.Icon) {
    case 30:
    case 31:
        return 1;
    case 32:
        return 2;
    case 33:
    case 34:
        return 3;
    case 35:
    case 36:
        return 4;
    case 37:
    case 38:
        return 5;
    default:
        return 0;
    }
}

int Weapon_Kind(const TItem& w) {
    if (Is_Blank(w)) return 0;
    int kind = 0;
    if (w.Item_Category == IC_WAND) kind = 2;
    // Later tests override earlier ones: a wand with Skill_Req 22 ends as 1.
    if (w.Skill_Req == 25) kind = 4;
    if (w.Skill_Req == 22) kind = 1;
    if (w.Skill_Req == 24) kind = 8;
    if (w.Skill_Req == 23) kind = 9;
    struct TWord {
        const char* Word;
        int Kind;
    };
    static constexpr TWord words[] = {
        {"Bow", 1},         {"Dagger", 2}, {"Stiletto", 2},    {"Knife", 2},   {"Fishgutter", 2}, {"Sword", 4},
        {"Short Sword", 3}, {"Hammer", 5}, {"Splitsunder", 5}, {"Maul", 5},    {"Mace", 6},       {"Cudgel", 6},
        {"Morning", 6},     {"Spear", 8},  {"Axe", 9},         {"Machete", 3}, {"staff", 7}};
    // Each word Name_Has finds overrides the kind, and the later table entry wins. A name found
    // for both "Sword" and "Short Sword" ends as 3.
    for (const TWord& t : words)
        if (Name_Has(w.Description, t.Word)) kind = t.Kind;
    return kind;
}

int Off_Hand_Kind(const TInventory_State& G, const TItem& off) {
    int kind = 0;
    if (!Is_Blank(off)) {
        if (off.Icon >= 40 && off.Icon <= 42) kind = 4;
        if (off.Icon == 43 || off.Icon == 44) kind = 5;
    }
    // A lit torch overrides the shield icons, and a lantern overrides the torch.
    if (Torch_Lit(G)) kind = 1;
    // A lantern with CondCurrent above 0 gives 2; an empty one gives 3.
    if (off.Description == "Lantern") kind = off.CondCurrent > 0 ? 2 : 3;
    return kind;
}

} // namespace

TOverlay_Kinds Overlay_Kinds(const TInventory_State& G) {
    const auto& item = G.Player_Inventory.Item;
    TOverlay_Kinds k;
    k.Head = Head_Kind(item[SLOT_HELM], G.Player->Sex);
    k.Boots = !Is_Blank(item[SLOT_BOOTS]) && item[SLOT_BOOTS].Skill_Req == 5 ? 1 : 0;
    k.Legs = !Is_Blank(item[SLOT_LEGS]) && item[SLOT_LEGS].Icon == 62 ? 1 : 0;
    k.Torso = Torso_Kind(item[SLOT_TORSO]);
    k.Weapon = Weapon_Kind(item[SLOT_WEAPON]);
    k.Off_Hand = Off_Hand_Kind(G, item[SLOT_SHIELD]);
    k.Weapon_Frames_Per_Direction = k.Weapon == 1 ? 27 : 20;
    return k;
}
