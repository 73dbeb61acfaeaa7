/*
 * Defines both INIT requests to return 0 and the three void operations with empty bodies.
 */
#include "combat/attack.hpp"

int Attack_INIT(TInventory_State&, TEntity&) {
    return 0;
}
int Bash_INIT(TInventory_State&, int, int) {
    return 0;
}
void Resolve_Attack(TInventory_State&, TEntity&, TEntity&, int) {}
void Bash_Object(TInventory_State&) {}
void Use_Ammo(TInventory_State&, int) {}
