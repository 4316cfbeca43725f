// options.cpp: the option table and the texts built from it. An option is one row of the
// table: its names, its help line and what it does.
#include "options.h"

#include <algorithm>
#include <string_view>

#include "printable.h"

namespace game {

namespace {

// The program's name, which begins --version's line and every message that fail and chooseLanguage
// write.
constexpr const char* kProgram = "ormal";

// One row of kOptions. parseCommandLine matches the text before any '=' against name or shortName.
// A non-null value means the option needs a value, and the same text is the hint shown in the help
// and in its error messages.
struct Option {
    const char* name;       // "--fullscreen"
    const char* shortName;  // "-h", or nullptr
    const char* value;      // what the value looks like in the help ("en|ru"); nullptr: a flag
    const char* help;
    // Applies the option. For an option with a value, false when the value is not accepted.
    bool (*apply)(CommandLine& line, std::string_view value);
};

// Declared ahead because showHelp, which kOptions names, needs helpText, while helpText reads
// kOptions through optionsText.
std::string helpText();

// A value from outside, quoted as a message repeats it: escaped, and cut when long.
std::string quoted(std::string_view value) {
    // Uses printable's default limit, so a long argument shows only its first 64 bytes followed by
    // "...".
    return "'" + ormal::printable(value) + "'";
}

// Clearing run stops parseCommandLine's loop before the next argument, so later arguments, even
// wrong ones, are never read: "--help --bogus" prints the help with status 0.
bool showHelp(CommandLine& line, std::string_view) {
    line.run = false;
    line.out = helpText();
    return true;
}

bool showVersion(CommandLine& line, std::string_view) {
    line.run = false;
    // One line: the program's name, a space, then ORMAL_VERSION.
    line.out = std::string(kProgram) + " " + ORMAL_VERSION + "\n";
    return true;
}

// The rows are listed in the help in this order.
const Option kOptions[] = {
    {"--help", "-h", nullptr, "show this help and exit", showHelp},
    {"--version", nullptr, nullptr, "show the version and exit", showVersion},
    {"--fullscreen", nullptr, nullptr, "start in full screen, whatever the settings say",
     [](CommandLine& line, std::string_view) {
         line.options.fullscreen = true;
         // Each of --fullscreen and --windowed clears the other, so the last one given wins:
         // "--fullscreen --windowed" leaves windowed true and fullscreen false.
         line.options.windowed = false;
         return true;
     }},
    {"--windowed", nullptr, nullptr, "start in a window, whatever the settings say",
     [](CommandLine& line, std::string_view) {
         line.options.windowed = true;
         line.options.fullscreen = false;
         return true;
     }},
    {"--lang", nullptr, "en|ru", "the language: en (English) or ru (Russian, the default)",
     [](CommandLine& line, std::string_view value) {
         // languageNamed matches exactly, so "EN" or " en" is refused. Returning false makes
         // parseCommandLine fail, quoting the value.
         line.options.language = languageNamed(value);
         return line.options.language.has_value();
     }},
};

// The keys, as the manual page gives them too.
constexpr const char* kKeys =
    "Keys:\n"
    "  keypad 1-9        the direction pad: 8 up, 2 down, 4 left, 6 right,\n"
    "                    7 9 1 3 the diagonals, 5 stop\n"
    "  arrow keys        steer; two held together give the diagonal\n"
    "  Space             stop (on the map, while no focus rectangle is shown)\n"
    "  Enter             dock (on the map, while no focus rectangle is shown)\n"
    "  Tab, Shift+Tab    move the focus rectangle over the buttons\n"
    "  Enter, Space      press the focused button\n"
    "  Escape            the menu on the map screen; the way back in the dialogs\n"
    "  Pause, P          pause; any key or click goes on\n"
    "  F11, Alt+Enter    full screen on and off\n"
    "  F12               save a picture of the window (see Files)\n"
    "A gamepad steers with its d-pad or left stick; A is Enter, B Escape, X Space,\n"
    "Start the menu, and the shoulder buttons move the focus.\n"
    "A key acts exactly as a click on its button, and only while that button can be\n"
    "clicked. Closing the window during a voyage asks whether to give up.\n";

// The short name with ", " or four spaces in its place, so long names line up: "-h, --help" and "
// --lang=en|ru".
std::string label(const Option& o) {
    std::string s = o.shortName ? std::string(o.shortName) + ", " : "    ";
    s += o.name;
    if (o.value) s += std::string("=") + o.value;
    return s;
}

constexpr const char* kEnvironment =
    "Environment:\n"
    "  ORMAL_LANG=en|ru  the language when --lang is not given\n";

constexpr const char* kFiles =
    "Files:\n"
    "  ~/.config/ormal/ormal.conf\n"
    "                    the settings, read at start: fullscreen=yes|no, size=WxH\n"
    "                    (the window's) and lang=en|ru. The game writes it when full\n"
    "                    screen or the window's size changes; the options and\n"
    "                    ORMAL_LANG win for their own run only. In\n"
    "                    $XDG_CONFIG_HOME/ormal when that is set.\n"
    "  ~/Pictures/ormal-YYYYMMDD-HHMMSS.png\n"
    "                    the pictures F12 takes; in the folder XDG_PICTURES_DIR of\n"
    "                    ~/.config/user-dirs.dirs when that names one\n";

constexpr const char* kUsage = "Usage: ormal [OPTION]...\n";

std::string optionsText() {
    std::size_t width = 0;
    // With these rows the widest labels are "    --fullscreen" and "    --lang=en|ru", at 16
    // characters each.
    for (const Option& o : kOptions) width = std::max(width, label(o).size());
    std::string s = "Options:\n";
    for (const Option& o : kOptions) {
        std::string l = label(o);
        // Every help line starts at column width + 4. "-h, --help" (10 characters) gets 16 - 10 +
        // 2 = 8 spaces before its text.
        s += "  " + l + std::string(width - l.size() + 2, ' ') + o.help + "\n";
    }
    return s;
}

std::string helpText() {
    return std::string(kUsage) +
           "Planet Ormal, a space-trading game in Russian, playable in English too:\n"
           "trade, storm fortresses and collect the four pieces of the map.\n\n" +
           optionsText() + "\n" + kEnvironment + "\n" + kFiles + "\n" + kKeys;
}

// The returned line has empty out and default options. Only err (message, usage, option list) and
// status 2 are set, so a caller must test run before using options.
CommandLine fail(const std::string& message) {
    CommandLine line;
    line.run = false;
    line.status = 2;
    line.err = std::string(kProgram) + ": " + message + "\n" + kUsage + "\n" + optionsText();
    return line;
}

}  // namespace

// Case-sensitive and untrimmed; any other name, including the empty one, gives nothing.
std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // The run test ends the reading as soon as an option such as --help or --version has cleared
    // run.
    for (std::size_t i = 0; i < args.size() && line.run; ++i) {
        std::string_view arg = args[i];
        // Without '=' find gives npos, and substr then takes the whole argument as the name.
        std::string name(arg.substr(0, arg.find('=')));
        // True even when nothing follows '=': "--lang=" passes an empty value, which --lang
        // refuses.
        bool inlineValue = name.size() < arg.size();
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (name == o.name || (o.shortName && name == o.shortName)) option = &o;
        if (!option) {
            // A lone "-" counts as an argument, not an option: "unexpected argument '-'".
            bool isOption = arg.size() > 1 && arg[0] == '-';
            return fail((isOption ? "unknown option " : "unexpected argument ") + quoted(arg));
        }
        std::string_view value;
        if (!option->value) {
            if (inlineValue) return fail("option '" + name + "' takes no value");
        } else if (inlineValue) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it looks like an option: "--lang
            // --help" tries "--help" as a language and fails.
            value = args[++i];
        } else {
            return fail("option '" + name + "' needs a value (" + option->value + ")");
        }
        // Flags get an empty view. Only the --lang row can return false, so option->value is
        // non-null in the message below.
        if (!option->apply(line, value))
            return fail("option '" + name + "' does not take " + quoted(value) + " (" +
                        option->value + ")");
    }
    return line;
}

std::optional<Language> chooseLanguage(const Options& options, const char* variable,
                                       std::string& error, Language kept) {
    // An explicit --lang wins over ORMAL_LANG, which wins over the settings.
    if (options.language) return options.language;
    // A variable set to the empty string counts as unset and falls back to kept.
    if (!variable || !*variable) return kept;
    std::optional<Language> language = languageNamed(variable);
    // A bad variable does not fall back to kept: the caller gets nothing, with the message in
    // error.
    if (!language)
        error =
            std::string(kProgram) + ": ORMAL_LANG does not take " + quoted(variable) + " (en|ru)";
    return language;
}

}  // namespace game
