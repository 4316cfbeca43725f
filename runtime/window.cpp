// window.cpp: the SDL2 front end: the window surface as the renderer's target, input turned
// into the application's events, and an event loop that sleeps until an event or a due timer.
#include "window.h"

#include <SDL.h>
#include <cairo.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "handles.h"
#include "printable.h"
#include "x11.h"

namespace ormal {

namespace {

std::int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// When the program was loaded, for timing its start-up.
const std::int64_t kLoaded = steadyMicros();

// A burst of resizes (a dragged edge) is drawn once, when no new size has come for this long.
constexpr std::int64_t kSettleMicros = 80'000;
// A frame that could not be drawn (the window surface was not there) is tried again after this.
constexpr std::int64_t kRetryMicros = 50'000;
// A window that has just come to the front ignores a press for this long.
constexpr std::int64_t kFreshWindowMicros = 300'000;
// F12's message stays in the title this long.
constexpr std::int64_t kTitleMessageMicros = 2'000'000;
// A remembered size opens no smaller than this share of the design size, so that a window
// once shrunk to nothing can still be found.
constexpr int kSmallestOpening = 4;

using SdlWindow = Owned<SDL_Window, SDL_DestroyWindow>;
using SdlSurface = Owned<SDL_Surface, SDL_FreeSurface>;

bool isEnter(SDL_Scancode code) {
    return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
}

Key keyOf(const SDL_Keysym& key) {
    SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
    if (isEnter(code)) return Key::Enter;
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_PAUSE:
        case SDL_SCANCODE_P:
            return Key::Pause;
        default:
            break;
    }
    // Modifiers alone are no key of their own; any other key can end a pause.
    bool modifier = code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI;
    return modifier || code == SDL_SCANCODE_UNKNOWN ? Key::None : Key::Other;
}

// A gamepad's buttons stand for keys: each acts exactly as its key does.
struct PadKey {
    Key key;
    bool shift;
};
std::optional<PadKey> padKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadKey{Key::Up, false};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadKey{Key::Down, false};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadKey{Key::Left, false};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadKey{Key::Right, false};
        case SDL_CONTROLLER_BUTTON_A:
            return PadKey{Key::Enter, false};
        case SDL_CONTROLLER_BUTTON_B:
            return PadKey{Key::Escape, false};
        case SDL_CONTROLLER_BUTTON_X:
            return PadKey{Key::Space, false};
        case SDL_CONTROLLER_BUTTON_START:
            return PadKey{Key::Menu, false};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadKey{Key::Tab, true};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadKey{Key::Tab, false};
        default:
            return std::nullopt;
    }
}

bool isArrow(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

// The left stick counts as pushed past this much of its travel, and as back once under the
// lower mark, so that a stick resting near the mark does not chatter.
constexpr int kStickPushed = 16000;
constexpr int kStickBack = 12000;

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// An environment variable's value as a message may repeat it.
std::string shown(const char* variable) {
    const char* value = std::getenv(variable);
    return printable(value ? value : "");
}

// The text broken into lines of at most 'columns' letters at its spaces (a longer word keeps
// a line of its own); its own line breaks stay.
std::string wrapped(const std::string& text, std::size_t columns) {
    auto letters = [](std::string_view s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    std::string out, line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view word(text.data() + start, end - start);
        if (!line.empty() && std::size_t(letters(line) + 1 + letters(word)) > columns) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        start = end + 1;
    }
    return out + line;
}

// Descriptors the game needs free beyond those it starts with: the display's two connections,
// font files while they are read, and room to spare.
constexpr int kSpareDescriptors = 16;
// Address space the game takes beyond what it has when it starts: its pictures, the window's
// pixels at a large size, and the threads the text layout starts, each with its stack and
// its own memory arena. Measured at 140 to 240 MB.
constexpr std::size_t kSpareMegabytes = 256;

// "(the limit is N, see ulimit -X)" for a resource limit that is set, else "".
std::string limitNote(int resource, std::uint64_t unit, const char* unitName, const char* flag) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "";
    return "; the limit is " + std::to_string(limit.rlim_cur / unit) + unitName + ", see ulimit " +
           flag;
}

// What the system lacks for the game to start, in the system's own words, or "" when it has
// enough. Failing later, the libraries would blame the display or draw no text.
std::string shortage() {
    std::vector<int> held;
    int failure = 0;
    while (held.size() < kSpareDescriptors) {
        int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            failure = errno;
            break;
        }
        held.push_back(fd);
    }
    for (int fd : held) ::close(fd);
    if (failure == EMFILE || failure == ENFILE)
        return std::string(std::strerror(failure)) + " (the game needs " +
               std::to_string(kSpareDescriptors) + " more" + limitNote(RLIMIT_NOFILE, 1, "", "-n") +
               ")";
    std::size_t bytes = kSpareMegabytes << 20;
    void* room =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return std::string(std::strerror(errno)) + " (the game needs " +
               std::to_string(kSpareMegabytes) + " MB more address space" +
               limitNote(RLIMIT_AS, 1 << 20, " MB", "-v") + ")";
    munmap(room, bytes);
    return "";
}

}  // namespace

SteadyClock::SteadyClock() : start_(steadyMicros()) {}

std::int64_t SteadyClock::nowMicros() {
    return steadyMicros() - start_;
}

struct Window::Impl {
    struct SdlVideo {
        ~SdlVideo() {
            if (up) SDL_Quit();
        }
        bool up = false;
    } video;  // declared first, so it is shut down last
    WindowSettings settings;
    SdlWindow window;
    Application* app = nullptr;
    Renderer* renderer = nullptr;
    SDL_Surface* screen = nullptr;  // the window's surface; SDL owns it and replaces it on resize
    SdlSurface own;                 // XRGB8888 pixels when the window's format differs
    CairoSurface target;            // cairo over the pixels the renderer draws into
    void* wrapped = nullptr;        // the pixels 'target' wraps
    Viewport viewport;
    bool stale = true;  // the window surface must be fetched again
    bool quit = false;
    bool reporting = false;
    bool shownOnce = false;        // for ORMAL_TIMING: report the first frame
    std::int64_t settleUntil = 0;  // a resize is still settling until then (steady clock)
    std::int64_t retryAt = 0;      // a frame that failed is tried again then
    // Full screen as the player sees it: by the window manager, or, without one, by filling
    // the screen ourselves.
    bool fullscreen = false;
    bool filledByHand = false;
    SDL_Rect restore{};  // the window's place before it filled the screen by hand
    // Gamepads plugged in, by joystick instance, with the arrows each holds: from its d-pad
    // and from its left stick.
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::uint32_t dpad = 0, stick = 0;  // bits of Key::Up, Down, Left, Right
        Sint16 x = 0, y = 0;
    };
    std::map<SDL_JoystickID, Pad> pads;
    bool padsStarted = false;
    // What is told to the program: the ordinary window's size (points), and changes only once
    // the window is open.
    SDL_Point ordinary{};
    bool opened = false;
    // Asked to start in full screen: a window manager grants it only after the window is
    // open, and granting what the start asked for is no change to tell.
    bool startingFullscreen = false;
    bool resized = false;         // a new size is settling
    std::int64_t titleUntil = 0;  // F12's message leaves the title then (steady clock)

    ~Impl() {
        dropTarget();
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
    }

    // Whether the game can draw on the window: the renderer's pixels are 24-bit colour, which
    // a display of fewer than 15 bits, or one with a palette, would show as black.
    bool drawable(std::string& error) {
        Uint32 format = SDL_GetWindowPixelFormat(window.get());
        if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) ||
            SDL_BITSPERPIXEL(format) < 15) {
            std::string has = x11::colours(window.get())
                                  .value_or(std::to_string(SDL_BITSPERPIXEL(format)) +
                                            "-bit colour (" + SDL_GetPixelFormatName(format) + ")");
            error = "cannot draw on the display: its screen has " + has +
                    " and the game needs 15-bit colour or more; run the display at a depth of "
                    "16 or 24";
            return false;
        }
        if (!SDL_GetWindowSurface(window.get())) {
            error = std::string("cannot draw on the window: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    void dropTarget() {
        target.reset();
        own.reset();
        wrapped = nullptr;
        screen = nullptr;
    }

    void wrap(SDL_Surface* s) {
        target.reset(cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels),
                                                         CAIRO_FORMAT_RGB24, s->w, s->h, s->pitch));
        wrapped = s->pixels;
        renderer->invalidate();  // new pixels hold nothing the renderer drew
    }

    // Fetches the window surface after a resize or expose and wraps its pixels for cairo.
    // False, with nothing held, when that fails: the frame is skipped and tried again.
    bool prepare() {
        if (!stale && screen && target) return true;
        dropTarget();
        SDL_Surface* s = SDL_GetWindowSurface(window.get());
        if (!s || s->w <= 0 || s->h <= 0 || !s->pixels) return false;
        Uint32 format = s->format->format;
        bool direct = (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                      s->pitch % 4 == 0;
        if (direct) {
            if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
            wrap(s);
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        } else {
            own.reset(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_XRGB8888));
            if (!own) return false;
            wrap(own.get());
        }
        if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) {
            dropTarget();
            return false;
        }
        screen = s;
        stale = false;
        viewport = Viewport::fit(s->w, s->h);
        return true;
    }

    bool settling() const { return steadyMicros() < settleUntil; }

    // Draws what changed and hands SDL exactly the repainted rectangles. While a resize
    // settles nothing is drawn; a frame that cannot be drawn is tried again shortly.
    void present() {
        restoreTitleWhenDue();
        if (settling()) return;
        keepSettledSize();
        if (!prepare()) {
            retryAt = steadyMicros() + kRetryMicros;
            return;
        }
        retryAt = 0;
        bool locked = !own && SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) == 0;
        if (!own && screen->pixels != wrapped) wrap(screen);  // locking may move the pixels
        std::vector<PixelRect> damage = renderer->render(*app, target.get(), viewport);
        cairo_surface_flush(target.get());
        if (locked) SDL_UnlockSurface(screen);

        std::vector<SDL_Rect> rects;
        for (const PixelRect& d : damage) {
            int x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
            int x1 = std::min(d.x + d.w, screen->w), y1 = std::min(d.y + d.h, screen->h);
            if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        if (rects.empty()) return;
        if (own) {
            for (SDL_Rect r : rects) {
                SDL_Rect to = r;  // SDL_BlitSurface clips the destination rectangle in place
                SDL_BlitSurface(own.get(), &r, screen, &to);
            }
        }
        if (SDL_UpdateWindowSurfaceRects(window.get(), rects.data(),
                                         static_cast<int>(rects.size())) != 0) {
            stale = true;  // the surface went invalid under us: fetch it again next frame
            renderer->invalidate();
        }
        if (!shownOnce) {
            shownOnce = true;
            if (std::getenv("ORMAL_TIMING"))
                std::fprintf(stderr, "ormal: first frame after %.1f ms\n",
                             (steadyMicros() - kLoaded) / 1000.0);
        }
    }

    // Runs the ticks due by 'now', each at its own time; true when any ran.
    bool catchUp(std::int64_t now) {
        std::optional<std::int64_t> next = app->nextTick();
        if (!next || *next > now) return false;
        app->runTimersUntil(now);
        return true;
    }

    // Gamepads are welcome but not needed: without them the game plays on. Their subsystem
    // starts after the first frame, which it would only delay.
    void startPads() {
        if (padsStarted) return;
        padsStarted = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            std::fprintf(stderr, "ormal: no gamepads: %s\n", SDL_GetError());
    }

    // How long the loop may sleep before a frame is due again, beyond timers and events.
    std::optional<std::int64_t> frameWake() const {
        std::optional<std::int64_t> wake;
        if (settleUntil > steadyMicros()) wake = settleUntil;
        if (retryAt) wake = std::min(wake.value_or(INT64_MAX), retryAt);
        if (titleUntil) wake = std::min(wake.value_or(INT64_MAX), titleUntil);
        return wake;
    }

    // A window point (pixel centre) in desktop twips, through the window's size as it is now
    // (even while a resize settles and the last frame still shows the old one). Window points
    // and pixels differ on HiDPI displays.
    void toTwips(int x, int y, double& tx, double& ty) const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        SDL_GetWindowSizeInPixels(window.get(), &pw, &ph);
        double sx = w > 0 && pw > 0 ? double(pw) / w : 1.0;
        double sy = h > 0 && ph > 0 ? double(ph) / h : 1.0;
        Viewport::fit(std::max(pw, 1), std::max(ph, 1))
            .toTwips((x + 0.5) * sx, (y + 0.5) * sy, tx, ty);
    }

    void windowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                resized = true;
                settleUntil = steadyMicros() + kSettleMicros;
                [[fallthrough]];
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
                stale = true;
                // A window manager goes in or out of full screen with a new size, or at
                // least a repaint.
                followWindowManager();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-up events will go elsewhere. Losing the focus alone does not pause:
                // where the focus follows the pointer, every stray move would.
                app->releaseKeys();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                app->pause();  // a player who steps away must not starve
                break;
            default:
                break;
        }
    }

    // Every change of full screen, asked for or made by the window manager, is noted here.
    void noteFullscreen(bool on) {
        if (on == fullscreen) return;
        fullscreen = on;
        stale = true;
        if (std::exchange(startingFullscreen, false) && on) return;
        tellChange();
    }

    void tellChange() {
        if (opened && settings.changed) settings.changed({fullscreen, ordinary.x, ordinary.y});
    }

    // The ordinary window's new size, told once a resize has settled; full screen's is not.
    void keepSettledSize() {
        if (!resized) return;
        resized = false;
        SDL_Point size;
        SDL_GetWindowSize(window.get(), &size.x, &size.y);
        if (fullscreen || (size.x == ordinary.x && size.y == ordinary.y)) return;
        ordinary = size;
        tellChange();
    }

    // F12 saves a picture of the window; true when the key was F12.
    bool screenshotKey(const SDL_KeyboardEvent& e) {
        if (e.keysym.scancode != SDL_SCANCODE_F12) return false;
        if (!e.repeat && settings.screenshot) showInTitle(settings.screenshot(picture()));
        return true;
    }

    // What the window shows now, as PNG bytes; none when it shows nothing.
    std::string picture() {
        settleUntil = 0;  // what is there now, even in the middle of a resize
        present();
        std::string png;
        if (!target || stale) return png;
        auto append = [](void* to, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        };
        if (cairo_surface_write_to_png_stream(target.get(), append, &png) != CAIRO_STATUS_SUCCESS)
            png.clear();
        return png;
    }

    void showInTitle(const std::string& text) {
        if (text.empty()) return;
        SDL_SetWindowTitle(window.get(), text.c_str());
        titleUntil = steadyMicros() + kTitleMessageMicros;
    }

    void restoreTitleWhenDue() {
        if (!titleUntil || steadyMicros() < titleUntil) return;
        SDL_SetWindowTitle(window.get(), settings.title.c_str());
        titleUntil = 0;
    }

    // Takes the full-screen state from the window manager, which may have changed it without
    // being asked (its own key, a taskbar, another program). Filled by hand, it is ours.
    void followWindowManager() {
        if (filledByHand || !window) return;
        if (std::optional<bool> said = x11::fullscreenState(window.get()))
            noteFullscreen(*said);
        else  // not on X: SDL hears the compositor
            noteFullscreen(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN);
    }

    // The monitor the window is on, at its size now (SDL keeps the size it had at start).
    SDL_Rect currentScreen() {
        if (std::optional<SDL_Rect> screen = x11::screenAround(window.get())) return *screen;
        SDL_Rect bounds{0, 0, kDesignWidth, kDesignHeight};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window.get())), &bounds);
        return bounds;
    }

    // Without a window manager the window fills the screen itself, without a border.
    void fillByHand() {
        SDL_Rect screen = currentScreen();
        SDL_GetWindowPosition(window.get(), &restore.x, &restore.y);
        SDL_GetWindowSize(window.get(), &restore.w, &restore.h);
        SDL_SetWindowBordered(window.get(), SDL_FALSE);
        SDL_SetWindowPosition(window.get(), screen.x, screen.y);
        SDL_SetWindowSize(window.get(), screen.w, screen.h);
        filledByHand = true;
    }

    // Back to the window's old place, moved and shrunk onto the screen if the screen has
    // shrunk meanwhile.
    void unfill() {
        SDL_Rect screen = currentScreen();
        SDL_Rect r = restore;
        r.w = std::min(r.w, screen.w);
        r.h = std::min(r.h, screen.h);
        r.x = std::clamp(r.x, screen.x, screen.x + screen.w - r.w);
        r.y = std::clamp(r.y, screen.y, screen.y + screen.h - r.h);
        SDL_SetWindowSize(window.get(), r.w, r.h);
        SDL_SetWindowPosition(window.get(), r.x, r.y);
        SDL_SetWindowBordered(window.get(), SDL_TRUE);
        filledByHand = false;
    }

    // Full screen on or off. A window manager is asked, and the change is noted when it
    // makes it; on X this bypasses SDL, whose idea of the state would go stale whenever the
    // window manager changed it unasked, and would then swallow the next request.
    void setFullscreen(bool on) {
        if (on == fullscreen) return;
        if (filledByHand) {
            unfill();
            noteFullscreen(false);
            return;
        }
        std::optional<bool> manager = x11::windowManagerFillsScreen(window.get());
        if (!manager) {
            SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            noteFullscreen(on);
        } else if (*manager || !on) {
            x11::askFullscreen(window.get(), on);
        } else {
            fillByHand();
            noteFullscreen(true);
        }
    }

    // From the state the player sees, whoever made it.
    void toggleFullscreen() {
        followWindowManager();
        startingFullscreen = false;
        setFullscreen(!fullscreen);
    }

    // F11 and Alt+Enter toggle full screen; true when the key was one of them, so that
    // Alt+Enter never also acts as Enter.
    bool fullscreenKey(const SDL_KeyboardEvent& e) {
        SDL_Scancode code = e.keysym.scancode;
        bool toggle = code == SDL_SCANCODE_F11 || (isEnter(code) && (e.keysym.mod & KMOD_ALT));
        if (toggle && !e.repeat) toggleFullscreen();
        return toggle;
    }

    // Every event, whether a message box is open or not, comes here; the application decides
    // what it means.
    void handle(const SDL_Event& e) {
        double x, y;
        switch (e.type) {
            case SDL_QUIT:  // SIGINT or SIGTERM
                quit = true;
                app->endNow();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    app->requestClose();
                else
                    windowEvent(e.window);
                break;
            case SDL_MOUSEMOTION:
                toTwips(e.motion.x, e.motion.y, x, y);
                app->pointerMove(x, y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                toTwips(e.button.x, e.button.y, x, y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    app->pointerDown(x, y);
                else
                    app->pointerUp(x, y);
                break;
            case SDL_KEYDOWN:
                if (fullscreenKey(e.key) || screenshotKey(e.key) || e.key.repeat) break;
                app->keyDown(keyOf(e.key.keysym), e.key.keysym.mod & KMOD_SHIFT);
                break;
            case SDL_KEYUP:
                app->keyUp(keyOf(e.key.keysym));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                padAdded(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                padRemoved(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                padButton(e.cbutton);
                break;
            case SDL_CONTROLLERAXISMOTION:
                padAxis(e.caxis);
                break;
            default:
                break;
        }
    }

    // ---- Gamepads ----

    void padAdded(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (pads.count(id)) {
            SDL_GameControllerClose(controller);  // open already: each open is closed once
            return;
        }
        pads[id].controller = controller;
    }

    // A pad unplugged mid-flight lets go of what it held; the ship keeps its heading.
    void padRemoved(SDL_JoystickID id) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        Pad& pad = it->second;
        std::uint32_t held = pad.dpad | pad.stick;
        pad.dpad = pad.stick = 0;
        steer(pad, held);
        SDL_GameControllerClose(pad.controller);
        pads.erase(it);
    }

    static std::uint32_t bit(Key key) { return Shortcut::bit(key); }

    void padButton(const SDL_ControllerButtonEvent& e) {
        auto it = pads.find(e.which);
        if (it == pads.end()) return;
        std::optional<PadKey> k = padKeyOf(e.button);
        if (!k) return;
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        Pad& pad = it->second;
        if (isArrow(k->key)) {
            std::uint32_t was = pad.dpad | pad.stick;
            pad.dpad = down ? pad.dpad | bit(k->key) : pad.dpad & ~bit(k->key);
            steer(pad, was);
        } else if (down) {
            app->keyDown(k->key, k->shift);
        } else {
            app->keyUp(k->key);
        }
    }

    void padAxis(const SDL_ControllerAxisEvent& e) {
        auto it = pads.find(e.which);
        if (it == pads.end()) return;
        Pad& pad = it->second;
        if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad.x = e.value;
        else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad.y = e.value;
        else
            return;
        auto direction = [&](Key key, int value) {
            bool was = pad.stick & bit(key);
            return (was ? value > kStickBack : value > kStickPushed) ? bit(key) : 0u;
        };
        std::uint32_t was = pad.dpad | pad.stick;
        pad.stick = direction(Key::Up, -pad.y) | direction(Key::Down, pad.y) |
                    direction(Key::Left, -pad.x) | direction(Key::Right, pad.x);
        steer(pad, was);
    }

    // Presses and releases the arrow keys whose state the pad changed: releases first, then
    // presses in a fixed order, so that a stick pushed straight into a diagonal holds both
    // arrows when the second goes down, as two keys pressed together do. An arrow another
    // pad holds stays down.
    void steer(const Pad& pad, std::uint32_t was) {
        std::uint32_t now = pad.dpad | pad.stick, others = 0;
        for (const auto& [id, p] : pads)
            if (&p != &pad) others |= p.dpad | p.stick;
        const Key arrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};
        for (Key key : arrows)
            if ((was & bit(key)) && !(now & bit(key)) && !(others & bit(key))) app->keyUp(key);
        for (Key key : arrows)
            if (!(was & bit(key)) && (now & bit(key)) && !(others & bit(key))) app->keyDown(key);
    }

    // Soft pictures (Renderer::setSharpenLater) are sharpened when no input waits: brings the
    // wake forward to now and says so, unless a resize is still settling.
    bool sharpenSoon(std::optional<std::int64_t>& wake) const {
        if (!renderer->hasSoftPictures() || settling()) return false;
        wake = steadyMicros();
        return true;
    }

    void sharpen() {
        renderer->sharpenPictures();
        present();
    }

    // Waits for the next event until 'wake' (steady-clock microseconds), or for ever.
    bool wait(SDL_Event& e, std::optional<std::int64_t> wake) {
        if (!wake) {
            if (!SDL_WaitEvent(&e)) throw std::runtime_error(SDL_GetError());
            return true;
        }
        std::int64_t ahead = *wake - steadyMicros();
        if (ahead <= 0) return SDL_PollEvent(&e);
        // Round up: waking a millisecond early would only wait again.
        int ms = static_cast<int>(std::min<std::int64_t>((ahead + 999) / 1000, INT_MAX));
        return SDL_WaitEventTimeout(&e, ms);
    }
};

Window::Window(WindowSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    // A new size makes every picture on screen from buffers of megabytes, freed at once,
    // some on a second thread. Kept to their own mappings they go back to the system when
    // freed; otherwise the heaps would keep what the largest size needed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

Window::~Window() = default;

bool Window::open(std::string& error) {
    Impl& m = *impl_;
    // Without this SDL presents the window surface through OpenGL, at many times the cost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is a request the game answers, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A full-screen window that loses the focus (Alt+Tab) is minimised, and so pauses.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    // A real display only: SDL would otherwise fall back to its invisible offscreen driver.
    // Only the kinds of display the environment names are tried, so that a missing one
    // fails at once and quietly.
    bool x11 = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
    std::string tried;
    if (!isSet("SDL_VIDEODRIVER")) {
        if (!x11 && !wayland) {
            error =
                "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start the game "
                "from a graphical desktop session";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? (wayland ? "x11,wayland" : "x11") : "wayland");
        tried = x11 ? "the X display " + shown("DISPLAY")
                    : "the Wayland display " + shown("WAYLAND_DISPLAY");
    } else {
        tried = "the display of the SDL video driver " + shown("SDL_VIDEODRIVER");
    }
    // Before SDL opens the display, so that SDL's own handler passes errors on to this one.
    // Shown in debug builds, or when asked for.
#ifdef NDEBUG
    x11::carryOnAfterErrors(isSet("ORMAL_X_ERRORS"));
#else
    x11::carryOnAfterErrors(true);
#endif
    // A display that is busy accepting other clients can refuse a first connection; try
    // again for a moment before giving up.
    for (int attempt = 0; SDL_Init(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt == 10) {
            // Out of descriptors or memory, SDL only says that the display is not there.
            std::string lack = shortage();
            error = !lack.empty() ? "cannot start: " + lack
                                  : "cannot open " + tried + " (" + SDL_GetError() +
                                        "); check that the display server runs and that this "
                                        "user may use it";
            return false;
        }
        SDL_Delay(100);
    }
    m.video.up = true;
    if (x11) x11::endWhenLost(shown("DISPLAY"));

    int w = kDesignWidth, h = kDesignHeight;
    if (m.settings.width > 0 && m.settings.height > 0) {
        w = std::max(m.settings.width, kDesignWidth / kSmallestOpening);
        h = std::max(m.settings.height, kDesignHeight / kSmallestOpening);
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < w || usable.h < h)) {
        double s = std::min(double(usable.w) / w, double(usable.h) / h);
        w = std::max(1, int(w * s));
        h = std::max(1, int(h * s));
    }
    m.window.reset(SDL_CreateWindow(m.settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    if (!m.window) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
    // Shown only once it is known that the game can draw on it: never a black window.
    if (!m.drawable(error)) return false;

    // SDL wants alpha in the icon; the picture's pixels are opaque 0xRRGGBB.
    Picture icon = Picture::named(m.settings.icon);
    Pixels pixels = icon.data() ? icon.data()->pixels() : Pixels{};
    const Pixels* p = &pixels;
    if (p->width > 0 && p->height > 0) {
        std::vector<Uint32> argb(p->rgb.size());
        std::transform(p->rgb.begin(), p->rgb.end(), argb.begin(),
                       [](std::uint32_t c) { return 0xFF000000u | c; });
        SdlSurface s(SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), p->width, p->height, 32,
                                                        p->width * 4, SDL_PIXELFORMAT_ARGB8888));
        if (s) SDL_SetWindowIcon(m.window.get(), s.get());
    }
    SDL_GetWindowSize(m.window.get(), &m.ordinary.x, &m.ordinary.y);
    return true;
}

void Window::show() {
    Impl& m = *impl_;
    if (!m.window || m.opened) return;
    SDL_ShowWindow(m.window.get());
    if (m.settings.fullscreen) {
        m.startingFullscreen = true;
        m.setFullscreen(true);
    }
    m.opened = true;
}

bool Window::enoughResources(std::string& error) {
    std::string lack = shortage();
    if (!lack.empty()) error = "cannot start: " + lack;
    return lack.empty();
}

void Window::showFatal(const std::string& title, const std::string& message) {
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return;
    // SDL's box neither wraps nor fits itself to the screen: lines of a length the screen
    // holds, in the box's plain font of some ten pixels a letter.
    std::size_t columns = 60;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(0, &screen) == 0)
            columns = std::clamp<std::size_t>(screen.w / 10 - 8, 20, 72);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::string text = wrapped(message, columns);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void Window::attach(Application& app, Renderer& renderer) {
    impl_->app = &app;
    impl_->renderer = &renderer;
    renderer.setSharpenLater(true);  // a new size shows at once, its pictures sharp a moment later
    if (!app.measure()) app.setMeasure(&renderer);  // hit-testing measures as drawing does
    app.setFreshWindowGuard(kFreshWindowMicros);
    impl_->stale = true;
}

void Window::run() {
    Impl& m = *impl_;
    if (!m.window || !m.app) return;
    Application& app = *m.app;
    // While a screen the player can see has timers running, the window wakes for a frame on
    // the grid every few steps: as often as a marker, which steps a third of a design pixel
    // per tick, reaches a new pixel at the window's scale (every third step at 1:1), and at
    // most every second step (32 frames a second) and at least every fourth. The ticks due
    // meanwhile wait for that frame, or for input, and then run one after the other, each at
    // its own time: the game cannot tell. Timers the player cannot see wake nothing; their
    // ticks run at the next input. Input is answered at once.
    auto frameMicros = [&m] {
        return std::clamp(static_cast<int>(3.0 / m.viewport.scale), 2, 4) * kGridMicros;
    };
    // Woken much later than asked, the machine was busy elsewhere: what fell behind ticks once
    // and goes on from now, as a late timer always has, rather than in a burst.
    constexpr std::int64_t kLateMicros = 4 * kGridMicros;
    std::int64_t lastFrame = INT64_MIN / 2;
    std::optional<std::int64_t> asked;  // the wake asked for, on the application's clock
    bool answer = true;                 // something to show: input, ticks, a settled resize
    SDL_Event e;
    while (!m.quit && !app.ended()) {
        std::int64_t now = app.now();
        if (asked && now > *asked + kLateMicros) app.runTimers();
        if (m.catchUp(now)) answer = true;
        if (answer) {
            m.present();
            lastFrame = now - now % kGridMicros;  // frames keep to the grid
            answer = false;
            m.startPads();  // after the first frame, which it would only delay
        }
        // The application's clock and the steady clock differ by a constant.
        std::int64_t offset = steadyMicros() - now;
        asked = app.nextSeenTick();
        if (asked) asked = std::max(*asked, lastFrame + frameMicros());
        std::optional<std::int64_t> wake;
        if (asked) wake = *asked + offset;
        if (auto frame = m.frameWake()) {
            wake = std::min(wake.value_or(INT64_MAX), *frame);
            answer = true;  // draw once the resize has settled or the retry is due
        }
        bool sharpen = m.sharpenSoon(wake);
        bool got = m.wait(e, wake);
        if (!got && sharpen) m.sharpen();
        while (got && !m.quit && !app.ended()) {
            m.catchUp(app.now());  // input sees the ticks due before it, and none after
            m.handle(e);
            answer = true;
            got = SDL_PollEvent(&e);
        }
    }
}

void Window::pump() {
    Impl& m = *impl_;
    if (!m.window || !m.app) return;
    Application& app = *m.app;
    SDL_Event e;
    while (!m.quit && !app.ended() && SDL_PollEvent(&e)) {
        m.catchUp(app.now());
        m.handle(e);
    }
    m.catchUp(app.now());
    m.present();
    m.startPads();
}

int Window::runMessageBox(const MessageBox& box) {
    Impl& m = *impl_;
    if (!m.window || !m.app) {
        std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.prompt.c_str());
        return box.defaultButton();
    }
    Application& app = *m.app;
    SDL_Event e;
    // The events go the one way they always go; the application answers the box.
    while (!app.boxAnswer()) {
        m.present();
        std::optional<std::int64_t> wake = m.frameWake();
        bool sharpen = m.sharpenSoon(wake);
        if (!m.wait(e, wake)) {
            if (sharpen) m.sharpen();
            continue;
        }
        do {
            m.handle(e);
        } while (!app.boxAnswer() && SDL_PollEvent(&e));
    }
    return *app.boxAnswer();
}

void Window::reportError(const std::string& message) {
    Impl& m = *impl_;
    std::fprintf(stderr, "ormal: %s\n", message.c_str());
    // Showing the box can fail too, or an error may come while a box is open: then stderr only.
    if (!m.window || !m.app || m.reporting || m.app->openBox()) return;
    m.reporting = true;
    try {
        m.app->MsgBox(message, kBoxStopIcon, m.settings.errorTitle);
    } catch (const ProgramEnd&) {
        m.quit = true;  // the window was closed over the error box
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ormal: %s\n", e.what());
    }
    m.reporting = false;
}

}  // namespace ormal
