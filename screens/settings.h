// settings.h: what the game keeps between runs: full screen or not, the window's size and the
// language, in a small key=value text the player may edit:
//
//     fullscreen=no
//     size=1024x768
//     lang=ru
//
// It lives in $XDG_CONFIG_HOME/ormal/ormal.conf (~/.config/ormal/ormal.conf) and is written
// when the player changes the window. A file that is missing is normal; one that cannot be
// read, or holds anything odd, is said in one line and the game goes on with the defaults.
// No voyage is ever kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files.h"
#include "options.h"

namespace game {

struct Settings {
    bool fullscreen = false;
    int width = 0;  // the ordinary window's size; 0 x 0: the game's own
    int height = 0;
    Language language = Language::Russian;

    bool operator==(const Settings&) const = default;
};

// The largest window size the file takes, and the largest file.
inline constexpr int kLargestSide = 16384;
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// Reads the text of a settings file. Anything it does not understand (an unknown key, a bad
// value, a line without "=", binary bytes) is described in 'problem': for a line, the
// setting keeps its default; binary bytes make the whole text the defaults.
Settings parseSettings(std::string_view text, std::string& problem);

// The text of a settings file holding the settings.
std::string formatSettings(const Settings& settings);

// Whether this run starts in full screen: as the command line says, else as the file does.
bool startsFullscreen(const Options& options, const Settings& kept);

// The player's settings file.
class SettingsFile {
  public:
    // The file the environment names; nowhere (and nothing kept) without XDG_CONFIG_HOME or
    // HOME.
    explicit SettingsFile(const Environment& env);

    // Reads the file. The defaults, with a line for the player in 'warning' when the file
    // could not be read or held anything odd; nothing said when it is missing.
    Settings load(std::string& warning);

    // Keeps the player's change to the window: written at once when it changes what the file
    // holds. A line for the player when the file cannot be written, only the first time.
    std::string keepWindow(bool fullscreen, int width, int height);

    const std::string& path() const { return path_; }

  private:
    std::string path_;     // empty: nowhere to keep settings
    std::string nowhere_;  // why not
    Settings kept_;        // what the file holds, as far as the game knows
    bool complained_ = false;
};

}  // namespace game
