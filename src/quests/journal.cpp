/*
 * Builds the lines of the two journal windows and handles their scrolling. Journal_Lines walks
 * quests 1 to 99 and keeps those with text whose stage fits the window. For each it adds a
 * heading, the text wrapped by Wrap_Words and an empty line. Journal_Line_Look styles a line from
 * its first two characters, and TJournal_Scroll moves First within Count.
 */
#include "quests/journal.hpp"

#include "platform/font.hpp"

#include <algorithm>

namespace {

int Width(const platform::Font* font, const std::string& text) {
    return font ? font->Text_Width(text) : 0;
}

// Whether quest stage `stage` is listed in the window, and its heading.
bool Listed(int stage, bool active) {
    // Stage 0 and stage 10 appear in neither window.
    return active ? stage >= 1 && stage <= 8 : stage == 9 || stage < 0;
}

std::string Heading(int stage, const std::string& name, const platform::Font* font) {
    if (stage == 9) return Completed_Heading(name, font);
    if (stage == -1) return name + " [Cannot complete]";
    if (stage == -2) return name + " [Quest abandoned]";
    return name;
}

// Drops the last character (all its UTF-8 bytes).
void Drop_Last_Character(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace

std::string Completed_Heading(const std::string& name, const platform::Font* font) {
    std::string heading = name + " [Completed]";
    if (Width(font, heading) <= JOURNAL_HEADING_WIDTH) return heading;
    std::string cut = name;
    // Cuts at least once, since the full heading is already too wide. It stops once the heading
    // fits or the name is used up, which leaves "...[Completed]".
    do {
        Drop_Last_Character(cut);
        heading = cut + "...[Completed]";
    } while (!cut.empty() && Width(font, heading) > JOURNAL_HEADING_WIDTH);
    return heading;
}

std::vector<std::string> Wrap_Words(const std::string& text, const platform::Font* font, int wrap) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank + 1;
        const std::string word = text.substr(at, end - at);
        at = end;
        // A word wider than a whole line stays whole on a line of its own.
        if (!line.empty() && Width(font, line + word) >= wrap) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Journal_Lines(const TSystem& S, const TQuest_Tables& tables, const platform::Font* font,
                                       bool active) {
    std::vector<std::string> lines;
    for (int q = 1; q <= 99; ++q) {
        // Quest 0 and the flags from 100 up are never listed.
        const int stage = S.Quest[size_t(q)];
        const std::string& text = tables.Quest_Text[size_t(q)];
        if (!Listed(stage, active) || text.empty()) continue;
        // Negative stages other than -1 and -2 have no heading of their own.
        if (active || stage == 9 || stage == -1 || stage == -2)
            lines.push_back(Heading(stage, tables.Quest_Name[size_t(q)], font));
        for (std::string& l : Wrap_Words(text, font, JOURNAL_WRAP)) lines.push_back(std::move(l));
        lines.emplace_back();
    }
    return lines;
}

TJournal_Line_Look Journal_Line_Look(const std::string& line) {
    TJournal_Line_Look look;
    look.Heading = !line.empty() && line[0] == '"';
    // Checked whether or not the line is a heading.
    look.Green = line.size() > 1 && line[1] == '*';
    look.Main = look.Heading && look.Green;
    look.Text = line;
    // Every star is removed, not only the second character.
    if (look.Green) look.Text.erase(std::remove(look.Text.begin(), look.Text.end(), '*'), look.Text.end());
    return look;
}

void TJournal_Scroll::Page_Up() {
    // First never goes below 0.
    First -= std::min(First, JOURNAL_VIEW_LINES);
}

void TJournal_Scroll::Page_Down() {
    // With Count 60 and First 30, First becomes 55; the minimum keeps it on the last line.
    if (More_Below()) First = std::min(First + JOURNAL_VIEW_LINES, Count - 1);
}

void TJournal_Scroll::Line_Up() {
    if (First > 0) --First;
}

void TJournal_Scroll::Line_Down() {
    if (More_Below()) ++First;
}

void TJournal_Scroll::Wheel(int notches) {
    // Each wheel event moves two lines, whatever the number of notches.
    if (notches > 0) First = std::max(0, First - 2);
    if (notches < 0 && More_Below()) First = std::min(First + 2, Count - 1);
}

std::string Journal_Footer(const TJournal_Scroll& scroll, bool active) {
    if (scroll.More_Below()) return "Mouse Wheel, Arrows or Page Up/Down for more...";
    return active ? "[ End of Active Quests ]" : "[ End of Inactive Quests ]";
}
