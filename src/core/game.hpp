#pragma once
// TGame: the one object that holds the whole state of a running game and the
// platform services it uses. Tests make a fresh one for each test; nothing
// else in the game is mutable and global.

#include "core/random.hpp"
#include "core/system.hpp"
#include "creatures/entity.hpp"
#include "items/master_items.hpp"
#include "render/messages.hpp"
#include "render/render_state.hpp"
#include "sound/sound_engine.hpp"
#include "ui/pointer.hpp"
#include "world/map_header.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Files;
class Canvas;
class Input;
class Audio;
class Clock;
class Image;
class Font;
class Pixmap;
} // namespace platform

struct TPlatform {
    platform::Files& Files;
    platform::Canvas& Canvas;
    platform::Input& Input;
    platform::Audio& Audio;
    platform::Clock& Clock;
};

// Thrown to leave the game from deep inside (fatal start-up errors, the end
// of the program); only the top level catches it.
struct TGame_Exit {
    int Status = 0;
    std::string Message; // shown as a system message when not empty
    bool Serious = true;
};

struct TFonts {
    std::shared_ptr<platform::Font> Font_Main, Font_Small8, Font_Celtic14, Font_Celtic18, Font_Kelt19, Font_Text12;
};

struct TGame {
    explicit TGame(const TPlatform& p);
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // --- platform
    platform::Files& Files;
    platform::Canvas& Canvas;
    platform::Input& Input;
    platform::Audio& Audio;
    platform::Clock& Clock;

    // --- resource locations
    std::string Gfx_Path = "gfx/", Sound_Path = "sound/", Music_Path = "music/", Data_Path = "data/",
                Maps_Path = "maps/";
    std::string Version_Text = "1.0";

    // --- singletons and global lists
    TSystem Game_System;
    TRandom Random;
    std::shared_ptr<TEntity> Player = std::make_shared<TEntity>();
    std::vector<std::shared_ptr<TEntity>> Entity_List;
    std::vector<std::shared_ptr<TTInfo>> Object_List;
    std::vector<TFire_Tile> Fire_List;
    std::vector<TTile> Map_Tiles = std::vector<TTile>(20000);
    TMap_Header Map;          // the current map's header
    TMap_Display Map_Display; // its view origin and pictures
    TMessage_Log Message_List;
    TPointer Pointer;
    std::unique_ptr<TMaster_Items> Master_Items = std::make_unique<TMaster_Items>();

    // --- resident pictures and fonts
    std::map<std::string, std::shared_ptr<platform::Image>> Images; // by file name
    std::vector<std::shared_ptr<platform::Image>> FX_Images = std::vector<std::shared_ptr<platform::Image>>(31);
    std::vector<std::shared_ptr<platform::Image>> Creature_Images = std::vector<std::shared_ptr<platform::Image>>(200);
    std::unique_ptr<platform::Pixmap> Mouse_Map;
    std::unique_ptr<platform::Pixmap> Automap_Pixmap;
    TFonts Fonts;
    TSoundEngine Sound_Engine;
    TResident_Sounds Sounds;
    std::map<std::string, std::vector<uint8_t>> Font_Data; // font files by name; the fonts point into them

    // --- how this run is driven (command line, tests)
    struct THarness {
        int Stop_After_Frames = 0;    // end the run after this many frames (0: never)
        std::string Final_Screenshot; // grab the last frame into this file
        bool Headless = false;
    } Harness;

    // --- the running game
    bool Started = false;
    bool Menu_Showing = false;     // title, main menu or character editor
    bool Quit_Dialog_Open = false; // "Quitting so soon?" is showing
    int Sparkle_Active = 0;        // a spell's spark display is on screen: no pointer, every click on the map
    // Draws the screen behind a modal window (message boxes): the game screen,
    // or the menu that owns the display. Set by whoever owns the display.
    std::function<void()> Draw_Background;
    int Last_Present_Tick = -1;
    int Game_In_Progress = 0;
    int Frames_Presented = 0;
    int Screenshot_Taken = 0; // captures written this run, for tests

    // --- what the pointer is over; the map view finds the creature and the
    // map object while drawing, the commands read them the next frame
    std::weak_ptr<TEntity> Hover_Entity;
    int Bash_Tile = 0;        // tile of the hovered map object, 0 for none
    int Hovered_Slot = 0;     // inventory slot under the pointer, 0 for none
    std::string Console_Last; // the developer console's last line

    // --- the map view: the rest of what the renderer finds under the pointer
    // each frame, the hit shake and the menu-bar flashes it shows, and its
    // hooks and memory (render/render_state.hpp)
    int Hover_Object_X = 0, Hover_Object_Y = 0; // drawing position of the Bash_Tile object
    int Hover_Object_Layer = 0;                 // 1 object layer, 2 wall or decal layer
    std::array<int, 2> Hit_Marker{};            // tile of the map object hit last, 60 Hz tick of the hit
    std::array<float, 14> Button_Flash{};       // menu-bar buttons 0 (torch) to 13 flash while above 0
    TRender_View View;

    // The image loaded at start-up under this file name, or null.
    platform::Image* Image(const std::string& file) const;
};
