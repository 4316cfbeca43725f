// screenshot.h: F12's pictures of the window, kept in the player's pictures folder as
// ormal-YYYYMMDD-HHMMSS.png.
#pragma once

#include <ctime>
#include <string>

#include "files.h"

namespace game {

// What the window's title says for a moment after F12, before the file's path or the reason.
inline constexpr const char* kScreenshotSaved = "Снимок окна сохранён";
inline constexpr const char* kScreenshotNotSaved = "Снимок окна не сохранён";

// Where a picture went: the file written, or why none was.
struct Screenshot {
    std::string file;
    std::string error;
};

// Writes a picture (PNG bytes; empty when the window could not make one) into the pictures
// folder, made when missing, under the local time 'now'; "-2", "-3" ... are added to the
// name when it is taken. An existing file is never written over.
Screenshot saveScreenshot(const std::string& png, const Environment& env, std::time_t now);

// The line for standard error.
std::string screenshotLine(const Screenshot& shot);

// What the title says, its first part through 'show' (the game's language).
std::string screenshotTitle(const Screenshot& shot, std::string (*show)(const std::string&));

}  // namespace game
