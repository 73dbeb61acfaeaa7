/*
 * Tests the player's identification ability against an item's rarity, and his light bits for a
 * torch.
 */
#include "creatures/abilities.hpp"
#include "inventory/belongings.hpp"

bool Identified(const TInventory_State& G, const TItem& item) {
    return Ability_ID(*G.Player, item.Rarity) == 1;
}

bool Torch_Lit(const TInventory_State& G) {
    return Bit_Test(G.Player->Light, LIGHT_TORCH);
}
