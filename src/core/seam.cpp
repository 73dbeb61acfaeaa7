#include "core/seam.hpp"

// Nothing above the rules is installed: every feature is absent, and each call
// does nothing and answers "not done". A trap the player has found is stepped
// on without asking; texts of features that do not exist show their numbers.

TSeam::~TSeam() = default;

void TSeam::Xflip() {}
void TSeam::Load_Progress() {}
int TSeam::Message_Box(const std::string&, const std::string&, const std::string&) {
    return 0;
}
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
void TSeam::Play_Sound(const std::string&) {}
void TSeam::Sound_At(const std::string&, int) {}
void TSeam::Deny_Sound() {}
void TSeam::Footstep(int) {}
void TSeam::Create_FX(const std::string&, int, int) {}
void TSeam::Screen_FX(int, int, int) {}
void TSeam::Spring_Trap(const std::shared_ptr<TTInfo>&, TEntity&) {}
void TSeam::Open_Door(int) {}
void TSeam::Catch_Disease(int) {}
void TSeam::Chart_Area() {}
void TSeam::Tile_Seed(int) {}
bool TSeam::Window_Open(TWindow) {
    return false;
}
bool TSeam::Any_Window_Open() {
    return false;
}
int TSeam::Toggle_Window(TWindow) {
    return 0;
}
int TSeam::Close_Window(TWindow) {
    return 0;
}
bool TSeam::Inventory_Connected() {
    return false;
}
TItem* TSeam::Held_Item() {
    return nullptr;
}
void TSeam::Set_Held_Item(const TItem*) {}
TItem* TSeam::Slot_Item(int) {
    return nullptr;
}
void TSeam::Set_Slot_Item(int, const TItem*) {}
int TSeam::Slot_Click(int) {
    return 0;
}
int TSeam::Use_Item(int) {
    return 0;
}
int TSeam::Swap_Equipment_Set(int) {
    return 0;
}
std::array<std::string, 13>* TSeam::Equipment_Layout(int) {
    return nullptr;
}
int TSeam::Torches() {
    return 0;
}
void TSeam::Remove_Torch() {}
std::string TSeam::Key_Ring_Place(int) {
    return {};
}
void TSeam::Set_Gold(int) {}
void TSeam::Update_Player_Overlays() {}
int TSeam::Quantity_Dialog(const std::string&, int, int, int) {
    return 0;
}
void TSeam::Update_Stats() {}
void TSeam::Gain_Experience(int) {}
void TSeam::AdjHeartBeat() {}
void TSeam::Trauma_Player(int) {}
void TSeam::TorchOn() {}
void TSeam::TorchOff() {}
void TSeam::Learn_Everything() {}
int TSeam::Attack_INIT(TEntity&) {
    return 0;
}
int TSeam::Bash_INIT() {
    return 0;
}
int TSeam::Use_Object(int) {
    return 0;
}
int TSeam::Place_Object(int, int) {
    return 0;
}
int TSeam::Start_Conversation(TEntity&) {
    return 0;
}
int TSeam::Cast_Spell(const std::string&, int, int) {
    return 0;
}
int TSeam::Open_Quest_Journal(int) {
    return 0;
}
int TSeam::Start_Camping() {
    return 0;
}
int TSeam::Quick_Travel(int) {
    return 0;
}
int TSeam::Level_Up_Editor() {
    return 0;
}
int TSeam::Save_Game(int) {
    return 0;
}
int TSeam::Load_Game() {
    return 0;
}
int TSeam::Weather_Event() {
    return 0;
}
void TSeam::Weather_Next_Event(int) {}
std::string TSeam::Effect_Text(int) {
    return {};
}
std::string TSeam::Condition_Text(int) {
    return {};
}
std::string TSeam::Lock_Text(int level) {
    return std::to_string(level);
}
std::string TSeam::Trap_Name(int kind) {
    return std::to_string(kind);
}
std::string TSeam::Quick_Travel_Name(int destination) {
    return std::to_string(destination);
}
float TSeam::Spell_MaxVal(const std::string&) {
    return 0.0f;
}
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
bool TSeam::Draw_Weather() {
    return false;
}
int TSeam::Cloud_Darkener() {
    return 0;
}
int TSeam::Lightning() {
    return 0;
}
bool TSeam::Ambient_Sound_Wanted() {
    return false;
}
void TSeam::Ambient_Sound(int, float, float) {}
