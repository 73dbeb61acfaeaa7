/*
 * Implements the TSeam hooks for TGame, forwarding most of them to the game-level function of the
 * same name with the bound game. This lets rule code that holds only the seam reach sound,
 * windows, scripts, saving and spells. Hooks that act on the player pass *G.Player, so a player
 * must exist. A few add their own steps: the torch hooks flip a light bit and then refresh light
 * and overlays, Heartbeat drives one audio channel directly, and Cast_Spell builds its aim from
 * pointer and hover state.
 */
#include "session/game_seam.hpp"

#include "combat/combat_rules.hpp"
#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "maps/map_load.hpp"
#include "platform/audio.hpp"
#include "render/player_overlays.hpp"
#include "render/renderer.hpp"
#include "scripts/scripts.hpp"
#include "session/game.hpp"
#include "session/saved_games.hpp"
#include "sound/sound.hpp"
#include "spells/cast_spell.hpp"
#include "spells/casting.hpp"
#include "spells/spell_table.hpp"
#include "world/map_object.hpp"
#include "stats/stats.hpp"
#include "turns/turns.hpp"
#include "turns/world_turn.hpp"
#include "ui/conversation_window.hpp"
#include "ui/journal_window.hpp"
#include "ui/load_bar.hpp"
#include "ui/message_box.hpp"
#include "ui/quantity_dialog.hpp"
#include "ui/windows.hpp"
#include "ui/xflip.hpp"

#include <algorithm>

void TGame_Seam::Not_Available(const std::string& feature) {
    Add_Message(G, feature + " is not available yet.", 6);
}

void TGame_Seam::Xflip() {
    ::Xflip(G);
}

void TGame_Seam::Load_Progress() {
    Advance_Load_Bar(G);
}

int TGame_Seam::Message_Box(const std::string& text, const std::string& first, const std::string& second) {
    return ::Message_Box(G, text, first, second);
}

void TGame_Seam::End_Round() {
    ::End_Round(G);
}

void TGame_Seam::World_Turn(int n) {
    ::World_Turn(G, n);
}

void TGame_Seam::Map_Transition(int edge) {
    ::Map_Transition(G, edge);
}

void TGame_Seam::Play_Sound(const std::string& name) {
    ::Play_Sound(G, name);
}

void TGame_Seam::Deny_Sound() {
    ::Play_Sound(G, "sfx_notice");
}

// The heartbeat loop cued at start-up: paused while the player is well,
// retuned and resumed as he weakens. The loop is never louder than full.
void TGame_Seam::Heartbeat(float volume, float rate) {
    const int channel = G.Sound_Engine.Heartbeat_Channel;
    // A channel of 0 is treated as no heartbeat loop, and the call does nothing.
    if (channel == 0) return;
    platform::Audio& audio = G.Audio;
    // A volume at or below 0 pauses the channel, but only if it is playing; the rate is left
    // unchanged.
    if (volume <= 0.0f) {
        if (audio.Is_Playing(channel)) audio.Pause(channel);
        return;
    }
    // Volume is clamped above: 1.4 plays at 1.0. Values at or below 0 have already returned.
    audio.Set_Volume(channel, std::min(volume, 1.0f));
    audio.Set_Rate(channel, rate);
    audio.Resume(channel);
}

// Every derived number of the player, then the light he gives.
void TGame_Seam::Update_Stats() {
    ::Update_Stats(G);
    // The light is adjusted only after every stat has been updated.
    Adjust_Light(*G.Player);
}

void TGame_Seam::Apply_Effect(int i, int level, int turns) {
    ::Apply_Effect(G, *G.Player, i, level, turns);
}

void TGame_Seam::Remove_Effect(int i) {
    ::Remove_Effect(G, *G.Player, i);
}

void TGame_Seam::AreaCheck() {
    ::AreaCheck(G);
}

void TGame_Seam::Check_Hide_In_Shadows() {
    ::Check_Hide_In_Shadows(G);
}

void TGame_Seam::Gain_Experience(int xp) {
    ::Gain_Experience(G, *G.Player, xp);
}

int TGame_Seam::Run_Script(const std::string& script, int tile, int slot, int interactive) {
    return ::Run_Script(G, script, tile, slot, interactive);
}

int TGame_Seam::Quantity_Dialog(const std::string& name, int max, int price, int mode) {
    return ::Quantity_Dialog(G, name, max, price, mode);
}

void TGame_Seam::TorchOn() {
    ::Play_Sound(G, "SFX_TorchOn");
    // Only the torch bit changes, so other light sources held in Light stay as they were.
    // Adjust_Light and the overlay update then run on the new bits.
    G.Player->Light = Bit_Set(G.Player->Light, LIGHT_TORCH);
    Adjust_Light(*G.Player);
    Update_Player_Overlays();
}

void TGame_Seam::TorchOff() {
    ::Play_Sound(G, "SFX_TorchOff");
    G.Player->Light = Bit_Clear(G.Player->Light, LIGHT_TORCH);
    Adjust_Light(*G.Player);
    Update_Player_Overlays();
}

bool TGame_Seam::Window_Open(TWindow w) {
    return ::Window_Open(G, w);
}

bool TGame_Seam::Any_Window_Open() {
    // Returns true as soon as any window in All_Windows is open, and false when none is.
    for (TWindow w : All_Windows)
        if (::Window_Open(G, w)) return true;
    return false;
}

void TGame_Seam::Update_Player_Overlays() {
    ::Update_Player_Overlays(G);
}

int TGame_Seam::Start_Conversation(TEntity& who) {
    ::Converse(G, who);
    // Reports 1 whatever the conversation did.
    return 1;
}

// Page 1: the quests under way; 2: the completed and inactive ones.
int TGame_Seam::Open_Quest_Journal(int page) {
    // Any page other than 2, including 0 or negative values, opens the quests under way.
    if (page == 2)
        Show_Inactive_Journal(G);
    else
        Show_Journal(G);
    return 1;
}

int TGame_Seam::Save_Game(int quick) {
    return ::Save_Game(G, quick);
}

int TGame_Seam::Load_Game() {
    return ::Load_Game(G);
}

float TGame_Seam::Spell_MaxVal(const std::string& spell) {
    // Gives 0 when there is no spell table, or when the name does not resolve to an entry.
    if (!G.Spell_Table) return 0.0f;
    const TSpell* entry = G.Spell_Table->At(G.Spell_Table->Index(spell));
    return entry ? float(entry->MaxVal) : 0.0f;
}

bool TGame_Seam::Tile_Is_Exposed(int tile) {
    // Only a result of exactly 1 counts as exposed.
    return ::Tile_Is_Exposed(G, tile) == 1;
}

int TGame_Seam::Cast_Spell(const std::string& spell, int level, int slot) {
    TSpell_Aim aim;
    aim.Zone = G.Pointer.Focus;
    aim.X = G.Pointer.X;
    aim.Y = G.Pointer.Y;
    // The hovered creature is held weakly, so the aim's creature is empty when it no longer
    // exists. An object is added only when Bash_Tile is not 0.
    aim.Creature = G.Hover_Entity.lock();
    if (G.Bash_Tile != 0) aim.Object = TTInfo::Get(G.Object_List, G.Bash_Tile);
    return ::Cast_Spell(G, spell, level, slot, aim);
}

void TGame_Seam::Casting_Step(TEntity& caster, int t) {
    ::Casting_Step(G, caster, t);
}
