#pragma once
// The mouse pointer: sampled once a frame, it tells every handler where the
// pointer is (X, Y, the screen zone Focus, the map tile and the direction from
// the player), how the three buttons stand (0 up, 1 pressed this frame, 2
// held) and how the wheel moved. The game hides the system pointer and draws
// this one at the end of the frame in the picture of its Style.

#include "core/seam.hpp"

#include <array>
#include <functional>
#include <memory>

struct TPointer_State;
struct TEntity;

namespace platform {
class Image;
}

// A window as the pointer sees it while open: top-left corner and the
// picture's size minus 1.
struct TWindow_Box {
    bool Open = false;
    int X = 0, Y = 0, WIDE = 0, HIGH = 0;
};

// Pointer styles with a meaning of their own (1 to 8 are the walking arrows).
constexpr int STYLE_NONE = 0, STYLE_HAND = 9, STYLE_TALK = 10, STYLE_ATTACK = 12, STYLE_SHOOT = 13, STYLE_HOLDING = 15,
              STYLE_FEAT = 16, STYLE_BOW_FEAT = 17;

// GUI_Mode bits the pointer reads.
constexpr int GUI_QUICK_TRAVEL = 4; // the quick-travel list is shown over the automap
constexpr int GUI_NO_MAP_POINTER = 7;

struct TPointer {
    int Tile = 0;               // map tile under the pointer, while over the map view
    int X = 0, Y = 0;           // canvas pixels
    int M1 = 0, M2 = 0, M3 = 0; // left, right, middle: 0 up, 1 pressed this frame, 2 held
    int Wheel = 0;              // -1 toward the player, 0, +1 away since the last frame
    int Z = 0, LastWheel = 0;   // wheel position now and a frame ago
    int Focus = 0;              // screen zone under the pointer, 0 for none
    int Angle = 0;              // direction from the player to the pointer, 1 N clockwise to 8 NW
    std::array<std::shared_ptr<platform::Image>, 18> GFX; // pictures by style, 1 to 17
    int Style = 0;                                        // the picture drawn this frame; 0 draws nothing

    // The status icon under the pointer (Focus 43 + n gives n), or -1. Zone 60
    // is also the statistics window's skill list: read this, not Focus, to
    // tell an icon from the list.
    int Status_Icon = -1;

    // The open windows as the pointer sees them; each window keeps its box up
    // to date while it is open (backpack, equipment, statistics, container,
    // spell book, alchemy mixer).
    struct TWindows {
        TWindow_Box Backpack, Paperdoll, Stats, Container, SpellBook, Mixer;
    } Windows;

    // The map tile under a screen position; the map view sets it.
    std::function<int(int x, int y)> Screen_To_Tile;
    // Draws the icon of the item on the pointer (G.Held_Item) centred on
    // (x, y); the map view installs it.
    std::function<void(TPointer_State& G, int x, int y)> Held_Item_Icon;
    // Whether an item rode on the pointer (G.Held_Item) when it was last sampled.
    bool Holding = false;
    bool Holding_Item() const { return Holding; }

    // Whether a window is open, as its box says.
    bool Window_Open(TWindow w) const;
    // Builds the game's pointer afresh and loads its pictures.
    static void Create(TPointer_State& G);
    // Buttons to 0 and pending clicks discarded, so that a click that closed a
    // window does not act again.
    void ClearMouse(TPointer_State& G);
    // Samples the input and works out every field; once a frame.
    void UpdatePointer(TPointer_State& G);
    // The zone of a position given the open windows and the GUI_Mode bits
    // (without the spark display and the disabled map pointer). *status_icon
    // gets the status icon number or -1.
    int Zone_At(int x, int y, int gui_mode, int* status_icon = nullptr) const;
    // Draws the pointer at (X, Y) in the current colour, or the item on the
    // pointer (G.Held_Item) instead; the end of the frame calls it.
    void Draw(TPointer_State& G) const;
};

// The backpack's and the equipment window's boxes, from the windows themselves.
void Sync_Window_Boxes(TPointer_State& G);

// Direction 1 to 8 from the player's place on the screen (351, 303) to (x, y);
// the sectors are unequal to match the flattened isometric view.
int Pointer_Angle(int x, int y);


// What is under the pointer on the map, as the map view found it this frame.
struct TPointer_Hover {
    const TEntity* Creature = nullptr; // the hovered creature
    int Bash_Tile = 0;                 // tile of the hovered map object, 0 for none
    int Weapon_Skill_Req = 0;          // Skill_Req of the item in the weapon hand, 0 when empty
    int Weapon_Quantity = 0;           // its Quantity (thrown weapons)
    int Quiver_Quantity = 0;           // Quantity of the quiver slot (arrows)
};

// The pointer's style for this frame, decided after the screen is drawn,
// with the hovered creature's health bar and the ammunition count beside the
// pointer. Also turns the walk lock off while Alt is held.
void Update_Pointer_Style(TPointer_State& G, const TPointer_Hover& hover);
