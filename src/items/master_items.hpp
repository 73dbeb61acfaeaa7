#pragma once
// The master item table, read once at start-up from general_items.csv.
// Master entries are never handed out: every item in play is a copy.

#include "items/item.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr int MASTER_ITEM_SLOTS = 450;    // slot 0 is a blank item
constexpr int MAX_ITEM_TABLE_FIELDS = 21; // fields after the 21st are ignored

struct TMaster_Items {
    std::array<TItem, MASTER_ITEM_SLOTS> Items{};
    int Master_Item_Count = 0;

    // Replaces the whole table by the lines of text; returns Master_Item_Count.
    // At least one line is read (an empty text gives one entry); lines beyond
    // slot 449 are skipped.
    int Read(std::string_view text);
};

// Splits an item table line (already substituted, quotes removed): commas
// inside parentheses do not split, and the walk past the end adds one blank to
// the last field. At most 21 fields.
std::vector<std::string> Split_Item_Fields(std::string_view line);

// One line of general_items.csv as it appears in the file: substitution, quote
// removal, split and conversion.
TItem Parse_Item_Line(std::string_view line);
