#pragma once
// Text read from files and written into records.

#include <cstddef>
#include <string>
#include <string_view>

// The text without the bytes that end a line of a stored record (NUL, CR and
// LF): what a record writes is what its reader gets back, and a name with a
// stray NUL cannot put every later field out of step.
std::string Record_Text(std::string_view text);

// The text cut to at most max_bytes, never inside a UTF-8 character: names and
// texts from files are kept to what the screen can show.
std::string Cut_Text(std::string text, size_t max_bytes);

// The longest name of a map, an item or a map object kept from a file; more
// than a line of the widest box that shows one.
constexpr size_t MAX_NAME_BYTES = 96;
// The longest description kept (a line of the log, wrapped at most a few times).
constexpr size_t MAX_DESCRIPTION_BYTES = 400;
