/*
 * Restores hit points, mana and thirst, keeps the warning heartbeat in step with the player's
 * health, and rolls a twelve-sided die. Each change is reported with Add_Message and the seam's
 * effects or sounds. Heal always ends with AdjHeartBeat so the heartbeat follows the new health;
 * Restore and Drink_Water leave the heartbeat alone.
 */
#include "combat/trauma.hpp"

#include <algorithm>
#include <string>

void Heal(TInventory_State& G, TEntity& E, int amount, int silent) {
    // At or above full health nothing happens at all, so the heartbeat is not refreshed either.
    if (E.Current_HP >= E.MAX_HP) return;
    // The message reports what was really gained: at 45 of 50 a heal of 20 adds and shows only 5.
    const int gained = std::min(E.MAX_HP - E.Current_HP, amount);
    E.Current_HP = std::min(E.MAX_HP, E.Current_HP + amount);
    if (!silent) {
        const int tile = Tile_Index(E.X, E.Y);
        G.Seam().Create_FX("Sparkles", tile, 3);
        G.Seam().Create_FX("Flare", tile, 4);
        Add_Message(G,
                    "+" + std::to_string(gained) + " Hit Points (" + std::to_string(E.Current_HP) + "/" +
                        std::to_string(E.MAX_HP) + ")",
                    4);
    }
    AdjHeartBeat(G);
}

void Restore(TInventory_State& G, TEntity& E, int amount) {
    if (E.Current_MP >= E.MAX_MP) return;
    const int gained = std::min(E.MAX_MP - E.Current_MP, amount);
    E.Current_MP = std::min(E.MAX_MP, E.Current_MP + amount);
    const int tile = Tile_Index(E.X, E.Y);
    G.Seam().Create_FX("Flare", tile, 3);
    G.Seam().Create_FX("Sparkles", tile, 2);
    Add_Message(G,
                "+" + std::to_string(gained) + " Mana Points (" + std::to_string(E.Current_MP) + "/" +
                    std::to_string(E.MAX_MP) + ")",
                4);
}

void AdjHeartBeat(TInventory_State& G) {
    const TEntity& P = *G.Player;
    if (G.Game_System.GodMode) return G.Seam().Heartbeat(0.0f, 1.0f);
    // Half the maximum for the frail, never below 1 (no division by nought).
    const int T = std::max(1, P.MAX_HP >= 30 ? 15 : P.MAX_HP / 2);
    // Worked numbers: MAX_HP 40 gives T 15; at 10 HP k is 6, so volume 0.25+6*0.6/15 = 0.49 and
    // rate 1.1+6*1.4/15 = 1.66. Both grow as HP falls further.
    if (P.Current_HP > T) return G.Seam().Heartbeat(0.0f, 1.0f);
    const int k = T - P.Current_HP + 1;
    const float volume = 0.25f + float(k) * 0.6f / float(T);
    const float rate = 1.1f + float(k) * 1.4f / float(T);
    G.Seam().Heartbeat(volume, rate);
}

void Drink_Water(TInventory_State& G, int amount) {
    TEntity& P = *G.Player;
    // Thirst is capped at 1000.
    P.Thirst = std::min(1000, P.Thirst + amount);
    Add_Message(G, "You drink some water...", 3);
    G.Seam().Play_Sound("2_swallow");
}

int Roll_Die(TInventory_State& G) {
    G.Seam().Play_Sound("sfx_die_roll");
    Add_Message(G, "Rolling....", 5);
    std::string faces;
    // Five show rolls for the flourish; they are drawn from G.Random but do not affect r.
    for (int i = 0; i < 5; ++i) faces += std::to_string(G.Random.Rand(1, 12)) + " ... ";
    Add_Message(G, faces, 5);
    const int r = G.Random.Rand(1, 12);
    Add_Message(G, "You rolled a " + std::to_string(r) + ".", 5);
    return r;
}
