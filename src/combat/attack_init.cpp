// The player's requests to attack a creature or a map object, and ammunition.

#include "combat/actions.hpp"
#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"
#include "stats/stats.hpp"

#include <string>

namespace {

// Only a wand whose CondCurrent is below 1 counts as empty; any other weapon, or none, passes.
bool Out_Of_Charges(TInventory_State& G) {
    const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON);
    if (!weapon || weapon->Item_Category != IC_WAND || weapon->CondCurrent >= 1) return false;
    Add_Message(G, "The " + weapon->Description + " you are holding is out of charges!", 1);
    return true;
}

// With a bow in hand: false (and the message) without arrows; a lit torch
// goes out, with a word to the player when he is told.
bool Bow_Ready(TInventory_State& G, bool tell_torch) {
    // Weapons other than bows pass without any check.
    if (Weapon_Skill(G) != SKILL_WEAPON_BOW) return true;
    const TItem* quiver = G.Player_Inventory.Filled(SLOT_QUIVER);
    if (!quiver || quiver->Quantity < 1) {
        Add_Message(G, "You have no arrows in your quiver!", 2);
        return false;
    }
    // The torch goes out even when tell_torch is false (as from Bash_INIT); only the message is
    // skipped.
    if (G.Player->Light & LIGHT_TORCH) {
        G.Seam().TorchOff();
        if (tell_torch) Add_Message(G, "Cannot hold a torch while using a bow!", 2);
    }
    return true;
}

// The attack action of what is in hand (later choices win).
void Start_Attack_Action(TInventory_State& G) {
    TEntity& P = *G.Player;
    // Each SetAction overwrites the last and resets ActionStage and Event_Point, so a wand beats a
    // thrown weapon, which beats a bow, which beats melee.
    SetAction(G, P, ACTION_MELEE);
    const int skill = Weapon_Skill(G);
    if (skill == SKILL_WEAPON_BOW) SetAction(G, P, ACTION_BOW);
    if (skill == SKILL_WEAPON_THROWN) SetAction(G, P, ACTION_RANGED);
    const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON);
    if (weapon && weapon->Item_Category == IC_WAND) SetAction(G, P, ACTION_WAND);
    G.Seam().Clear_Pointer();
}

void Choose_Feat(TInventory_State& G) {
    TEntity& P = *G.Player;
    const TSkill_Feat& feat = Feat_Of_Skill(Weapon_Skill(G));
    // The feat is used only when the player's ready bit for this skill's feat is set.
    if (!P.Has_Flag(feat.Ready_Bit)) return;
    P.SkillFeat = feat.Code;
    if (feat.Code == FEAT_DOUBLE) {
        const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON);
        // A double feat with a weapon whose description contains "Spear" becomes the spear
        // variant.
        if (weapon && weapon->Description.find("Spear") != std::string::npos) P.SkillFeat = FEAT_DOUBLE_SPEAR;
    }
    G.Seam().Play_Sound(P.Sex == 1 ? "2_m_feat" : "2_f_feat");
    // A riposte cancels a running Haste effect.
    if (feat.Code == FEAT_RIPOSTE && P.Effect[EFFECT_HASTE] > 0) {
        Remove_Effect(G, P, EFFECT_HASTE);
        Add_Message(G, "The Haste effect was negated by using the feat.", 1);
    }
}

void Refuse(TInventory_State& G, const std::string& text, int colour) {
    Add_Message(G, text, colour);
    G.Seam().Deny_Sound();
}

std::string Out_Of_Range_Text(TInventory_State& G, const TEntity& target) {
    std::string text;
    // Targets with ID below 50 are worded by whether they are hunting the player; the rest get the
    // fixed "person" text.
    if (target.ID < 50) {
        const auto hunted = target.Target_Entity.lock();
        if (hunted && hunted.get() == G.Player.get())
            text = "You see a " + target.Name + " that has spotted you! It is currently out of your attack range";
        else
            text = "You see a " + target.Name +
                   " that isn't aware of your presence. It is currently out of your attack range";
    } else {
        text = "This person is currently out of your attack range";
    }
    return text + (Weapon_Skill(G) == SKILL_WEAPON_THROWN ? " for thrown weapons." : ".");
}

int Out_Of_Range_Colour(TInventory_State& G, const TEntity& target) {
    if (target.ID >= 50) return 1;
    const auto hunted = target.Target_Entity.lock();
    // Colour 1 when the target hunts the player or has ID 50 or above, otherwise 5.
    return hunted && hunted.get() == G.Player.get() ? 1 : 5;
}

} // namespace

int Attack_INIT(TInventory_State& G, TEntity& target) {
    TEntity& P = *G.Player;
    if (G.Game_System.CombatMode == COMBAT_PARRY) {
        Refuse(G, "You cannot attack in Parry Combat Mode!", 1);
        return 0;
    }
    if (Out_Of_Charges(G)) {
        G.Seam().Deny_Sound();
        return 0;
    }
    if (G.Player_Inventory.Window.gui == 1) {
        Refuse(G, "You must close your inventory before you can perform an attack or interact with someone.", 4);
        return 0;
    }
    // From here on a refusal has already turned the player, and past the switch it has also
    // retargeted him, before the obscured, arrow and range checks.
    P.Face(target.Tile);
    // Targets that are dying or busy attacking are ignored silently. Idle, held, frozen or stunned
    // targets can be attacked at any time. For any other action, such as walking, the player must
    // be idle.
    switch (target.Action) {
    case ACTION_IDLE:
    case ACTION_HELD:
    case ACTION_FROZEN:
    case ACTION_STUNNED:
        break;
    case ACTION_DEATH:
    case ACTION_DYING:
    case ACTION_MELEE:
    case ACTION_RANGED:
    case ACTION_BOW:
    case ACTION_CAST:
        return 0;
    default:
        if (P.Action != ACTION_IDLE) return 0;
        break;
    }
    P.Target_Entity = target.weak_from_this();
    P.Target_Tile = target.Tile;
    if (TEntity::Line_Blocked(G.Map_Tiles, P.Tile, target.Tile, 0) == 1) {
        Refuse(G, "Your target is obscured!", 2);
        return 0;
    }
    // The truncated pixel distance is stored on both target and player before the arrow check. A
    // range equal to P.Range still passes below.
    const int range = int(Pixel_Distance(P.Tile, target.Tile));
    target.Dist_To_Player = range;
    P.Target_Range = range;
    if (!Bow_Ready(G, true)) {
        G.Seam().Deny_Sound();
        return 0;
    }
    if (P.Target_Range > P.Range) {
        Refuse(G, Out_Of_Range_Text(G, target), Out_Of_Range_Colour(G, target));
        return 0;
    }
    Start_Attack_Action(G);
    // A leftover riposte is cleared; Choose_Feat may set a new feat, but only while force-attack
    // is on.
    if (P.SkillFeat == FEAT_RIPOSTE) P.SkillFeat = 0;
    if (G.Game_System.ForceAttack) Choose_Feat(G);
    return 0;
}

int Bash_INIT(TInventory_State& G, int bash_tile, int pointer_tile) {
    TEntity& P = *G.Player;
    if (Out_Of_Charges(G)) {
        G.Seam().Deny_Sound();
        return 0;
    }
    if (G.Game_System.CombatMode == COMBAT_PARRY) {
        Refuse(G, "You cannot bash an object while in Parry Mode!", 1);
        return 0;
    }
    // With no object tile the attack goes on only when a flask is held, aimed at the ground under
    // the pointer.
    if (bash_tile == 0) {
        if (!Holding_Flask(G)) return 0;
        bash_tile = pointer_tile;
    }
    if (!Tile_In_Grid(bash_tile)) return 0;
    if (bash_tile == P.Tile) {
        Refuse(G, "You cannot bash this object from this position.", 1);
        return 0;
    }
    P.Face(bash_tile);
    if (TEntity::Line_Blocked(G.Map_Tiles, P.Tile, bash_tile, 0) == 1) {
        Refuse(G, "Target is obscured!", 2);
        return 0;
    }
    if (!Bow_Ready(G, false)) {
        G.Seam().Deny_Sound();
        return 0;
    }
    if (int(Pixel_Distance(P.Tile, bash_tile)) > P.Range) {
        Refuse(G, "Target is out of range!", 2);
        return 0;
    }
    P.Target_Tile = bash_tile;
    P.Target_Range = int(Pixel_Distance(P.Tile, bash_tile));
    // Marks this attack as aimed at Target_Tile; Bash_Object clears the mark when it is done.
    P.Set_Flag(PFLAG_ATTACKING_OBJECT);
    Start_Attack_Action(G);
    return 0;
}

void Use_Ammo(TInventory_State& G, int slot) {
    TItem* item = G.Player_Inventory.Slot(slot);
    // A missing or blank slot uses nothing.
    if (!item || Is_Blank(*item)) return;
    item->Quantity -= 1;
    Update_Stats(G);
    // Stats are recomputed after every unit. At zero the slot becomes a default TItem, so 1 arrow
    // left gives 0, the message and an empty quiver.
    if (item->Quantity > 0) return;
    Add_Message(G, "That was your last equipped " + item->Description + "!", 1);
    G.Seam().Deny_Sound();
    *item = TItem();
    G.Seam().Update_Player_Overlays();
    Update_Stats(G);
}
