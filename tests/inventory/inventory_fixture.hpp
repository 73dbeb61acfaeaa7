#pragma once
// A headless game state with the belongings and nothing above them: a seam
// that records the sounds and the scripts run, and answers the quantity dialog.

#include "inventory/belongings.hpp"
#include "support/headless.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

struct TInventory_Seam : TSeam {
    TInventory_State* G = nullptr;
    std::vector<std::string> Sounds;
    int Denied = 0, Rounds = 0, Overlays = 0, Torch_Offs = 0;
    int Answer = 0; // what the quantity dialog answers
    void Play_Sound(const std::string& name) override { Sounds.push_back(name); }
    void Deny_Sound() override { ++Denied; }
    void End_Round() override { ++Rounds; }
    void Update_Player_Overlays() override { ++Overlays; }
    void Update_Stats() override { Update_Load(*G); }
    void TorchOff() override { ++Torch_Offs; }
    int Quantity_Dialog(const std::string&, int, int, int) override { return Answer; }
    std::vector<std::string> Scripts; // "script@slot"
    int Run_Script(const std::string& script, int, int slot, int) override {
        Scripts.push_back(script + "@" + std::to_string(slot));
        return 0;
    }
};

struct TInventory_Game : THeadless<TInventory_State> {
    TInventory_Seam& Seam = Install();
    TInventory& Inv = G.Player_Inventory;
    TEntity& P = *G.Player;

    TInventory_Seam& Install() {
        auto seam = std::make_unique<TInventory_Seam>();
        seam->G = &G;
        TInventory_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    TInventory_Game() {
        Inv.Init();
        P.Name = "Brannoc";
        P.NET_ATT = {0, 14, 12, 14, 10, 15, 8, 10, 10}; // knows items of rarity 1 and 2
        G.Game_System.Rules = RULE_ITEM_WEAR;
    }
    // The text of the newest log line.
    std::string Last_Message() const {
        return G.Message_List.Lines.empty() ? std::string() : G.Message_List.Lines.front().TextLine;
    }
    size_t Message_Count() const { return G.Message_List.Lines.size(); }
};

// A hand-made item.
inline TItem Make_Item(int category, const std::string& name, int quantity = 1, int rarity = 1) {
    TItem item;
    item.Item_Category = category;
    item.Description = name;
    item.Quantity = quantity;
    item.Rarity = rarity;
    item.Weight = 1.0f;
    item.Combinable = category == IC_QUIVER || category == IC_FOOD ? 1 : 0;
    return item;
}
