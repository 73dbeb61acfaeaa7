#pragma once
// The catalogue (content/CATALOGUE.md) read as data: every "## " section with
// its tables. The checker and the contact sheets use it; people read it.

#include <string>
#include <vector>

namespace content {

struct Md_Table {
    std::vector<std::string> Header;            // trimmed, backticks removed
    std::vector<std::vector<std::string>> Rows; // same width as Header (padded)
    int Column(const std::string& name) const;  // -1 when absent (case-insensitive)
};

struct Md_Section {
    std::string Title;
    std::vector<Md_Table> Tables;
};

bool Read_Markdown_Tables(const std::string& path, std::vector<Md_Section>& out, std::string& error);

// "64 x 32" -> 64, 32. False for anything else ("single").
bool Parse_Size(const std::string& s, int& w, int& h);
// "12", "33-80", "33..80", "251 to 255", "1, 2, 5" -> numbers. False when none.
bool Parse_Numbers(const std::string& s, std::vector<int>& out);
// "(9, 30)" -> 9, 30.
bool Parse_Point(const std::string& s, int& x, int& y);

} // namespace content
