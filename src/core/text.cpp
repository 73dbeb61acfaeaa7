#include "core/text.hpp"

std::string Record_Text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\0' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}

std::string Cut_Text(std::string text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    size_t end = max_bytes;
    // Back off the continuation bytes of a character cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}
