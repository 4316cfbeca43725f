// printable.h: a text from outside the program (an argument, an environment variable) made
// safe to repeat in a message on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ormal {

// How many characters of an outside text a message repeats at most.
constexpr std::size_t kEchoLimit = 60;

// The text as a message may show it: control characters (C0, DEL, C1), bytes that are no
// UTF-8 and the backslash escaped C-style ("\e", "\n", "\x9b", "\\"), so that nothing in it
// acts on the terminal; cut after 'limit' characters (an escape counts for its letters)
// with "..." added, never inside an escape or a character.
std::string printable(std::string_view text, std::size_t limit = kEchoLimit);

}  // namespace ormal
