#pragma once
// The map view's part of the game state: the player's sheets, the renderer's
// own memory between frames, and what it found under the pointer. Features
// that draw into the game screen (windows, effects, weather) reach it through
// the seam.

#include "inventory/overlay_kinds.hpp"
#include "pointer/pointer_state.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
class Pixmap;
} // namespace platform

// The worn-equipment sheets over the player's body, in drawing order.
enum TOverlay_Slot : int {
    OVERLAY_CLOAK,
    OVERLAY_LEGS,
    OVERLAY_BOOTS,
    OVERLAY_TORSO,
    OVERLAY_HEAD,
    OVERLAY_OFF_HAND,
    OVERLAY_WEAPON,
    OVERLAY_COUNT
};

// The player's pictures. Update_Player_Overlays fills the overlays from the
// equipped items (null: nothing drawn there); the body sheet is loaded by sex
// when the renderer first needs it.
struct TPlayer_Look {
    std::shared_ptr<platform::Image> Body;
    int Body_Sex = 0; // the sex the body sheet was loaded for
    std::array<std::shared_ptr<platform::Image>, OVERLAY_COUNT> Overlay;
    int Weapon_Frames_Per_Direction = 20; // 27 while a bow is in hand
    // What the overlays were loaded for: a sheet is loaded again only when its kind changes.
    TOverlay_Kinds Kinds;
    bool Cloak = false;
};

// The pictures of the backpack and the equipment window, loaded when first
// drawn and kept.
struct TWindow_Pictures {
    std::shared_ptr<platform::Image> Backpack, Paperdoll, Warning;
    bool Loaded = false;
};

struct TRender_Cache; // the renderer's reusable buffers (render_internal.hpp)

// The map view's state that lives from one frame to the next.
struct TRender_View {
    TPlayer_Look Player_Look;
    TWindow_Pictures Windows;

    // What drew the hovered map object and the hovered creature this frame,
    // for their highlight after the screen is drawn.
    std::shared_ptr<platform::Image> Hover_Object_Image;
    int Hover_Object_Cell = 0;
    float Hover_Object_Draw_X = 0, Hover_Object_Draw_Y = 0;
    int Hover_Object_Code = 0; // its Tile_Code; objects of codes 4 and 15 keep the hover
    int Hover_Entity_Cell = 0;

    // Where the target-practice hit is marked on the target (GUI_Mode bit 8).
    int Target_Mark_X = 864, Target_Mark_Y = 162;
    // Set by charting: the automap picture changed and its image is remade.
    bool Automap_Changed = true;
    // The player is turned to stone (drawn as a statue).
    bool Player_Petrified = false;

    std::shared_ptr<TRender_Cache> Cache;
};

struct TRender_State : TPointer_State {
    explicit TRender_State(const TPlatform& p);
    ~TRender_State() override;

    std::unique_ptr<platform::Pixmap> Mouse_Map;

    // The rest of what the renderer finds under the pointer each frame, and
    // the hit shake and the menu-bar flashes it shows.
    int Hover_Object_X = 0, Hover_Object_Y = 0; // drawing position of the Bash_Tile object
    int Hover_Object_Layer = 0;                 // 1 object layer, 2 wall or decal layer
    TRender_View View;
    // Draws the screen behind a modal window (message boxes): the game screen,
    // or the menu that owns the display. Set by whoever owns the display.
    std::function<void()> Draw_Background;
};
