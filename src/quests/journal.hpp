#pragma once
// The lines of the two journal windows and how they scroll. The active
// journal lists the quests under way (stages 1 to 8); the other one the
// completed quests and those that can no longer be completed. A quest is
// listed with a heading line, its text wrapped to the window, and an empty
// line. Headings start with the double quote that quest names begin with;
// a name whose second character is "*" is a quest of the main story.

#include "quests/quests_state.hpp"

#include <string>
#include <vector>

namespace platform {
class Font;
}

constexpr int JOURNAL_WRAP = 390;          // pixels of a text line
constexpr int JOURNAL_HEADING_WIDTH = 460; // pixels of a completed quest's heading
constexpr int JOURNAL_VIEW_LINES = 25;

// The lines of the journal (active) or of the completed and inactive quests,
// measured in `font` (nothing wraps without one).
std::vector<std::string> Journal_Lines(const TSystem& S, const TQuest_Tables& tables, const platform::Font* font,
                                       bool active);

// The heading of a completed quest: the name and " [Completed]", or when that
// is wider than 460 pixels the name cut a character at a time with "...[Completed]".
std::string Completed_Heading(const std::string& name, const platform::Font* font);

// Breaks a text word by word (a word keeps its blank) into lines narrower than `wrap`.
std::vector<std::string> Wrap_Words(const std::string& text, const platform::Font* font, int wrap);

// How one journal line is drawn.
struct TJournal_Line_Look {
    bool Heading = false; // a marker before it
    bool Main = false;    // the main story's marker instead of the plain one
    bool Green = false;   // a main story line: drawn green without its stars
    std::string Text;
};
TJournal_Line_Look Journal_Line_Look(const std::string& line);

// The first line shown, moved by the keys and the wheel.
struct TJournal_Scroll {
    int First = 0;
    int Count = 0; // lines in the list
    bool More_Below() const { return First + JOURNAL_VIEW_LINES < Count; }
    void Page_Up();
    void Page_Down();
    void Line_Up();
    void Line_Down();
    void Wheel(int notches); // positive: up (toward the first line)
};

// The text under the lines: a hint while lines remain below, else the end.
std::string Journal_Footer(const TJournal_Scroll& scroll, bool active);
