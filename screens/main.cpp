// main.cpp: the program: the command line and the settings kept, a window, the application
// on the real clock, and the first screen.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <future>
#include <new>
#include <string>
#include <vector>

#include "app.h"
#include "english.h"
#include "game.h"
#include "options.h"
#include "render.h"
#include "screenshot.h"
#include "settings.h"
#include "window.h"

namespace {

constexpr const char* kNoFonts =
    "No font that can show the game's Russian text was found. Install the packages "
    "fonts-dejavu-core, fonts-liberation2 and fonts-urw-base35.";

void say(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string russian(const std::string& text) {
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    game::CommandLine line =
        game::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    if (!line.run) return line.status;
    const game::Environment places = game::Environment::current();
    game::SettingsFile settings(places);
    std::string warning;
    const game::Settings kept = settings.load(warning);
    say(warning);
    // The options and ORMAL_LANG are for this run: the file keeps what was chosen in the game.
    std::string error;
    if (!ormal::Window::enoughResources(error)) {
        std::fprintf(stderr, "ormal: %s\n", error.c_str());
        return 1;
    }
    std::optional<game::Language> language =
        game::chooseLanguage(line.options, std::getenv("ORMAL_LANG"), error, kept.language);
    if (!language) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    try {
        ormal::Renderer renderer;
        // The forms keep their Russian texts; English is only what is drawn.
        std::string title = game::kTitle;
        std::string (*show)(const std::string&) = russian;
        if (*language == game::Language::English) {
            show = game::english::show;
            renderer.setTranslation(game::english::show, game::english::kPictureSuffix);
            title = game::english::show(title);
        }
        // The fonts are looked for while the window opens: each takes a while at the start,
        // and the window opens hidden, so that without fonts none flashes by. Nothing else
        // touches the renderer until the search is over.
        std::future<bool> fontsFound =
            std::async(std::launch::async, [&renderer] { return renderer.canShow(game::kTitle); });
        ormal::WindowSettings looks;
        looks.title = title;
        looks.icon = game::kIcon;
        looks.errorTitle = game::kErrorTitle;
        looks.fullscreen = game::startsFullscreen(line.options, kept);
        looks.width = kept.width;
        looks.height = kept.height;
        looks.changed = [&](const ormal::WindowState& s) {
            say(settings.keepWindow(s.fullscreen, s.width, s.height));
        };
        looks.screenshot = [&](const std::string& png) {
            game::Screenshot shot = game::saveScreenshot(png, places, std::time(nullptr));
            say(game::screenshotLine(shot));
            return game::screenshotTitle(shot, show);
        };
        ormal::Window window(looks);
        bool opened = window.open(error);
        if (!fontsFound.get()) {
            std::fprintf(stderr, "ormal: %s\n", kNoFonts);
            ormal::Window::showFatal(title, kNoFonts);
            return 1;
        }
        if (!opened) {
            std::fprintf(stderr, "ormal: %s\n", error.c_str());
            return 1;
        }
        window.show();
        ormal::SteadyClock clock;
        ormal::Application app(window, clock);
        app.setMeasure(&renderer);
        window.attach(app, renderer);
        app.dispatch([&] { game::start(app); });
        window.run();
        return 0;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "ormal: %s\n", std::strerror(ENOMEM));  // the system's words
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ormal: %s\n", e.what());
        return 1;
    }
}
