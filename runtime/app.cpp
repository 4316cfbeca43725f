// app.cpp: stacking, input routing, timers and the program services.
#include "app.h"

#include <algorithm>
#include <cmath>

namespace ormal {

// ---- Scheduler ----

Scheduler::~Scheduler() {
    // Timers that outlive the clock stop asking it to unregister them.
    for (Timer* t : timers_) t->scheduler_ = nullptr;
}

// Registration order is the order in which takeDue lists timers that fall due at the same step.
// The back pointer lets the timer reach this scheduler later.
void Scheduler::add(Timer& timer) {
    timer.scheduler_ = this;
    timers_.push_back(&timer);
}

// The erase-remove idiom drops every entry for this timer. Removing a timer that is not listed
// leaves the list as it was, but still clears the timer's back pointer.
void Scheduler::remove(Timer& timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
    timer.scheduler_ = nullptr;
}

// Only a change from off to on sets a due time and bumps starts_, so enabling a running timer
// keeps its phase, and Due entries taken before a restart fail stillRunning. A negative Interval
// counts as zero. Example: Interval 50 at time 1,000,000 gives a due time of 1,050,000.
void Scheduler::setEnabled(Timer& timer, bool on) {
    if (on && !timer.Enabled.on_) {
        // While paused, the due time counts from the pause, so the shift in resume carries it
        // forward like every other timer.
        std::int64_t now = pausedAt_ ? *pausedAt_ : this->now();
        timer.due_ = now + std::max(timer.Interval, 0) * std::int64_t{1000};
        ++timer.starts_;
    }
    timer.Enabled.on_ = on;
}

namespace {
// Rounds up to a multiple of 15625. Example: 20000 gives q = 1, and 15625 < 20000, so the result
// is 31250; 31250 stays 31250. Division truncates toward zero, so a negative t is rounded up as
// well.
std::int64_t gridAtOrAfter(std::int64_t t) {
    std::int64_t q = t / kGridMicros;
    if (q * kGridMicros < t) ++q;
    return q * kGridMicros;
}
}  // namespace

// While paused nothing is reported, so the front end has no tick to wait for. counts is consulted
// only for a timer that would beat the earliest so far. The result is rounded up to the grid
// because takeDue fires a timer only once its rounded due time is reached.
std::optional<std::int64_t> Scheduler::nextTick(
    const std::function<bool(const Timer&)>& counts) const {
    if (pausedAt_) return std::nullopt;
    std::optional<std::int64_t> earliest;
    for (const Timer* t : timers_)
        if (t->Enabled.on_ && (!earliest || t->due_ < *earliest) && (!counts || counts(*t)))
            earliest = t->due_;
    if (!earliest) return std::nullopt;
    return gridAtOrAfter(*earliest);
}

// The vector is cleared but keeps its memory. Each entry records starts_ so that a later tick can
// tell whether this timer was restarted.
void Scheduler::takeDue(std::int64_t now, std::vector<Due>& due) {
    due.clear();
    if (pausedAt_) return;
    // Example: now 40000 leaves 40000 % 15625 = 8750, so step = 31250. A timer due at 20000 rounds
    // to 31250 and fires.
    std::int64_t step = now - now % kGridMicros;  // the grid step we are at
    for (Timer* t : timers_) {
        if (!t->Enabled.on_ || gridAtOrAfter(t->due_) > step) continue;
        std::int64_t interval = std::max<std::int64_t>(t->Interval, 0) * 1000;
        // Keep the phase when on time; when behind, tick once and start again from now.
        std::int64_t next = t->due_ + interval;
        // Behind example: due 20000, Interval 50, now 200000. The step is 187500 and next = 70000
        // rounds to 78125 ≤ 187500, so next becomes 237500 and only one tick is owed.
        if (gridAtOrAfter(next) <= step) next = step + interval;
        // With a zero interval next equals due_. Without this line the timer would stay due at the
        // same step.
        if (next <= t->due_) next = step + kGridMicros;  // a zero interval still waits a step
        t->due_ = next;
        due.push_back({t, t->starts_});
    }
}

// Only the outermost pause records the time; nested ones just count.
void Scheduler::pause() {
    if (pauses_++ == 0) pausedAt_ = now();
}

void Scheduler::resume() {
    // A resume without a matching pause is ignored, and inner resumes only count down.
    if (pauses_ == 0 || --pauses_ > 0) return;
    std::int64_t shift = now() - *pausedAt_;
    pausedAt_.reset();
    // Example: paused at 1,000,000 and resumed at 1,300,000, the shift is 300,000, so a timer due
    // at 1,050,000 becomes due at 1,350,000.
    for (Timer* t : timers_) t->due_ += shift;
}

// ---- Application ----

Application::Application(Host& host, Clock& clock)
    : host_(host), clock_(clock), scheduler_(clock) {}

Application::~Application() = default;

// Erasing before inserting keeps one entry per form. frontSince_, which arms the fresh-window
// guard, moves only if the front-most shown form changed. Raising a hidden form therefore does not
// arm it.
void Application::bringToFront(Form& form) {
    Form* was = front();
    auto it = std::find(zorder_.begin(), zorder_.end(), &form);
    if (it != zorder_.end()) zorder_.erase(it);
    zorder_.insert(zorder_.begin(), &form);
    if (front() != was) frontSince_ = now();
}

bool Application::justAppeared() const {
    // A guard of 0 turns the check off.
    return freshGuard_ > 0 && now() - frontSince_ < freshGuard_;
}

Form* Application::front() const {
    for (Form* f : zorder_)
        if (f->Visible) return f;
    return nullptr;
}

// Only the client area counts, so a point on a form's border or title finds the next form behind.
Form* Application::formAt(double x, double y) const {
    for (Form* f : zorder_)
        if (f->Visible && f->clientRect().contains(x, y)) return f;
    return nullptr;
}

// Children's Left and Top are relative to the container's client area, hence the inset
// subtraction. A control that does not take the pointer is skipped so that one behind it can. A
// disabled control hands the pointer to its container, not to a sibling behind it. With no child
// hit, the container itself is the target.
Control* Application::hitIn(const Container& container, double x, double y) const {
    // x, y relative to the container's top left
    double inset = container.inset();
    double cx = x - inset, cy = y - inset;
    for (Control* c : container.frontToBack()) {
        if (!c->Visible || !c->takesPointer()) continue;
        double w, h;
        c->extent(measure_, w, h);
        if (!Rect{c->Left, c->Top, w, h}.contains(cx, cy)) continue;
        if (!c->Enabled) return const_cast<Container*>(&container);
        if (const Container* inner = c->asContainer())
            return hitIn(*inner, cx - c->Left, cy - c->Top);
        return c;
    }
    return const_cast<Container*>(&container);
}

Control* Application::hitTest(double x, double y) const {
    Form* form = formAt(x, y);
    if (!form) return nullptr;
    return hitIn(*form, x - form->Left, y - form->Top);
}

// Each ancestor, the form included, adds its position and inset. Example: a button at 120 in a
// frame at 600 with inset 30, on a form at 1500 with inset 60, lies at x = 120 + 600 + 30 + 1500 +
// 60 = 2310.
Rect Application::desktopRect(const Control& control) const {
    double w, h;
    control.extent(measure_, w, h);
    Rect r{control.Left, control.Top, w, h};
    for (const Container* p = control.parent(); p; p = p->parent()) {
        r.x += p->Left + p->inset();
        r.y += p->Top + p->inset();
    }
    // A form lies at its own Left and Top, whatever parent() returns.
    if (control.kind() == Kind::Form) r = {control.Left, control.Top, w, h};
    return r;
}

bool Application::shown(const Control& control) {
    for (const Control* c = &control; c; c = c->parent())
        if (!c->Visible) return false;
    return true;
}

bool Application::usable(const Control& control) {
    for (const Control* c = &control; c; c = c->parent())
        if (!c->Visible || !c->Enabled) return false;
    return true;
}

// A ProgramEnd thrown by End marks the program ended. Other std::exception failures are reported
// and the program goes on. An empty handler does nothing.
void Application::dispatch(const std::function<void()>& handler) {
    if (ended_ || !handler) return;
    try {
        handler();
    } catch (const ProgramEnd&) {
        ended_ = true;
    } catch (const std::exception& e) {
        host_.reportError(e.what());
    }
}

// With a box open, the pressed box button looks sunken only while the pointer is back over it. A
// captured button likewise tracks whether the pointer is over it, even while paused.
void Application::pointerMove(double x, double y) {
    if (ended_) return;
    if (openBox_) {
        if (boxPressed_ >= 0)
            openBox_->pressed = boxButtonAt(x, y) == boxPressed_ ? boxPressed_ : -1;
        return;
    }
    Control* target = hitTest(x, y);
    if (captured_) captured_->pressed = (target == captured_);
    if (paused_ || !target || !target->form().Enabled) return;
    dispatch(target->MouseMove);
}

void Application::pointerDown(double x, double y) {
    // The fresh-window guard drops a press that comes right after a form or box appeared.
    if (ended_ || justAppeared()) return;
    if (openBox_) {
        // Once the box is answered, further presses are ignored until it closes.
        if (boxAnswer_) return;
        boxPressed_ = boxButtonAt(x, y);
        openBox_->pressed = boxPressed_;
        return;
    }
    if (paused_) {
        resume();  // the click only ends the pause; its release finds nothing captured
        return;
    }
    Control* target = hitTest(x, y);
    // Only command buttons capture a press; a press anywhere else does nothing.
    if (!target || !target->form().Enabled || target->kind() != Kind::CommandButton) return;
    captured_ = static_cast<CommandButton*>(target);
    captured_->pressed = true;
}

// Captures are released even after the program ended, so no button stays drawn pressed.
void Application::pointerUp(double x, double y) {
    if (openBox_) {
        int pressed = boxPressed_;
        boxPressed_ = -1;
        openBox_->pressed = -1;
        if (!ended_ && !boxAnswer_ && pressed >= 0 && boxButtonAt(x, y) == pressed)
            boxAnswer_ = pressed;
        return;
    }
    if (!captured_) return;
    CommandButton* button = captured_;
    // The capture is cleared before Click runs, so a box the handler opens finds nothing captured.
    captured_ = nullptr;
    button->pressed = false;
    if (ended_) return;
    // The click counts only if the release lands on the pressed button and the button can still be
    // used.
    if (hitTest(x, y) == button && usable(*button) && button->form().Enabled)
        dispatch(button->Click);
}

// The layout is in design pixels and the pointer in twips, at 15 twips to a pixel. Example: x =
// 7500 is pixel 500.
int Application::boxButtonAt(double x, double y) const {
    if (!openBox_) return -1;
    std::vector<PixelRect> buttons = layoutBox(*openBox_, measure_).buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].contains(x / 15.0, y / 15.0)) return static_cast<int>(i);
    return -1;
}

namespace {

// The usable buttons of a form, depth first in table order.
void usableButtons(const Container& container, std::vector<CommandButton*>& out) {
    // The list comes out in forEachControl's order, which focusOrder's stable sort keeps for equal
    // positions.
    forEachControl(container, [&](Control& c) {
        if (c.kind() == Kind::CommandButton && Application::usable(c))
            out.push_back(static_cast<CommandButton*>(&c));
    });
}

}  // namespace

// Sorted by desktop top, then left. The stable sort leaves buttons at the same spot in table
// order.
std::vector<CommandButton*> Application::focusOrder() const {
    std::vector<CommandButton*> buttons;
    Form* form = front();
    if (!form || !form->Enabled) return buttons;
    usableButtons(*form, buttons);
    std::stable_sort(buttons.begin(), buttons.end(), [this](CommandButton* a, CommandButton* b) {
        Rect ra = desktopRect(*a), rb = desktopRect(*b);
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
    return buttons;
}

// focus_ is never cleared when its button hides or its form leaves the front; each call re-checks
// it instead.
const CommandButton* Application::focused() const {
    if (!focusShown_ || !focus_ || openBox_) return nullptr;
    Form* form = front();
    if (!form || !form->Enabled || &focus_->form() != form || !usable(*focus_)) return nullptr;
    return focus_;
}

// held_ is a bitmask of keys down. wasHeld is true for a key repeating while held.
bool Application::keyDown(Key key, bool shift) {
    if (ended_ || key == Key::None) return false;
    std::uint32_t bit = Shortcut::bit(key);
    bool wasHeld = (held_ & bit) != 0;
    held_ |= bit;
    if (openBox_) {
        // A key meant for the game must not answer a box that opened under it.
        if (wasHeld || (heldAtBox_ & bit) || justAppeared()) return false;
        boxKey(key, shift);
        return true;
    }
    if (paused_) {
        resume();
        return true;
    }
    if (key == Key::Pause) {
        pause();
        return true;
    }
    Form* form = front();
    if (!form || !form->Enabled) return false;
    if (key == Key::Tab) {
        std::vector<CommandButton*> order = focusOrder();
        if (order.empty()) return false;
        auto n = static_cast<std::ptrdiff_t>(order.size());
        auto at = std::find(order.begin(), order.end(), focused()) - order.begin();
        // Example with three buttons and nothing focused: without Shift, at = 2 and (2 + 1) % 3 =
        // 0, the first button. With Shift, at = 0 and (0 + 2) % 3 = 2, the last button.
        if (at == n) at = shift ? 0 : n - 1;  // nothing focused: start from the first or last
        focus_ = order[static_cast<std::size_t>((at + (shift ? n - 1 : 1)) % n)];
        focusShown_ = true;
        return true;
    }
    auto press = [this](CommandButton& button) {
        dispatch(button.Click);
        focusOnFrom(button);
        return true;
    };
    // With nothing focused, Enter and Space fall through to the shortcuts.
    if (key == Key::Enter || key == Key::Space) {
        if (focused()) return press(*focus_);
    }
    std::vector<CommandButton*> buttons;
    usableButtons(*form, buttons);
    // Keys held together first (up and right: up-right), then the key alone.
    for (std::uint32_t want : {held_, bit}) {
        for (CommandButton* button : buttons) {
            for (const Shortcut& shortcut : button->Keys) {
                if (shortcut.keys() == want) return press(*button);
            }
        }
    }
    return false;
}

// The focus moves only when the press made the button unusable, for example when its Click hid or
// disabled it.
void Application::focusOnFrom(const CommandButton& pressed) {
    const Form& form = pressed.form();
    if (ended_ || !form.FocusFollowsKeys || front() != &form || usable(pressed)) return;
    std::vector<CommandButton*> order = focusOrder();
    if (order.empty()) return;
    // The first usable button after the pressed one in reading order, else the first of all.
    Rect was = desktopRect(pressed);
    auto after = std::find_if(order.begin(), order.end(), [&](CommandButton* b) {
        Rect r = desktopRect(*b);
        return r.y != was.y ? r.y > was.y : r.x > was.x;
    });
    focus_ = after != order.end() ? *after : order.front();
    focusShown_ = true;
}

void Application::keyUp(Key key) {
    // Releasing a key clears it from both masks, so pressing it again can answer the box.
    held_ &= ~Shortcut::bit(key);
    heldAtBox_ &= ~Shortcut::bit(key);
}

void Application::releaseKeys() {
    held_ = 0;
    heldAtBox_ = 0;
}

bool Application::key(Key key, bool shift) {
    // The key is released even if nothing took it, so held_ does not keep it.
    bool took = keyDown(key, shift);
    keyUp(key);
    return took;
}

void Application::pause() {
    if (ended_ || paused_) return;
    paused_ = true;
    if (captured_) {  // a press under way is not a click once the game goes on
        captured_->pressed = false;
        captured_ = nullptr;
    }
    scheduler_.pause();
}

void Application::resume() {
    if (!paused_) return;
    paused_ = false;
    scheduler_.resume();
}

// Where End throws, the line after it runs only when no box is open.
void Application::endNow() {
    if (ended_) return;
    if (openBox_) End();  // unwinds through the box and the handler that opened it
    ended_ = true;
}

void Application::boxKey(Key key, bool shift) {
    if (!openBox_ || boxAnswer_) return;
    // n is at least 1, since every box has a button. Example: with two buttons and focus 0, Left
    // gives (0 + 1) % 2 = 1, wrapping to the last.
    auto n = static_cast<int>(openBox_->buttons().size());
    int& focus = openBox_->focus;
    switch (key) {
        case Key::Tab:
            focus = (focus + (shift ? n - 1 : 1)) % n;
            break;
        case Key::Left:
        case Key::Up:
            focus = (focus + n - 1) % n;
            break;
        case Key::Right:
        case Key::Down:
            focus = (focus + 1) % n;
            break;
        case Key::Enter:
        case Key::Space:
            boxAnswer_ = focus;
            break;
        case Key::Escape:
            boxAnswer_ = openBox_->escapeButton();
            break;
        default:
            break;
    }
}

// An OnClose handler decides for itself whether to call End.
void Application::requestClose() {
    if (ended_) return;
    if (openBox_) End();  // unwinds through the box and the handler that opened it
    if (OnClose)
        dispatch(OnClose);
    else
        ended_ = true;
}

void Application::runTimers() {
    if (ended_) return;
    // A tick may run the timers again (a test's box that moves the clock): each call has a
    // list of its own, and the last one keeps its memory for the next step.
    std::vector<Scheduler::Due> due = std::move(spareDue_);
    scheduler_.takeDue(now(), due);
    for (const Scheduler::Due& d : due) {
        // An earlier tick of this step may have stopped or restarted it, or ended the program.
        if (ended_) break;
        // The recorded start count lets a timer restarted or stopped earlier in this step skip its
        // stale tick.
        if (!Scheduler::stillRunning(d)) continue;
        dispatch(d.timer->OnTimer);
    }
    spareDue_ = std::move(due);
}

void Application::runTimersUntil(std::int64_t until) {
    // nextTick is asked again after each step because handlers may start timers. A pause, such as
    // a box opening, ends the loop. Example: with until = 50000 and a timer due every step, the
    // steps 15625, 31250 and 46875 run.
    for (std::optional<std::int64_t> step = nextTick(); step && *step <= until && !ended_;
         step = nextTick()) {
        // Pinning makes now() report the step's own time to the handlers, as if it had come on
        // time.
        scheduler_.pin(*step);
        runTimers();
        scheduler_.pin(std::nullopt);
    }
}

// The form is found before any cover behind it counts, so a full-desktop form is itself seen. A
// form missing from the stacking order is not seen.
bool Application::seen(const Form& form) const {
    if (!form.Visible) return false;
    for (const Form* f : zorder_) {
        if (f == &form) return true;
        if (f->Visible && f->coversDesktop()) return false;
    }
    return false;
}

std::optional<std::int64_t> Application::nextSeenTick() const {
    // A timer with no form always counts.
    return scheduler_.nextTick([this](const Timer& t) { return !t.form() || seen(*t.form()); });
}

std::vector<std::string> MessageBox::buttons() const {
    if (yesNo()) return {"Да", "Нет"};
    return {"OK"};
}

int MessageBox::result(int button) const {
    if (yesNo()) return button == 0 ? kBoxYes : kBoxNo;
    return kBoxOk;
}

// Measurements are in twips and divided by 15 for pixels. The estimate assumes 6 pixels per byte
// and 16-pixel lines. Example: a 50-byte prompt is 4500 twips, so textWidth = 300 and wrapped =
// 240 twips = 16 pixels. That gives textHeight 18, width 352 and height 122, with the frame at
// (336, 323).
BoxLayout layoutBox(const MessageBox& box, TextMeasure* measure) {
    // The prompt wraps at a comfortable width; the box grows down to hold every line.
    double natural = 0, lineHeight = 0, wrapped = 0;
    if (measure) {
        measure->measure(kBoxFont, box.prompt, natural, lineHeight);
    } else {
        natural = static_cast<double>(box.prompt.size()) * 6 * 15;
        lineHeight = 16 * 15;
    }
    int textWidth = static_cast<int>(std::clamp(natural / 15, 120.0, 420.0));
    if (measure)
        wrapped = measure->wrappedHeight(kBoxFont, box.prompt, textWidth * 15.0);
    else
        wrapped = std::ceil(natural / 15 / textWidth) * lineHeight;
    int icon = box.stopIcon() || box.questionIcon() ? 32 : 0;
    int textHeight = std::max(static_cast<int>(wrapped / 15), icon) + 2;
    int width = std::max(textWidth + 4 + icon + (icon ? 16 : 0) + 48, 260);
    int height = 24 + 20 + textHeight + 20 + 24 + 16;
    constexpr int kDesktopWidth = 1024, kDesktopHeight = 768;
    BoxLayout l;
    l.frame = {(kDesktopWidth - width) / 2, (kDesktopHeight - height) / 2, width, height};
    l.title = {l.frame.x + 3, l.frame.y + 3, width - 6, 20};
    l.icon = {l.frame.x + 20, l.frame.y + 24 + 20, icon, icon};
    l.text = {l.frame.x + 24 + icon + (icon ? 16 : 0), l.frame.y + 24 + 20, textWidth + 4,
              textHeight};
    // The buttons side by side, centred, 80 pixels wide with 12 between them.
    auto count = static_cast<int>(box.buttons().size());
    // One button gives a row of 80, centred at x = 336 + (352 − 80) / 2 = 472. Each later button
    // is 92 pixels further right: its width of 80 plus the 12 between.
    int row = count * 80 + (count - 1) * 12;
    for (int i = 0; i < count; ++i)
        l.buttons.push_back(
            {l.frame.x + (width - row) / 2 + i * 92, l.frame.y + height - 16 - 24, 80, 24});
    return l;
}

int Application::MsgBox(const std::string& prompt, int style, const std::string& title) {
    // A press under way cannot finish once the box takes the pointer.
    if (captured_) {
        captured_->pressed = false;
        captured_ = nullptr;
    }
    openBox_ = MessageBox{prompt, title.empty() ? Title : title, style};
    openBox_->focus = openBox_->defaultButton();
    boxAnswer_.reset();
    boxPressed_ = -1;
    heldAtBox_ = held_;
    // This arms the fresh-window guard for the box.
    frontSince_ = now();
    // Time stops with the box, at the tick that opened it if one did; while the box is open,
    // and in the rest of that tick after it, time is the clock's.
    scheduler_.pause();
    // The pin is lifted while the box is open so that time follows the clock. After closing, a
    // pinned caller is pinned again at the clock's current time, not at its old step.
    bool pinned = scheduler_.pinned().has_value();
    scheduler_.pin(std::nullopt);
    int button = 0;
    auto close = [this, pinned] {
        openBox_.reset();
        boxAnswer_.reset();
        boxPressed_ = -1;
        heldAtBox_ = 0;
        // The screen under the box is in front again: a quick second click on the box's
        // button must not land on it.
        frontSince_ = now();
        scheduler_.resume();
        if (pinned) scheduler_.pin(clock_.nowMicros());
    };
    try {
        button = host_.runMessageBox(*openBox_);
    } catch (...) {
        close();
        throw;
    }
    int result = openBox_->result(button);
    close();
    return result;
}

// Throwing leaves the running handler; dispatch catches ProgramEnd, and MsgBox closes a box on the
// way out.
void Application::End() {
    ended_ = true;
    throw ProgramEnd{};
}

}  // namespace ormal
