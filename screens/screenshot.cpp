// screenshot.cpp: naming and writing F12's pictures.
#include "screenshot.h"

#include "printable.h"

namespace game {

namespace {

// More pictures in one second than anyone takes by hand.
constexpr int kMostInOneSecond = 99;

}  // namespace

// An empty picture fails before any folder is looked up. Failures in finding or making the folder
// return with the error those calls wrote into shot.error.
Screenshot saveScreenshot(const std::string& png, const Environment& env, std::time_t now) {
    Screenshot shot;
    if (png.empty()) {
        shot.error = "the window gave no picture";
        return shot;
    }
    std::optional<std::string> folder = picturesFolder(env, shot.error);
    if (!folder || !makeFolders(*folder, 0777, shot.error)) return shot;
    std::tm local{};
    char stamp[32] = "";
    // If localtime_r fails, stamp stays empty and the first name is just "ormal-.png".
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = *folder + "/ormal-" + stamp;
    for (int n = 1; n <= kMostInOneSecond; ++n) {
        // The first try has no suffix, then "-2" up to "-99": "ormal-<stamp>.png",
        // "ormal-<stamp>-2.png" and so on.
        std::string file = base + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        bool exists = false;
        if (writeNewFile(file, png, exists, shot.error)) {
            shot.file = file;
            return shot;
        }
        // Any failure other than a taken name stops the tries, keeping writeNewFile's error.
        if (!exists) return shot;
    }
    // The base with ".png" plus the 98 suffixed names, so 99 names were tried in all.
    shot.error = ormal::printable(base, 240) + ".png and the next " +
                 std::to_string(kMostInOneSecond - 1) + " names are taken";
    return shot;
}

std::string screenshotLine(const Screenshot& shot) {
    if (!shot.file.empty()) return "ormal: screenshot saved: " + ormal::printable(shot.file, 240);
    return "ormal: the screenshot is not saved: " + shot.error;
}

// Only the fixed first part goes through show; the path and the error are appended as they are.
std::string screenshotTitle(const Screenshot& shot, std::string (*show)(const std::string&)) {
    if (!shot.file.empty()) return show(kScreenshotSaved) + ": " + ormal::printable(shot.file, 240);
    return show(kScreenshotNotSaved) + ": " + shot.error;
}

}  // namespace game
