/*
 * Prints forged items for a command line: Run_Forge parses the arguments into a TForge_Request and
 * reads the item table text from a given file or from the data pack. From that text it builds a
 * TMaster_Items. One TRandom, seeded once, is shared by all items in order, so the same seed and
 * request print the same list. Forge_One picks the forging call for each item and Print_Item
 * writes it as one line. A bad command line exits with 2 after the usage text, and an unreadable
 * table exits with 1.
 */
#include "app/forge_cli.hpp"

#include "core/random.hpp"
#include "items/forge.hpp"
#include "platform/files.hpp"
#include "platform/password.hpp"

#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>

namespace app {

namespace {

constexpr const char* Forge_Usage =
    "Usage: kael3 --forge KIND LEVEL COUNT [--seed N] [--rules BITS] [--stock] [--data DIR] [--table FILE]\n"
    "  KIND     weapon, armor, magick, misc, alchemy, book, food, mixed (each in turn),\n"
    "           or the name of an item of the table (made as scripts and shops make it)\n"
    "  LEVEL    loot or shop level, -1000 to 1000 (1 to 10 in play)\n"
    "  COUNT    how many items, 1 to 1000000\n"
    "  --seed   the random seed (default 1): the same seed forges the same items\n"
    "  --rules  the game's rule bits (default 4: items wear)\n"
    "  --stock  weapons as merchant stock rather than loot; misc items worth something\n"
    "  --data   a folder whose files override the data pack's\n"
    "  --table  read this item table file instead of the pack's\n";

// The whole text must be consumed and the value must fall within low to high, so "12x", " 12" and
// "+5" are rejected.
template <typename T> bool Parse_Number(const std::string& text, T& out, T low, T high) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

struct TForge_Request {
    std::string Kind;
    // Rules starts as RULE_ITEM_WEAR.
    int Level = 1, Count = 1, Rules = RULE_ITEM_WEAR, Stock = 0;
    uint64_t Seed = 1;
    std::string Data_Dir, Table_File;
};

// args[0] is --forge itself; KIND, LEVEL and COUNT are positional, then options in any order,
// where a repeated option keeps its last value.
bool Parse_Request(const std::vector<std::string>& args, TForge_Request& r, std::string& why) {
    if (args.size() < 4) {
        why = "--forge needs KIND LEVEL COUNT";
        return false;
    }
    r.Kind = args[1];
    if (!Parse_Number(args[2], r.Level, -1000, 1000)) {
        why = "LEVEL must be a whole number from -1000 to 1000, not \"" + args[2] + "\"";
        return false;
    }
    if (!Parse_Number(args[3], r.Count, 1, 1000000)) {
        why = "COUNT must be a whole number from 1 to 1000000, not \"" + args[3] + "\"";
        return false;
    }
    for (size_t i = 4; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--stock") {
            r.Stock = 1;
        } else if (a == "--seed" && has_value) {
            // ++i consumes the value, so it is never read as an option; an option given last
            // without its value falls through to the error below.
            if (!Parse_Number(args[++i], r.Seed, uint64_t{0}, UINT64_MAX)) {
                why = "--seed needs a whole number, not \"" + args[i] + "\"";
                return false;
            }
        } else if (a == "--rules" && has_value) {
            if (!Parse_Number(args[++i], r.Rules, 0, 255)) {
                why = "--rules needs a number from 0 to 255, not \"" + args[i] + "\"";
                return false;
            }
        } else if (a == "--data" && has_value) {
            r.Data_Dir = args[++i];
        } else if (a == "--table" && has_value) {
            r.Table_File = args[++i];
        } else {
            why = "unknown or incomplete forge option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

// The pack lies in the working folder, or else beside the executable.
std::string Find_Datapak() {
    if (platform::Files::Kind("datapak") == platform::File_Kind::File) return "datapak";
    return platform::Files::Program_Folder() + "datapak";
}

bool Read_Table(const TForge_Request& r, std::string& text, std::string& why) {
    platform::Files files;
    std::optional<std::string> read;
    // A table file bypasses the pack altogether, so --data has no effect with --table.
    if (!r.Table_File.empty()) {
        read = files.Read_Text(r.Table_File, &why);
    } else {
        files.Register_Archive("datapak", Find_Datapak(), platform::Datapak_Password());
        // The override folder is added before the read, so its copy of the table is the one read.
        if (!r.Data_Dir.empty()) files.Add_Override_Folder(r.Data_Dir);
        read = files.Read_Text("zip::datapak//data/general_items.csv", &why);
    }
    if (!read) return false;
    text = std::move(*read);
    return true;
}

TItem Forge_One(const TMaster_Items& master, TRandom& random, const TForge_Request& r, int n) {
    // Starts at "no kind"; the loop keeps the last matching index.
    size_t kind = Forge_Kinds.size();
    for (size_t k = 0; k < Forge_Kinds.size(); ++k)
        if (r.Kind == Forge_Kinds[k]) kind = k;
    // n is zero-based, so the first mixed item gets kind 0; this index is always in range, so
    // "mixed" never reaches Forge_Specific.
    if (r.Kind == "mixed") kind = static_cast<size_t>(n) % Forge_Kinds.size();
    // Names that match no kind are made as a specific item; only kinds 0 and 3 receive the stock
    // flag.
    if (kind == Forge_Kinds.size()) return Forge_Specific(master, random, r.Kind, r.Rules, r.Level);
    if (kind == 0) return Forge_Weapon(master, random, r.Level, r.Stock, r.Rules);
    if (kind == 3) return Forge_Misc(master, random, r.Level, r.Stock, r.Rules);
    return Forge_Kind(master, random, kind, r.Level, r.Rules);
}

void Print_Item(std::ostream& out, int n, const TItem& item) {
    char line[256];
    // The fields are split over two snprintf calls into the same buffer, which is written out in
    // between.
    std::snprintf(line, sizeof line, "%5d  cat %2d  tier %2d  icon %3d  qty %4d  value %6d  cost %6d  worth %6d  ", n,
                  item.Item_Category, item.Rarity, item.Icon, item.Quantity, item.Value, item.Cost(0.0f),
                  item.Worth(0.0f));
    out << line;
    std::snprintf(line, sizeof line, "cond %4d/%-4d  wt %6.2f  dmg %3d  ar %3d  req %2d  ", item.CondCurrent,
                  item.CondMax, static_cast<double>(item.Weight), item.Base_Damage, item.Base_AR,
                  item.Skill_Level_Req());
    out << line << (item.Description.empty() ? std::string("(nothing)") : item.Description);
    // Skips bonus slots where both code and value are zero; a reagent's third slot is printed as a
    // raw code.
    for (size_t k = 0; k < 3; ++k) {
        if (item.Bonus[k] == 0 && item.BonusVal[k] == 0) continue;
        if (item.Item_Category == IC_REAGENT && k == 2) {
            out << "  [reagent code " << item.BonusVal[k] << "]";
            continue;
        }
        const std::string_view word = Bonus_Word(item.Bonus[k]);
        // "+" is added only for values of zero or more, as negative ones already carry a minus; a
        // code without a word prints as "code N".
        out << "  [" << (item.BonusVal[k] >= 0 ? "+" : "") << item.BonusVal[k] << " "
            << (word.empty() ? "code " + std::to_string(item.Bonus[k]) : std::string(word)) << "]";
    }
    out << "\n";
}

} // namespace

bool Is_Forge_Command(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "--forge";
}

int Run_Forge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TForge_Request request;
    std::string why;
    if (!Parse_Request(args, request, why)) {
        err << "kael3: " << why << "\n" << Forge_Usage;
        return 2;
    }
    std::string text;
    if (!Read_Table(request, text, why)) {
        err << "kael3: --forge: cannot read the item table: " << why << "\n";
        return 1;
    }
    auto master = std::make_unique<TMaster_Items>();
    master->Read(text);
    TRandom random;
    random.SetSeed(request.Seed);
    // Items are numbered from 1 in the output while Forge_One receives n - 1.
    for (int n = 1; n <= request.Count; ++n) Print_Item(out, n, Forge_One(*master, random, request, n - 1));
    return 0;
}

} // namespace app
