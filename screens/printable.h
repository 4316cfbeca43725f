// printable.h: a value from outside (a file, the environment) made safe to echo back in a
// message: a terminal must never take it for a command, and a huge one must not flood it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The text with control characters (C0, DEL, C1) and bytes that are not UTF-8 written as
// escapes (\n, \t, \x1B), cut after 'limit' bytes of the original with "..." to say so.
std::string printable(std::string_view text, std::size_t limit = 64);

}  // namespace game
