#include "session/game_seam.hpp"

#include "core/messages.hpp"
#include "maps/map_load.hpp"
#include "render/player_overlays.hpp"
#include "session/game.hpp"
#include "sound/sound.hpp"
#include "turns/turns.hpp"
#include "turns/world_turn.hpp"
#include "ui/load_bar.hpp"
#include "ui/message_box.hpp"
#include "ui/xflip.hpp"

void TGame_Seam::Not_Available(const std::string& feature) {
    Add_Message(G, feature + " is not available yet.", 6);
}

void TGame_Seam::Xflip() {
    ::Xflip(G);
}

void TGame_Seam::Load_Progress() {
    Advance_Load_Bar(G);
}

int TGame_Seam::Message_Box(const std::string& text, const std::string& first, const std::string& second) {
    return ::Message_Box(G, text, first, second);
}

void TGame_Seam::End_Round() {
    ::End_Round(G);
}

void TGame_Seam::World_Turn(int n) {
    ::World_Turn(G, n);
}

void TGame_Seam::Map_Transition(int edge) {
    ::Map_Transition(G, edge);
}

void TGame_Seam::Play_Sound(const std::string& name) {
    ::Play_Sound(G, name);
}

bool TGame_Seam::Window_Open(TWindow w) {
    return G.Pointer.Window_Open(w);
}

bool TGame_Seam::Any_Window_Open() {
    for (TWindow w : All_Windows)
        if (G.Pointer.Window_Open(w)) return true;
    return false;
}

void TGame_Seam::Update_Player_Overlays() {
    ::Update_Player_Overlays(G);
}
