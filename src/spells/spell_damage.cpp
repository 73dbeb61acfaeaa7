// The spells that harm: bolts and touches at one target, boils and novas
// around the caster.

#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "items/damage_types.hpp"
#include "spells/spell_effect.hpp"
#include "spells/spell_effects.hpp"
#include "world/map_object.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// A creature target takes the damage; a map object target takes its share.
void Strike(const TCast& c, int amount, int type, int object_type) {
    // A creature target that still exists takes the amount. With object_type 0 any object target
    // is left alone; otherwise it takes the same amount, so a cast with both targets hits both.
    if (auto target = c.Target()) c.Harm(*target, amount, type);
    if (object_type == 0) return;
    if (auto object = c.Object()) c.G.Seam().Damage_Object(*object, amount, object_type);
}

// Follows a living target to the tile it stands on now; without one, the tile recorded when the
// spell was aimed.
int Target_Tile(const TCast& c) {
    auto target = c.Target();
    return target ? target->Tile : c.Spell.Target_Tile;
}

// Changes the cast's dice in place, and only when weather reaches the target tile: stronger turns
// 7 into 10, weaker turns 7 into 3, in whole numbers.
void Weather_Bolt(TCast& c, bool stronger) {
    if (!c.Exposed()) return;
    if (stronger) {
        c.V = c.V * 3 / 2;
        Add_Message(c.G, "The weather condition has increased the amount of damage!", 1);
    } else {
        c.V = c.V / 2;
        Add_Message(c.G, "The weather condition has decreased the amount of damage!", 1);
    }
}

// Every creature within 600 pixels of the player, as the list stood.
std::vector<std::shared_ptr<TEntity>> Creatures_Around(const TCast& c) {
    // Distance is each creature's Dist_To_Player, so the ring centres on the player whoever casts;
    // null entries are skipped.
    std::vector<std::shared_ptr<TEntity>> near;
    for (const auto& e : c.G.Entity_List)
        if (e && e->Dist_To_Player < 600) near.push_back(e);
    return near;
}

// The objects of the map as the list stood, each skipped once it has left
// the list (a blast may remove one while the spell walks them).
std::vector<std::shared_ptr<TTInfo>> Objects_Snapshot(const TCast& c) {
    // The copy holds shared pointers, so an object removed meanwhile stays alive until the walk is
    // done.
    return c.G.Object_List;
}

// A linear search of the live list; a null pointer counts as gone.
bool Still_On_Map(const TCast& c, const std::shared_ptr<TTInfo>& o) {
    return o && std::find(c.G.Object_List.begin(), c.G.Object_List.end(), o) != c.G.Object_List.end();
}

// The target's tile and its eight neighbours are crushed.
void Compress_Atmosphere(TCast& c) {
    const int t = Target_Tile(c);
    c.G.Seam().Create_FX("Compress", t, 0);
    c.G.Seam().Play_Sound("SFX_Compress");
    // The target tile and its eight neighbours; a creature or object on any of them is hit once.
    std::vector<int> area = {t};
    for (int dir = 1; dir <= 8; ++dir) area.push_back(Neighbour(t, dir));
    auto in_area = [&](int tile) { return std::find(area.begin(), area.end(), tile) != area.end(); };
    // A copy of the list, so a creature removed by its harm does not disturb the loop.
    const std::vector<std::shared_ptr<TEntity>> creatures = c.G.Entity_List;
    for (const auto& e : creatures)
        if (e && in_area(e->Tile)) c.Harm(*e, Spell_Roll(c.G, c.Spell), DAMAGE_BLUDGEON);
    for (const auto& o : Objects_Snapshot(c))
        if (Still_On_Map(c, o) && in_area(o->Tile)) c.G.Seam().Damage_Object(*o, Spell_Roll(c.G, c.Spell), 2);
}

void Supernova(TCast& c) {
    auto& seam = c.G.Seam();
    seam.Play_Sound("SFX_Compress");
    seam.Create_FX("Flare Burst", c.Caster.Tile, 1);
    bool halved = false;
    // Each victim rolls afresh; on an exposed tile the roll is halved, 11 becoming 5, and the flag
    // asks for a single message after all blasts.
    auto roll = [&](int tile) {
        int v = Spell_Roll(c.G, c.Spell);
        if (seam.Tile_Is_Exposed(tile)) {
            v /= 2;
            halved = true;
        }
        seam.Create_FX("Colored Smoke", tile, 5);
        seam.Create_FX("Blast", tile, 0);
        return v;
    };
    for (const auto& e : Creatures_Around(c)) {
        c.Harm(*e, roll(e->Tile), DAMAGE_FIRE);
        seam.Sound_At("SFX_Fire_Rush", e->Tile);
    }
    for (const auto& o : Objects_Snapshot(c)) {
        // Objects are measured from the caster's tile, whereas creatures were chosen by their
        // distance to the player.
        if (!Still_On_Map(c, o) || Pixel_Distance(c.Caster.Tile, o->Tile) >= 600.0f) continue;
        const TTile* tile = c.G.Map_Tiles.At(o->Tile);
        const int code = tile ? tile->Tile_Code : 0;
        // Objects on tiles of code 6, 13, 14 or above 18 are spared; an object whose tile is
        // missing reads code 0 and is hit.
        if (code == 6 || code == 13 || code == 14 || code > 18) continue;
        seam.Damage_Object(*o, roll(o->Tile), 6);
        seam.Sound_At("SFX_Fire_Rush", o->Tile);
    }
    // One message for the whole spell, however many rolls were halved.
    if (halved) Add_Message(c.G, "The weather conditions has reduced the amount of damage!", 1);
}

} // namespace

// T, the tile recorded at aiming, places most effects, while Target_Tile follows a target that has
// moved. Spark, Firetouch, Polarclaw, Ice Lance and Fireball clear the caster's hidden flag; the
// others leave it.
bool Damage_Spell(TCast& c) {
    auto& seam = c.G.Seam();
    const std::string_view name = c.Spell.Name;
    const int T = c.Spell.Target_Tile;
    if (name == "Spark") {
        seam.Create_FX("Electric", T, 0);
        seam.Create_FX("Colored Mist", T, 4);
        seam.Sound_At("2_shock", T);
        // Spark gains half again in the weather and Firetouch below loses half, both before the
        // dice reach Strike.
        Weather_Bolt(c, true);
        Strike(c, c.V, DAMAGE_ELECTRIC, DAMAGE_ELECTRIC);
        c.Caster.Clear_Flag(PFLAG_HIDDEN);
    } else if (name == "Firetouch") {
        Weather_Bolt(c, false);
        Strike(c, c.V, DAMAGE_FIRE, DAMAGE_FIRE);
        c.Caster.Clear_Flag(PFLAG_HIDDEN);
    } else if (name == "Polarclaw" || name == "Abyssal Freeze") {
        const int t = Target_Tile(c);
        seam.Sound_At("SFX_Freeze", t);
        if (name == "Abyssal Freeze") seam.Create_FX("Colored Smoke", t, 6);
        seam.Create_FX("Frost", t, 0);
        // Object type 0: the freeze touches only a creature.
        Strike(c, c.V, DAMAGE_FREEZE, 0);
        if (name == "Polarclaw") c.Caster.Clear_Flag(PFLAG_HIDDEN);
    } else if (name == "Fleshboil") {
        const int t = Target_Tile(c);
        seam.Create_FX("Colored Smoke", t, 4);
        seam.Create_FX("Divine Light", t, 0);
        seam.Sound_At("SFX_Fleshboil", t);
        // Fleshboil rolls fresh dice instead of using the cast's.
        Strike(c, Spell_Roll(c.G, c.Spell), DAMAGE_MAGICK, 0);
    } else if (name == "Ice Lance") {
        seam.Create_FX("Electric", T, 6);
        seam.Create_FX("Frost", T, 0);
        seam.Sound_At("ice_lance", T);
        Strike(c, c.V, DAMAGE_BLUDGEON, DAMAGE_BLUDGEON);
        c.Caster.Clear_Flag(PFLAG_HIDDEN);
    } else if (name == "Mystic Hammer") {
        seam.Create_FX("MagSparks", T, 0);
        seam.Sound_At("SFX_Compress", T);
        if (c.Object()) seam.Sound_At("sfx_bash", T);
        Strike(c, c.V, DAMAGE_BLUDGEON, DAMAGE_BLUDGEON);
    } else if (name == "Sunder Flesh") {
        int v = 0;
        // Level draws of 5..7 summed, ignoring the table's die.
        for (int i = 0; i < c.L(); ++i) v += c.G.Random.Rand(5, 7);
        seam.Create_FX("Flare", Target_Tile(c), 1);
        Strike(c, v, DAMAGE_FLESH, 0);
    } else if (name == "Mass Boil") {
        // A separate roll per creature near the player.
        for (const auto& e : Creatures_Around(c)) {
            const int v = Spell_Roll(c.G, c.Spell);
            seam.Create_FX("Colored Smoke", e->Tile, 4);
            seam.Create_FX("Divine Light", e->Tile, 0);
            c.Harm(*e, v, DAMAGE_MAGICK);
            seam.Play_Sound("SFX_Fleshboil");
        }
    } else if (name == "Fireball") {
        // The blast harms a struck switch once, through the object rules,
        // which honour its lock: the spell does not run its script itself.
        auto object = c.Object();
        c.Caster.Clear_Flag(PFLAG_HIDDEN);
        // The cast's dice go to a blast at the object's tile, or else at the target's.
        seam.Blast(object ? object->Tile : Target_Tile(c), c.V, c.By_Player);
    } else if (name == "Compress Atmosphere") {
        Compress_Atmosphere(c);
    } else if (name == "Supernova") {
        Supernova(c);
    } else {
        // An unknown name falls through to the next family in Run_Spell_Effect.
        return false;
    }
    return true;
}
