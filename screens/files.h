// files.h: the player's folders as the desktop names them, and writing files into them so
// that nothing is ever half written.
#pragma once

#include <optional>
#include <string>

namespace game {

// The environment variables that say where the player's files go; null when not set.
struct Environment {
    const char* home = nullptr;         // HOME
    const char* configHome = nullptr;   // XDG_CONFIG_HOME
    const char* picturesDir = nullptr;  // XDG_PICTURES_DIR
    // The program's own environment.
    static Environment current();
};

// The folder of the player's settings: $XDG_CONFIG_HOME (when absolute), else
// $HOME/.config. Nothing, with the reason in 'error', when neither is set.
std::optional<std::string> configFolder(const Environment& env, std::string& error);

// The folder of the player's pictures: XDG_PICTURES_DIR from user-dirs.dirs in the settings
// folder, else the variable itself, else $HOME/Pictures. Nothing, with the reason, when
// there is no home to put it in.
std::optional<std::string> picturesFolder(const Environment& env, std::string& error);

// Makes a folder and the folders above it that are missing, new ones with the permissions
// 'mode' (0700 for settings, the player's alone). False with the system's reason.
bool makeFolders(const std::string& path, unsigned mode, std::string& error);

// Reads a regular file of at most 'limit' bytes. Nothing when it is missing ('error' stays
// empty) or cannot be read, is not a regular file or is larger (with the reason).
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit,
                                         std::string& error);

// Replaces the file's contents at once: written beside it under another name, then renamed
// over it, so that a reader sees the old file or the new one and never a part. A link is
// followed, and the file it names is replaced. False with the system's reason.
bool replaceFile(const std::string& path, const std::string& contents, std::string& error);

// Writes a file that must not exist yet. Nothing written and 'exists' set when it does;
// false with the system's reason for any other failure.
bool writeNewFile(const std::string& path, const std::string& contents, bool& exists,
                  std::string& error);

}  // namespace game
