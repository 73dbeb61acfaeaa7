// The load the player carries.

#include "inventory/belongings.hpp"

namespace {

constexpr int ATTRIBUTE_STRENGTH = 1, ATTRIBUTE_CONCENTRATION = 8;
constexpr int EFLAG_ENCUMBERED = 16;

} // namespace

float Load_Weight(const TInventory_State& G) {
    float weight = G.Player_Inventory.Carried_Weight();
    // The item on the pointer still counts, so lifting an item out of a slot does not lighten the
    // load.
    if (G.Held_Item) weight += Item_Weight(*G.Held_Item);
    return weight;
}

void Set_Load(TEntity& P, float weight) {
    P.Current_Weight = weight;
    // Concentration 6 and strength 10 give (3 + 10) * 4 = 52.
    P.Maximum_Weight = (float(P.NET_ATT[ATTRIBUTE_CONCENTRATION]) * 0.5f + float(P.NET_ATT[ATTRIBUTE_STRENGTH])) * 4.0f;
    P.Clear_Flag(EFLAG_ENCUMBERED);
    P.Clear_Flag(EFLAG_OVERBURDENED);
    // The limit must be positive before dividing. With a limit of 52, a weight of 47 is about 90 %
    // and sets the encumbered flag.
    if (P.Maximum_Weight > 0 && P.Current_Weight / P.Maximum_Weight > 0.89f) P.Set_Flag(EFLAG_ENCUMBERED);
    // Overburdened replaces encumbered. With a limit of 0, any weight from 0 up counts as
    // overburdened.
    if (P.Current_Weight >= P.Maximum_Weight) {
        P.Set_Flag(EFLAG_OVERBURDENED);
        P.Clear_Flag(EFLAG_ENCUMBERED);
    }
}

void Update_Load(TInventory_State& G) {
    Set_Load(*G.Player, Load_Weight(G));
}
