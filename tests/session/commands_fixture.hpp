#pragma once
// A game on an open field, driven frame by frame through the real game loop
// with input fed as a player would give it.

#include "creatures/text_map.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "pointer/pointer.hpp"
#include "session/game.hpp"
#include "session/game_loop.hpp"

#include <string>

struct TCommand_Game : TText_Map_Of<TGame> {
    TEntity& P = *G.Player;

    explicit TCommand_Game(int tile = Tile_Index(50, 100)) {
        P.Name = "Tester";
        P.GROSS_HP = P.MAX_HP = P.Current_HP = 40; // alive: the game loop ends a game whose hero has none
        P.Set_Tile(tile);
        P.UpdateZones();
        P.Action = ACTION_IDLE;
        P.Facing = DIR_S;
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
        G.Map_Display.View_Col = P.X - 8; // the view as a map load places it
        G.Map_Display.View_Row = P.Y - 18;
        G.Game_System.SavePath = T.Path("save") + "/";
        std::filesystem::create_directories(T.Path("save"));
        G.Game_In_Progress = 1;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) Game_Frame(G);
    }
    // Runs frames until the player stands still (or the limit).
    int Until_Idle(int limit = 200) {
        int n = 0;
        while (P.Action != ACTION_IDLE && n < limit) Frame(), ++n;
        return n;
    }
    void Mouse(int x, int y) { T.Input.Feed_Mouse_Move(x, y); }
    void Button(int b, bool down) { T.Input.Feed_Button(b, down); }
    // A key as the keyboard gives it: held, and its character typed.
    void Key(int code, bool down) {
        T.Input.Feed_Key(code, down);
        if (down) T.Input.Feed_Char(platform::Input::Key_Char(code, false));
    }
    void Tap(int code) { Key(code, true), Key(code, false); }
    void Type(int ch) { T.Input.Feed_Char(char32_t(ch)); }

    bool Said(const std::string& text) const {
        for (const auto& line : G.Message_List.Lines)
            if (line.TextLine == text) return true;
        return false;
    }
};

// Screen points whose direction from the player is plain.
constexpr int EAST_X = 600, EAST_Y = 303;
constexpr int NORTH_X = 351, NORTH_Y = 100;
