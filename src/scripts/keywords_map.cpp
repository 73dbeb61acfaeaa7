// Keywords that change the map and the player's place on it: tiles and
// objects, teleports and travel to other maps, the clock, and the
// quick-travel points.

#include "maps/map_load.hpp"
#include "platform/clock.hpp"
#include "scripts/script_run.hpp"
#include "turns/turns.hpp"
#include "turns/world_turn.hpp"
#include "world/map_files.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"

#include <algorithm>

namespace {

// A script waits at most a day of turns at once.
constexpr int DELAY_LIMIT = 1440;
constexpr int QUICK_TRAVEL_POINTS = 11, QUICK_TRAVEL_ALL = 99;
constexpr int GUI_QUICK_TRAVEL_MENU = 4;

bool Alter_Light(TScript_Run& run) {
    TTile* tile = run.At(run.Number(0));
    if (!tile) return true;
    const int code = run.Number(1);
    tile->Tile_Code = code;
    tile->Light = 0;
    // For code 26 this picks bits[1] = 3, so Light becomes Bit_Set(0, 3) and holds that one bit
    // alone.
    constexpr int bits[] = {1, 3, 4, 2, 5}; // codes 25 to 29
    if (code >= 25 && code <= 29) tile->Light = Bit_Set(0, bits[code - 25]);
    return true;
}

// Argument 0 is the tile and argument 1 the new object code. A tile outside the grid is ignored.
bool Convert_Obj(TScript_Run& run) {
    if (TTile* tile = run.At(run.Number(0))) tile->Obj = run.Number(1);
    return true;
}

// A tile argument of 0 means the script's own tile, through Tile_Or_Own.
bool Convert_Tile(TScript_Run& run) {
    if (TTile* tile = run.At(run.Tile_Or_Own(0))) tile->Tile_Code = run.Number(1);
    return true;
}

bool Destroy_Obj(TScript_Run& run) {
    // The chained assignment zeroes the object, barrier, object decal and tile code together.
    // Base_Decal and the flags are kept.
    if (TTile* tile = run.At(run.Number(0))) tile->Obj = tile->Barrier = tile->Obj_Decal = tile->Tile_Code = 0;
    return true;
}

bool Destroy_Script(TScript_Run& run) {
    // Only the object on the script's own tile is touched. Any later run that resolves this tile's
    // script finds empty text.
    if (auto object = run.Object_On(run.Tile)) object->Script.clear();
    return true;
}

bool Toggle_Obj(TScript_Run& run) {
    TTile* tile = run.At(run.Number(0));
    if (!tile) return true;
    tile->Flag = Bit_Toggle(tile->Flag, TILE_SWITCH);
    // Barrier follows the switch bit after the toggle: switched on means passable (0), switched
    // off means blocked (1).
    tile->Barrier = tile->Has_Flag(TILE_SWITCH) ? 0 : 1;
    return true;
}

bool Toggle_Basedecal(TScript_Run& run) {
    TTile* tile = run.At(run.Number(0));
    auto object = run.Object_On(run.Tile);
    // Both the argument tile and an object on the script's own tile are needed. The argument
    // tile's Base_Decal steps up by one while that object's State is 5, and down by one otherwise.
    if (tile && object) tile->Base_Decal += object->State == 5 ? 1 : -1;
    return true;
}

// Without an object on the tile there is nothing to test: the script goes on.
bool Cond_State(TScript_Run& run) {
    // Argument 0 is the object's tile and argument 1 the state wanted. Object_On gives null for
    // tile numbers of 0 or below.
    auto object = run.Object_On(run.Number(0));
    return !object || object->State == run.Number(1);
}

bool No_Disease(TScript_Run& run) {
    if (TTile* tile = run.At(run.Tile)) tile->Set_Flag(TILE_CLEAN_REMAINS);
    return true;
}

bool Blast(TScript_Run& run) {
    const int t = run.Tile_Or_Own(0);
    // Tile 0 means the script's own tile. Argument 1 is passed through unchanged.
    if (run.At(t)) run.G.Seam().Blast(t, run.Number(1));
    return true;
}

bool Move_Player(TScript_Run& run) {
    // No effects play here. Teleport_Player itself ignores tiles of 0 or below and tiles off the
    // grid.
    Teleport_Player(run.G, run.Number(0));
    return true;
}

bool Port_To(TScript_Run& run) {
    const int t = run.Number(0);
    // Both checks come first, so nothing plays, resets or ends the round for a bad tile.
    if (t <= 0 || !run.At(t)) return true;
    Teleport_Player(run.G, t);
    // The player has already moved, so the effect shows at the destination.
    run.G.Seam().Create_FX("Port", t, 0);
    run.G.Seam().Play_Sound("SFX_Portal");
    run.G.Seam().Clear_Pointer();
    run.G.Player->Action = ACTION_IDLE;
    run.G.Seam().End_Round();
    return true;
}

bool Portfx(TScript_Run& run) {
    run.G.Seam().Create_FX("Port", run.G.Player->Tile, 0);
    run.G.Seam().Play_Sound("sfx_portal");
    return true;
}

// Travel to another map: a plain map name only, never a path.
bool Map_Port(TScript_Run& run) {
    const std::string name = run.Text(0);
    // Returning false stops the script.
    if (!Valid_Map_Name(name)) return false;
    Load_Map(run.G, name, run.Number(1), 1);
    // Success means the loaded map now carries the requested file name. Keywords after map_port
    // run only when the load took.
    return run.G.Map.Map_File_Name == name;
}

bool Dev_Map(TScript_Run& run) {
    const std::string name = run.Text(0);
    if (!Valid_Map_Name(name)) return false;
    Load_Map(run.G, name, 0, 0);
    // Unlike map_port, the script goes on whatever the load did.
    AreaCheck(run.G);
    return true;
}

bool Reload(TScript_Run& run) {
    // The name is copied before Load_Map replaces the current map.
    const std::string name = run.G.Map.Map_File_Name;
    if (!Valid_Map_Name(name)) return false;
    Load_Map(run.G, name, run.G.Player->Tile, 0);
    World_Turn(run.G, 1);
    return true;
}

bool Delay(TScript_Run& run) {
    // The cap is one day of turns. A count of 0 or a negative count runs no turns at all.
    const int n = std::min(run.Number(0), DELAY_LIMIT);
    for (int i = 0; i < n; ++i) World_Turn(run.G, 1);
    return true;
}

bool Time(TScript_Run& run) {
    // Turns count minutes, and turn 0 reads as 8:00am. The double modulo keeps negative turns
    // within 0..1439. For example, TGTurns 790 gives m = 1270, so h = 21 (pm) becomes 9, and the
    // message reads "9:10pm".
    const int m = ((run.G.Game_System.TGTurns + 480) % 1440 + 1440) % 1440;
    int h = m / 60;
    const char* suffix = h < 12 ? "am" : "pm";
    // Hour 12 stays 12 (pm), and hour 0 prints as 0.
    if (h > 12) h -= 12;
    const int minutes = m % 60;
    run.Message("The current time is " + std::to_string(h) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes) +
                    suffix,
                5);
    return true;
}

char Dna_Code(int n) {
    // Adding 64 and clamping to 0..255 gives one character, so n = 1 becomes 65 ('A').
    return char(std::clamp(64 + n, 0, 255));
}

// A quick-travel point activated: added to the menu and to the travel record.
bool Activate_Qt(TScript_Run& run) {
    TSystem& s = run.G.Game_System;
    const int n = run.Number(0);
    // Point n lives in bit n of QuickTravel.
    if (n == QUICK_TRAVEL_ALL) {
        for (int bit = 0; bit <= QUICK_TRAVEL_POINTS; ++bit) s.QuickTravel = Bit_Set(s.QuickTravel, bit);
        run.Message("All QT points are now active.", 5);
        // After marking every point, the script stops here.
        return false;
    }
    // An out-of-range point does nothing, and the script goes on.
    if (n < 1 || n > QUICK_TRAVEL_POINTS) return true;
    // A point already active stops the script, so the keywords after it run only on the first
    // activation.
    if (Bit_Test(s.QuickTravel, n)) return false;
    s.QuickTravel = Bit_Set(s.QuickTravel, n);
    run.Message(run.G.Seam().Quick_Travel_Name(n - 1) + " has been added to the Quick-Travel menu.", 5);
    run.G.Seam().Play_Sound("2_pos1");
    run.G.Seam().Create_FX("Shower", run.Tile, 5);
    // Each point's screen effect sits 24 lower than the one before: point 1 is at 46 and point 3
    // at 94.
    run.G.Seam().Screen_FX(5, 865, 46 + 24 * (n - 1));
    s.GUI_Mode = Bit_Set(s.GUI_Mode, GUI_QUICK_TRAVEL_MENU);
    // Play time in seconds is the stored TotalSecs plus the sixtieths of a second counted since
    // ClickStart.
    const int seconds = s.TotalSecs + (run.G.Clock.Ticks_60() - s.ClickStart) / 60;
    TEntity& p = *run.G.Player;
    // Four characters are appended: point, level, whole hours, and five-minute steps within the
    // hour. For example, 7500 seconds gives 2 hours ('B') and 300 % 3600 / 60 / 5 = 1 ('A').
    p.DNA += Dna_Code(n);
    p.DNA += Dna_Code(p.Current_Level);
    p.DNA += Dna_Code(seconds / 3600);
    p.DNA += Dna_Code(seconds % 3600 / 60 / 5);
    return true;
}

// Each entry holds a name, an argument count and an action. Read_Arguments takes exactly that many
// tokens after the keyword, empty ones past the end of the line.
constexpr TKeyword Table[] = {
    {"alter_light", 2, Alter_Light},
    {"convert_obj", 2, Convert_Obj},
    {"convert_tile", 2, Convert_Tile},
    {"destroy_obj", 1, Destroy_Obj},
    {"destroy_script", 0, Destroy_Script},
    {"toggle_obj", 1, Toggle_Obj},
    {"toggle_basedecal", 1, Toggle_Basedecal},
    {"cond_state", 2, Cond_State},
    {"no_disease", 0, No_Disease},
    {"move_player", 1, Move_Player},
    {"port_to", 1, Port_To},
    {"portfx", 0, Portfx},
    {"map_port", 2, Map_Port},
    {"dev_map", 1, Dev_Map},
    {"reload", 0, Reload},
    {"delay", 1, Delay},
    {"time", 0, Time},
    {"activate_qt", 1, Activate_Qt},
    {"blast", 2, Blast},
};

} // namespace

std::span<const TKeyword> Keywords_Map() {
    return Table;
}

void Teleport_Player(TQuests_State& G, int tile) {
    // Tile 0 is the grid's walled corner, never a place to stand: a script
    // without its tile number sends the player nowhere.
    TTile* to = tile > 0 ? G.Map_Tiles.At(tile) : nullptr;
    // Tiles off the grid or of 0 or below leave everything unchanged.
    if (!to) return;
    TEntity& p = *G.Player;
    // The old tile is freed before Set_Tile moves the player, so only the destination is left
    // marked occupied.
    if (TTile* from = G.Map_Tiles.At(p.Tile)) from->Clear_Flag(TILE_OCCUPIED);
    // The view is placed 8 columns left of the destination and 18 rows above it.
    G.Map_Display.View_Col = tile % MAP_COLUMNS - 8;
    G.Map_Display.View_Row = tile / MAP_COLUMNS - 18;
    p.Set_Tile(tile);
    p.UpdateZones();
    to->Set_Flag(TILE_OCCUPIED);
}
