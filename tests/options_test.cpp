// options_test.cpp: the command line read without a window: which arguments run the game,
// which end the program at once, with what status and on which stream.
#include <gtest/gtest.h>

#include <optional>

#include "options.h"
#include "printable.h"

using game::CommandLine;
using game::parseCommandLine;

TEST(CommandLine, TableOfCases) {
    enum Outcome { Run, Help, Version, Mistake };
    struct Case {
        std::vector<std::string> args;
        Outcome outcome;
        bool fullscreen = false;
        const char* message = "";  // Mistake: the first line of standard error
    };
    const Case cases[] = {
        {{}, Run},
        {{"--fullscreen"}, Run, true},
        {{"--fullscreen", "--fullscreen"}, Run, true},
        {{"--windowed"}, Run, false},
        // The last of --fullscreen and --windowed decides.
        {{"--fullscreen", "--windowed"}, Run, false},
        {{"--windowed", "--fullscreen"}, Run, true},
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"--version"}, Version},
        // The first option that ends the program decides, as with the usual tools.
        {{"--fullscreen", "--version"}, Version},
        {{"--help", "--bogus"}, Help},
        {{"--version", "--help"}, Version},
        {{"--bogus", "--help"}, Mistake, false, "ormal: unknown option '--bogus'"},
        {{"--bogus"}, Mistake, false, "ormal: unknown option '--bogus'"},
        {{"-x"}, Mistake, false, "ormal: unknown option '-x'"},
        {{"--"}, Mistake, false, "ormal: unknown option '--'"},
        {{"--full"}, Mistake, false, "ormal: unknown option '--full'"},
        {{"--FULLSCREEN"}, Mistake, false, "ormal: unknown option '--FULLSCREEN'"},
        {{"game.sav"}, Mistake, false, "ormal: unexpected argument 'game.sav'"},
        {{"-"}, Mistake, false, "ormal: unexpected argument '-'"},
        {{""}, Mistake, false, "ormal: unexpected argument ''"},
        {{"--fullscreen", "extra"}, Mistake, false, "ormal: unexpected argument 'extra'"},
        {{"--fullscreen=yes"}, Mistake, false, "ormal: option '--fullscreen' takes no value"},
        {{"--help="}, Mistake, false, "ormal: option '--help' takes no value"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.run, c.outcome == Run);
        EXPECT_EQ(line.status, c.outcome == Mistake ? 2 : 0);
        switch (c.outcome) {
            case Run:
                EXPECT_EQ(line.options.fullscreen, c.fullscreen);
                EXPECT_EQ(line.out, "");
                EXPECT_EQ(line.err, "");
                break;
            case Help:
                EXPECT_EQ(line.out.rfind("Usage: ormal [OPTION]...\n", 0), 0u) << line.out;
                EXPECT_EQ(line.err, "");
                break;
            case Version:
                EXPECT_EQ(line.out, "ormal " ORMAL_VERSION "\n");
                EXPECT_EQ(line.err, "");
                break;
            case Mistake:
                // One line saying what is wrong, then the usage.
                EXPECT_EQ(line.out, "");
                EXPECT_EQ(line.err.substr(0, line.err.find('\n')), c.message);
                EXPECT_EQ(line.err.find("\nUsage: ormal [OPTION]...\n"),
                          std::string(c.message).size())
                    << line.err;
                break;
        }
    }
}

TEST(CommandLine, HelpListsEveryOptionAndTheKeys) {
    std::string help = parseCommandLine({"--help"}).out;
    std::string usage = parseCommandLine({"--bogus"}).err;
    for (const char* option : {"-h, --help", "--version", "--fullscreen", "--windowed"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    for (const char* key : {"keypad 1-9", "arrow keys", "Space", "Enter", "Tab, Shift+Tab",
                            "Escape", "F11, Alt+Enter", "F12"})
        EXPECT_NE(help.find("\n  " + std::string(key)), std::string::npos) << key;
    // The settings file and the pictures' folder.
    for (const char* file : {"\n  ~/.config/ormal/ormal.conf\n", "\n  ~/Pictures/ormal-"})
        EXPECT_NE(help.find(file), std::string::npos) << file;
    // The keys are for --help; a mistake shows only the usage.
    EXPECT_EQ(usage.find("Keys:"), std::string::npos);
}

// The language: Russian whatever the locale, unless --lang or ORMAL_LANG asks for English;
// the option wins over the variable, and a value neither takes is a mistake.
TEST(CommandLine, Language) {
    using game::Language;
    struct Case {
        std::vector<std::string> args;
        const char* variable;  // ORMAL_LANG, or null when not set
        std::optional<Language> language;
        const char* error = "";  // the first line of standard error
    };
    const Case cases[] = {
        {{}, nullptr, Language::Russian},
        {{}, "", Language::Russian},
        {{"--lang", "ru"}, nullptr, Language::Russian},
        {{"--lang", "en"}, nullptr, Language::English},
        {{"--lang=en"}, nullptr, Language::English},
        {{"--lang=en", "--lang", "ru"}, nullptr, Language::Russian},
        {{"--fullscreen", "--lang", "en"}, nullptr, Language::English},
        {{}, "en", Language::English},
        {{}, "ru", Language::Russian},
        {{"--lang", "ru"}, "en", Language::Russian},
        {{"--lang", "en"}, "ru", Language::English},
        {{"--lang", "en"}, "xx", Language::English},  // the variable is not read
        {{}, "xx", std::nullopt, "ormal: ORMAL_LANG does not take 'xx' (en|ru)"},
        {{}, "EN", std::nullopt, "ormal: ORMAL_LANG does not take 'EN' (en|ru)"},
        {{}, "en_GB.UTF-8", std::nullopt, "ormal: ORMAL_LANG does not take 'en_GB.UTF-8' (en|ru)"},
        {{"--lang", "xx"},
         nullptr,
         std::nullopt,
         "ormal: option '--lang' does not take 'xx' (en|ru)"},
        {{"--lang="}, nullptr, std::nullopt, "ormal: option '--lang' does not take '' (en|ru)"},
        {{"--lang", "english"},
         "en",
         std::nullopt,
         "ormal: option '--lang' does not take 'english' (en|ru)"},
        {{"--lang"}, nullptr, std::nullopt, "ormal: option '--lang' needs a value (en|ru)"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown + " ORMAL_LANG=" + (c.variable ? c.variable : "(unset)"));
        CommandLine line = parseCommandLine(c.args);
        std::string error;
        std::optional<Language> language;
        if (line.run) language = game::chooseLanguage(line.options, c.variable, error);
        EXPECT_EQ(language, c.language);
        std::string said = line.run ? error : line.err.substr(0, line.err.find('\n'));
        EXPECT_EQ(said, c.error);
        // A mistake on the command line is answered as any other: status 2 and the usage.
        if (!line.run) {
            EXPECT_EQ(line.status, 2);
            EXPECT_NE(line.err.find("\nUsage: ormal [OPTION]...\n"), std::string::npos);
        }
    }
    EXPECT_NE(parseCommandLine({"--help"}).out.find("\n      --lang=en|ru  "), std::string::npos);
    EXPECT_NE(parseCommandLine({"--help"}).out.find("\n  ORMAL_LANG=en|ru  "), std::string::npos);
}

// A value the program repeats from the command line or the environment reaches the terminal
// as text only: control characters and bytes that are no UTF-8 escaped, so that an escape
// sequence cannot retitle or recolour the terminal, and a huge value cut short.
TEST(CommandLine, EchoedValuesAreEscapedAndCut) {
    struct Case {
        std::string value;
        std::string shown;
    };
    const std::string huge(131072, 'a');
    const Case cases[] = {
        {"xx", "xx"},
        {"", ""},
        {"русский", "русский"},  // letters of any script pass
        {"\x1b]0;pwned\a", "\\e]0;pwned\\x07"},
        {"\x1b[2J\x1b[31mred", "\\e[2J\\e[31mred"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"del\x7f", "del\\x7f"},
        {"\u009b31m", "\\u009b31m"},  // CSI, a C1 control, as a UTF-8 character
        {"\x9b;31m", "\\x9b;31m"},    // and as a bare byte, which is no UTF-8
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"\xe2\x82", "\\xe2\\x82"},        // a character cut short
        {"\xc0\xaf", "\\xc0\\xaf"},        // an overlong '/'
        {"back\\slash", "back\\\\slash"},  // so that an escape is never ambiguous
        {huge, std::string(ormal::kEchoLimit, 'a') + "..."},
        // Cut between characters, never inside one or inside an escape.
        {std::string(ormal::kEchoLimit - 1, 'a') + "жж",
         std::string(ormal::kEchoLimit - 1, 'a') + "ж..."},
        {std::string(ormal::kEchoLimit - 1, 'a') + "\x1b",
         std::string(ormal::kEchoLimit - 1, 'a') + "..."},
    };
    // Nothing that can act on a terminal: every byte printable ASCII or part of a Cyrillic
    // letter (the only other script in the table).
    auto harmless = [](const std::string& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            auto b = static_cast<unsigned char>(line[i]);
            if (b >= 0x20 && b < 0x7f) continue;
            auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
            if ((b != 0xD0 && b != 0xD1) || (next & 0xC0) != 0x80) return false;
            ++i;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ormal::printable(c.value));
        const std::string quoted = "'" + c.shown + "'";
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--lang", c.value}, {"--lang=" + c.value}}) {
            std::string err = parseCommandLine(args).err;
            std::string line = err.substr(0, err.find('\n'));
            EXPECT_EQ(line, "ormal: option '--lang' does not take " + quoted + " (en|ru)");
            EXPECT_TRUE(harmless(line)) << line;
        }
        std::string error;
        if (!c.value.empty()) {
            EXPECT_FALSE(game::chooseLanguage({}, c.value.c_str(), error));
            EXPECT_EQ(error, "ormal: ORMAL_LANG does not take " + quoted + " (en|ru)");
        }
        // An unknown option and an argument that is no option are repeated the same way.
        for (const std::string& arg : {"--" + c.value, "x" + c.value}) {
            std::string err = parseCommandLine({arg}).err;
            std::string line = err.substr(0, err.find('\n'));
            EXPECT_TRUE(harmless(line)) << ormal::printable(line, line.size());
            EXPECT_LE(line.size(), 40 + 4 * ormal::kEchoLimit) << line;
            EXPECT_NE(line.find("'" + ormal::printable(arg) + "'"), std::string::npos) << line;
        }
    }
}
