#include "combat/trauma.hpp"

// Filled in by the damage rules.
void Trauma(TInventory_State&, TEntity& victim, int amount, int, int, int) {
    victim.Current_HP -= amount;
}
void Death(TInventory_State&, TEntity&) {}
void Crushed(TInventory_State&, TEntity&) {}
void Heal(TInventory_State&, TEntity&, int, int) {}
void Restore(TInventory_State&, TEntity&, int) {}
void AdjHeartBeat(TInventory_State&) {}
void Drink_Water(TInventory_State&, int) {}
int Roll_Die(TInventory_State&) {
    return 1;
}
