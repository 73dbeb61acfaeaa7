#include "render/messages.hpp"

#include "core/game.hpp"

void Add_Message(TGame& G, const std::string& text, int colour) {
    auto& lines = G.Message_List.Lines;
    lines.push_back({text, colour});
    while (lines.size() > TMessage_Log::Max_Lines) lines.pop_front();
}
