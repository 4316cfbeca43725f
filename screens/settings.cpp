// settings.cpp: the settings file read leniently, line by line, and written whole.
#include "settings.h"

#include <algorithm>
#include <charconv>

#include "printable.h"

namespace game {

namespace {

// Listed at the end of each unknown-key complaint.
constexpr const char* kKeys = "the keys are fullscreen, size and lang";

std::string_view trimmed(std::string_view s) {
    // Also strips '\r', so a file with CRLF line ends reads the same. A blank line trims to empty.
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// Text has no control bytes but tabs and line ends.
bool binary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        // Tab, LF and CR are allowed; any other C0 byte or DEL marks the text as binary.
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
    });
}

// Exact and lowercase only: "Yes" or "y" is a bad value.
std::optional<bool> yesNo(std::string_view v) {
    for (std::string_view yes : {"yes", "true", "on", "1"})
        if (v == yes) return true;
    for (std::string_view no : {"no", "false", "off", "0"})
        if (v == no) return false;
    return std::nullopt;
}

// A side of the window: digits only, 1 to kLargestSide.
std::optional<int> side(std::string_view v) {
    int n = 0;
    // Five digits at most keeps from_chars well within int, and the range check below then
    // rejects, for example, "99999" and "00000".
    if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::from_chars(v.data(), v.data() + v.size(), n);
    if (n < 1 || n > kLargestSide) return std::nullopt;
    return n;
}

const char* yesNoText(bool on) {
    return on ? "yes" : "no";
}

}  // namespace

Settings parseSettings(std::string_view text, std::string& problem) {
    Settings settings;
    if (binary(text)) {
        problem = "it holds binary bytes, not text";
        return settings;
    }
    int problems = 0;
    // Only the first problem's text is kept, but every problem is counted for the summary after
    // the loop.
    auto complain = [&](int line, const std::string& what) {
        if (problems++ == 0) problem = "line " + std::to_string(line) + ": " + what;
    };
    int number = 0;
    // "<=" reads a last line that has no '\n'. number counts every line, blank lines and comments
    // too, so messages give the file's own line numbers.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        // When no '\n' is left, find gives npos and min clamps the end to the text's size.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            complain(number + 1, "'" + ormal::printable(line) + "' is not key=value, ignored");
            continue;
        }
        std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        auto bad = [&](const char* takes) {
            complain(number + 1, "'" + ormal::printable(value) + "' is not a value of " +
                                     std::string(key) + " (" + takes + "), ignored");
        };
        // A key given twice keeps the value of its later line.
        if (key == "fullscreen") {
            if (std::optional<bool> on = yesNo(value))
                settings.fullscreen = *on;
            else
                bad("yes or no");
        } else if (key == "size") {
            // Split at the first lowercase 'x': "1024x768" gives 1024 and 768. "1024" alone or
            // "1024X768" is bad.
            std::size_t x = value.find('x');
            std::optional<int> w = side(value.substr(0, x));
            std::optional<int> h =
                x == std::string_view::npos ? std::nullopt : side(value.substr(x + 1));
            // Both sides must be good, or both stay 0, the game's own size.
            if (w && h) {
                settings.width = *w;
                settings.height = *h;
            } else {
                bad("width x height, such as 1024x768");
            }
        } else if (key == "lang") {
            if (std::optional<Language> language = languageNamed(value))
                settings.language = *language;
            else
                bad("en or ru");
        } else {
            complain(number + 1,
                     "unknown key '" + ormal::printable(key) + "' ignored (" + kKeys + ")");
        }
    }
    if (problems > 1)
        problem += " (and " + std::to_string(problems - 1) + " more " +
                   (problems == 2 ? "problem)" : "problems)");
    return settings;
}

std::string formatSettings(const Settings& settings) {
    std::string text =
        "# Planet Ormal's settings, written by the game when its window changes.\n"
        "# fullscreen: yes or no; size: the window's width x height; lang: en or ru.\n";
    text += std::string("fullscreen=") + yesNoText(settings.fullscreen) + "\n";
    // A 0 x 0 size is left out, so reading the text back also gives 0 x 0.
    if (settings.width > 0 && settings.height > 0)
        text +=
            "size=" + std::to_string(settings.width) + "x" + std::to_string(settings.height) + "\n";
    text += std::string("lang=") + (settings.language == Language::English ? "en" : "ru") + "\n";
    return text;
}

bool startsFullscreen(const Options& options, const Settings& kept) {
    // --fullscreen always wins; --windowed only cancels the file's fullscreen=yes. With neither
    // option, the file decides.
    return options.fullscreen || (kept.fullscreen && !options.windowed);
}

SettingsFile::SettingsFile(const Environment& env) {
    // When no folder is found, configFolder's reason is kept in nowhere_ and path_ stays empty,
    // which load and keepWindow test.
    if (std::optional<std::string> folder = configFolder(env, nowhere_))
        path_ = *folder + "/ormal/ormal.conf";
}

Settings SettingsFile::load(std::string& warning) {
    // Reset first, so every failed read leaves kept_ as the defaults.
    kept_ = Settings{};
    if (path_.empty()) {
        warning = "ormal: settings are not kept: " + nowhere_;
        return kept_;
    }
    std::string error;
    std::optional<std::string> text = readSmallFile(path_, kLargestSettingsFile, error);
    if (!error.empty()) {
        warning = "ormal: " + error + "; the game starts with its default settings";
        return kept_;
    }
    // No text and no error means the file does not exist yet; no warning is given.
    if (!text) return kept_;  // none yet
    std::string problem;
    kept_ = parseSettings(*text, problem);
    if (!problem.empty()) warning = "ormal: " + ormal::printable(path_, 240) + ": " + problem;
    return kept_;
}

// Starts from kept_, so the language and any size the file already holds are written back
// unchanged.
std::string SettingsFile::keepWindow(bool fullscreen, int width, int height) {
    Settings next = kept_;
    next.fullscreen = fullscreen;
    if (width > 0 && height > 0) {
        // Clamped so the written size passes side() on the next read: 20000 is kept as 16384.
        next.width = std::min(width, kLargestSide);
        next.height = std::min(height, kLargestSide);
    }
    // Nothing is written when nothing changed or there is no path.
    if (next == kept_ || path_.empty()) return "";
    std::string error;
    // kept_ changes only after a successful write, so the next change tries the write again.
    if (replaceFile(path_, formatSettings(next), error)) {
        kept_ = next;
        return "";
    }
    // Only the first failed write produces a line; later failures stay silent for the life of this
    // SettingsFile.
    if (complained_) return "";
    complained_ = true;
    return "ormal: settings are not saved: " + error;
}

}  // namespace game
