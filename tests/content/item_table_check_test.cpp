// The content checker's verdicts on small made-up item tables: a sound one
// passes, and each kind of damage fails and names its line.

#include "image.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace content;

namespace {

// One folder per test process: ctest runs the tests of this file side by side.
const std::string Dir = std::string(::testing::TempDir()) + "/item_checker_fixture_" + std::to_string(::getpid());

// One line of the table: category, name, material, tier, icon, value, reagent code.
std::string Line(int category, const std::string& name, int material, int tier, int icon, int value, int code = 0) {
    // Builds 21 comma-separated fields, the last one empty after the closing comma: the name is
    // field 3, material 7, tier 8, icon 9, value 10 and reagent code 19, and the rest are fixed.
    // The spoiled cases lean on this: appending "x,y," yields 23 fields, and field 4 is the
    // constant 1 that one case swaps for a word.
    return std::to_string(category) + ",0," + name + ",1,0,10," + std::to_string(material) + "," +
           std::to_string(tier) + "," + std::to_string(icon) + "," + std::to_string(value) + ",0,1,1,0,0,0,0,0," +
           std::to_string(code) + ",0,";
}

// A table every check passes: each generated group at every tier, the fixed names.
std::vector<std::string> Sound_Table() {
    // Its 75 lines are what the spoiled cases index into: the seven groups take indices 0 to 69 in
    // runs of ten tiers, then come Sulfur 70, Brimstone 71, Torch 72, Iron Ingot 73 and Crypt Key
    // 74.
    std::vector<std::string> lines;
    const std::array<std::pair<int, std::string>, 7> groups = {
        {{1, "Blade"}, {5, "Coat"}, {12, "Band"}, {21, "Stone"}, {18, "Tome"}, {15, "Draught"}, {23, "Loaf"}}};
    // Each group item gets an icon equal to its tier, so icons stay within 1 to 10, well inside
    // the 100-cell sheets; only category 1 gets a material, number 2.
    for (const auto& [category, word] : groups)
        for (int tier = 1; tier <= 10; ++tier)
            lines.push_back(Line(category, word + " " + std::to_string(tier), category == 1 ? 2 : 0, tier, tier, 10));
    // The two reagent codes, 2 and 1, are distinct single bits; each reagent case breaks one of
    // these two properties.
    lines.push_back(Line(17, "Sulfur", 0, 1, 70, 3, 2));
    lines.push_back(Line(17, "Brimstone", 0, 1, 71, 3, 1));
    lines.push_back(Line(22, "Torch", 0, 1, 50, 2));
    lines.push_back(Line(19, "Iron Ingot", 0, 0, 76, 20)); // a fixed name may hold a material word
    lines.push_back(Line(28, "Crypt Key", 0, 0, 40, 0));
    return lines;
}

// Binary mode writes each "\n" as it stands, with no newline translation.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void Write_Table(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Each call replaces the whole item table, so every run of the checker reads only the table
    // just written.
    Write(Dir + "/data/general_items.csv", text);
}

// Runs the checker; returns its exit code and what it said.
int Run_Checker(std::string& said) {
    const std::string checker = std::string(KAEL3_BINARY_DIR) + "/tools/content/content_check";
    // 2>&1 sends the checker's error stream into the pipe too, so its messages land in said
    // whichever stream it uses.
    const std::string command = checker + " --catalogue " + Dir + "/cat.md --staging " + Dir + " 2>&1";
    said.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    // -1 cannot be mistaken for a checker verdict, which the tests expect as 0 or 1.
    if (pipe == nullptr) return -1;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) said.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // A normal exit gives the checker's code; a death by signal maps to 128 plus the signal
    // number, as shells report it (139 for signal 11), so a crash never reads as 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// SetUpTestSuite builds the shared folder once before both tests and TearDownTestSuite deletes it
// afterwards; each test writes only general_items.csv inside it.
class ItemTableChecker : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { std::filesystem::remove_all(Dir); }
    static void SetUpTestSuite() {
        // The empty suffix comes first so the parent folder exists before its subfolders; mkdir
        // results are not checked.
        for (const char* sub : {"", "/gfx", "/sound", "/music", "/data"}) ::mkdir((Dir + sub).c_str(), 0755);
        // Cell k lies at column k % 10, row k / 10, with a 3 x 3 mark at offsets 21 to 23: cell 13
        // is marked at x 171 to 173, y 71 to 73. With 100 cells per sheet, icon 100 is the first
        // number past the end.
        Image sheet(500, 500); // 100 cells of 50 x 50, each with a mark in its middle
        for (int cell = 0; cell < 100; ++cell)
            for (int d = 0; d < 9; ++d)
                sheet.Set((cell % 10) * 50 + 21 + d % 3, (cell / 10) * 50 + 21 + d / 3, {1, 1, 1, 1});
        std::string error;
        for (const char* name : {"weapons_sheet.png", "armor_sheet.png", "magic_sheet.png", "misc_sheet.png"})
            ASSERT_TRUE(Save_Png(Dir + "/gfx/" + name, sheet, error)) << error;
        // The icon table matches the 500 x 500 sheets (100 cells of 50 x 50), and the fixed-name
        // table gives Torch, Sulfur and Iron Ingot the categories Sound_Table uses.
        Write(Dir + "/cat.md",
              "## Item icons\n\n| File | Cell | Cells | Handle |\n|---|---|---|---|\n"
              "| weapons_sheet.png | 50 x 50 | 100 | centre |\n| armor_sheet.png | 50 x 50 | 100 | centre |\n"
              "| magic_sheet.png | 50 x 50 | 100 | centre |\n| misc_sheet.png | 50 x 50 | 100 | centre |\n\n"
              "## Item names the game fixes\n\n| Item | Category | Used by |\n|---|---|---|\n"
              "| Torch | 22 | x |\n| Sulfur | 17 | x |\n| Iron Ingot | 19 | x |\n");
        // The spell table and its descriptions, which the checker also reads.
        Write(Dir + "/data/spells.csv", "Name,Realm,Difficulty,Condition,Range,Duration,MinVal,MaxVal\n"
                                        "Spark,1,1,4,0,0,2,5\n");
        std::string descriptions = "<Spark>\nA crackle of lightning.\n";
        // One description for each Draught name of Sound_Table, besides the one spell.
        for (int k = 1; k <= 10; ++k) descriptions += "<Draught " + std::to_string(k) + ">\nA potion.\n";
        Write(Dir + "/data/magick_descriptions.txt", descriptions);
    }
};

TEST_F(ItemTableChecker, ASoundTablePasses) {
    Write_Table(Sound_Table());
    std::string said;
    EXPECT_EQ(Run_Checker(said), 0) << said;
}

TEST_F(ItemTableChecker, EachFaultFailsAndNamesItsLine) {
    struct TCase {
        std::string What;
        std::function<void(std::vector<std::string>&)> Spoil;
        std::string Expected; // in the checker's words
    };
    const std::vector<TCase> cases = {
        {"a fixed name missing", [](auto& t) { t.erase(t.begin() + 72); }, "the fixed item 'Torch' is missing"},
        {"a fixed name in the wrong category", [](auto& t) { t[70] = Line(15, "Sulfur", 0, 1, 70, 3, 2); },
         "line 71: 'Sulfur' is category 15, must be 17"},
        {"an icon outside its sheet", [](auto& t) { t[3] = Line(1, "Blade 4", 2, 4, 100, 10); },
         "line 4: icon 100 is outside weapons_sheet.png"},
        {"a negative icon", [](auto& t) { t[3] = Line(1, "Blade 4", 2, 4, -1, 10); }, "line 4: icon -1 is outside"},
        {"two reagents with one code", [](auto& t) { t[71] = Line(17, "Brimstone", 0, 1, 71, 3, 2); },
         "line 72: reagent code 2 is also line 71"},
        {"a reagent code that is no single bit", [](auto& t) { t[71] = Line(17, "Brimstone", 0, 1, 71, 3, 6); },
         "line 72: reagent code 6 is not a power of two"},
        {"more keys than the ring holds",
         [](auto& t) {
             // With Crypt Key already there, the table then holds 21 category-28 lines.
             for (int k = 0; k < 20; ++k) t.push_back(Line(28, "Key " + std::to_string(k), 0, 0, 40, 0));
         },
         "21 keys; the key ring holds 20"},
        {"a material word in a free name", [](auto& t) { t[4] = Line(1, "Oak Cudgel", 1, 5, 5, 10); },
         "line 5: 'Oak Cudgel' holds the material word 'Oak'"},
        {"a material word on a fixed item with a material",
         [](auto& t) { t[73] = Line(19, "Iron Ingot", 2, 0, 76, 20); },
         "line 74: 'Iron Ingot' holds the material word 'Iron'"},
        {"a group without tier 1", [](auto& t) { t[20] = Line(12, "Band 1", 0, 2, 1, 10); },
         "group 3 has no tier-1 entry"},
        {"a tier without entries", [](auto& t) { t[65] = Line(23, "Loaf 6", 0, 5, 6, 10); },
         "group 8 has nothing at tier 6"},
        {"the same name twice", [](auto& t) { t[1] = Line(1, "Blade 1", 2, 2, 2, 10); },
         "line 2: 'Blade 1' is already line 1"},
        {"too many fields", [](auto& t) { t[2] += "x,y,"; }, "line 3: 23 fields; at most 21"},
        {"a word where a number belongs",
         [](auto& t) { t[2] = "1,0,Blade 3,heavy,0,10,2,3,3,10,0,1,1,0,0,0,0,0,0,0,"; },
         "line 3: field 4 ('heavy') is not a number"},
        {"a category the game does not know", [](auto& t) { t[2] = Line(31, "Blade 3", 2, 3, 3, 10); },
         "line 3: category 31 is not 1 to 29"},
        {"a line of ten megabytes", [](auto& t) { t[2] = std::string(10 * 1024 * 1024, 'x'); },
         "line 3: is 10485760 characters long"},
        {"more lines than the table holds",
         [](auto& t) {
             // 75 + 400 = 475 lines, the count the expected message quotes.
             for (int k = 0; k < 400; ++k) t.push_back(Line(19, "Junk " + std::to_string(k), 0, 0, 80, 1));
         },
         "has 475 lines; the game reads only the first 449"},
        {"ammunition at the top tier", [](auto& t) { t.push_back(Line(2, "Bolt", 1, 10, 70, 1)); },
         "line 76: ammunition at tier 10 comes in empty stacks"},
        {"no torch", [](auto& t) { t[72] = Line(19, "Torch", 0, 1, 50, 2); }, "0 torches (category 22)"},
    };
    // Each case spoils a fresh copy of Sound_Table, so faults never pile up across cases.
    for (const TCase& c : cases) {
        std::vector<std::string> table = Sound_Table();
        c.Spoil(table);
        Write_Table(table);
        std::string said;
        // The output is cut to 2000 characters in the failure message, since one case writes a
        // ten-megabyte line.
        EXPECT_EQ(Run_Checker(said), 1) << c.What << ":\n" << said.substr(0, 2000);
        // A substring search: the checker may say more, but must contain the expected words.
        EXPECT_NE(said.find(c.Expected), std::string::npos) << c.What << ":\n" << said.substr(0, 2000);
    }
}

} // namespace
