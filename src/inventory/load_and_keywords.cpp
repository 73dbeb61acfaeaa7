// The load the player carries, and the item keywords of used items.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

constexpr int ATTRIBUTE_STRENGTH = 1, ATTRIBUTE_CONCENTRATION = 8;
constexpr int EFLAG_ENCUMBERED = 16;

// A missing word, or a word stoi cannot read, gives 0.
int Number(const std::vector<std::string>& words, size_t i) {
    if (i >= words.size()) return 0;
    try {
        return std::stoi(words[i]);
    } catch (...) {
        return 0;
    }
}

} // namespace

float Load_Weight(const TInventory_State& G) {
    float weight = G.Player_Inventory.Carried_Weight();
    if (G.Held_Item) weight += Item_Weight(*G.Held_Item);
    return weight;
}

void Set_Load(TEntity& P, float weight) {
    P.Current_Weight = weight;
    P.Maximum_Weight = (float(P.NET_ATT[ATTRIBUTE_CONCENTRATION]) * 0.5f + float(P.NET_ATT[ATTRIBUTE_STRENGTH])) * 4.0f;
    P.Clear_Flag(EFLAG_ENCUMBERED);
    P.Clear_Flag(EFLAG_OVERBURDENED);
    if (P.Maximum_Weight > 0 && P.Current_Weight / P.Maximum_Weight > 0.89f) P.Set_Flag(EFLAG_ENCUMBERED);
    if (P.Current_Weight >= P.Maximum_Weight) {
        P.Set_Flag(EFLAG_OVERBURDENED);
        P.Clear_Flag(EFLAG_ENCUMBERED);
    }
}

void Update_Load(TInventory_State& G) {
    Set_Load(*G.Player, Load_Weight(G));
}

// Runs the ';'-separated commands of an item's script for slot k, each split into words. Returns 1
// when any command was eat, drink or remove, even a drink from an empty skin. Any other command is
// skipped.
int Run_Item_Keywords(TInventory_State& G, const std::string& script, int k) {
    int ran = 0;
    std::stringstream commands(script);
    std::string command;
    while (std::getline(commands, command, ';')) {
        // Matching ignores case, so "EAT 50" works like "eat 50".
        std::transform(command.begin(), command.end(), command.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        std::vector<std::string> words;
        std::stringstream in(command);
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        TEntity& P = *G.Player;
        if (words[0] == "eat") {
            const int food = Number(words, 1), water = Number(words, 2);
            // A negative value is raised to 0 before the amount is added, and 1000 is the cap.
            // Hunger 900 plus 200 gives 1000.
            if (food > 0) P.Hunger = std::min(std::max(P.Hunger, 0) + food, 1000);
            if (water > 0) P.Thirst = std::min(std::max(P.Thirst, 0) + water, 1000);
            ran = 1;
        } else if (words[0] == "drink") {
            TItem* skin = G.Player_Inventory.Slot(k);
            // A slot number outside 0..103 gives null and the empty-skin message.
            if (skin && !Is_Blank(*skin) && skin->CondCurrent > 0) {
                skin->CondCurrent -= 1;
                // Each draught gives 250 thirst and costs one unit of CondCurrent, which is 0.5 of
                // the skin's weight.
                P.Thirst = std::min(1000, P.Thirst + 250);
                Add_Message(G, "You drink some water...", 3);
                G.Seam().Play_Sound("2_swallow");
                G.Seam().Update_Stats();
            } else {
                Add_Message(G, "This Water Skin is empty.", 1);
            }
            ran = 1;
        } else if (words[0] == "remove") {
            // Commands run in script order. After a "remove" that blanks a single item, a later
            // "drink" finds a blank slot and shows the empty-skin message.
            G.Player_Inventory.Remove(k);
            ran = 1;
        }
    }
    return ran;
}
