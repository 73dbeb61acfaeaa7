#pragma once
// What the map view shares with the rest of the game: the hooks through which
// features that draw into the game screen (windows, effects, weather, sound)
// plug in, the player's sheets, and the renderer's own memory between frames.

#include <array>
#include <functional>
#include <memory>
#include <string>

struct TGame;
struct TEntity;

namespace platform {
class Image;
}

// Features that draw into the game screen or listen to it. An empty hook is a
// feature that does not exist yet: nothing is drawn or heard for it.
struct TRender_Hooks {
    // The open windows over the map: inventory, equipment, statistics,
    // container, spell book and alchemy mixer, in that order.
    std::function<void(TGame&)> Draw_Windows;
    // The quick-travel destinations in the automap box (GUI_Mode bit 4).
    std::function<void(TGame&)> Draw_Quick_Travel_List;
    // The description of the inventory or equipment slot under the pointer.
    std::function<void(TGame&)> Draw_Item_Description;
    // The visual effects, projectiles, particles and floating numbers that
    // belong to a tile, drawn in the object pass after the tile's object decal;
    // (x, y) is the tile's drawing position.
    std::function<void(TGame&, int tile, float x, float y)> Draw_Tile_Effects;
    // Weather over the map view (outdoor maps): the falling elements and the
    // lightning. Drawn after the map, before the fog.
    std::function<void(TGame&)> Draw_Weather;
    // The weather's darkening of every tile (0 or negative) and its lightning
    // flash (0 or 255) this frame.
    std::function<int(const TGame&)> Cloud_Darkener;
    std::function<int(const TGame&)> Lightning;
    // A placed sound source (slot 1 to 19) should play at this volume (0 to 1)
    // and pan (-1 left to 1 right); called once a frame per slot in view.
    std::function<void(TGame&, int slot, float volume, float pan)> Ambient_Sound;
    // The MaxVal of a spell of the spell table by name, for the god-mode
    // rating; 0 when unknown.
    std::function<float(const TGame&, const std::string&)> Spell_MaxVal;
};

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

// The player's pictures. The appearance code fills the overlays from the
// equipped items (null: nothing drawn there); the body sheet is loaded by sex
// when the renderer first needs it.
struct TPlayer_Look {
    std::shared_ptr<platform::Image> Body;
    int Body_Sex = 0; // the sex the body sheet was loaded for
    std::array<std::shared_ptr<platform::Image>, OVERLAY_COUNT> Overlay;
    int Weapon_Frames_Per_Direction = 20; // 27 while a bow is in hand
};

struct TRender_Cache; // the renderer's reusable buffers (render_internal.hpp)

// The map view's state that lives from one frame to the next.
struct TRender_View {
    TRender_Hooks Hooks;
    TPlayer_Look Player_Look;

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
