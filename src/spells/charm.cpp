/*
 * Tries to charm a creature, testing in order its power against the cast level, any charm it
 * already has, a magic-resistance roll and FleeCond 2. The first test that holds refuses with a
 * message; otherwise the creature moves to Alignment 1, drops its target and stays charmed for
 * duration turns.
 */
#include "spells/charm.hpp"

#include "core/messages.hpp"

void Charm(TInventory_State& G, TEntity& c, int level, int duration) {
    G.Seam().Create_FX("Flare Burst", c.Tile, 0);
    // Each level charms 20 maximum hit points: level 3 reaches exactly 60, since 60 is not below
    // 60.
    if (level * 20 < c.MAX_HP) {
        Add_Message(G, c.Name + " is too powerful to be charmed at this casting level!", 5);
    } else if (c.Effect[EFFECT_CHARMED] > 0) {
        Add_Message(G, c.Name + " is already charmed.", 5);
    } else if (G.Random.Rand(1, 100) < c.NET_MAG_RESIST) {
        Add_Message(G, "[Save vs Magick: SUCCESS!] " + c.Name + " has avoided being charmed!", 5);
    } else if (c.FleeCond == 2) {
        Add_Message(G, c.Name + " is too powerful to be charmed!", 5);
    } else {
        G.Seam().Create_FX("Shower", c.Tile, 0);
        G.Seam().Sound_At("sfx_chimes", c.Tile);
        c.Alignment = 1;
        c.Target_Entity.reset();
        c.Effect[EFFECT_CHARMED] = duration;
        Add_Message(G, "[Save vs Magick: FAILED!] " + c.Name + " has been charmed and will temporarily defend you.", 5);
    }
}
