// settings_test.cpp: the settings kept between runs: what each kind of file gives, that a
// change is written whole or not at all, and that the command line decides only its own run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "printable.h"
#include "settings.h"
#include "temp_folder.h"

using game::Environment;
using game::Language;
using game::Settings;
using game::SettingsFile;
using testing_support::TempFolder;

namespace {

// The settings file relative to the home. It is used both to build the fixtures and to check the
// path SettingsFile reports.
constexpr const char* kFile = ".config/ormal/ormal.conf";

// Only the home is set, so the file is looked for under home/.config.
Environment homeAt(const TempFolder& home) {
    return {home.path().c_str(), nullptr, nullptr};
}

// lstat describes a link itself, not its target. A failed call is reported, and the zeroed stat is
// returned.
struct stat statOf(const std::string& path) {
    struct stat s {};
    EXPECT_EQ(lstat(path.c_str(), &s), 0) << path;
    return s;
}

}  // namespace

TEST(Settings, WhatEachKindOfFileGives) {
    const Settings defaults;
    // In field order: fullscreen, width, height, language, as formatSettings writes them.
    const Settings chosen{true, 1280, 720, Language::English};
    using Make = std::function<void(const TempFolder&)>;  // puts what lies at the file's place
    // The text is captured by value, because the returned maker runs after this call has returned.
    auto file = [](std::string text) -> Make {
        return [text](const TempFolder& home) { home.write(kFile, text); };
    };
    std::string huge;
    while (huge.size() <= game::kLargestSettingsFile) huge += "lang=en\n";
    struct Case {
        const char* name;
        Make make;
        Settings expected;
        std::string warning;  // a piece of the one line said; "" for silence
    };
    // Worked cases: a key given twice takes its last value. Only the first problem is spelled out,
    // and the rest are counted ("and 2 more problems"). A bad later value leaves an earlier good
    // one in place ({true} for "a good value kept"), and a bad line does not undo the good lines
    // around it ("empty value").
    const Case cases[] = {
        {"missing", [](const TempFolder&) {}, defaults, ""},
        {"empty", file(""), defaults, ""},
        {"valid", file("fullscreen=yes\nsize=1280x720\nlang=en\n"), chosen, ""},
        {"edited by hand", file("# mine\r\n  fullscreen = on \r\n\r\n\tsize=1280x720\r\nlang=en"),
         chosen, ""},
        {"a key twice", file("lang=ru\nsize=1x1\nlang=en\nsize=1280x720\nfullscreen=1"), chosen,
         ""},
        {"unknown key", file("fullscreen=yes\nsize=1280x720\nvolume=11\nlang=en\n"), chosen,
         "ormal.conf: line 3: unknown key 'volume' ignored (the keys are fullscreen, size and "
         "lang)"},
        {"bad values", file("fullscreen=maybe\nsize=0x600\nlang=de\n"), defaults,
         "ormal.conf: line 1: 'maybe' is not a value of fullscreen (yes or no), ignored (and 2 "
         "more problems)"},
        {"bad size", file("size=1024\n"), defaults, "'1024' is not a value of size"},
        {"bad size", file("size=1024x768x2\n"), defaults, "'1024x768x2' is not a value of size"},
        {"bad size", file("size=16385x768\n"), defaults, "'16385x768' is not a value of size"},
        {"bad size", file("size=+1024x768\n"), defaults, "'+1024x768' is not a value of size"},
        {"empty value",
         file("lang=\nfullscreen=yes\n"),
         {true},
         "line 1: '' is not a value of lang (en or ru), ignored"},
        {"a good value kept", file("fullscreen=yes\nfullscreen=maybe\n"), {true}, "'maybe'"},
        {"no =", file("\nfullscreen\n"), defaults, "line 2: 'fullscreen' is not key=value"},
        {"binary", file(std::string("fullscreen=yes\n\0\x01\xFF\n", 18)), defaults,
         "ormal.conf: it holds binary bytes, not text"},
        {"a terminal's escape", file("fullscreen=yes\x1B]0;pwned\x07\n"), defaults, "binary bytes"},
        // A C1 control in UTF-8 is text to the file, and a command to some terminals.
        {"C1 control",
         file("lang=\xC2\x9B"
              "31m\n"),
         defaults, "'\\u009b31m' is not a value of lang"},
        {"a long value", file("lang=" + std::string(10000, 'x')), defaults, "xxx...' is not"},
        {"huge", file(huge), defaults,
         "ormal.conf is too large (over 65536 bytes); the game starts with its default settings"},
        {"a folder",
         [](const TempFolder& home) { std::filesystem::create_directories(home / kFile); },
         defaults, "ormal.conf is a folder, not a file; the game starts with its default settings"},
        {"a named pipe",
         [](const TempFolder& home) {
             std::filesystem::create_directories(home / ".config/ormal");
             // The file's place holds a FIFO. The expected warning names its type; reading a FIFO
             // with no writer would wait.
             mkfifo((home / kFile).c_str(), 0600);
         },
         defaults, "ormal.conf is not a regular file"},
        {"a file for the folder", [](const TempFolder& home) { home.write(".config/ormal", "x"); },
         defaults, "ormal.conf cannot be read (Not a directory)"},
        {"unreadable",
         [&](const TempFolder& home) {
             file("lang=en\n")(home);
             // Mode 0 stops the owner from reading. Root reads it anyway and gets lang=en on top
             // of the defaults, hence the two expected outcomes.
             chmod((home / kFile).c_str(), 0);
         },
         testing_support::root() ? Settings{false, 0, 0, Language::English} : defaults,
         testing_support::root() ? "" : "ormal.conf cannot be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case, so no case sees another's files.
        TempFolder home;
        c.make(home);
        SettingsFile settings(homeAt(home));
        EXPECT_EQ(settings.path(), home / kFile);
        std::string warning;
        EXPECT_EQ(settings.load(warning), c.expected);
        if (c.warning.empty()) {
            EXPECT_EQ(warning, "");
        } else {
            // rfind at position 0 tests a prefix: every warning begins with "ormal: " and the full
            // path of the file.
            EXPECT_EQ(warning.rfind("ormal: " + home.path(), 0), 0u) << warning;
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
            EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line: " << warning;
            EXPECT_LT(warning.size(), 300u) << warning;
            // No C0 control byte may appear. Bytes from 0x80 are negative as char and pass, so
            // UTF-8 text such as Cyrillic is allowed.
            for (char ch : warning) EXPECT_FALSE(ch > 0 && ch < 0x20) << warning;
        }
    }
}

// An absolute XDG_CONFIG_HOME wins; otherwise HOME/.config is used. Empty or relative values count
// as unset, and with no absolute base there is no path at all.
TEST(Settings, WhereTheFileIs) {
    struct Case {
        const char* home;
        const char* configHome;
        const char* path;  // nullptr: nowhere
    };
    const Case cases[] = {
        {"/home/a", nullptr, "/home/a/.config/ormal/ormal.conf"},
        {"/home/a", "/cfg", "/cfg/ormal/ormal.conf"},
        {"/home/a", "", "/home/a/.config/ormal/ormal.conf"},
        // A relative XDG_CONFIG_HOME is ignored, as the desktop's rules say.
        {"/home/a", "cfg", "/home/a/.config/ormal/ormal.conf"},
        {nullptr, "/cfg", "/cfg/ormal/ormal.conf"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
        {"home", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A null pointer cannot go into a std::string, so "(unset)" is printed in its place.
        SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " " +
                     (c.configHome ? c.configHome : "(unset)"));
        SettingsFile settings({c.home, c.configHome, nullptr});
        EXPECT_EQ(settings.path(), c.path ? c.path : "");
    }
}

// Without a home the game starts with the defaults, says so once, and writes nothing.
TEST(Settings, NoHomeKeepsNothing) {
    SettingsFile settings({nullptr, nullptr, nullptr});
    std::string warning;
    EXPECT_EQ(settings.load(warning), Settings{});
    EXPECT_EQ(warning,
              "ormal: settings are not kept: neither XDG_CONFIG_HOME nor HOME names a folder");
    // keepWindow returns an empty line here: the one warning came from load, and nothing is
    // written.
    EXPECT_EQ(settings.keepWindow(true, 800, 600), "");
}

TEST(Settings, WrittenAndReadBackAlike) {
    // The defaults, the smallest size 1x1, and the widest width 16384 (16385 is refused when
    // loading) all survive a write and a read.
    for (const Settings& s : {Settings{}, Settings{true, 1, 1, Language::English},
                              Settings{false, 16384, 9000, Language::Russian}}) {
        std::string text = game::formatSettings(s), problem;
        EXPECT_EQ(game::parseSettings(text, problem), s) << text;
        EXPECT_EQ(problem, "") << text;
    }
    // The exact text: two comment lines, then the three keys in a fixed order.
    EXPECT_EQ(game::formatSettings({true, 1280, 720, Language::English}),
              "# Planet Ormal's settings, written by the game when its window changes.\n"
              "# fullscreen: yes or no; size: the window's width x height; lang: en or ru.\n"
              "fullscreen=yes\n"
              "size=1280x720\n"
              "lang=en\n");
}

// F11 rewrites the file whole: a reader sees the old file or the new one, never a part; the
// file keeps its permissions, nothing is left beside it, and no change writes nothing.
TEST(Settings, AChangeReplacesTheFileAtOnce) {
    TempFolder home;
    // The hand-written comment line is not kept: the rewrite is formatSettings' text only.
    const std::string old = "# mine\nlang=en\nsize=800x600\n";
    home.write(kFile, old);
    const std::string path = home / kFile;
    // An unusual mode, to see that it carries over to the replacement file.
    chmod(path.c_str(), 0640);
    SettingsFile settings(homeAt(home));
    std::string warning;
    Settings kept = settings.load(warning);
    ASSERT_EQ(warning, "");
    // Opened before the change, this stream keeps the old inode. It still reads the old text after
    // the new file takes the name.
    std::ifstream reader(path, std::ios::binary);  // opened before the change
    ino_t before = statOf(path).st_ino;

    // Only fullscreen changes; the language and size come from the loaded file. An empty return
    // means it was saved.
    EXPECT_EQ(settings.keepWindow(true, 800, 600), "");
    kept.fullscreen = true;
    EXPECT_EQ(home.read(kFile), game::formatSettings(kept));
    // A new inode means a new file took the name; the old file was not overwritten in place.
    EXPECT_NE(statOf(path).st_ino, before) << "written in place";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old);
    EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
    // No temporary file is left in the folder.
    EXPECT_EQ(home.names(".config/ormal"), std::vector<std::string>{"ormal.conf"});

    before = statOf(path).st_ino;
    EXPECT_EQ(settings.keepWindow(true, 800, 600), "");  // what the file holds already
    // The same values again: the inode is unchanged, so nothing was written.
    EXPECT_EQ(statOf(path).st_ino, before);

    EXPECT_EQ(settings.keepWindow(false, 1100, 700), "");
    // The language from the file (English) is kept through the window changes.
    EXPECT_EQ(home.read(kFile), game::formatSettings({false, 1100, 700, Language::English}));
}

// The first change makes the folders and the file; the settings folder is the player's alone.
TEST(Settings, TheFirstChangeMakesTheFile) {
    TempFolder home;
    SettingsFile settings(homeAt(home));
    std::string warning;
    settings.load(warning);
    EXPECT_EQ(settings.keepWindow(false, 1024, 768), "");
    // With no file, load gave the defaults, whose language is Russian.
    EXPECT_EQ(home.read(kFile), game::formatSettings({false, 1024, 768, Language::Russian}));
    // The folder made for the settings gets mode 0700. The mask drops the file-type bits.
    EXPECT_EQ(statOf(home / ".config/ormal").st_mode & 0777, 0700u);
}

// A settings file kept elsewhere and linked in (a dotfiles folder) stays linked.
TEST(Settings, ALinkIsFollowed) {
    TempFolder home;
    home.write("dotfiles/ormal.conf", "lang=en\n");
    std::filesystem::create_directories(home / ".config/ormal");
    // The relative target is read from .config/ormal, so it goes two levels up to the home.
    std::filesystem::create_symlink("../../dotfiles/ormal.conf", home / kFile);
    SettingsFile settings(homeAt(home));
    std::string warning;
    EXPECT_EQ(settings.load(warning).language, Language::English);
    EXPECT_EQ(settings.keepWindow(true, 1024, 768), "");
    // The path is still a link, and the next line shows the new text went to its target.
    EXPECT_TRUE(std::filesystem::is_symlink(home / kFile));
    EXPECT_EQ(home.read("dotfiles/ormal.conf"),
              game::formatSettings({true, 1024, 768, Language::English}));
}

// A file that cannot be written is said once a run; the game goes on, and the old file, if
// there is one, is left as it was.
TEST(Settings, AFileThatCannotBeWrittenIsSaidOnce) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> make;
        std::string said;
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const TempFolder& home) { std::filesystem::create_directories(home / kFile); },
         "ormal.conf cannot be written (Is a directory)"},
        {"a file for the folder", [](const TempFolder& home) { home.write(".config/ormal", "x"); },
         "HOME/.config/ormal is not a folder"},
        {"a read-only folder",
         [](const TempFolder& home) {
             home.write(kFile, "lang=en\n");
             // With 0500 the folder can be read and entered but not written into, so load succeeds
             // and keepWindow fails.
             chmod((home / ".config/ormal").c_str(), 0500);
         },
         "ormal.conf cannot be written (Permission denied)"},
    };
    for (const Case& c : cases) {
        // Root could write into the read-only folder, so that case is skipped under root.
        if (testing_support::root() && std::string(c.name) == "a read-only folder") continue;
        SCOPED_TRACE(c.name);
        TempFolder home;
        c.make(home);
        SettingsFile settings(homeAt(home));
        std::string warning;
        settings.load(warning);
        std::string said = settings.keepWindow(true, 1024, 768);
        std::string expected = c.said;
        if (std::size_t at = expected.find("HOME"); at != std::string::npos)
            expected.replace(at, 4, home.path());
        EXPECT_EQ(said.rfind("ormal: settings are not saved: ", 0), 0u) << said;
        EXPECT_NE(said.find(expected), std::string::npos) << said;
        // A second failure in the same run, even with other values, returns an empty line.
        EXPECT_EQ(settings.keepWindow(false, 1024, 768), "") << "said twice";
        // Only the read-only case leaves a regular file; it must hold the text it had before.
        if (std::filesystem::is_regular_file(home / kFile)) {
            EXPECT_EQ(home.read(kFile), "lang=en\n");
        }
    }
}

// --fullscreen and --windowed, --lang and ORMAL_LANG decide their own run; the file decides
// the rest.
TEST(Settings, TheCommandLineDecidesItsOwnRun) {
    // full sets only fullscreen; every other field is default.
    const Settings windowed{}, full{true};
    auto options = [](std::vector<std::string> args) {
        return game::parseCommandLine(args).options;
    };
    EXPECT_FALSE(game::startsFullscreen(options({}), windowed));
    EXPECT_TRUE(game::startsFullscreen(options({}), full));
    EXPECT_TRUE(game::startsFullscreen(options({"--fullscreen"}), windowed));
    EXPECT_FALSE(game::startsFullscreen(options({"--windowed"}), full));
    // When both flags are given, the later one wins.
    EXPECT_FALSE(game::startsFullscreen(options({"--fullscreen", "--windowed"}), full));
    EXPECT_TRUE(game::startsFullscreen(options({"--windowed", "--fullscreen"}), windowed));

    std::string error;
    const Language en = Language::English, ru = Language::Russian;
    // A null or empty second argument gives the fallback; "ru" there beats an English fallback,
    // and --lang beats the fallback either way.
    EXPECT_EQ(game::chooseLanguage(options({}), nullptr, error, en), en);
    EXPECT_EQ(game::chooseLanguage(options({}), "", error, en), en);
    EXPECT_EQ(game::chooseLanguage(options({}), "ru", error, en), ru);
    EXPECT_EQ(game::chooseLanguage(options({"--lang", "ru"}), nullptr, error, en), ru);
    EXPECT_EQ(game::chooseLanguage(options({"--lang", "en"}), nullptr, error, ru), en);
    EXPECT_EQ(error, "");
}

TEST(Printable, ControlsEscapedAndLengthCut) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The limit applies to the output: 200000 ESC bytes give limit/2 "\e" pairs, then "...".
    const std::size_t limit = ormal::kEchoLimit;
    const Case cases[] = {
        {"plain", "plain"},
        {"Пасим", "Пасим"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1B]0;pwned\x07", "\\e]0;pwned\\x07"},
        {"\x7F", "\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xC2\x9B", "\\u009b"},              // C1 control
        {"\xC2\xA0", "\xC2\xA0"},             // no-break space: text
        {"\xFF\xC3", "\\xff\\xc3"},           // not UTF-8
        {"\xC0\xAF", "\\xc0\\xaf"},           // overlong
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {std::string(limit, 'x'), std::string(limit, 'x')},
        {std::string(limit + 1, 'x'), std::string(limit, 'x') + "..."},
        {std::string(200000, '\x1B'),
         [&] {
             std::string s;
             for (std::size_t i = 0; i < limit / 2; ++i) s += "\\e";
             return s + "...";
         }()},
    };
    // The actual output is printed on a mismatch.
    for (const Case& c : cases) EXPECT_EQ(ormal::printable(c.in), c.out) << ormal::printable(c.in);
}
