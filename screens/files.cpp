// files.cpp: the desktop's folders (the XDG base and user directories) and careful writing.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "printable.h"

namespace game {

namespace {

// Paths are echoed whole unless absurdly long.
constexpr std::size_t kPathShown = 240;

// Every error message in this file names its path through this, so all of them share the
// kPathShown cap of 240.
std::string shown(const std::string& path) {
    return ormal::printable(path, kPathShown);
}

// Reads errno when it is called, so each caller builds its message straight after the system call
// that failed, before another call can change errno.
std::string reason() {
    return std::strerror(errno);
}

// A null pointer counts as not absolute, so an unset variable and a relative one are turned down
// alike by every caller.
bool absolute(const char* path) {
    return path && path[0] == '/';
}

// Writes all of 'contents' to the descriptor.
bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    // write may take fewer bytes than it was given, so the loop moves on by what was written:
    // 10000 bytes with a first write of 4096 leaves 5904 for the next. An interrupted call is
    // tried again, and a zero return counts as failure so the loop cannot spin.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The value of XDG_PICTURES_DIR in the text of user-dirs.dirs, as its writer
// (xdg-user-dirs-update) puts it: "$HOME/..." or an absolute path, in double quotes, with
// backslash escapes. Nothing when the line is missing or holds anything else.
std::optional<std::string> picturesLine(const std::string& text, const char* home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR";
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // start jumps past the newline; a last line with no newline ends at text.size(), and the
        // loop stops once start passes the end.
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string_view::npos || line.substr(i, kKey.size()) != kKey) continue;
        i = line.find_first_not_of(" \t", i + kKey.size());
        if (i == std::string_view::npos || line[i] != '=') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string_view::npos || line[i] != '"') continue;
        ++i;
        std::string value;
        // $HOME counts only when a '/' or the closing quote follows, so "$HOMEDIR/x" is turned
        // down by the branch below. With home "/home/p", "$HOME/Bilder" gives "/home/p" here and
        // the loop adds "/Bilder".
        if (line.substr(i, 5) == "$HOME" &&
            (line.substr(i + 5, 1) == "/" || line.substr(i + 5, 1) == "\"")) {
            // An unset or relative HOME drops only this line; a later line with an absolute value
            // can still be used.
            if (!absolute(home)) continue;
            value = home;
            i += 5;
        } else if (line.substr(i, 1) != "/") {
            continue;
        }
        bool closed = false;
        for (; i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                break;
            }
            // A backslash takes the next character as it is, quote or backslash alike; a backslash
            // that ends the line is kept as itself.
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value += line[i];
        }
        // A value with no closing quote is dropped. "$HOME" alone leaves the home path itself,
        // which is not empty.
        if (closed && !value.empty()) found = value;  // the last line wins, as in a shell
    }
    return found;
}

}  // namespace

Environment Environment::current() {
    // The pointers are kept as getenv returns them, into the process environment, and are not
    // copied.
    return {std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_PICTURES_DIR")};
}

std::optional<std::string> configFolder(const Environment& env, std::string& error) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base directories have it.
    if (absolute(env.configHome)) return std::string(env.configHome);
    // 'error' is written only on failure; on success it keeps whatever the caller had put in it.
    if (absolute(env.home)) return std::string(env.home) + "/.config";
    error = "neither XDG_CONFIG_HOME nor HOME names a folder";
    return std::nullopt;
}

std::optional<std::string> picturesFolder(const Environment& env, std::string& error) {
    // Errors from the settings folder and the read go into 'ignored': a missing or broken
    // user-dirs.dirs only means falling back to the variable or to HOME.
    std::string ignored;
    if (std::optional<std::string> config = configFolder(env, ignored)) {
        std::optional<std::string> text =
            readSmallFile(*config + "/user-dirs.dirs", 64 * 1024, ignored);
        if (text)
            if (std::optional<std::string> folder = picturesLine(*text, env.home)) return folder;
    }
    if (absolute(env.picturesDir)) return std::string(env.picturesDir);
    if (absolute(env.home)) return std::string(env.home) + "/Pictures";
    error = "neither XDG_PICTURES_DIR nor HOME names a folder";
    return std::nullopt;
}

bool makeFolders(const std::string& path, unsigned mode, std::string& error) {
    // Each '/' after the first character ends one folder to make. For "/a/b/c" the folders are
    // "/a", "/a/b" and then, with at at npos, "/a/b/c". A prefix ending in '/' comes from "//" or
    // a trailing slash and is skipped.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string folder = path.substr(0, at);
        if (!folder.empty() && folder.back() != '/' &&
            ::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            error = "the folder " + shown(folder) + " cannot be made (" + reason() + ")";
            return false;
        }
        // EEXIST is accepted at every level, even when a plain file has the name; the stat below
        // catches that case for the last folder.
        if (at == std::string::npos) break;
    }
    struct stat s;
    if (::stat(path.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
        error = shown(path) + " is not a folder";
        return false;
    }
    return true;
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit,
                                         std::string& error) {
    // Without blocking: a named pipe in the file's place must not stop the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A missing file returns nothing with 'error' left as it was, which is how callers tell "no
    // file" from "a broken one".
    if (fd < 0) {
        if (errno != ENOENT) error = shown(path) + " cannot be read (" + reason() + ")";
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat s;
    // fstat on the open descriptor checks the file actually opened, not whatever the name points
    // to later.
    if (::fstat(fd, &s) != 0) {
        error = shown(path) + " cannot be read (" + reason() + ")";
    } else if (S_ISDIR(s.st_mode)) {
        error = shown(path) + " is a folder, not a file";
    } else if (!S_ISREG(s.st_mode)) {
        error = shown(path) + " is not a regular file";
    } else if (static_cast<std::uint64_t>(s.st_size) > limit) {
        error = shown(path) + " is too large (over " + std::to_string(limit) + " bytes)";
    } else {
        // The string is made before reading, so an empty regular file gives an empty string rather
        // than nothing.
        text.emplace();
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = shown(path) + " cannot be read (" + reason() + ")";
                text.reset();
                break;
            }
            if (n == 0) break;
            text->append(buffer, static_cast<std::size_t>(n));
            // The size is checked again because the file can grow after fstat: with a 65536 limit,
            // a file read as 65537 bytes is turned down.
            if (text->size() > limit) {  // it grew while being read
                error = shown(path) + " is too large (over " + std::to_string(limit) + " bytes)";
                text.reset();
                break;
            }
        }
    }
    ::close(fd);
    return text;
}

bool replaceFile(const std::string& path, const std::string& contents, std::string& error) {
    namespace fs = std::filesystem;
    std::string target = path;
    std::error_code ec;
    // Only a link is resolved. If that fails, the path stays the link's own name and the rename
    // below replaces the link itself.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved.string();
    }
    std::string folder = fs::path(target).parent_path().string();
    if (!folder.empty() && !makeFolders(folder, 0700, error)) return false;
    std::string temporary = target + ".XXXXXX";
    // The six X's become a unique suffix; the temporary file sits in the target's folder, so the
    // rename stays on one file system.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = shown(target) + " cannot be written (" + reason() + ")";
        return false;
    }
    struct stat old;
    // An existing file keeps its permission bits; a new file keeps the ones mkostemp gave the
    // temporary file.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);  // an edited file keeps its permissions
    // fsync comes before the rename, so the new contents are on disk before the name points at
    // them.
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // close runs even when writing failed, so the descriptor is never left open.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    // The temporary file is removed on any failure, so no copy with a random suffix is left beside
    // the target.
    if (!ok) {
        error = shown(target) + " cannot be written (" + reason() + ")";
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool writeNewFile(const std::string& path, const std::string& contents, bool& exists,
                  std::string& error) {
    exists = false;
    // O_EXCL makes the check and the creation one step: an existing file is never opened, and 0666
    // is narrowed by the umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // An existing file sets 'exists' only and leaves 'error' empty, so callers can try another
        // name.
        if (errno == EEXIST)
            exists = true;
        else
            error = shown(path) + " cannot be written (" + reason() + ")";
        return false;
    }
    bool ok = writeAll(fd, contents);
    ok = ::close(fd) == 0 && ok;
    // A file that was partly written is removed; this call created it, so nothing the player had
    // is lost.
    if (!ok) {
        error = shown(path) + " cannot be written (" + reason() + ")";
        ::unlink(path.c_str());
    }
    return ok;
}

}  // namespace game
