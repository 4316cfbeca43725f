// window.h: the SDL2 front end. One window showing the application's forms through the
// renderer, scaled with the aspect ratio kept; pointer and keys turned into the
// application's events; an event loop that sleeps until the next event or due timer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app.h"
#include "render.h"

namespace ormal {

// The real clock: microseconds since the program started, monotonic.
class SteadyClock : public Clock {
  public:
    SteadyClock();
    std::int64_t nowMicros() override;

  private:
    std::int64_t start_;
};

// The window as the player leaves it: full screen or not, and the size of the ordinary window
// (screen points) to come back to.
struct WindowState {
    bool fullscreen = false;
    int width = 0;
    int height = 0;
};

// What the program tells the window about itself.
struct WindowSettings {
    std::string title;        // the window's title
    std::string icon;         // the built-in picture that is the window's icon
    std::string errorTitle;   // the title of the box that reports a failed handler
    bool fullscreen = false;  // start filling the desktop
    int width = 0;            // the ordinary window's size; 0 x 0: the design size
    int height = 0;
    // Told of each change to the window once it is open: full screen on or off, or a new
    // size of the ordinary window once a resize has settled.
    std::function<void(const WindowState&)> changed;
    // F12: given the window's picture as it is shown, as PNG bytes (none when it could not be
    // made); returns what the title says for two seconds.
    std::function<std::string(const std::string& png)> screenshot;
};

class Window : public Host {
  public:
    explicit Window(WindowSettings settings);
    ~Window() override;

    // Opens the window (1024 x 768 or the size asked, scaled down to fit the desktop). False
    // with a reason, fit to show the player, when there is no display or it cannot be opened.
    bool open(std::string& error);
    // Shows the window opened (in full screen if asked): apart from open, so that the program
    // may finish what it does meanwhile, and give up without a window flashing by.
    void show();
    // The application this window shows; it was constructed with this window as its host.
    void attach(Application& app, Renderer& renderer);
    // Runs until the program ends, or a signal (SIGINT, SIGTERM) ends it.
    void run();
    // One turn of the loop without sleeping: the events waiting, the timers due by the
    // application's clock, and a frame. For tests that drive the window step by step.
    void pump();

    int runMessageBox(const MessageBox& box) override;
    void reportError(const std::string& message) override;

    // Whether the system has the descriptors and the memory the game needs; if not, why, in
    // the system's words. Asked before anything else, so that no library fails first and
    // blames something else.
    static bool enoughResources(std::string& error);

    // A message in SDL's own simple box, which needs none of the game's fonts; for errors
    // that stop the program before its window exists. Does nothing without a display.
    static void showFatal(const std::string& title, const std::string& message);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ormal
