#pragma once
// A headless game for the fuzz targets that run scripts. Its files lie
// nowhere, so a script reads no file it may not and writes none; scripts that
// run scripts come back to the interpreter, as in the game, and message boxes
// answer at once.

#include "core/seam.hpp"
#include "quests/quests_state.hpp"
#include "scripts/scripts.hpp"
#include "support/headless_platform.hpp"

#include <memory>
#include <string>

struct TFuzz_Game : THeadless_Platform {
    struct TFuzz_Seam : TSeam {
        TQuests_State* G = nullptr;
        int Run_Script(const std::string& script, int tile, int slot, int interactive) override {
            return ::Run_Script(*G, script, tile, slot, interactive);
        }
        int Message_Box(const std::string&, const std::string&, const std::string&) override { return 1; }
    };

    TQuests_State G{Platform()};

    TFuzz_Game() {
        auto seam = std::make_unique<TFuzz_Seam>();
        seam->G = &G;
        G.Install_Seam(std::move(seam));
        const std::string nowhere = "/nonexistent-kael3-fuzz/";
        G.Gfx_Path = G.Sound_Path = G.Music_Path = G.Data_Path = G.Maps_Path = nowhere;
        G.Game_System.SavePath = nowhere;
        for (TTile& t : G.Map_Tiles) t.Base = 1;
        G.Player_Inventory.Init();
    }
};
