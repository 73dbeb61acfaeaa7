/*
 * Resolves spell names, teaches spells from scrolls and lets scripts cast as the player.
 * Spell_Index maps a written name to a table index, which also keys Game_System.Spell, the
 * known-spell flags. Learn_Spell runs the skill, mind and capacity tests in full so every failure
 * is reported, then marks the spell known and hands it to Ready_On_Free_Key. Script_Cast fetches a
 * fresh record, makes it the player's Casting_Spell and applies it at once through Spell_Effect.
 */
#include "spells/learning.hpp"

#include "core/messages.hpp"
#include "spells/casting.hpp"
#include "spells/spell_effect.hpp"

#include <algorithm>
#include <cctype>

namespace {

bool Same_Ignoring_Case(const std::string& a, const std::string& b) {
    // Sizes are compared first so std::equal never reads past b. The cast to unsigned char keeps
    // std::tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int Known_In_Realm(const TInventory_State& G, int realm) {
    int n = 0;
    for (int i = 1; i <= MAX_SPELLS; ++i) {
        const TSpell* s = G.Spell_Table->At(i);
        // Table slots that yield no spell are skipped, so the count covers known spells of this
        // realm only.
        if (s && s->Realm == realm && G.Game_System.Spell[size_t(i)] == 1) ++n;
    }
    return n;
}

// Until the spell book can ready spells, a spell just learned goes on the
// first free quick-spell key at level 1, and is readied at once when no
// readied spell is chosen.
void Ready_On_Free_Key(TInventory_State& G, const std::string& name) {
    if (name == "Portal") return; // the spell book asks whether to set or recall
    TEntity& P = *G.Player;
    int k = 1;
    while (k <= 10 && !P.Readied_Spell[size_t(k)].empty()) ++k;
    if (k > 10) return;
    P.Readied_Spell[size_t(k)] = name;
    P.Readied_Spell_Level[size_t(k)] = 1;
    // Key 10 is named "0", as 10 % 10 gives 0.
    const std::string key = std::to_string(k % 10);
    TSystem& S = G.Game_System;
    const int chosen = S.SelectQuickSpell;
    // A valid, filled selection on another key is kept, and the player is only told where the new
    // spell went.
    if (chosen >= 1 && chosen <= 10 && !P.Readied_Spell[size_t(chosen)].empty() && chosen != k) {
        Add_Message(G, "'" + name + "' is on quick key " + key + ": press " + key + " to ready it.", 5);
        return;
    }
    // Both the current and the remembered selection point at the new key.
    S.SelectQuickSpell = S.Old_SelectedQuickSpell = k;
    Add_Message(G, name + ", Level 1 has been readied. Right-click to cast.", 5);
}

} // namespace

int Spell_Index(const TInventory_State& G, const std::string& name) {
    if (!G.Spell_Table) return 0;
    // Both portal spells are the one table entry "Portal".
    if (name == "Portal Set" || name == "Portal Recall") return G.Spell_Table->Index("Portal");
    // A zero from the exact lookup falls through to the case-blind scan, which returns the first
    // match in table order.
    if (const int exact = G.Spell_Table->Index(name)) return exact;
    for (int i = 1; i <= G.Spell_Table->Count; ++i)
        if (Same_Ignoring_Case(G.Spell_Table->At(i)->Name, name)) return i;
    return 0;
}

bool Learn_Spell(TInventory_State& G, const std::string& name) {
    const int b = Spell_Index(G, name);
    const TSpell* s = G.Spell_Table ? G.Spell_Table->At(b) : nullptr;
    if (!s) return false; // no such spell: the scroll teaches nothing
    // A spell already known is refused quietly, without the deny sound.
    if (G.Game_System.Spell[size_t(b)] == 1) {
        Add_Message(G, "You are already familiar with this spell.", 1);
        return false;
    }
    const TEntity& P = *G.Player;
    const bool elemental = s->Realm == REALM_ELEMENTAL;
    // Elemental spells test skill 3 and attribute 5 (Intelligence, per the messages); every other
    // realm tests skill 2 and attribute 6 (Wisdom).
    const int skill = P.Net_Skill(elemental ? 3 : 2);
    const int mind = P.NET_ATT[elemental ? 5 : 6];
    bool failed = false;
    const int r = s->Skill_Req(1);
    // Only elemental and divination spells face the skill test, and only the level-1 requirement
    // counts.
    if ((s->Realm == REALM_ELEMENTAL || s->Realm == REALM_DIVINATION) && r > skill) {
        Add_Message(G,
                    std::string("This incantation is above your skill level. Your ") +
                        (elemental ? "Elemental Skill" : "Divination Skill") + " needs to be at least level " +
                        std::to_string(r) + " for you to comprehend this spell.",
                    1);
        failed = true;
    }
    // Difficulties 1, 3 and 5 need 15, 20 and 25; any other difficulty needs 0, so its mind test
    // always passes.
    const int need = s->Difficulty == 1 ? 15 : s->Difficulty == 3 ? 20 : s->Difficulty == 5 ? 25 : 0;
    if (mind < need) {
        Add_Message(G,
                    elemental ? "This writing on this scroll is too complex for you to read. You need an Intelligence "
                                "of at least " +
                                    std::to_string(need) + " to be able to read this Elemental scroll."
                              : "This writing on this scroll is too complex for you to understand. You need a Wisdom "
                                "of at least " +
                                    std::to_string(need) + " to be able to understand this Divination scroll.",
                    2);
        failed = true;
    }
    // Capacity is a third of the mind score: with 16, five spells of the realm fit, and a sixth
    // fails.
    if (Known_In_Realm(G, s->Realm) >= mind / 3) {
        Add_Message(G,
                    std::string("Your mind is full of spells that you've already learned. You cannot learn any more ") +
                        (elemental ? "Elemental spells until your Intelligence is raised."
                                   : "Divination spells until your Wisdom is raised."),
                    2);
        failed = true;
    }
    // The tests above do not return early, so all failing reasons are shown before the one deny
    // sound.
    if (failed) {
        G.Seam().Deny_Sound();
        return false;
    }
    G.Game_System.Spell[size_t(b)] = 1;
    G.Seam().Play_Sound("sfx_chimes");
    Add_Message(G, "You have learned the spell '" + s->Name + "'", 5);
    Ready_On_Free_Key(G, s->Name);
    return true;
}

void Script_Cast(TInventory_State& G, const std::string& name, int level) {
    const TSpell* s = G.Spell_Table ? G.Spell_Table->At(Spell_Index(G, name)) : nullptr;
    // Portal names go to Fetch_Spell as written; other names use the table's spelling when found,
    // else the script's.
    const bool portal = name == "Portal Set" || name == "Portal Recall";
    auto spell = Fetch_Spell(G, portal ? name : s ? s->Name : name, level);
    if (!spell) return;
    // Replaces any spell the player was casting.
    G.Player->Casting_Spell = spell;
    Spell_Effect(G, *G.Player);
}
