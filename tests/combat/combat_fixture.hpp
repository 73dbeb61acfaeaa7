#pragma once
// A headless game state for the fighting rules: the player and creatures on
// an open map, a seam that records sounds, visuals, rounds, scripts and
// challenge events, and helpers to place creatures and pin dice.

#include "combat/actions.hpp"
#include "combat/attack.hpp"
#include "combat/trauma.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"
#include "stats/stats.hpp"
#include "support/headless.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct TCombat_Seam : TSeam {
    TInventory_State* G = nullptr;
    std::vector<std::string> Sounds;  // by name; at a tile as "name@tile"
    std::vector<std::string> Visuals; // "name@tile:variant"
    std::vector<std::string> Scripts; // "script@tile:slot:mode"
    std::vector<int> Challenges;
    std::vector<std::string> Blasts; // "burst tile:kind:strength", "blast tile:power"
    std::vector<int> Charted;        // the kinds of the automap's charting passes
    int Denied = 0, Rounds = 0, Torch_Offs = 0, Combat_Music = 0;
    float Heart_Volume = -1, Heart_Rate = -1;
    int Xp = 0;
    // What a script does to the game, when a test gives it something to do.
    std::function<void(const std::string& script)> On_Script;
    void Play_Sound(const std::string& name) override { Sounds.push_back(name); }
    void Sound_At(const std::string& name, int tile) override { Sounds.push_back(name + "@" + std::to_string(tile)); }
    void Deny_Sound() override { ++Denied; }
    void End_Round() override { ++Rounds; }
    void Update_Stats() override { ::Update_Stats(*G); }
    void Gain_Experience(int xp) override { Xp += xp; }
    void TorchOff() override { ++Torch_Offs; }
    void Create_FX(const std::string& name, int tile, int variant) override {
        Visuals.push_back(name + "@" + std::to_string(tile) + ":" + std::to_string(variant));
    }
    int Run_Script(const std::string& script, int tile, int slot, int mode) override {
        Scripts.push_back(script + "@" + std::to_string(tile) + ":" + std::to_string(slot) + ":" +
                          std::to_string(mode));
        if (On_Script) On_Script(script);
        return 1;
    }
    void Challenge_Event(int n) override { Challenges.push_back(n); }
    void Flask_Burst(int tile, int kind, int strength) override {
        Blasts.push_back("burst " + std::to_string(tile) + ":" + std::to_string(kind) + ":" + std::to_string(strength));
    }
    void Blast(int tile, int power, bool by_player) override {
        Blasts.push_back("blast " + std::to_string(tile) + ":" + std::to_string(power) +
                         (by_player ? "" : " (creature)"));
    }
    void Chart_Area(int kind) override { Charted.push_back(kind); }
    void Trigger_Combat_Music() override { ++Combat_Music; }
    void Heartbeat(float volume, float rate) override {
        Heart_Volume = volume;
        Heart_Rate = rate;
    }
    bool Has_Sound(const std::string& name) const {
        for (const auto& s : Sounds)
            if (s == name || s.rfind(name + "@", 0) == 0) return true;
        return false;
    }
    bool Has_Visual(const std::string& name) const {
        for (const auto& v : Visuals)
            if (v.rfind(name + "@", 0) == 0) return true;
        return false;
    }
};

struct TCombat_Game : THeadless<TInventory_State> {
    TCombat_Seam& Seam = Install();
    TEntity& P = *G.Player;

    TCombat_Seam& Install() {
        auto seam = std::make_unique<TCombat_Seam>();
        seam->G = &G;
        TCombat_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    TCombat_Game() {
        G.Player_Inventory.Init();
        // An open floor everywhere: nothing blocks sight or steps.
        for (TTile& t : G.Map_Tiles) {
            t.Base = 1;
            t.LUM = 255;
        }
        P.Name = "Brannoc";
        P.ATTRIBUTE = {0, 14, 12, 14, 10, 10, 10, 10, 10};
        P.SKILL[20] = 5;
        P.GROSS_HP = P.Current_HP = 40;
        P.Set_Tile(Tile_Index(50, 50));
        P.UpdateZones();
        ::Update_Stats(G);
        P.Current_HP = P.MAX_HP;
    }

    // A creature on a tile, added to the map's list.
    std::shared_ptr<TEntity> Creature(int tile, const std::string& name = "wolf", int hp = 20) {
        auto e = std::make_shared<TEntity>();
        e->ID = 5;
        e->Name = name;
        e->MAX_HP = e->Current_HP = hp;
        e->NET_TOHIT = 5;
        e->NET_DAMAGE = 4;
        e->NET_AR = 2;
        e->Attack_Damage_Type = 11;
        e->BloodType = 1;
        e->Mobility = MOBILITY_WALKS;
        e->Directions = 8;
        e->FrameCount = 17;
        e->Award_XP = 30;
        e->Set_Tile(tile);
        e->UpdateZones();
        if (TTile* t = G.Map_Tiles.At(tile)) t->Flag = Bit_Set(t->Flag, 7);
        G.Entity_List.push_back(e);
        return e;
    }

    // The text of the newest log line, and whether any line holds a text.
    std::string Last_Message() const {
        return G.Message_List.Lines.empty() ? std::string() : G.Message_List.Lines.front().TextLine;
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : G.Message_List.Lines)
            if (l.TextLine.find(text) != std::string::npos) return true;
        return false;
    }
    // One blow with the attacker's own damage type (the hero: bludgeoning).
    void Resolve(TEntity& attacker, TEntity& defender) {
        Resolve_Attack(G, attacker, defender, &attacker == &P ? DAMAGE_BLUDGEON : attacker.Attack_Damage_Type);
    }
    // Plays n frames of the timed actions, one 60 Hz tick each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock.Frame_Presented();
            Update_Actions(G);
        }
    }
};
