/*
 * Turns the catalogue's Markdown into sections and tables, plus small parsers for the values found
 * in its cells. Read_Markdown_Tables scans the file line by line. A "## " heading opens a new
 * section. A pipe row is held as a possible header until a separator row confirms it. Later pipe
 * rows become that table's rows until a line that is not a pipe row ends the table. Cells pass
 * through Table_Cells, which drops the outer pipes and strips backticks and asterisks.
 */
#include "catalogue.hpp"

#include "flare.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>

namespace content {

namespace {

std::string Clean(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
    s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
    return Trim(s);
}

std::vector<std::string> Table_Cells(const std::string& line) {
    std::string body = Trim(line);
    if (!body.empty() && body.front() == '|') body.erase(0, 1);
    if (!body.empty() && body.back() == '|') body.pop_back();
    std::vector<std::string> cells;
    for (auto& c : Split(body, '|')) cells.push_back(Clean(c));
    return cells;
}

bool Is_Separator(const std::vector<std::string>& cells) {
    if (cells.empty()) return false;
    for (const auto& c : cells)
        if (c.empty() || c.find_first_not_of("-: ") != std::string::npos) return false;
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

} // namespace

int Md_Table::Column(const std::string& name) const {
    for (size_t i = 0; i < Header.size(); ++i)
        if (Lower(Header[i]) == Lower(name)) return int(i);
    return -1;
}

bool Read_Markdown_Tables(const std::string& path, std::vector<Md_Section>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    out.clear();
    // The first section has an empty title and collects any tables that come before the first
    // heading.
    out.push_back(Md_Section{});
    std::string line;
    std::vector<std::string> pending_header;
    bool in_table = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.rfind("## ", 0) == 0) {
            out.push_back(Md_Section{Trim(t.substr(3)), {}});
            in_table = false;
            pending_header.clear();
            continue;
        }
        if (t.empty() || t.front() != '|') {
            in_table = false;
            pending_header.clear();
            continue;
        }
        auto cells = Table_Cells(t);
        if (in_table) {
            Md_Table& table = out.back().Tables.back();
            // Rows are padded with empty cells, or cut, to the header's width.
            cells.resize(table.Header.size());
            table.Rows.push_back(cells);
        } else if (!pending_header.empty() && Is_Separator(cells)) {
            out.back().Tables.push_back(Md_Table{pending_header, {}});
            in_table = true;
        } else {
            // A pipe row that is not followed by a separator replaces the earlier header
            // candidate.
            pending_header = cells;
        }
    }
    return true;
}

bool Parse_Size(const std::string& s, int& w, int& h) {
    // Accepts x, X or × as the separator, with optional spaces, and nothing else on the line.
    static const std::regex re(R"(^\s*(\d+)\s*[xX×]\s*(\d+)\s*$)");
    std::smatch m;
    if (!std::regex_match(s, m, re)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return true;
}

bool Parse_Numbers(const std::string& s, std::vector<int>& out) {
    out.clear();
    static const std::regex range(R"((\d+)\s*(?:-|\.\.|–| to )\s*(\d+))");
    static const std::regex single(R"(\d+)");
    std::string rest = s;
    std::smatch m;
    // Ranges first, then the single numbers that remain.
    while (std::regex_search(rest, m, range)) {
        int a = std::stoi(m[1]), b = std::stoi(m[2]);
        if (a > b) std::swap(a, b);
        // A single range spanning more than 100000 rejects the whole string.
        if (b - a > 100000) return false;
        for (int i = a; i <= b; ++i) out.push_back(i);
        // The matched range is replaced by a space so its digits are not read again as single
        // numbers. For example, "1, 5-7" yields 5, 6, 7 from the range and then 1, which sort to
        // 1, 5, 6, 7.
        rest = m.prefix().str() + " " + m.suffix().str();
    }
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), single); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[0]));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return !out.empty();
}

bool Parse_Point(const std::string& s, int& x, int& y) {
    // Finds the first parenthesised pair anywhere in the string, and negative values are allowed.
    static const std::regex re(R"(\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\))");
    std::smatch m;
    if (!std::regex_search(s, m, re)) return false;
    x = std::stoi(m[1]);
    y = std::stoi(m[2]);
    return true;
}

} // namespace content
