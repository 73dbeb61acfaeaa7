/*
 * Decides whether the player may cast a named spell at a given level on what the pointer aims at,
 * and either starts the cast or says why not. Cast_Spell first makes early refusals, some silent
 * and some spoken, then fetches the spell. It then gathers one error code e through the target,
 * range, sight, skill, weight and zone checks. With e at 0 the spell becomes the player's
 * Casting_Spell and the action switches to ACTION_CAST. Otherwise Refuse turns e into a message
 * and the targets are cleared. Cast_Spell returns 0 on every path.
 */
#include "spells/cast_spell.hpp"

#include "combat/actions.hpp"
#include "core/messages.hpp"
#include "creatures/abilities.hpp"
#include "inventory/windows.hpp"
#include "spells/casting.hpp"
#include "spells/spell_effect.hpp"
#include "world/map_object.hpp"

#include <string_view>

namespace {

constexpr int ZONE_MAP = 1, ZONE_PANEL = 4, ZONE_BACKPACK = 7, ZONE_QUICK_FIRST = 94, ZONE_QUICK_LAST = 103;
constexpr int SLOT_WEAPON = 86, SLOT_GAUNTLETS = 88, SLOT_SHIELD = 92;

// Attribute 1 sets the weight the hands may hold while casting: at 40, the limit is 40/3 = 13
// pounds.
int Net_Att(const TEntity& E, int a) {
    return a >= 1 && a < int(E.NET_ATT.size()) ? E.NET_ATT[size_t(a)] : 0;
}

void Say(TInventory_State& G, const std::string& text, int colour, const char* sound = nullptr) {
    Add_Message(G, text, colour);
    if (sound) G.Seam().Play_Sound(sound);
}

// Every refusal after Choose_Target ends here, so no stale target survives into the next cast.
void Clear_Cast(TEntity& P) {
    P.Casting_Spell.reset();
    P.Target_Entity.reset();
    P.Target_Object.reset();
}

// The refusal of error e (2..11), as the player reads it.
void Refuse(TInventory_State& G, int e, const TSpell& s, int r) {
    TEntity& P = *G.Player;
    switch (e) {
    case 2:
        Say(G, "This target is obscured!", 1);
        break;
    case 3:
        Say(G, "This spell must be cast on an inventory item.", 1, "SFX_SpellFail");
        break;
    case 4:
        G.Seam().Deny_Sound();
        G.Seam().Message_Box("Due to the somatic requirements of casting a spell and your current ^Strength, you are "
                             "able to only hold ^" +
                                 std::to_string(Net_Att(P, 1) / 3) +
                                 " ^pounds while casting. Remove items from your &Weapon, &Shield, or &Gauntlets "
                                 "slots before casting again. ||Note: this limitation is imposed only when hostile "
                                 "creatures are near.",
                             "Ok", "XXX");
        break;
    case 5:
        Say(G, "This spell works only when focused directly on living creatures!", 1, "SFX_Notice");
        break;
    case 7:
        // r is Skill_Req at the cast level; any realm other than divination is named Elemental.
        Say(G,
            std::string(s.Realm == REALM_DIVINATION ? "Divination" : "Elemental") + " skill of [" + std::to_string(r) +
                "] is required to cast " + s.Name + " at level " + std::to_string(s.Level) + ".",
            1);
        G.Seam().Deny_Sound();
        break;
    case 8:
        Say(G, "You must target a non-living object to cast this spell!", 1, "SFX_Notice");
        break;
    case 9:
        Say(G, "You must be able to touch your target for this spell to have an affect.", 1, "SFX_Notice");
        break;
    case 10:
        Say(G, "You must target an enemy or an object to cast this spell!", 1, "SFX_Notice");
        break;
    case 11:
        Say(G, "You must select a target before casting this spell!", 1, "SFX_Notice");
        break;
    default:
        break; // 6: nothing
    }
}

// Each aim sets one target and resets the other; the caller has already checked that the pointer
// is not null.
void Aim_At_Object(TEntity& P, TSpell& s, const std::shared_ptr<TTInfo>& object) {
    P.Target_Object = object;
    s.Target_Tile = object->Tile;
    P.Face(object->Tile);
    P.Target_Entity.reset();
}

void Aim_At_Creature(TEntity& P, TSpell& s, const std::shared_ptr<TEntity>& creature) {
    P.Target_Entity = creature;
    s.Target_Tile = creature->Tile;
    P.Face(creature->Tile);
    P.Target_Object.reset();
}

// Step 4: the target by the spell's targeting rule; the error code or e.
int Choose_Target(TInventory_State& G, TSpell& s, int slot, const TSpell_Aim& aim, int e) {
    TEntity& P = *G.Player;
    switch (s.Condition) {
    case TARGET_ITEM: {
        const TItem* item = G.Player_Inventory.Slot(slot);
        // An empty slot and an item with an empty Description both count as no item.
        if (!item || item->Description.empty()) return 3;
        s.Target_Item = slot;
        return e;
    }
    case TARGET_OBJECT:
        if (!aim.Object) return 8;
        Aim_At_Object(P, s, aim.Object);
        return e;
    case TARGET_CREATURE:
        // An object under the pointer marks a creature spell 5 but does not stop it; with no
        // creature at all, 11 replaces any earlier code, including 9.
        if (aim.Object) e = 5;
        if (!aim.Creature) return 11;
        Aim_At_Creature(P, s, aim.Creature);
        return e;
    case TARGET_CREATURE_OR_OBJECT:
        // When an object and a creature are both given, the object wins.
        if (!aim.Object && !aim.Creature) e = 10;
        if (aim.Object)
            Aim_At_Object(P, s, aim.Object);
        else if (aim.Creature)
            Aim_At_Creature(P, s, aim.Creature);
        else
            P.Target_Entity.reset();
        return e;
    default: // the caster himself: no target
        return e;
    }
}

// Step 7: hostile idle neighbours may interrupt the cast.
void Point_Blank(TInventory_State& G, TSpell& s) {
    TEntity& P = *G.Player;
    int p = 0;
    // Each idle, non-allied creature within 70 pixels and not on the player's tile adds 2; any at
    // all add 10 more. With two such creatures p is 14; with a realm skill of 8 and attribute 8 at
    // 10, skill is 10, and a roll below 4 marks the spell to fail.
    for (const auto& e : G.Entity_List)
        if (e && e->Alignment != 1 && e->Action == ACTION_IDLE && Pixel_Distance(P.Tile, e->Tile) < 70.0f &&
            e->Tile != P.Tile)
            p += 2;
    if (p == 0) return;
    p += 10;
    const int skill = P.Net_Skill(s.Realm == REALM_DIVINATION ? 2 : 3) + Net_Att(P, 8) / 5;
    if (G.Random.Rand(1, 20) < p - skill) s.Failure = 1;
}

// Step 12: where on the screen the item a spell works on lies (the centre of
// its backpack cell or quick slot), for the visual at the item.
void Item_Screen_Position(const TInventory_State& G, TSpell& s, const TSpell_Aim& aim) {
    if (aim.Zone == ZONE_BACKPACK) {
        const TBackpack_Window& w = G.Player_Inventory.Window;
        // The click is snapped to a 50-pixel cell and centred: x 100 and X 237 give 2*50+100+25 =
        // 225.
        s.ItemX = ((aim.X - w.x) / 50) * 50 + w.x + 25;
        s.ItemY = ((aim.Y - w.y) / 50) * 50 + w.y + 25;
    } else if (aim.Zone >= ZONE_QUICK_FIRST && aim.Zone <= ZONE_QUICK_LAST) {
        // Quick slot zones carry the slot's number.
        const TQuick_Box box = Quick_Slot_Box(aim.Zone);
        s.ItemX = box.X + 25;
        s.ItemY = box.Y + 25;
    }
}

// The weights are summed as floats and truncated, so 6.5 and 7.9 count as 14.
int Hands_Weight(const TInventory_State& G) {
    float w = 0;
    for (int k : {SLOT_WEAPON, SLOT_SHIELD, SLOT_GAUNTLETS})
        if (const TItem* item = G.Player_Inventory.Slot(k); item && !item->Description.empty()) w += item->Weight;
    return int(w);
}

} // namespace

int Cast_Spell(TInventory_State& G, const std::string& name, int level, int slot, const TSpell_Aim& aim) {
    TEntity& P = *G.Player;
    // Only an idle player, or one in ACTION_DEATH, can begin a cast; any other action drops the
    // request silently.
    if (P.Action != ACTION_DEATH && P.Action != ACTION_IDLE) return 0;
    if (aim.Zone == ZONE_PANEL) return 0;
    if (G.Game_System.CombatMode == COMBAT_PARRY) {
        Say(G, "You cannot cast a spell while in Parry Combat Mode.", 1);
        G.Seam().Deny_Sound();
        return 0;
    }
    // A creature that is dying, dead, attacking or casting cancels the request without a message.
    if (aim.Creature) {
        const int a = aim.Creature->Action;
        if (a == ACTION_DEATH || a == ACTION_DYING || a == ACTION_MELEE || a == ACTION_BOW || a == ACTION_RANGED ||
            a == ACTION_CAST)
            return 0;
    }
    std::shared_ptr<TSpell> spell = Fetch_Spell(G, name, level);
    if (!spell) return 0; // a name or level the table does not hold
    TSpell& s = *spell;
    // A later failing check overwrites an earlier code, so the last failure decides the message: 9
    // from range can become 2 from sight, then 7 from skill.
    int e = 0;
    if (s.Range == SPELL_RANGE_TOUCH) {
        if ((aim.Object && Pixel_Distance(P.Tile, aim.Object->Tile) > SPELL_TOUCH_PIXELS) ||
            (aim.Creature && Pixel_Distance(P.Tile, aim.Creature->Tile) > SPELL_TOUCH_PIXELS))
            e = 9;
    }
    if (s.Condition == TARGET_CASTER) Clear_Cast(P);
    e = Choose_Target(G, s, slot, aim, e);
    if (auto target = P.Target_Entity.lock()) {
        // A friendly target without ForceAttack is refused at once, before any later check runs.
        if (TEntity::Line_Blocked(G.Map_Tiles, P.Tile, target->Tile, 0) == 1) {
            e = 2;
        } else if (target->Alignment == 1 && G.Game_System.ForceAttack == 0) {
            Say(G, "You must hold down Left Shift to cast a spell on a non-hostile target.", 1);
            G.Seam().Deny_Sound();
            G.Seam().Clear_Pointer();
            Clear_Cast(P);
            return 0;
        }
    } else if (auto object = P.Target_Object.lock()) {
        if (TEntity::Line_Blocked(G.Map_Tiles, P.Tile, object->Tile, 0) == 1) e = 2;
    }
    const int r = s.Skill_Req(level);
    // A level-1 Bless by a hero of Axiom 3 skips the divination skill requirement.
    const bool blessing = P.Axiom == 3 && s.Name == "Bless" && level == 1;
    if (s.Realm == REALM_ELEMENTAL && P.Net_Skill(3) < r) e = 7;
    if (s.Realm == REALM_DIVINATION && P.Net_Skill(2) < r && !blessing) e = 7;
    // Point_Blank never refuses the cast; it can only set Failure on the spell.
    Point_Blank(G, s);
    if (s.Condition == TARGET_ITEM && slot != 0) {
        // An item the hero can already identify needs no spell.
        const TItem* item = G.Player_Inventory.Slot(slot);
        // An item for which Ability_ID gives 1 ends the cast without a message.
        if (item && !item->Description.empty() && Ability_ID(P, item->Rarity) == 1) {
            Clear_Cast(P);
            return 0;
        }
    }
    // Too little mana ends the cast at once, whatever code e already holds.
    if (s.Mana_Cost(level, P.Effect[EFFECT_MANA_FORTIFIED] != 0) > P.Current_MP) {
        G.Seam().Deny_Sound();
        Say(G, "Unable to cast! The power of the spell exceeds your available Mana Points.", 1);
        Clear_Cast(P);
        return 0;
    }
    if (Hands_Weight(G) > Net_Att(P, 1) / 3 && G.Game_System.EntityNearPlayer != 0) e = 4;
    // Code 6 gets no message from Refuse, yet the targets and the pointer are still cleared.
    if (aim.Zone != ZONE_MAP && s.Name != "Lore") e = 6;
    if (e == 0) {
        if (s.Name == "Lore") Item_Screen_Position(G, s, aim);
        P.Casting_Spell = spell;
        SetAction(G, P, ACTION_CAST);
        return 0;
    }
    Refuse(G, e, s, r);
    Clear_Cast(P);
    G.Seam().Clear_Pointer();
    return 0;
}
