/*
 * Gives TSeam its base behaviour, which a derived seam overrides feature by feature. Not_Available
 * is itself empty here, so the one-line notices that Toggle_Window, Use_Object and the other
 * commands send through it show nothing. They start showing only once an installed seam overrides
 * it. Two calls answer 1 rather than 0: Script_Feature, so a script runs past keywords nobody
 * handles, and Rule_Check, so every action is allowed. Texts come back as the bare number they
 * were given.
 */
#include "core/seam.hpp"

// Nothing above the rules is installed: every feature is absent, and each call
// does nothing and answers "not done". A trap the player has found is stepped
// on without asking; texts of features that do not exist show their numbers.

namespace {

// Only Toggle_Window uses these names, to say which window is missing.
const char* Window_Name(TWindow w) {
    switch (w) {
    case TWindow::Backpack:
        return "The backpack";
    case TWindow::Paperdoll:
        return "The equipment window";
    case TWindow::Stats:
        return "The statistics window";
    case TWindow::SpellBook:
        return "The spell book";
    case TWindow::Mixer:
        return "The alchemy mixer";
    case TWindow::Container:
        // Container breaks out to the line after the switch, which also names any value outside
        // the enumerators.
        break;
    }
    return "Containers";
}

} // namespace

TSeam::~TSeam() = default;

void TSeam::Not_Available(const std::string&) {}

void TSeam::Xflip() {}
void TSeam::Load_Progress() {}
int TSeam::Message_Box(const std::string&, const std::string&, const std::string&) {
    return 0;
}
// True lets the step go ahead without a question.
bool TSeam::Confirm_Trap_Step(int tile) {
    return true;
}
void TSeam::Clear_Pointer() {}
void TSeam::End_Round() {}
void TSeam::World_Turn(int) {}
void TSeam::AreaCheck() {}
void TSeam::Check_Hide_In_Shadows() {}
void TSeam::Map_Transition(int) {}
int TSeam::Run_Script(const std::string&, int, int, int) {
    return 0;
}
// 1 lets the script go on past the keyword.
int TSeam::Script_Feature(const TScript_Call&) {
    return 1;
}
void TSeam::Play_Sound(const std::string&) {}
void TSeam::Sound_At(const std::string&, int) {}
void TSeam::Deny_Sound() {}
void TSeam::Footstep(int) {}
void TSeam::Create_FX(const std::string&, int, int) {}
void TSeam::Screen_FX(int, int, int) {}
void TSeam::Spring_Trap(const std::shared_ptr<TTInfo>&, TEntity&) {}
void TSeam::Open_Door(int) {}
void TSeam::Catch_Disease(int) {}
void TSeam::Chart_Area(int) {}
void TSeam::Tile_Seed(int) {}
// False: callers see every window as closed.
bool TSeam::Window_Open(TWindow) {
    return false;
}
bool TSeam::Any_Window_Open() {
    return false;
}
// Reports the window by name, then answers 0 like the other commands.
int TSeam::Toggle_Window(TWindow w) {
    Not_Available(Window_Name(w));
    return 0;
}
int TSeam::Close_Window(TWindow) {
    return 0;
}
void TSeam::Update_Player_Overlays() {}
int TSeam::Quantity_Dialog(const std::string&, int, int, int) {
    return 0;
}
void TSeam::Update_Stats() {}
void TSeam::Gain_Experience(int) {}
void TSeam::TorchOn() {}
void TSeam::TorchOff() {}
void TSeam::Learn_Everything() {}
void TSeam::Flask_Burst(int, int, int) {}
void TSeam::Blast(int, int, bool) {}
void TSeam::Damage_Object(TTInfo&, int, int) {}
// False makes the attack land at once.
bool TSeam::Launch_Projectile(int, int, const std::string&, TEntity&) {
    return false;
}
void TSeam::Trigger_Combat_Music() {}
void TSeam::Challenge_Event(int) {}
void TSeam::Apply_Effect(int, int, int) {}
void TSeam::Remove_Effect(int) {}
void TSeam::Heartbeat(float, float) {}
int TSeam::Use_Object(int) {
    Not_Available("Using objects");
    return 0;
}
int TSeam::Place_Object(int, int) {
    return 0;
}
int TSeam::Start_Conversation(TEntity&) {
    Not_Available("Talking");
    return 0;
}
int TSeam::Cast_Spell(const std::string&, int, int) {
    Not_Available("Casting spells");
    return 0;
}
int TSeam::Open_Quest_Journal(int) {
    Not_Available("The quest journal");
    return 0;
}
int TSeam::Start_Camping() {
    Not_Available("Camping");
    return 0;
}
int TSeam::Quick_Travel(int) {
    Not_Available("Quick travel");
    return 0;
}
int TSeam::Level_Up_Editor() {
    Not_Available("Raising a level");
    return 0;
}
int TSeam::Save_Game(int) {
    Not_Available("Saving the game");
    return 0;
}
int TSeam::Load_Game() {
    Not_Available("Loading a game");
    return 0;
}
void TSeam::Update_Atmosphere_Sound() {}
void TSeam::Object_Action(int, int) {}
void TSeam::Map_Event(int) {}
// 1 allows the action.
int TSeam::Rule_Check(const std::string&) {
    return 1;
}
// The level as a decimal number: 3 gives "3".
std::string TSeam::Lock_Text(int level) {
    return std::to_string(level);
}
std::string TSeam::Trap_Name(int kind) {
    return std::to_string(kind);
}
std::string TSeam::Quick_Travel_Name(int destination) {
    return std::to_string(destination);
}
void TSeam::Casting_Step(TEntity&, int) {}
// False: no tile gets weather.
bool TSeam::Tile_Is_Exposed(int) {
    return false;
}
// 0, the same answer as for an unknown spell.
float TSeam::Spell_MaxVal(const std::string&) {
    return 0.0f;
}
// False: nothing was drawn, for this and the other draw calls below.
bool TSeam::Draw_Windows() {
    return false;
}
bool TSeam::Draw_Quick_Travel_List() {
    return false;
}
bool TSeam::Draw_Item_Description() {
    return false;
}
void TSeam::Draw_Tile_Effects(int, float, float) {}
// False tells the caller that nobody listens, so it can skip working out volume and pan for each
// slot.
bool TSeam::Ambient_Sound_Wanted() {
    return false;
}
void TSeam::Ambient_Sound(int, float, float) {}
