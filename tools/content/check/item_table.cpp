/*
 * Checks general_items.csv in a staging folder the way the game reads it. Check_Item_Table reads
 * the file and feeds it to one Item_Checker, whose Read_Lines checks each line's length, field
 * count, number fields and ranges and keeps every line that is not too long. Each later check
 * walks those kept lines. Check_Names must precede Check_Material_Words, since it fills the set of
 * fixed names from the catalogue tables that the material check consults, and the rest compare the
 * table with tier rules, category limits, the icon sheets in gfx and the spells of spells.csv.
 */
#include "item_table.hpp"
#include "text_file.hpp"

#include "image.hpp"
#include "items/master_items.hpp"
#include "items/materials.hpp"
#include "core/constants.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace content {

namespace {

// A longer line is reported and left out of every later check.
constexpr size_t LONGEST_LINE = 2000;
// Check_Tiers wants each of these groups to hold something at every rarity from 1 to 10.
const std::set<int> Generated_Groups = {GROUP_WEAPONS, GROUP_ARMOR,   GROUP_MAGICK, GROUP_MISC,
                                        GROUP_BOOK,    GROUP_ALCHEMY, GROUP_FOOD};

// Picks the icon sheet by category value; the ranges take every category whose value lies between
// IC_HELM and IC_BOOTS or between IC_AMULET and IC_POTION, and anything not matched uses the misc
// sheet.
std::string Sheet_Of_Category(int category) {
    if (category == IC_WEAPON || category == IC_QUIVER) return "weapons_sheet.png";
    if (category >= IC_HELM && category <= IC_BOOTS) return "armor_sheet.png";
    if ((category >= IC_AMULET && category <= IC_POTION) || category == IC_REAGENT) return "magic_sheet.png";
    return "misc_sheet.png";
}

std::vector<std::string> Split_Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    // Unlike std::getline, empty text still gives one empty line, which then fails for too few
    // fields; a trailing line feed adds no empty line, so "a\n\nb\n" gives "a", "" and "b".
    do {
        size_t lf = text.find('\n', at);
        std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = lf == std::string::npos ? text.size() : lf + 1;
    } while (at < text.size());
    return lines;
}

// The line as the game reads it: constants replaced and quotes dropped.
std::string Prepared(const std::string& line) {
    // Quotes are removed after Substitute_Constants, so a comma that stood inside quotes still
    // separates fields.
    std::string text = Substitute_Constants(line);
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Commas inside brackets don't separate fields, and brackets don't nest, so the first ")" ends the
// bracketed part; "1,(2,3),4" has 3 fields and empty text has 1.
int Count_Fields(const std::string& text) {
    int fields = 1;
    bool inside = false;
    for (char c : text) {
        if (c == '(') inside = true;
        if (c == ')') inside = false;
        if (c == ',' && !inside) ++fields;
    }
    return fields;
}

// A whole number (or, for the weight, a decimal one) with blanks around it.
bool Is_Number(std::string text, bool decimal) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // One sign is allowed after the leading blanks and at least one digit is needed, so "", "-"
    // and "." fail; with decimal, one point may stand anywhere, so " 2.5 " and "3." pass.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (decimal && text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// Only trailing spaces go; leading ones and tabs stay.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A kept table line with its 1-based line number, used in every report.
struct Table_Line {
    int Number = 0;
    TItem Item;
};

class Item_Checker {
  public:
    Item_Checker(std::vector<std::string>& problems, int& checked) : Problems(problems), Checked(checked) {}

    void Fail(int line, const std::string& what) {
        Problems.push_back("general_items.csv line " + std::to_string(line) + ": " + what);
    }
    void Fail(const std::string& what) { Problems.push_back("general_items.csv: " + what); }

    void Read_Lines(const std::string& text) {
        const std::vector<std::string> lines = Split_Lines(text);
        ++Checked;
        // Lines past MASTER_ITEM_SLOTS - 1 are reported once and not checked at all.
        if (lines.size() > size_t(MASTER_ITEM_SLOTS - 1))
            Fail("has " + std::to_string(lines.size()) + " lines; the game reads only the first " +
                 std::to_string(MASTER_ITEM_SLOTS - 1));
        for (size_t i = 0; i < lines.size() && i < size_t(MASTER_ITEM_SLOTS - 1); ++i) Check_Line(int(i) + 1, lines[i]);
    }

    void Check_Line(int number, const std::string& raw) {
        ++Checked;
        // The long line returns before parsing and is never stored.
        if (raw.size() > LONGEST_LINE) {
            Fail(number, "is " + std::to_string(raw.size()) + " characters long");
            return;
        }
        const std::string text = Prepared(raw);
        const int fields = Count_Fields(text);
        // Too many and too few fields are separate checks, and the line is parsed either way.
        if (fields > MAX_ITEM_TABLE_FIELDS)
            Fail(number, std::to_string(fields) + " fields; at most " + std::to_string(MAX_ITEM_TABLE_FIELDS));
        if (fields < 20) Fail(number, "only " + std::to_string(fields) + " fields; 20 are read");
        const std::vector<std::string> parts = Split_Item_Fields(text);
        // Fields 1 to 19 must be numbers except field 3, which is skipped, and only field 4 may
        // hold a point; when fewer than 19 fields exist, only those present are checked.
        for (size_t f = 1; f <= std::min<size_t>(parts.size(), 19); ++f) {
            if (f == 3) continue;
            if (!Is_Number(parts[f - 1], f == 4))
                Fail(number, "field " + std::to_string(f) + " ('" + parts[f - 1].substr(0, 40) + "') is not a number");
        }
        // Parse_Item_Line receives the raw line, not the prepared text; trimming the name
        // afterwards makes names that differ only by trailing spaces count as duplicates below.
        Table_Line line{number, Parse_Item_Line(raw)};
        line.Item.Description = Trimmed(line.Item.Description);
        const TItem& item = line.Item;
        if (item.Item_Category < 1 || item.Item_Category > ITEM_CATEGORY_COUNT)
            Fail(number, "category " + std::to_string(item.Item_Category) + " is not 1 to 29");
        if (item.Description.empty()) Fail(number, "has no name");
        if (item.Rarity < 0 || item.Rarity > 10)
            Fail(number, "rarity " + std::to_string(item.Rarity) + " is not 0 to 10");
        if (item.MaterialType < 0 || item.MaterialType > MATERIAL_HIDE)
            Fail(number, "material " + std::to_string(item.MaterialType) + " is not 0 to 3");
        // The line is kept even when it failed the checks above, so the later checks still see it.
        Lines.push_back(line);
    }

    void Check_Names(const std::vector<Md_Section>& catalogue) {
        std::map<std::string, int> first;
        for (const Table_Line& l : Lines) {
            ++Checked;
            // emplace keeps the first line of each name; a later line with the same name is
            // reported with that first line's number.
            auto [it, fresh] = first.emplace(l.Item.Description, l.Number);
            if (!fresh)
                Fail(l.Number, "'" + l.Item.Description + "' is already line " + std::to_string(it->second) +
                                   "; only the first is ever found");
        }
        for (const Md_Section& sec : catalogue)
            for (const Md_Table& t : sec.Tables) {
                // Only tables with both an Item and a Category column are used, and a row counts
                // when its name is non-empty and Parse_Numbers accepts its category cell; the
                // first number is the category the table line must have.
                const int name_col = t.Column("Item"), cat_col = t.Column("Category");
                if (name_col < 0 || cat_col < 0) continue;
                for (const auto& row : t.Rows) {
                    const std::string& name = row[size_t(name_col)];
                    std::vector<int> cats;
                    if (name.empty() || !Parse_Numbers(row[size_t(cat_col)], cats)) continue;
                    ++Checked;
                    // The name becomes fixed before the lookup, even when the table lacks it.
                    Fixed.insert(name);
                    auto it = first.find(name);
                    if (it == first.end()) {
                        Fail("the fixed item '" + name + "' is missing");
                        continue;
                    }
                    // it->second is the number of a kept line, so Line_Of finds that line.
                    const int category = Line_Of(it->second).Item_Category;
                    if (category != cats.front())
                        Fail(it->second, "'" + name + "' is category " + std::to_string(category) + ", must be " +
                                             std::to_string(cats.front()));
                }
            }
    }

    // A material word in the name is read back as the item's material: only
    // names the game or the world fix, on items without a material, may hold one.
    void Check_Material_Words() {
        for (const Table_Line& l : Lines) {
            ++Checked;
            const std::string_view word = Find_Material_Word(l.Item.Description);
            if (word.empty()) continue;
            // A material word passes only when both hold: the item has no material and its name is
            // fixed.
            if (l.Item.MaterialType == MATERIAL_NONE && Fixed.count(l.Item.Description)) continue;
            Fail(l.Number, "'" + l.Item.Description + "' holds the material word '" + std::string(word) + "'");
        }
    }

    void Check_Tiers() {
        for (int group : Generated_Groups) {
            std::set<int> tiers;
            bool valued_first = false;
            for (const Table_Line& l : Lines)
                if (l.Item.Group() == group && l.Item.Rarity >= 1) {
                    tiers.insert(l.Item.Rarity);
                    if (l.Item.Rarity == 1 && l.Item.Value > 0) valued_first = true;
                }
            ++Checked;
            if (!tiers.count(1)) Fail("group " + std::to_string(group) + " has no tier-1 entry");
            if (group == GROUP_MISC && !valued_first) Fail("group 4 has no tier-1 entry worth anything");
            for (int tier = 2; tier <= 10; ++tier)
                if (!tiers.count(tier))
                    Fail("group " + std::to_string(group) + " has nothing at tier " + std::to_string(tier));
        }
        // Generated stacks of ammunition shrink with the tier: at tier 10 they would be empty.
        for (const Table_Line& l : Lines) {
            // Quivers and thrown-skill items count as stacks; only those of the weapons group at
            // rarity 10 or more are reported.
            const bool stack = l.Item.Item_Category == IC_QUIVER || l.Item.Skill_Req == SKILL_WEAPON_THROWN;
            if (stack && l.Item.Group() == GROUP_WEAPONS && l.Item.Rarity > 9)
                Fail(l.Number, "ammunition at tier " + std::to_string(l.Item.Rarity) + " comes in empty stacks");
        }
    }

    void Check_Categories() {
        std::map<int, int> codes;
        int keys = 0, torches = 0;
        for (const Table_Line& l : Lines) {
            const TItem& item = l.Item;
            ++Checked;
            if (item.Item_Category == IC_KEY) ++keys;
            if (item.Item_Category == IC_TORCH) ++torches;
            if (item.Item_Category == IC_WATERSKIN && item.CondMax < 9)
                Fail(l.Number, "a water skin holds " + std::to_string(item.CondMax) + " draughts, at least 9");
            // Only reagents with a non-zero BonusVal[2] have a code to check.
            if (item.Item_Category != IC_REAGENT || item.BonusVal[2] == 0) continue;
            const int code = item.BonusVal[2];
            // code & (code - 1) clears the lowest set bit, so it is 0 only for a power of two: 8 &
            // 7 = 0 passes, 12 & 11 = 8 fails. Each code must also appear on one line only, and
            // the first line keeps it.
            if (code < 0 || (code & (code - 1)) != 0)
                Fail(l.Number, "reagent code " + std::to_string(code) + " is not a power of two");
            auto [it, fresh] = codes.emplace(code, l.Number);
            if (!fresh)
                Fail(l.Number, "reagent code " + std::to_string(code) + " is also line " + std::to_string(it->second));
        }
        // Counts are judged after the loop: more than 20 keys, or any torch count but one, is
        // reported once for the whole table.
        if (keys > 20) Fail(std::to_string(keys) + " keys; the key ring holds 20");
        if (torches != 1) Fail(std::to_string(torches) + " torches (category 22); the torch supply needs exactly one");
    }

    void Check_Icons(const std::string& gfx, const std::map<std::string, int>& sheet_cells) {
        // Each sheet is loaded on its first use and kept for the rest of the loop.
        std::map<std::string, Image> sheets;
        for (const Table_Line& l : Lines) {
            ++Checked;
            const std::string sheet = Sheet_Of_Category(l.Item.Item_Category);
            auto cells = sheet_cells.find(sheet);
            if (cells == sheet_cells.end()) {
                Fail(l.Number, sheet + " is not in the catalogue");
                continue;
            }
            // sheet_cells gives each sheet's cell count; a valid icon runs from 0 to that count
            // minus 1.
            if (l.Item.Icon < 0 || l.Item.Icon >= cells->second) {
                Fail(l.Number, "icon " + std::to_string(l.Item.Icon) + " is outside " + sheet + " (" +
                                   std::to_string(cells->second) + " cells)");
                continue;
            }
            auto it = sheets.find(sheet);
            if (it == sheets.end()) {
                Image img;
                std::string error;
                // A sheet that fails to load is stored as an empty Image, so it is not tried again
                // and its icons are skipped below.
                if (!Load_Png(gfx + "/" + sheet, img, error)) img = Image();
                it = sheets.emplace(sheet, std::move(img)).first;
            }
            const Image& img = it->second;
            if (img.Width < 50) continue; // reported by the picture checks
            // Cells are 50 by 50 pixels, laid out row by row: a 500-pixel-wide sheet has 10
            // columns, so icon 23 is cropped at x 150, y 100.
            const int cols = img.Width / 50;
            Image cell = Crop(img, (l.Item.Icon % cols) * 50, (l.Item.Icon / cols) * 50, 50, 50);
            int x0, y0, x1, y1;
            // The icon is reported empty when Opaque_Bounds, called with 8 as its last argument,
            // returns false for the cell.
            if (!Opaque_Bounds(cell, x0, y0, x1, y1, 8))
                Fail(l.Number, "icon " + std::to_string(l.Item.Icon) + " of " + sheet + " is empty");
        }
    }

    // Scrolls carry a spell by their name, once there is a spell table to hold it.
    void Check_Scrolls(const std::string& data) {
        std::string text;
        // Without spells.csv the scroll check is skipped with no report.
        if (!Read_File(data + "/spells.csv", text)) return;
        std::set<std::string> fields;
        // Every field of every line is collected, whatever its column, with leading and trailing
        // spaces removed, and a scroll passes when its name equals any of them.
        for (const std::string& line : Split_Lines(Prepared(text))) {
            std::string field;
            // The added comma makes a line's last field end like the others.
            for (char c : line + ",") {
                if (c == ',') {
                    fields.insert(Trimmed(field.substr(field.find_first_not_of(' ') == std::string::npos
                                                           ? field.size()
                                                           : field.find_first_not_of(' '))));
                    field.clear();
                } else {
                    field.push_back(c);
                }
            }
        }
        for (const Table_Line& l : Lines)
            if (l.Item.Item_Category == IC_SCROLL) {
                ++Checked;
                // The two portal scrolls both teach the one "Portal" spell.
                const bool portal = l.Item.Description == "Portal Set" || l.Item.Description == "Portal Recall";
                if (!fields.count(portal ? std::string("Portal") : l.Item.Description))
                    Fail(l.Number, "the scroll '" + l.Item.Description + "' names no spell of spells.csv");
            }
    }

  private:
    // Linear search for the kept line with that number.
    const TItem& Line_Of(int number) const {
        for (const Table_Line& l : Lines)
            if (l.Number == number) return l.Item;
        return Lines.front().Item;
    }

    std::vector<std::string>& Problems;
    int& Checked;
    std::vector<Table_Line> Lines;
    // Names the catalogue tables fix, filled by Check_Names.
    std::set<std::string> Fixed;
};

} // namespace

std::vector<std::string> Check_Item_Table(const std::string& staging, const std::vector<Md_Section>& catalogue,
                                          const std::map<std::string, int>& sheet_cells, int& checked) {
    std::vector<std::string> problems;
    std::string text;
    ++checked;
    // A missing table gives one problem and stops, since every other check needs its lines.
    if (!Read_File(staging + "/data/general_items.csv", text)) {
        problems.push_back("data/general_items.csv: missing");
        return problems;
    }
    Item_Checker check(problems, checked);
    // Read_Lines comes first because every later check walks its kept lines, and Check_Names comes
    // before Check_Material_Words because it fills Fixed.
    check.Read_Lines(text);
    check.Check_Names(catalogue);
    check.Check_Material_Words();
    check.Check_Tiers();
    check.Check_Categories();
    check.Check_Icons(staging + "/gfx", sheet_cells);
    check.Check_Scrolls(staging + "/data");
    return problems;
}

} // namespace content
