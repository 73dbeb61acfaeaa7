// The spells that harm: bolts and touches at one target, boils and novas
// around the caster.

#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "items/damage_types.hpp"
#include "spells/spell_effect.hpp"
#include "spells/spell_effects.hpp"
#include "world/map_object.hpp"

#include <string_view>
#include <vector>

namespace {

// A creature target takes the damage; a map object target takes its share.
void Strike(const TCast& c, int amount, int type, int object_type) {
    if (auto target = c.Target()) c.Harm(*target, amount, type);
    if (object_type == 0) return;
    if (auto object = c.Object()) c.G.Seam().Damage_Object(*object, amount, object_type);
}

int Target_Tile(const TCast& c) {
    auto target = c.Target();
    return target ? target->Tile : c.Spell.Target_Tile;
}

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
    std::vector<std::shared_ptr<TEntity>> near;
    for (const auto& e : c.G.Entity_List)
        if (e && e->Dist_To_Player < 600) near.push_back(e);
    return near;
}

} // namespace

bool Damage_Spell(TCast& c) {
    auto& seam = c.G.Seam();
    const std::string_view name = c.Spell.Name;
    const int T = c.Spell.Target_Tile;
    if (name == "Spark") {
        seam.Create_FX("Electric", T, 0);
        seam.Create_FX("Colored Mist", T, 4);
        seam.Sound_At("2_shock", T);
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
        Strike(c, c.V, DAMAGE_FREEZE, 0);
        if (name == "Polarclaw") c.Caster.Clear_Flag(PFLAG_HIDDEN);
    } else if (name == "Fleshboil") {
        const int t = Target_Tile(c);
        seam.Create_FX("Colored Smoke", t, 4);
        seam.Create_FX("Divine Light", t, 0);
        seam.Sound_At("SFX_Fleshboil", t);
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
        for (int i = 0; i < c.L(); ++i) v += c.G.Random.Rand(5, 7);
        seam.Create_FX("Flare", Target_Tile(c), 1);
        Strike(c, v, DAMAGE_FLESH, 0);
    } else if (name == "Mass Boil") {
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
        seam.Blast(object ? object->Tile : Target_Tile(c), c.V);
    } else {
        return false;
    }
    return true;
}
