// forms.cpp: containers, sizes of controls, and forms.
#include "forms.h"

#include <algorithm>

#include "app.h"

namespace ormal {

namespace {

// Without a renderer (some unit tests), text is estimated: half an em per character.
void estimate(const Font& font, const std::string& text, double& width, double& height) {
    std::size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead bytes are counted: "é"
    // is two bytes and counts once.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;  // count UTF-8 characters
    // At 12 points the em is 240 twips, so four characters estimate 480 wide and 300 high.
    double em = font.Size * 20.0;                              // points to twips
    width = chars * em * 0.5;
    height = em * 1.25;
}

}  // namespace

Form& Control::form() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    // The topmost ancestor is taken to be the form that owns the control.
    return static_cast<Form&>(*c);
}

void Control::extent(TextMeasure*, double& width, double& height) const {
    width = Width;
    height = Height;
}

void Label::extent(TextMeasure* measure, double& width, double& height) const {
    if (!AutoSize) return Control::extent(measure, width, height);
    if (measure)
        measure->measure(Font, Caption, width, height);
    else
        estimate(Font, Caption, width, height);
    // The height stays one line of the font; only the width collapses.
    if (Caption.empty()) width = 0;  // an empty auto-size label shrinks to nothing
}

void Image::extent(TextMeasure* measure, double& width, double& height) const {
    // An empty picture keeps the designed size, so a picture-less image still takes the pointer
    // over its area.
    if (Picture.empty()) return Control::extent(measure, width, height);
    width = Picture.widthTwips();
    height = Picture.heightTwips();
}

void Container::adopt(Control& child) {
    child.parent_ = this;
    children_.push_back(&child);
    // Windowed controls lie above graphical ones; within each group the table order holds.
    auto firstGraphical =
        std::find_if(layered_.begin(), layered_.end(), [](Control* c) { return !c->windowed(); });
    if (child.windowed())
        layered_.insert(firstGraphical, &child);
    else
        layered_.push_back(&child);
}

void forEachControl(const Container& container, const std::function<void(Control&)>& visit) {
    // Visits depth-first, each container before its own children.
    for (Control* child : container.children()) {
        visit(*child);
        if (const Container* inner = child->asContainer()) forEachControl(*inner, visit);
    }
}

Timer::~Timer() {
    if (scheduler_) scheduler_->remove(*this);
}

Timer::Switch& Timer::Switch::operator=(bool on) {
    // Without a scheduler the state is only kept in on_.
    if (timer_.scheduler_)
        timer_.scheduler_->setEnabled(timer_, on);
    else
        on_ = on;
    return *this;
}

Form::Form(Application& app, std::string name) : Container(Kind::Form, std::move(name)), app_(app) {
    Visible = false;
    // 15360 x 11520 twips is 1024 x 768 at 15 twips per pixel.
    Width = 15360;
    Height = 11520;
}

Form::~Form() = default;

void Form::Show() {
    Visible = true;
    app_.bringToFront(*this);
}

void Form::Hide() {
    Visible = false;
}

bool Form::coversDesktop() const {
    constexpr float kDesktopWidth = 1024 * 15, kDesktopHeight = 768 * 15;
    return !Framed && Left <= 0 && Top <= 0 && Left + Width >= kDesktopWidth &&
           Top + Height >= kDesktopHeight;
}

Timer& Form::place(Timer& timer, int interval, bool enabled) {
    timer.Interval = interval;
    timer.form_ = this;
    app_.scheduler().add(timer);
    // Enabled is assigned only after the scheduler has the timer.
    timer.Enabled = enabled;
    return timer;
}

}  // namespace ormal
