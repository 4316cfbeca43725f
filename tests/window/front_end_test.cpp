// front_end_test.cpp: the SDL front end itself, on SDL's display-less "dummy" video driver:
// the events a desktop sends (keys, the pointer at any window size, window events, gamepads)
// taken through the window's one input path into the game, whether a message box is open or
// not. Time is the application's virtual clock, moved by the test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game.h"
#include "map/form2.h"
#include "render.h"
#include "window.h"

namespace {

using ormal::Key;

struct FrontEnd : ::testing::Test {
    ormal::Renderer renderer;
    std::unique_ptr<ormal::Window> window;
    ormal::ManualClock clock;
    std::unique_ptr<ormal::Application> app;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL passes a gamepad's presses only to a window with the keyboard focus, and no
        // window has it on the display-less driver.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ormal::WindowSettings settings;
        settings.title = "Планета Ормаль";
        settings.icon = "planet/icon";
        settings.errorTitle = "Ошибка";
        window = std::make_unique<ormal::Window>(settings);
        std::string error;
        ASSERT_TRUE(window->open(error)) << error;
        window->show();
        app = std::make_unique<ormal::Application>(*window, clock);
        window->attach(*app, renderer);
        app->setFreshWindowGuard(0);  // the guard has its own test
        game::start(*app);
    }
    void TearDown() override {
        app.reset();
        window.reset();
    }

    game::Form2& map() { return app->form<game::Form2>(); }

    // Through the story by keys alone, to the ship at rest on the map screen.
    void toMap() {
        for (int page = 0; page < 10; ++page) {
            press(SDL_SCANCODE_RETURN);
            window->pump();
        }
        ASSERT_EQ(app->front(), &map());
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void keyEvent(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        push(e);
    }
    static void keyDown(SDL_Scancode code) { keyEvent(SDL_KEYDOWN, code); }
    static void keyUp(SDL_Scancode code) { keyEvent(SDL_KEYUP, code); }
    static void press(SDL_Scancode code) {
        keyDown(code);
        keyUp(code);
    }
    static void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    static void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    // Virtual time moved on tick by tick, the window taking its turn at each.
    void advance(int ms) {
        for (std::int64_t end = clock.nowMicros() + ms * 1000; clock.nowMicros() < end;) {
            clock.set(clock.nowMicros() + ormal::kGridMicros);
            window->pump();
        }
    }

    // The ship's way over a second of flight, in twips.
    std::pair<float, float> flownInASecond() {
        float left = map().Shape1.Left, top = map().Shape1.Top;
        advance(1000);
        return {map().Shape1.Left - left, map().Shape1.Top - top};
    }
};

// Held on the map, released while the close question is open, then another arrow: the ship
// flies the new way only. A key released under a box is released for the game too.
TEST_F(FrontEnd, AKeyReleasedUnderABoxIsReleasedForTheGame) {
    toMap();
    keyDown(SDL_SCANCODE_UP);
    window->pump();
    ASSERT_TRUE(map().Timer1.Enabled);  // flying up
    // The close question opens; Up is let go and Enter answers "Нет" while it is open.
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    keyUp(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_RETURN);
    window->pump();
    ASSERT_EQ(app->openBox(), nullptr);
    ASSERT_FALSE(app->ended());
    keyDown(SDL_SCANCODE_RIGHT);
    window->pump();
    EXPECT_TRUE(map().Timer4.Enabled) << "the ship flies right, not up-right";
    EXPECT_EQ(flownInASecond(), std::make_pair(320.0f, 0.0f));
}

// The box's buttons take the pointer through the window's scale: a press and a release on
// "Да" ends the game; on "Нет", or released off the button, it goes on.
TEST_F(FrontEnd, ABoxButtonIsClickedWithThePointerAtAnySize) {
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{1403, 1052}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // A new window for each size: the first close question ends the game.
        TearDown();
        SetUp();
        toMap();
        SDL_Window* w = nullptr;
        for (std::uint32_t id = 1; !w && id < 64; ++id) w = SDL_GetWindowFromID(id);
        ASSERT_NE(w, nullptr);
        SDL_SetWindowSize(w, width, height);
        window->pump();
        ormal::Viewport v = ormal::Viewport::fit(width, height);
        ormal::MessageBox question{"", "", ormal::kBoxYesNo};
        auto centre = [&](int button, double dx = 0) {
            question.prompt = "Вы действительно хотите сдаться и уйти?";
            ormal::PixelRect b = ormal::layoutBox(question, &renderer).buttons.at(button);
            return std::pair{static_cast<int>(v.offsetX + (b.x + b.w / 2.0 + dx) * v.scale),
                             static_cast<int>(v.offsetY + (b.y + b.h / 2.0) * v.scale)};
        };
        // Pressed on "Да", released beside it: no answer; then "Нет" clicked.
        auto [yx, yy] = centre(0);
        auto [ox, oy] = centre(0, 60);  // between the buttons
        auto [nx, ny] = centre(1);
        windowEvent(SDL_WINDOWEVENT_CLOSE);
        mouseButton(SDL_MOUSEBUTTONDOWN, yx, yy);
        mouseButton(SDL_MOUSEBUTTONUP, ox, oy);
        mouseButton(SDL_MOUSEBUTTONDOWN, nx, ny);
        mouseButton(SDL_MOUSEBUTTONUP, nx, ny);
        window->pump();
        EXPECT_EQ(app->openBox(), nullptr);
        EXPECT_FALSE(app->ended());
        // "Да" clicked: the player gives up.
        windowEvent(SDL_WINDOWEVENT_CLOSE);
        mouseButton(SDL_MOUSEBUTTONDOWN, yx, yy);
        mouseButton(SDL_MOUSEBUTTONUP, yx, yy);
        window->pump();
        EXPECT_TRUE(app->ended());
    }
}

// Minimising pauses; losing the focus alone does not (the focus follows the pointer on some
// desktops). A key then resumes, and is taken for nothing else.
TEST_F(FrontEnd, MinimisingPausesAndLosingTheFocusDoesNot) {
    toMap();
    press(SDL_SCANCODE_UP);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->pump();
    EXPECT_FALSE(app->paused());
    EXPECT_EQ(flownInASecond().second, -320.0f);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window->pump();
    EXPECT_TRUE(app->paused());
    EXPECT_EQ(flownInASecond().second, 0.0f);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    window->pump();
    EXPECT_TRUE(app->paused()) << "the player comes back to the pause, not to a running game";
    press(SDL_SCANCODE_ESCAPE);  // resumes only: no menu
    window->pump();
    EXPECT_FALSE(app->paused());
    EXPECT_EQ(app->front(), &map());
    EXPECT_EQ(flownInASecond().second, -320.0f);
    // The Pause key and P pause too.
    for (SDL_Scancode pause : {SDL_SCANCODE_PAUSE, SDL_SCANCODE_P}) {
        press(pause);
        window->pump();
        EXPECT_TRUE(app->paused());
        press(SDL_SCANCODE_A);
        window->pump();
        EXPECT_FALSE(app->paused());
    }
}

// ---- Gamepads ----

// A virtual gamepad, as SDL would see one plugged in: every button and axis of a game
// controller.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The eight headings from the d-pad and from the stick, each as the arrow keys give them.
TEST_F(FrontEnd, AGamepadSteersInEightDirections) {
    toMap();
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    window->pump();  // the pad is seen
    game::Form2& m = map();
    struct Heading {
        const char* name;
        Sint16 x, y;
        std::vector<SDL_GameControllerButton> dpad;
        ormal::Timer* timer;
    };
    using B = SDL_GameControllerButton;
    const B up = SDL_CONTROLLER_BUTTON_DPAD_UP, down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
            left = SDL_CONTROLLER_BUTTON_DPAD_LEFT, right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    const Heading headings[] = {
        {"up", 0, -32768, {up}, &m.Timer1},
        {"left", -32768, 0, {left}, &m.Timer2},
        {"down", 0, 32767, {down}, &m.Timer3},
        {"right", 32767, 0, {right}, &m.Timer4},
        {"up-right", 30000, -30000, {up, right}, &m.Timer5},
        {"down-right", 30000, 30000, {down, right}, &m.Timer6},
        {"down-left", -30000, 30000, {down, left}, &m.Timer7},
        {"up-left", -30000, -30000, {up, left}, &m.Timer8},
    };
    // Each heading differs from the one before, so each is seen to be taken.
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.name);
        pad.stick(h.x, h.y);
        window->pump();
        EXPECT_TRUE(h.timer->Enabled) << "by the stick";
        pad.stick(0, 0);
        window->pump();
        EXPECT_TRUE(h.timer->Enabled) << "the stick let go: the ship keeps its heading";
    }
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.name);
        for (B b : h.dpad) {
            pad.button(b, true);
            window->pump();
        }
        EXPECT_TRUE(h.timer->Enabled) << "by the d-pad";
        for (B b : h.dpad) pad.button(b, false);
        window->pump();
    }
}

// A, B, X and Start act as Enter, Escape, Space and the menu key; the shoulders move the
// focus. Unplugged mid-flight, the ship keeps its heading; plugged in again, it steers.
TEST_F(FrontEnd, GamepadButtonsActAsTheirKeysAndHotPlugKeepsTheFlight) {
    toMap();
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    window->pump();
    game::Form2& m = map();
    auto tap = [&](SDL_GameControllerButton b) {
        pad->button(b, true);
        window->pump();
        pad->button(b, false);
        window->pump();
    };
    tap(SDL_CONTROLLER_BUTTON_START);  // «Меню»
    ASSERT_NE(app->front(), &m);
    tap(SDL_CONTROLLER_BUTTON_B);  // Escape: back to the game
    ASSERT_EQ(app->front(), &m);
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    window->pump();
    ASSERT_TRUE(m.Timer3.Enabled);
    pad.reset();  // unplugged with the d-pad held
    window->pump();
    EXPECT_TRUE(m.Timer3.Enabled);
    EXPECT_EQ(flownInASecond(), std::make_pair(0.0f, 320.0f));
    pad = std::make_unique<VirtualPad>();
    window->pump();
    tap(SDL_CONTROLLER_BUTTON_X);  // Space: stop
    EXPECT_FALSE(m.Timer3.Enabled);
    EXPECT_EQ(flownInASecond(), std::make_pair(0.0f, 0.0f));
    // The right shoulder is Tab: the focus shows; A presses the focused button.
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    const ormal::CommandButton* focused = app->focused();
    ASSERT_NE(focused, nullptr);
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(app->focused(), focused) << "Shift+Tab and Tab come back to the same button";
}

}  // namespace
