// The portal spells: an anchor set where the caster stands, and the way back to it.

#include "core/messages.hpp"
#include "maps/map_load.hpp"
#include "spells/spell_effects.hpp"

#include <string_view>

namespace {

// The anchor slot of a portal cast, or 0 outside 1..6.
int Anchor(const TCast& c) {
    return c.L() >= 1 && c.L() <= MAX_SPELL_LEVEL ? c.L() : 0;
}

void Portal_Set(TCast& c, size_t a) {
    c.G.Seam().Play_Sound("2_pos1");
    c.G.Seam().Create_FX("Shower", c.Caster.Tile, 2);
    c.Caster.Portal_Tile[a] = c.Caster.Tile;
    c.Caster.Portal_MapFile[a] = c.G.Map.Map_File_Name;
    c.Caster.Portal_MapName[a] = c.G.Map.Map_Display_Name;
    Add_Message(c.G,
                "A Portal has been set for this location. You may Recall it at any time by casting 'Portal' again.", 5);
}

void Portal_Recall(TCast& c, size_t a) {
    auto& seam = c.G.Seam();
    const std::string map = c.Caster.Portal_MapFile[a];
    const int tile = c.Caster.Portal_Tile[a];
    if (map.empty()) return; // an anchor never set leads nowhere
    seam.Close_Window(TWindow::Container);
    if (map != c.G.Map.Map_File_Name) {
        // The weather of the map left behind jumps to its clearing phase.
        TWeather& w = c.G.Weather;
        if (w.EventType != WEATHER_NONE && c.G.Game_System.TGTurns - w.EventStart < 520)
            w.EventStart = c.G.Game_System.TGTurns - 519;
        seam.Play_Sound("sfx_energize");
        Load_Map(c.G, map, tile, 1);
        seam.Run_Script("portfx", tile, 0, 1);
    } else {
        seam.Run_Script("port_to " + std::to_string(tile), tile, 0, 1);
    }
    seam.Play_Sound("SFX_Portal");
    seam.Create_FX("Port", c.Caster.Tile, 0);
}

} // namespace

bool Travel_Spell(TCast& c) {
    const std::string_view name = c.Spell.Name;
    if (name != "Portal Set" && name != "Portal Recall") return false;
    const int a = Anchor(c);
    if (a == 0) return true; // a slot from outside the six anchors does nothing
    if (name == "Portal Set")
        Portal_Set(c, size_t(a));
    else
        Portal_Recall(c, size_t(a));
    return true;
}
