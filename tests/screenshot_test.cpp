// screenshot_test.cpp: where F12's pictures go and what they are named; a folder that cannot
// take them is said in one line. (The picture itself is the real window's: see
// tests/window/screenshot_test.sh.)
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "screenshot.h"
#include "temp_folder.h"

using game::Environment;
using game::Screenshot;
using testing_support::TempFolder;

namespace {

// The name F12 gives at 'now', local time, as the player reads their clock.
std::string stamped(std::time_t now, const std::string& suffix = "") {
    // Converts to the local time zone, so the expected name is computed the same way the player's
    // clock reads.
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    // The format gives 21 characters, e.g. "ormal-" plus eight date digits, a dash and six time
    // digits, which fit the 64-byte buffer. A suffix such as "-2" goes before ".png".
    std::strftime(name, sizeof name, "ormal-%Y%m%d-%H%M%S", &local);
    return name + suffix + ".png";
}

}  // namespace

// The table sets the order used to find the folder. A usable XDG_PICTURES_DIR line in
// user-dirs.dirs comes first, then the XDG_PICTURES_DIR variable, then HOME/Pictures. Relative
// paths, "$HOMER" and an unclosed quote are not usable and fall through to the default.
TEST(Screenshot, ThePicturesFolder) {
    TempFolder home;
    const std::string h = home.path();
    struct Case {
        const char* name;
        const char* userDirs;  // the text of user-dirs.dirs; nullptr: none
        const char* variable;  // XDG_PICTURES_DIR
        bool withHome;
        std::string folder;  // "" when there is none
    };
    const Case cases[] = {
        {"the default", nullptr, nullptr, true, h + "/Pictures"},
        {"user-dirs.dirs",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         nullptr, true, h + "/Bilder"},
        {"an absolute path", "XDG_PICTURES_DIR=\"/srv/pics\"\n", nullptr, true, "/srv/pics"},
        {"escapes and spaces", "  XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\"\"\n", nullptr, true,
         h + "/My \"Pics\""},
        {"the home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", nullptr, true, h},
        {"the file before the variable", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/var/pics", true,
         h + "/Bilder"},
        {"no line: the variable", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/var/pics", true,
         "/var/pics"},
        {"a relative path is no folder", "XDG_PICTURES_DIR=\"Pictures\"\n", nullptr, true,
         h + "/Pictures"},
        {"$HOMER is not $HOME", "XDG_PICTURES_DIR=\"$HOMER/x\"\n", nullptr, true, h + "/Pictures"},
        {"unclosed", "XDG_PICTURES_DIR=\"$HOME/x\n", nullptr, true, h + "/Pictures"},
        {"a relative variable", nullptr, "pics", true, h + "/Pictures"},
        {"no home", nullptr, nullptr, false, ""},
        {"no home but the variable", nullptr, "/var/pics", false, "/var/pics"},
    };
    const std::string config = home / ".config";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no .config, so a user-dirs.dirs written by an earlier case cannot
        // decide a case that has none.
        std::filesystem::remove_all(config);
        if (c.userDirs) home.write(".config/user-dirs.dirs", c.userDirs);
        // The middle field is the config home. Left null, it is found under the home; without a
        // home, the next line points it at the temporary folder.
        Environment env{c.withHome ? h.c_str() : nullptr, nullptr, c.variable};
        if (!c.withHome) env.configHome = config.c_str();
        std::string error;
        std::optional<std::string> folder = game::picturesFolder(env, error);
        EXPECT_EQ(folder.value_or(""), c.folder);
        // An error is given exactly when no folder is returned, never both and never neither.
        EXPECT_EQ(error.empty(), folder.has_value()) << error;
    }
}

// Named by the local time; a picture taken in the same second gets the next free suffix, and
// no file is ever written over. The folder is made when missing.
TEST(Screenshot, NamedByTheTimeAndNeverOverwritten) {
    TempFolder home;
    const Environment env{home.path().c_str(), nullptr, nullptr};
    // A fixed time keeps every expected name known: stamped() is called with the same value.
    const std::time_t now = 1'800'000'000;
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "pixels";
    // With "-2" already taken, the three saves get the bare name, then "-3" (the bare name and
    // "-2" are both taken), then "-4".
    home.write("Pictures/" + stamped(now, "-2"), "someone else's");
    std::vector<std::string> expected = {stamped(now), stamped(now, "-3"), stamped(now, "-4")};
    for (const std::string& name : expected) {
        Screenshot shot = game::saveScreenshot(png, env, now);
        // shot.error is printed on failure so a wrong name shows why.
        EXPECT_EQ(shot.file, home / ("Pictures/" + name)) << shot.error;
        EXPECT_EQ(home.read("Pictures/" + name), png);
        EXPECT_EQ(game::screenshotLine(shot), "ormal: screenshot saved: " + shot.file);
        // The wrapping translator shows that only the message passes through translation; the path
        // is appended untranslated.
        EXPECT_EQ(game::screenshotTitle(shot, [](const std::string& s) { return "<" + s + ">"; }),
                  "<Снимок окна сохранён>: " + shot.file);
    }
    // The file that was in the way keeps its own content.
    EXPECT_EQ(home.read("Pictures/" + stamped(now, "-2")), "someone else's");
    // One second later the stamp differs, so the bare name is free again.
    EXPECT_EQ(game::saveScreenshot(png, env, now + 1).file,
              home / ("Pictures/" + stamped(now + 1)));
}

// A folder that cannot take the picture, or no picture: one line saying why, and no file.
TEST(Screenshot, NotSavedSaysWhy) {
    struct Case {
        const char* name;
        const char* userDirs;
        std::string png;
        std::string why;  // HOME stands for the home folder
    };
    const Case cases[] = {
        {"a file where the folder is", "XDG_PICTURES_DIR=\"$HOME/file\"\n", "png",
         "HOME/file is not a folder"},
        {"a file above the folder", "XDG_PICTURES_DIR=\"$HOME/file/pics\"\n", "png",
         "the folder HOME/file/pics cannot be made (Not a directory)"},
        {"no picture", nullptr, "", "the window gave no picture"},
        {"a control character in the path", "XDG_PICTURES_DIR=\"$HOME/file/\x1B[2J\"\n", "png",
         "the folder HOME/file/\\e[2J cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        // A plain file named "file" sits in the home, so any folder at or below it cannot be made.
        home.write("file", "in the way");
        if (c.userDirs) home.write(".config/user-dirs.dirs", c.userDirs);
        std::string why = c.why;
        // Each expected reason has at most one "HOME", which stands for the temporary path that
        // changes every run.
        if (std::size_t at = why.find("HOME"); at != std::string::npos)
            why.replace(at, 4, home.path());
        Screenshot shot = game::saveScreenshot(c.png, {home.path().c_str(), nullptr, nullptr}, 0);
        EXPECT_EQ(shot.file, "");
        // A substring match leaves room for extra text around the reason, such as the system's
        // error message.
        EXPECT_NE(shot.error.find(why), std::string::npos) << shot.error;
        std::string line = game::screenshotLine(shot);
        EXPECT_EQ(line, "ormal: the screenshot is not saved: " + shot.error);
        // The ESC byte in the last case's path must come out escaped ("\e"), not raw, and the line
        // stays one line.
        EXPECT_EQ(line.find_first_of("\n\x1B"), std::string::npos) << line;
        EXPECT_EQ(game::screenshotTitle(shot, [](const std::string& s) { return s; }),
                  "Снимок окна не сохранён: " + shot.error);
    }
    // Root ignores the missing write permission, so this check is only run as another user.
    if (!testing_support::root()) {
        TempFolder home;
        std::filesystem::create_directories(home / "Pictures");
        // Read and enter only, no write: the folder exists, but no file can be created in it.
        std::filesystem::permissions(home / "Pictures", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
        Screenshot shot = game::saveScreenshot("png", {home.path().c_str(), nullptr, nullptr}, 0);
        EXPECT_NE(shot.error.find("cannot be written (Permission denied)"), std::string::npos)
            << shot.error;
    }
}
