/*
 * Builds the master item table from the text of the item file. Read cuts the text into lines and
 * hands each one to Parse_Item_Line. That function substitutes constants, removes quotes, splits
 * the line with Split_Item_Fields and converts the columns by position into a fresh item.
 */
#include "items/master_items.hpp"

#include "core/constants.hpp"
#include "core/text.hpp"

#include <algorithm>

std::vector<std::string> Split_Item_Fields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool inside = false;
    // The loop runs one step past the end with a blank as the character, so the last field gets a
    // trailing space: "1,(a,b),3" gives "1", "(a,b)" and "3 ".
    for (size_t i = 0; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : ' ';
        // Parentheses do not nest: the first ')' ends the protected run.
        if (c == '(') inside = true;
        if (c == ')') inside = false;
        if (c == ',' && !inside) {
            fields.push_back(std::move(field));
            field.clear();
            // After the 21st comma the rest of the line is dropped.
            if (fields.size() == MAX_ITEM_TABLE_FIELDS) return fields;
            continue;
        }
        field.push_back(c);
    }
    fields.push_back(std::move(field));
    return fields;
}

TItem Parse_Item_Line(std::string_view line) {
    std::string text = Substitute_Constants(Record_Text(line));
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    const std::vector<std::string> fields = Split_Item_Fields(text);
    // Columns are numbered from 1, and a column past the last field reads as empty.
    auto field = [&](size_t n) -> std::string_view { return n <= fields.size() ? fields[n - 1] : std::string_view{}; };
    auto number = [&](size_t n) { return Table_Int(field(n)); };

    TItem item;
    item.Item_Category = number(1);
    item.Quest = number(2);
    item.Description = Cut_Text(std::string(field(3)), MAX_NAME_BYTES);
    item.Weight = Table_Float(field(4));
    item.Skill_Req = number(5);
    item.CondMax = number(6);
    // A new item starts at full condition and as a single piece.
    item.CondCurrent = item.CondMax;
    item.MaterialType = number(7);
    item.Rarity = number(8);
    item.Icon = number(9);
    item.Value = number(10);
    item.Combinable = number(11);
    item.Quantity = 1;
    item.Base_Damage = number(12);
    item.Base_AR = number(13);
    for (size_t k = 0; k < 3; ++k) {
        item.Bonus[k] = number(14 + 2 * k);
        item.BonusVal[k] = number(15 + 2 * k);
    }
    // A placeholder such as a blank, "0", "1" or "2" in the script column means no script.
    item.Script = std::string(field(20));
    // This is a string comparison, so any text that sorts below "3" is cleared, including "10" and
    // "2x".
    if (!item.Script.empty() && item.Script < "3") item.Script.clear();
    return item;
}

int TMaster_Items::Read(std::string_view text) {
    // Every slot is reset first, so no entry from an earlier read remains.
    Items.fill(TItem{});
    Master_Item_Count = 0;
    size_t at = 0;
    do {
        const size_t lf = text.find('\n', at);
        std::string_view line = text.substr(at, lf == std::string_view::npos ? std::string_view::npos : lf - at);
        at = lf == std::string_view::npos ? text.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The pre-increment keeps slot 0 blank, and the first line goes to slot 1.
        Items[static_cast<size_t>(++Master_Item_Count)] = Parse_Item_Line(line);
    } while (at < text.size() && Master_Item_Count < MASTER_ITEM_SLOTS - 1);
    return Master_Item_Count;
}
