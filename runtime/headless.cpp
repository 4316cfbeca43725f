// headless.cpp: the display-less host and its player-like input.
#include "headless.h"

#include <cmath>

namespace ormal {

// onBox runs first so a test can answer the box. An answer the application then holds wins, and
// otherwise the box's default button answers.
int Headless::runMessageBox(const MessageBox& box) {
    boxes.push_back(box);
    if (onBox) onBox(box);
    return app.boxAnswer().value_or(box.defaultButton());
}

void Headless::reportError(const std::string& message) {
    errors.push_back(message);
}

// The clock stops on each grid step up to the target so timers run at every step. It stops early
// once the application has ended.
void Headless::advance(double ms) {
    std::int64_t target = clock.nowMicros() + static_cast<std::int64_t>(std::llround(ms * 1000));
    while (!app.ended()) {
        std::int64_t now = clock.nowMicros();
        // This is the next grid step strictly after now, so a clock sitting on a step moves a
        // whole step.
        std::int64_t next = (now / kGridMicros + 1) * kGridMicros;
        if (next > target) break;
        clock.set(next);
        app.runTimers();
    }
    // The clock always finishes on the target, even between grid steps or after the application
    // has ended.
    if (clock.nowMicros() < target) clock.set(target);
}

// The predicate is checked before each step, so one that already holds returns true without moving
// time. The last step can pass the limit by less than one grid step.
bool Headless::advanceUntil(const std::function<bool()>& done, double limitMs) {
    std::int64_t target =
        clock.nowMicros() + static_cast<std::int64_t>(std::llround(limitMs * 1000));
    while (!done()) {
        if (app.ended() || clock.nowMicros() >= target) return false;
        std::int64_t next = (clock.nowMicros() / kGridMicros + 1) * kGridMicros;
        clock.set(next);
        app.runTimers();
    }
    return true;
}

namespace {
void centre(const Application& app, const Control& c, double& x, double& y) {
    Rect r = app.desktopRect(c);
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
}
}  // namespace

bool Headless::move(const Control& control) {
    double x, y;
    centre(app, control, x, y);
    // The hit test is made before the move is sent, so the result says who was under that point
    // beforehand.
    bool hits = app.hitTest(x, y) == &control;
    moveTo(x, y);
    return hits;
}

void Headless::moveTo(double x, double y) {
    ++pointerEvents;
    app.pointerMove(x, y);
}

bool Headless::click(const Control& control) {
    double x, y;
    centre(app, control, x, y);
    Control* target = app.hitTest(x, y);
    // The click is sent even when the control would not take it, just as a player's would be.
    bool takes = target == &control && Application::usable(control) && control.form().Enabled;
    clickAt(x, y);
    return takes;
}

void Headless::clickBox(int button) {
    const MessageBox* box = app.openBox();
    if (!box) return;
    std::vector<PixelRect> buttons = layoutBox(*box, app.measure()).buttons;
    // With no open box, or an index outside its buttons, nothing is sent.
    if (button < 0 || button >= static_cast<int>(buttons.size())) return;
    const PixelRect& b = buttons[static_cast<std::size_t>(button)];
    // The layout gives pixel rectangles, and their centres are turned into desktop twips at 15 per
    // pixel.
    clickAt((b.x + b.w / 2.0) * 15, (b.y + b.h / 2.0) * 15);
}

void Headless::clickAt(double x, double y) {
    // One move, one press and one release are counted.
    pointerEvents += 3;
    app.pointerMove(x, y);
    app.pointerDown(x, y);
    app.pointerUp(x, y);
}

}  // namespace ormal
