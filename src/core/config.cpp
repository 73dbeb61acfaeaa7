/*
 * Reads the general configuration text into TSystem: key bindings, the language and the save-game
 * path. Each line is checked against the binding table. Walking keys take named keys turned into
 * key codes by Walking_Key_Code; the other commands take a character code from Command_Key_Code.
 * Whether a folder exists is asked through the caller's callback, so the reader opens no files
 * itself.
 */
#include "core/system.hpp"

#include <cctype>
#include <sstream>

// Built once, on first use. Each entry pairs the text looked for in a line with the TSystem member
// it sets, and says whether the value names a walking key.
const std::array<TKey_Binding, 25>& Key_Bindings() {
    static const std::array<TKey_Binding, 25> table = {{
        {"inventory=", "Key_Inventory", &TSystem::Key_Inventory, false},
        {"stats=", "Key_Stats", &TSystem::Key_Stats, false},
        {"equip=", "Key_Equip", &TSystem::Key_Equip, false},
        {"spellbook=", "Key_SpellBook", &TSystem::Key_SpellBook, false},
        {"questjournal=", "Key_QuestJournal", &TSystem::Key_QuestJournal, false},
        {"camp=", "Key_Camp", &TSystem::Key_Camp, false},
        {"torch=", "Key_Torch", &TSystem::Key_Torch, false},
        {"walklock=", "Key_WalkLock", &TSystem::Key_WalkLock, false},
        {"openall=", "Key_OpenAll", &TSystem::Key_OpenAll, false},
        {"screencap=", "Key_ScreenCap", &TSystem::Key_ScreenCap, false},
        {"alchemy=", "Key_Alchemy", &TSystem::Key_Alchemy, false},
        {"combatmode=", "Key_CombatMode", &TSystem::Key_CombatMode, false},
        {"getall=", "Key_GetAll", &TSystem::Key_GetAll, false},
        {"passturn=", "Key_PassTurn", &TSystem::Key_PassTurn, false},
        {"selectlayout1=", "Key_Layout1", &TSystem::Key_Layout1, false},
        {"selectlayout2=", "Key_Layout2", &TSystem::Key_Layout2, false},
        {"gamestats=", "Key_Gamestats", &TSystem::Key_Gamestats, false},
        {"walk_n=", "Key_WalkN", &TSystem::Key_WalkN, true},
        {"walk_e=", "Key_WalkE", &TSystem::Key_WalkE, true},
        {"walk_s=", "Key_WalkS", &TSystem::Key_WalkS, true},
        {"walk_w=", "Key_WalkW", &TSystem::Key_WalkW, true},
        {"walk_ne=", "Key_WalkNE", &TSystem::Key_WalkNE, true},
        {"walk_se=", "Key_WalkSE", &TSystem::Key_WalkSE, true},
        {"walk_sw=", "Key_WalkSW", &TSystem::Key_WalkSW, true},
        {"walk_nw=", "Key_WalkNW", &TSystem::Key_WalkNW, true},
    }};
    return table;
}

// Unknown names give 0, and so do upper-case letters. Letters count up from 65, so "d" gives 68;
// "keypad3" gives 99.
int Walking_Key_Code(std::string_view name) {
    if (name == "arrowup") return 38;
    if (name == "arrowdown") return 40;
    if (name == "arrowleft") return 37;
    if (name == "arrowright") return 39;
    if (name == "tab") return 9;
    if (name == "space") return 32;
    if (name == "esc") return 27;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 65 + (name[0] - 'a');
    if (name.size() == 7 && name.substr(0, 6) == "keypad" && name[6] >= '0' && name[6] <= '9')
        return 96 + (name[6] - '0');
    // "f1" to "f12" give 112 to 123, so "f10" reads n = 10 and gives 121. "f0", "f13" and names
    // with other characters fall through to 0.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        // "f01" is not a key name.
        if (n >= 1 && n <= 12 && name[1] != '0') return 111 + n;
    }
    return 0;
}

namespace {

// Any other value gives the byte of its first character, so "i" and "inventory" both give 105.
// Only space, enter and tab are read as names.
int Command_Key_Code(std::string_view value) {
    if (value.empty()) return -1; // no key produces it
    if (value == "space") return 32;
    if (value == "enter") return 13;
    if (value == "tab") return 9;
    return static_cast<unsigned char>(value[0]);
}

// Is the key text at pos a whole key, not the tail of a longer one? ("stats="
// inside "gamestats=" must not rebind the stats key.)
bool Starts_Key(std::string_view line, size_t pos) {
    if (pos == 0) return true;
    char before = line[pos - 1];
    return !(std::isalnum(static_cast<unsigned char>(before)) || before == '_');
}

} // namespace

void Read_General_Cfg(TSystem& system, std::string_view text,
                      const std::function<bool(const std::string&)>& folder_exists) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Dropping a trailing '\r' lets files with CR-LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '/') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // The value is everything after the first '=', untrimmed, so "inventory= i" yields the
        // space's code, 32.
        std::string_view value = line.substr(eq + 1);

        for (const TKey_Binding& b : Key_Bindings()) {
            std::string_view key(b.Config_Key);
            bool found = false;
            // Later occurrences are tried too, because the first may be the tail of a longer key.
            for (size_t pos = line.find(key); pos != std::string_view::npos; pos = line.find(key, pos + 1))
                if (Starts_Key(line, pos)) {
                    found = true;
                    break;
                }
            if (!found) continue;
            // Set through the pointer-to-member. An unknown walking key name sets 0, and an empty
            // command value sets -1.
            system.*(b.Member) = b.Walking ? Walking_Key_Code(value) : Command_Key_Code(value);
        }
        if (line.find("language=") != std::string_view::npos) system.Language = std::string(value);
        if (line.find("savedgamepath=") != std::string_view::npos && value != "default") {
            std::string path(value);
            // Files and folders are appended to the path directly: without a
            // final separator "tmp" would land beside the chosen folder.
            if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
            // A missing folder leaves SavePath as it was.
            if (!path.empty() && folder_exists(path)) system.SavePath = path;
        }
        // A last line without a newline ends the walk here, once it has been read.
        if (end == text.size()) break;
    }
}
