// Throwing: spears, darts, knives, stones, axes and the alchemist's flasks,
// and the Overwhelming Volley that scatters more of them round the target.

#include "combat/actions.hpp"
#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "combat/player_actions.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int FLASK_INCINERATOR = 6;

// Later matches win, so the word tested last sets the image: "Stone Axe" shows an Axe. A name
// matching nothing is drawn as a Spear.
std::string Missile_Image(const std::string& name) {
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    std::string image = "Spear";
    if (has("Demon") || has("Fuel") || has("Charm Cloud") || has("Toxic Aura")) image = "Demon";
    if (has("Dart")) image = "Dart";
    if (has("Stone")) image = "Stone";
    if (has("Penatrator")) image = "Dart";
    if (has("Knife")) image = "Knife";
    if (has("Star")) image = "Knife";
    if (has("Axe")) image = "Axe";
    return image;
}

struct TThrown {
    int Type = DAMAGE_PIERCE;
    // Flask 0 means an ordinary missile.
    int Flask = 0; // 1 to 3 demon oil, 4 charm cloud, 5 toxic aura, 6 incinerator fuel
};

// Flasks need their exact names. The substring checks then override the damage type, with Axe
// winning over Stone.
TThrown What_Is_Thrown(const std::string& name) {
    TThrown w;
    if (name == "Demon Oil I") w = {DAMAGE_FIRE, 1};
    if (name == "Demon Oil II") w = {DAMAGE_FIRE, 2};
    if (name == "Demon Oil III") w = {DAMAGE_FIRE, 3};
    if (name == "Flask of Charm Cloud") w = {0, 4};
    if (name == "Flask of Toxic Aura") w = {DAMAGE_POISON, 5};
    if (name == "Flask of Incinerator Fuel") w = {DAMAGE_FIRE, FLASK_INCINERATOR};
    if (name.find("Stone") != std::string::npos) w.Type = DAMAGE_BLUDGEON;
    if (name.find("Axe") != std::string::npos) w.Type = DAMAGE_CLEAVE;
    return w;
}

// A tile near another: inside the grid's inner tiles and at most two
// columns away, so that nothing lands across the map's edge.
bool Near_Tile(int from, int tile) {
    return tile >= 1 && tile <= MAP_TILE_COUNT - 2 && std::abs(Tile_Column(tile) - Tile_Column(from)) <= 2;
}

// Only oils and the two cloud flasks burst here; Incinerate handles incinerator fuel and ordinary
// missiles do nothing.
void Burst(TInventory_State& G, int tile, const TThrown& w, int cloud_strength) {
    if (w.Flask == 0 || w.Flask == FLASK_INCINERATOR) return;
    if (w.Flask <= 3) G.Seam().Flask_Burst(tile, 1, w.Flask);
    if (w.Flask == 4) G.Seam().Flask_Burst(tile, 2, cloud_strength);
    if (w.Flask == 5) G.Seam().Flask_Burst(tile, 3, cloud_strength);
    G.Seam().Sound_At("SFX_Glass", G.Player->Target_Tile);
}

// A blast of 50 hits the target tile and 20 each neighbour that passes Near_Tile; the fire bursts
// cover the same tiles.
void Incinerate(TInventory_State& G, int T) {
    G.Seam().Sound_At("SFX_Glass", T);
    const int around[] = {T - 301, T - 298, T + 302, T + 299};
    G.Seam().Flask_Burst(T, 1, 3);
    for (int tile : around)
        if (Near_Tile(T, tile)) G.Seam().Flask_Burst(tile, 1, 3);
    G.Seam().Blast(T, 50);
    for (int tile : around)
        if (Near_Tile(T, tile)) G.Seam().Blast(tile, 20);
}

// The landing tile r (1 to 9) around T; diagonals follow the row's shift.
int Scatter_Tile(int T, int r) {
    // A roll of 9 lands on the target tile itself.
    const bool odd = Tile_Row(T) % 2 == 1;
    switch (r) {
    case 1:
        return T - 200;
    case 2:
        return odd ? T - 99 : T - 100;
    case 3:
        return T + 1;
    case 4:
        return odd ? T + 101 : T + 100;
    case 5:
        return T + 200;
    case 6:
        return odd ? T + 100 : T + 99;
    case 7:
        return T - 1;
    case 8:
        return odd ? T - 100 : T - 101;
    default:
        return T;
    }
}

// The volley: n more missiles scattered round the target. Returns how many
// thrown items they used.
int Volley(TInventory_State& G, const TThrown& w, int T) {
    TEntity& P = *G.Player;
    const int skill = P.Net_Skill(SKILL_WEAPON_THROWN);
    // Two extra missiles, plus one for each mark the thrown skill exceeds: skill 14 passes 10, 11
    // and 13, giving 5.
    int n = 2;
    for (int mark : {10, 11, 13, 15, 17, 19})
        if (skill > mark) ++n;
    const TItem* item = Weapon(G);
    const int left = item ? item->Quantity - 1 : 0; // after the aimed throw
    // The volley is capped by the stack in hand. With Quantity 3 n is at most 3, so the aimed
    // throw and the volley use at most 3 items together. An empty hand gives n of 1 and returns 0.
    n = std::min(n, left + 1);
    for (int i = 1; i <= n; ++i) {
        const int tile = Scatter_Tile(T, G.Random.Rand(1, 9));
        // A scatter landing off the grid is lost but still counts toward n and toward the returned
        // count.
        if (!Near_Tile(T, tile)) continue;
        const TTile* at = G.Map_Tiles.At(tile);
        // Entities are struck only where the tile's flag bit 7 is set; elsewhere the missile shows
        // dirt.
        if (at && Bit_Test(at->Flag, 7)) {
            G.Seam().Create_FX("Feat", tile, 0);
            // The loop runs over a copy, so the list as it stood is walked even if an attack
            // changes G.Entity_List.
            const std::vector<std::shared_ptr<TEntity>> snapshot = G.Entity_List;
            for (const auto& e : snapshot)
                if (e && e->Tile == tile) Resolve_Attack(G, P, *e, w.Type);
        } else {
            G.Seam().Create_FX("Dirt", tile, 0);
        }
        // A flask bursts at every landing tile, hit or not, with cloud strength 3.
        Burst(G, tile, w, 3);
    }
    return std::max(0, n - 1);
}

void Lands(TInventory_State& G, TEntity& P) {
    const TItem* item = Weapon(G);
    // With an empty hand the name is empty, which gives a plain piercing missile.
    const TThrown w = What_Is_Thrown(item ? item->Description : std::string());
    const int T = P.Target_Tile;
    int used = 1;
    // Every missile of this throw strikes with the thrown item's numbers; the
    // hand is emptied only after the last of them.
    if (!P.Has_Flag(PFLAG_ATTACKING_OBJECT)) {
        if (const auto target = P.Target_Entity.lock()) {
            Resolve_Attack(G, P, *target, w.Type);
            Burst(G, T, w, 2);
            if (P.SkillFeat == FEAT_VOLLEY) {
                // The volley centres on the target's own tile, which may differ from the aimed
                // Target_Tile.
                used += Volley(G, w, target->Tile);
                P.Clear_Flag(FEAT_BIT_VOLLEY);
            }
        }
    } else {
        Bash_Object(G);
        Burst(G, T, w, 3);
    }
    if (w.Flask == FLASK_INCINERATOR) Incinerate(G, T);
    // The ammunition is spent last, once for each item used, after every missile has struck with
    // the item's numbers.
    for (int i = 0; i < used; ++i) Use_Ammo(G, SLOT_WEAPON);
}

} // namespace

// Frames change at ticks 1, 10, 17, 25 and 30. Each stage test sees the stage set by the one
// before it in the same call. So a launch the seam refuses moves straight to STAGE_ARRIVED, and
// the missile lands on that same tick.
void Throw(TInventory_State& G, TEntity& P, int t, int now) {
    if (t == 1) P.Frame = 13;
    if (t == 10) P.Frame = 14;
    if (t == 17) P.Frame = 15;
    if (t == 25) P.Frame = 16;
    if (t == 30) P.Frame = 17;
    if (P.ActionStage == STAGE_STARTED && t > 16) {
        G.Seam().Play_Sound("combat_miss");
        P.ActionStage = STAGE_SOUND;
    }
    if (P.ActionStage == STAGE_SOUND && t > 25) {
        const TItem* item = Weapon(G);
        P.ActionStage = STAGE_IN_FLIGHT;
        if (!G.Seam().Launch_Projectile(P.Tile, P.Target_Tile, Missile_Image(item ? item->Description : ""), P))
            P.ActionStage = STAGE_ARRIVED;
    }
    if (P.ActionStage == STAGE_ARRIVED) {
        Lands(G, P);
        P.ActionStage = STAGE_DONE;
        P.ActionTime = now;
    }
    // The action ends 12 ticks after landing. SkillFeat is cleared first, so no feat carries into
    // the next action.
    if (P.ActionStage == STAGE_DONE && now > P.ActionTime + 12) {
        P.SkillFeat = 0;
        Finish_Player_Action(G);
    }
}
