#pragma once
// A headless game for the quests: the player on an empty map, a data folder
// of files written by the test, a main font with the game's widths, and a
// seam that records the scripts and sounds it is asked for.

#include "core/messages.hpp"
#include "creatures/entity.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/font.hpp"
#include "quests/quests_state.hpp"
#include "support/headless.hpp"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct TQuest_Seam : TSeam {
    std::vector<std::string> Scripts; // "script@tile"
    std::vector<std::string> Sounds;
    void Play_Sound(const std::string& name) override { Sounds.push_back(name); }
    int Run_Script(const std::string& script, int tile, int, int) override {
        Scripts.push_back(script + "@" + std::to_string(tile));
        return 0;
    }
};

struct TQuest_Game : THeadless<TQuests_State> {
    TQuest_Seam* Seam = nullptr;
    TEntity& P = *G.Player;

    TQuest_Game() {
        auto seam = std::make_unique<TQuest_Seam>();
        Seam = seam.get();
        G.Install_Seam(std::move(seam));
        G.Data_Path = Folder.string() + "/";
        G.Game_System.Language = "english";
        G.Player_Inventory.Init();
        P.Name = "Brannoc";
        P.Set_Tile(5050);
        for (const auto& f : platform::Embedded_Fonts())
            if (std::strcmp(f.Name, "resources/cg.ttf") == 0)
                G.Fonts.Font_Main = platform::Font::Load(f.Data, f.Size, 14);
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((Folder / name).parent_path());
        std::ofstream(Folder / name, std::ios::binary) << text;
    }
    int& Quest(int q) { return G.Game_System.Quest[size_t(q)]; }
    const TTextLine* Last_Line() const {
        return G.Message_List.Lines.empty() ? nullptr : &G.Message_List.Lines.front();
    }
    std::string Last_Message() const { return Last_Line() ? Last_Line()->TextLine : std::string(); }
};
