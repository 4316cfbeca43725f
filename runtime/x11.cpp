// x11.cpp: the window manager's full screen, the monitors' sizes, and the X errors: carry on
// after one that concerns a single request, end clearly when the display goes away.
#include "x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ormal::x11 {

namespace {

std::string lostName;
bool showErrors = false;
bool errorShown = false;

int connectionLost(Display*) {
    std::fprintf(stderr, "ormal: the connection to the display %s was lost; the game has ended\n",
                 lostName.c_str());
    std::_Exit(1);
}

// Xlib's own handler ends the program on any error. An error about one request is no reason
// to: SDL, for one, may send its wake-up message to the window just as it is destroyed.
int requestFailed(Display* display, XErrorEvent* error) {
    if (!showErrors || errorShown) return 0;
    errorShown = true;
    char text[160] = "", number[16], request[80] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::snprintf(number, sizeof number, "%d", error->request_code);
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    std::fprintf(stderr,
                 "ormal: X error, carried on: %s (request %s, minor %d, resource 0x%lx); later "
                 "ones are not shown\n",
                 text, request, error->minor_code, error->resourceid);
    return 0;
}

// Errors expected from a probe (a window that may be gone) are none of the player's business.
int ignore(Display*, XErrorEvent*) {
    return 0;
}

struct Target {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<Target> onX(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return Target{info.info.x11.display, info.info.x11.window};
}

// A property of 32-bit items (atoms, windows), all of it up to 'most' items.
std::vector<unsigned long> property(Display* display, ::Window window, const char* name, Atom type,
                                    long most = 1024) {
    std::vector<unsigned long> items;
    Atom atom = XInternAtom(display, name, True);
    if (atom == None) return items;
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, most, False, type, &got, &format, &count,
                           &after, &data) == Success &&
        got == type && format == 32 && data) {
        // Xlib hands 32-bit items over as longs.
        auto* values = reinterpret_cast<unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

bool contains(const std::vector<unsigned long>& atoms, Display* display, const char* name) {
    Atom atom = XInternAtom(display, name, True);
    return atom != None && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

void carryOnAfterErrors(bool show) {
    showErrors = show;
    XSetErrorHandler(requestFailed);
}

void endWhenLost(const std::string& displayName) {
    lostName = displayName;
    XSetIOErrorHandler(connectionLost);
}

std::optional<bool> windowManagerFillsScreen(SDL_Window* window) {
    std::optional<Target> x = onX(window);
    if (!x) return std::nullopt;
    Display* display = x->display;
    ::Window root = DefaultRootWindow(display);
    // A window manager that follows the desktop conventions names a window of its own on the
    // root window, and the same window on itself; one that has gone may leave the first.
    std::vector<unsigned long> check =
        property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1) return false;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignore);
    std::vector<unsigned long> itself =
        property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (itself != check) return false;
    return contains(property(display, root, "_NET_SUPPORTED", XA_ATOM), display,
                    "_NET_WM_STATE_FULLSCREEN");
}

std::optional<bool> fullscreenState(SDL_Window* window) {
    std::optional<Target> x = onX(window);
    if (!x) return std::nullopt;
    return contains(property(x->display, x->window, "_NET_WM_STATE", XA_ATOM), x->display,
                    "_NET_WM_STATE_FULLSCREEN");
}

bool askFullscreen(SDL_Window* window, bool on) {
    std::optional<Target> x = onX(window);
    if (!x) return false;
    Display* display = x->display;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x->window;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add, remove
    e.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[3] = 1;  // asked by an ordinary program
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
    return true;
}

std::optional<std::string> colours(SDL_Window* window) {
    std::optional<Target> x = onX(window);
    XWindowAttributes attributes;
    if (!x || !XGetWindowAttributes(x->display, x->window, &attributes) || !attributes.visual)
        return std::nullopt;
    static const char* const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    int kind = attributes.visual->c_class;
    return std::to_string(attributes.depth) + "-bit colour (" +
           (kind >= 0 && kind < 6 ? kClasses[kind] : "a visual of class " + std::to_string(kind)) +
           ")";
}

std::optional<SDL_Rect> screenAround(SDL_Window* window) {
    std::optional<Target> x = onX(window);
    if (!x) return std::nullopt;
    Display* display = x->display;
    ::Window root = DefaultRootWindow(display), child;
    XWindowAttributes attributes;
    int cx = 0, cy = 0;  // the window's middle on the root window
    if (XGetWindowAttributes(display, x->window, &attributes))
        XTranslateCoordinates(display, x->window, root, attributes.width / 2, attributes.height / 2,
                              &cx, &cy, &child);
    std::optional<SDL_Rect> found;
    int count = 0;
    int event, error;
    if (XRRQueryExtension(display, &event, &error)) {
        if (XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count)) {
            for (int i = 0; i < count; ++i) {
                const XRRMonitorInfo& m = monitors[i];
                SDL_Rect r{m.x, m.y, m.width, m.height};
                bool inside = cx >= r.x && cx < r.x + r.w && cy >= r.y && cy < r.y + r.h;
                if (r.w > 0 && r.h > 0 && (inside || !found)) found = r;
                if (inside) break;
            }
            XRRFreeMonitors(monitors);
        }
    }
    if (found) return found;
    // No monitors to ask about: the whole screen, as the server has it now.
    unsigned width = 0, height = 0, border, depth;
    int rx, ry;
    if (!XGetGeometry(display, root, &child, &rx, &ry, &width, &height, &border, &depth))
        return std::nullopt;
    return SDL_Rect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace ormal::x11
