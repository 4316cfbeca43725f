// x11.h: the little the window needs of X11 itself, kept apart so that Xlib's macros stay
// out of the rest of the front end.
#pragma once

#include <SDL_rect.h>

#include <optional>
#include <string>

struct SDL_Window;

namespace ormal::x11 {

// Before the display is opened: an error the X server reports about one request (a message
// to a window that has just been destroyed, say) does not end the game, as Xlib's own
// handler would. The first is shown on stderr when 'show' is set; later ones never.
void carryOnAfterErrors(bool show);

// When the connection to the display breaks, says so on stderr, naming it, and ends the
// program (Xlib's default would print its own terse note).
void endWhenLost(const std::string& displayName);

// Whether a window manager runs on the window's display that makes windows full screen when
// asked. On a bare X server nobody does. Nothing when the window is not on X.
std::optional<bool> windowManagerFillsScreen(SDL_Window* window);

// Whether the window manager has the window in full screen now, as it says on the window
// (it or the player may have changed it behind the game's back). Nothing when the window is
// not on X.
std::optional<bool> fullscreenState(SDL_Window* window);

// Asks the window manager to put the window in full screen or take it out; it answers by
// changing the window's size and its state. False when the window is not on X.
bool askFullscreen(SDL_Window* window, bool on);

// The window's colours as X has them ("8-bit colour (PseudoColor)"). Nothing when the window is not
// on X.
std::optional<std::string> colours(SDL_Window* window);

// The monitor the window's middle is on (or, off every monitor, the first), at its size now:
// the X server is asked each time, since the screen's size can change while the game runs.
std::optional<SDL_Rect> screenAround(SDL_Window* window);

}  // namespace ormal::x11
