// printable.cpp: escaping and cutting texts from outside before a message repeats them.
#include "printable.h"

#include <cstdint>
#include <cstdio>

namespace ormal {

namespace {

// The length of the UTF-8 sequence that starts the text, 0 when it starts with no valid
// one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t sequenceLength(std::string_view text, char32_t& code) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The caller passes a non-empty text, so byte 0 exists.
    std::uint8_t lead = byte(0);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Every continuation byte must be 10xxxxxx.
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // 'least' rejects overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::string escape(const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        std::size_t length = sequenceLength(text.substr(i), code);
        std::string piece;
        std::size_t width = 1;
        // An invalid byte is escaped alone and decoding resumes at the next byte.
        if (length == 0) {
            piece = escape("\\x%02x", static_cast<std::uint8_t>(text[i]));
            length = 1;
        } else if (code == '\\') {
            piece = "\\\\";
        } else if (code == '\n') {
            piece = "\\n";
        } else if (code == '\t') {
            piece = "\\t";
        } else if (code == '\r') {
            piece = "\\r";
        } else if (code == 0x1B) {
            piece = "\\e";
        } else if (code < 0x20 || code == 0x7F) {
            piece = escape("\\x%02x", static_cast<unsigned>(code));
        } else if (code >= 0x80 && code < 0xA0) {
            piece = escape("\\u%04x", static_cast<unsigned>(code));
        } else {
            piece = text.substr(i, length);
        }
        // An escape counts all its letters, while a plain character counts 1 however many bytes it
        // has.
        if (piece.size() > 1 && piece[0] == '\\') width = piece.size();
        // With limit 60 and 59 counted, a "\n" of width 2 does not fit, so the text ends in "..."
        // before it.
        if (characters + width > limit) return shown + "...";
        shown += piece;
        characters += width;
        i += length;
    }
    return shown;
}

}  // namespace ormal
