#pragma once
// A headless game for the map scripts: the player on an open map, a seam
// that runs scripts through the interpreter (so scripts that run scripts,
// death scripts and used items go through it as in the game) and records
// what the features above it were asked to do.

#include "inventory/belongings.hpp"
#include "quests/quests_state.hpp"
#include "scripts/scripts.hpp"
#include "stats/stats.hpp"
#include "support/headless.hpp"
#include "world/map_object.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct TScript_Seam : TSeam {
    TQuests_State* G = nullptr;
    std::vector<std::string> Sounds;   // by name; at a tile as "name@tile"
    std::vector<std::string> Visuals;  // "name@tile:variant"
    std::vector<std::string> Features; // "keyword arg1 arg2 ...@tile"
    std::vector<std::string> Talks;    // names of creatures spoken to
    std::vector<std::string> Blasts;   // "tile:power"
    std::vector<std::string> Boxes;    // the texts of message windows
    int Denied = 0, Rounds = 0, Answer = 1, Feature_Answer = 1;
    int Run_Script(const std::string& script, int tile, int slot, int interactive) override {
        return ::Run_Script(*G, script, tile, slot, interactive);
    }
    int Script_Feature(const TScript_Call& call) override {
        std::string line = call.Keyword;
        for (const auto& a : call.Text) line += " " + a;
        Features.push_back(line + "@" + std::to_string(call.Tile));
        return Feature_Answer;
    }
    void Play_Sound(const std::string& name) override { Sounds.push_back(name); }
    void Sound_At(const std::string& name, int tile) override { Sounds.push_back(name + "@" + std::to_string(tile)); }
    void Create_FX(const std::string& name, int tile, int variant) override {
        Visuals.push_back(name + "@" + std::to_string(tile) + ":" + std::to_string(variant));
    }
    void Deny_Sound() override { ++Denied; }
    void End_Round() override { ++Rounds; }
    void Update_Stats() override { ::Update_Stats(*G); }
    int Message_Box(const std::string& text, const std::string&, const std::string&) override {
        Boxes.push_back(text);
        return Answer;
    }
    int Start_Conversation(TEntity& who) override {
        Talks.push_back(who.Name);
        return 1;
    }
    void Blast(int tile, int power, bool) override { Blasts.push_back(std::to_string(tile) + ":" + std::to_string(power)); }
    std::string Quick_Travel_Name(int destination) override { return "Point " + std::to_string(destination); }
};

struct TScript_Game : THeadless<TQuests_State> {
    TScript_Seam& Seam = Install();
    TEntity& P = *G.Player;
    TInventory& Inv = G.Player_Inventory;
    static constexpr int Home = Tile_Index(50, 100);

    TScript_Seam& Install() {
        auto seam = std::make_unique<TScript_Seam>();
        seam->G = &G;
        TScript_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    TScript_Game() {
        Inv.Init();
        for (TTile& t : G.Map_Tiles) t.Base = 1;
        P.Name = "Brannoc";
        P.ATTRIBUTE = {0, 14, 12, 14, 10, 10, 10, 10, 10};
        P.GROSS_HP = 40;
        P.Set_Tile(Home);
        P.UpdateZones();
        ::Update_Stats(G);
        P.Current_HP = P.MAX_HP;
        P.Current_MP = P.MAX_MP;
    }

    int Run(const std::string& script, int tile = 0, int slot = 0, int interactive = 1) {
        return ::Run_Script(G, script, tile, slot, interactive);
    }
    // A map object on a tile, with a script.
    std::shared_ptr<TTInfo> Object(int tile, const std::string& script = "") {
        auto o = std::make_shared<TTInfo>();
        o->Tile = tile;
        o->Description = "a lever.";
        o->Script = script;
        G.Object_List.push_back(o);
        return o;
    }
    // A creature on a tile, added to the map's list.
    std::shared_ptr<TEntity> Creature(int tile, int kind = 5, const std::string& name = "wolf") {
        auto e = std::make_shared<TEntity>();
        e->ID = kind;
        e->Name = name;
        e->MAX_HP = e->Current_HP = 20;
        e->Mobility = MOBILITY_WALKS;
        e->Set_Tile(tile);
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
        G.Entity_List.push_back(e);
        return e;
    }
    int& Quest(int q) { return G.Game_System.Quest[size_t(q)]; }
    // The log, newest line first.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        for (const auto& l : G.Message_List.Lines) lines.push_back(l.TextLine);
        return lines;
    }
    std::string Last_Message() const { return Log().empty() ? std::string() : Log().front(); }
    bool Said(const std::string& text) const {
        for (const auto& l : Log())
            if (l == text) return true;
        return false;
    }
};

// A hand-made item.
inline TItem Make_Item(int category, const std::string& name, int quantity = 1) {
    TItem item;
    item.Item_Category = category;
    item.Description = name;
    item.Quantity = quantity;
    item.Rarity = 1;
    item.Weight = 1.0f;
    return item;
}
