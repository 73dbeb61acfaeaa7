// The player's derivation: his gear from the inventory, his load, his wealth,
// the quest items that stir when carried; and experience.

#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/experience.hpp"
#include "inventory/belongings.hpp"
#include "stats/stats.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int CHALLENGE_WEALTH = 10, CHALLENGE_SKILLS = 13;
constexpr int WEALTHY = 80000;

long long Wealth(const TInventory& inv) {
    long long sum = inv.Gold;
    for (int k = 1; k < INVENTORY_SLOTS; ++k) {
        const TItem& item = inv.Item[size_t(k)];
        if (!Is_Blank(item)) sum += (long long)item.Value * (item.Quantity >= 1 ? item.Quantity : 1);
    }
    return sum;
}

bool Carries(const TInventory& inv, const std::string& name) {
    for (int k = 1; k < INVENTORY_SLOTS; ++k)
        if (inv.Item[size_t(k)].Description == name) return true;
    return false;
}

// Two quest items react to being carried.
void Quest_Items(TInventory_State& G) {
    auto& quest = G.Game_System.Quest;
    if (Carries(G.Player_Inventory, "Crux of Terra") && quest[125] == 0) G.Seam().Run_Script("quest 19 9", 0, 0, 0);
    if (Carries(G.Player_Inventory, "Akadai Withered Head") && quest[126] == 0 && (quest[21] == 1 || quest[13] == -2)) {
        Add_Message(G,
                    "Perhaps this Withered Akadai Head would be a suitable gift for Alundar? How would he know what "
                    "the current Kingspawn looks like?",
                    3);
        G.Seam().Run_Script("quest 21 9", 0, 0, 0);
        quest[126] = 1;
    }
}

// The Gravedigger's Amulet worn at the throat keeps a red flame above the
// head, for as long as it is worn. The counter is set before the flame's
// start or end, whose own stats update then finds nothing left to do.
void Grave_Flame(TInventory_State& G) {
    constexpr int GRAVE_FLAME = 12;
    TEntity& P = *G.Player;
    const bool worn = G.Player_Inventory.Item[SLOT_AMULET].Description == "Gravedigger's Amulet";
    if (worn && P.Effect[GRAVE_FLAME] == 0) {
        P.Effect[GRAVE_FLAME] = -1;
        G.Seam().Apply_Effect(GRAVE_FLAME, -1, -1);
    } else if (!worn && P.Effect[GRAVE_FLAME] < 0) {
        P.Effect[GRAVE_FLAME] = 0;
        G.Seam().Remove_Effect(GRAVE_FLAME);
    }
}

} // namespace

TWorn Worn_Items(TInventory& inventory) {
    TWorn worn{};
    for (int k = EQUIP_FIRST; k <= EQUIP_LAST; ++k) worn[size_t(k - EQUIP_FIRST)] = &inventory.Item[size_t(k)];
    return worn;
}

void Update_Stats(TInventory_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    TStats_Input in;
    in.Combat_Mode = S.CombatMode;
    in.Items_Break = Bit_Test(S.Rules, 2);
    in.Carried_Weight = Load_Weight(G);
    in.Tell = &G;
    Derive_Stats(P, Worn_Items(G.Player_Inventory), in);
    // The weapon that fell apart weighed something: the load is taken again.
    Set_Load(P, Load_Weight(G));
    Grave_Flame(G);
    S.Challenges = Wealth(G.Player_Inventory) >= WEALTHY ? Bit_Set(S.Challenges, CHALLENGE_WEALTH)
                                                         : Bit_Clear(S.Challenges, CHALLENGE_WEALTH);
    Quest_Items(G);
    const auto skilled = std::count_if(P.SKILL.begin() + 1, P.SKILL.end(), [](int rank) { return rank > 4; });
    S.Challenges = skilled > 19 ? Bit_Set(S.Challenges, CHALLENGE_SKILLS) : Bit_Clear(S.Challenges, CHALLENGE_SKILLS);
}

void Gain_Experience(TCore_State& G, TEntity& player, double amount) {
    const double sum = std::trunc(double(player.Current_XP) + amount);
    player.Current_XP = int(std::clamp(sum, 0.0, double(MOST_EXPERIENCE)));
    if (amount > 0) Add_Message(G, "+" + std::to_string((long long)std::trunc(amount)) + " experience points.", 3);
    Set_XP_Tiers(player);
    if (player.Current_Level < Virtual_Level(player) && !G.Game_System.Level_Notify) {
        G.Seam().Play_Sound("SFX_Level");
        Add_Message(G, "LEVEL UP! Click the flashing Level-Up icon to advance your level.", 5);
        G.Game_System.Level_Notify = 1;
    }
}

void Level_Taken(TCore_State& G, const TEntity& player) {
    if (player.Current_Level >= Virtual_Level(player)) G.Game_System.Level_Notify = 0;
}
