/*
 * Gives the command layer its entry points into the game's features. Only Window_Open and
 * Virtual_Level read state: the first maps the TWindow to its box in G.Pointer.Windows and returns
 * that box's Open flag, and the second returns the player's level. Every other entry point gives a
 * neutral answer (0, null, false or an empty string) or does nothing, except the lock, trap and
 * travel texts, which give their number in decimal. Command_Table lists each command with the
 * feature it reaches and whether that feature is connected.
 */
#include "ui/command_hooks.hpp"

#include "core/game.hpp"
#include "items/item.hpp"

#include <string>

namespace {

// Container, and any value outside the named cases, ends at the container box.
TWindow_Box& Box(TGame& G, TWindow w) {
    auto& W = G.Pointer.Windows;
    switch (w) {
    case TWindow::Backpack:
        return W.Backpack;
    case TWindow::Paperdoll:
        return W.Paperdoll;
    case TWindow::Stats:
        return W.Stats;
    case TWindow::SpellBook:
        return W.SpellBook;
    case TWindow::Mixer:
        return W.Mixer;
    case TWindow::Container:
        break;
    }
    return W.Container;
}

} // namespace

bool Window_Open(const TGame& G, TWindow w) {
    // The const_cast only lets the shared Box lookup serve a read; nothing is written.
    return Box(const_cast<TGame&>(G), w).Open;
}

// The windows open and close with their features (inventory, equipment,
// statistics, spell book, mixer, containers); none exists yet.
int Toggle_Window(TGame&, TWindow) {
    // Returning 0 tells the caller nothing was done, and the window's Open flag is left unchanged.
    return 0;
}
int Close_Window(TGame&, TWindow) {
    return 0;
}

// Until the inventory exists the player carries nothing and the pointer is empty.
bool Inventory_Connected() {
    return false;
}
// Null means the pointer is empty, and Set_Held_Item ignores its argument, so the pointer stays
// empty.
TItem* Held_Item(TGame&) {
    return nullptr;
}
void Set_Held_Item(TGame&, const TItem*) {}
// Every slot answers null, which callers read as a blank item.
TItem* Slot_Item(TGame&, int) {
    return nullptr;
}
void Set_Slot_Item(TGame&, int, const TItem*) {}
int Slot_Click(TGame&, int) {
    return 0;
}
int Use_Item(TGame&, int) {
    return 0;
}
int Swap_Equipment_Set(TGame&, int) {
    return 0;
}
// Null means no stored configuration, for either set.
std::array<std::string, 13>* Equipment_Layout(TGame&, int) {
    return nullptr;
}
int Torches(const TGame&) {
    return 0;
}
void Remove_Torch(TGame&) {}
// An empty name marks a key-ring place as free, so every place reads as free.
std::string Key_Ring_Place(const TGame&, int) {
    return {};
}
void Set_Gold(TGame&, int) {}
void Update_Player_Overlays(TGame&) {}
// 0 means none of the stack is taken.
int Quantity_Dialog(TGame&, const std::string&, int, int, int) {
    return 0;
}

// The derived statistics, experience, damage and light sources come later.
void Update_Stats(TGame&) {}
int Virtual_Level(const TGame& G) {
    // Reads the player directly, so G.Player must be set.
    return G.Player->Current_Level;
}
void Gain_Experience(TGame&, int) {}
void AdjHeartBeat(TGame&) {}
void Trauma_Player(TGame&, int) {}
void TorchOn(TGame&) {}
void TorchOff(TGame&) {}
// Waits for the spell table and the recipes.
void Learn_Everything(TGame&) {}

// Combat, object use, conversations, spells and scripts come later.
int Attack_INIT(TGame&, TEntity&) {
    // Each action answers 0, so the caller treats the attack, bash, use, conversation, spell or
    // script as not done.
    return 0;
}
int Bash_INIT(TGame&) {
    return 0;
}
int Use_Object(TGame&, int) {
    return 0;
}
int Place_Object(TGame&, int, int) {
    return 0;
}
int Start_Conversation(TGame&, TEntity&) {
    return 0;
}
int Cast_Spell(TGame&, const std::string&, int, int) {
    return 0;
}
int Run_Script(TGame&, const std::string&, int, int, int) {
    return 0;
}

int Open_Quest_Journal(TGame&, int) {
    return 0;
}
int Start_Camping(TGame&) {
    return 0;
}
int Quick_Travel(TGame&, int) {
    return 0;
}
int Level_Up_Editor(TGame&) {
    return 0;
}
int Save_Game(TGame&, int) {
    return 0;
}
int Load_Game(TGame&) {
    return 0;
}

void Screen_FX(TGame&, int, int, int) {}
int Weather_Event(const TGame&) {
    // 0 means no weather event is under way.
    return 0;
}
void Weather_Next_Event(TGame&, int) {}
void Deny_Sound(TGame&) {}

std::string Effect_Text(int) {
    return {};
}
std::string Condition_Text(int) {
    return {};
}
std::string Lock_Text(int level) {
    // Lock level 3 becomes the text "3"; trap kinds and travel destinations are shown the same
    // way.
    return std::to_string(level);
}
std::string Trap_Name(int kind) {
    return std::to_string(kind);
}
std::string Quick_Travel_Name(int destination) {
    return std::to_string(destination);
}

const std::vector<TCommand_Row>& Command_Table() {
    // Kept beside the doors above: a row becomes connected with its door.
    static const std::vector<TCommand_Row> rows = {
        {"held left button over the map: walk toward the pointer", "walking", true},
        {"walk lock (middle click, walk-lock key)", "walking", true},
        {"walking keys", "walking", true},
        {"pass turn", "turns", true},
        {"Escape: close the walk lock, the spark display, the options request", "commands", true},
        {"Escape: close the windows", "inventory, statistics, spell book, mixer, containers", false},
        {"Escape with nothing to close: options request", "commands (the options menu shows it)", true},
        {"screenshot key", "end of frame", true},
        {"F1 keyboard shortcuts", "commands", true},
        {"F4 playing tips", "commands", true},
        {"F2 quick save, F3 load", "saved games", false},
        {"combat mode key and button", "commands (its effect: statistics and combat)", true},
        {"game statistics key and button", "commands", true},
        {"game menu button", "commands (the options menu shows it)", true},
        {"automap button: quick-travel list", "commands", true},
        {"quick-travel destinations", "camping and quick travel", false},
        {"message log arrows and wheel", "messages", true},
        {"left click on a creature: attack", "combat", false},
        {"left click on a creature: talk", "conversations", false},
        {"left click on a map object: use", "object use", false},
        {"left Shift and click: attack or bash", "combat", false},
        {"dropping the item on the pointer", "inventory", false},
        {"inventory slots: left, right and middle clicks", "inventory", false},
        {"right click: cast the readied spell", "spells", false},
        {"minus key: clear the readied spell", "commands", true},
        {"inventory, equipment, statistics, open-all keys and buttons", "inventory, statistics window", false},
        {"spell book key and button", "spell book", false},
        {"alchemy key and button", "alchemy mixer", false},
        {"quest journal key and button", "quest journal", false},
        {"camp key and button", "camping", false},
        {"torch key and button", "inventory (torches), light sources", false},
        {"key ring button", "inventory (keys)", false},
        {"equipment configurations", "inventory", false},
        {"level-up button", "character editor, experience", false},
        {"status-icon help", "effects and conditions", false},
        {"developer mode toggle (build setting)", "commands", true},
        {"developer keys 4, F, G, F7, F11, arrows, console", "commands", true},
        {"developer key Space, console lines run as scripts", "scripts", false},
        {"developer keys F4, F5, F6, F8, F9, F10", "damage, experience, inventory, weather, spells", false},
        {"developer cheats right Control + right Alt + Delete, Insert", "commands", true},
        {"developer cheats right Control + right Alt + Home, Page Up", "scripts", false},
    };
    // The table is a function-local static, built on the first call and kept for the rest of the
    // program, so the returned reference stays valid.
    return rows;
}
