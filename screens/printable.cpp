// printable.cpp: escaping and cutting the values a message echoes.
#include "printable.h"

#include <cstdio>

namespace game {

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not one.
std::size_t sequence(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = at(i);
    std::size_t n = b < 0x80             ? 1
                    : (b & 0xE0) == 0xC0 ? 2
                    : (b & 0xF0) == 0xE0 ? 3
                    : (b & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    if ((n == 2 && b < 0xC2) || (n == 3 && b == 0xE0 && at(i + 1) < 0xA0) ||
        (n == 3 && b == 0xED && at(i + 1) > 0x9F) ||
        (n == 4 &&
         (b > 0xF4 || (b == 0xF0 && at(i + 1) < 0x90) || (b == 0xF4 && at(i + 1) > 0x8F))))
        return 0;
    return n;
}

std::string hex(unsigned char b) {
    char s[5];
    std::snprintf(s, sizeof s, "\\x%02X", b);
    return s;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t i = 0;
    while (i < text.size() && i < limit) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = sequence(text, i);
        if (n == 1 && b >= 0x20 && b != 0x7F) {
            shown += (b == '\\') ? "\\\\" : std::string(1, text[i]);
        } else if (b == '\n') {
            shown += "\\n";
        } else if (b == '\t') {
            shown += "\\t";
        } else if (b == '\r') {
            shown += "\\r";
        } else if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            shown += "\\u00" + hex(static_cast<unsigned char>(text[i + 1])).substr(2);  // C1
        } else if (n > 1) {
            shown.append(text.substr(i, n));
        } else {
            n = 1;
            shown += hex(b);
        }
        i += n;
    }
    if (i < text.size()) shown += "...";
    return shown;
}

}  // namespace game
