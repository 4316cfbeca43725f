// repaint_test.cpp: every property the renderer draws, changed one at a time on a form that
// holds one control of every kind. Each change must show on the screen, and the frame drawn
// damage only must then equal a full repaint, at 1:1 and at a fractional scale: a property
// drawn but missing from what the renderer compares between frames leaves the old picture
// on the screen.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "handles.h"

using ormal::Application;
using ormal::Color;
using ormal::CommandButton;
using ormal::Font;
using ormal::Key;
using ormal::Label;
using ormal::Picture;

namespace {

// Shared by the button and the label; Sized and Group build their own Font values in place, so
// changing one control's font never touches another's.
const Font kArial{"Arial", 14, true, false};

// One control of every kind, each showing everything it can: a caption with a picture, text
// in colours, a picture, a curve, a slant, a picture box and a frame each holding a child.
struct Sampler : ormal::Form {
    CommandButton Button{"Button"};
    // Carries both a caption and a picture, so the picture changes can be checked on a button that
    // already draws text.
    CommandButton PictureButton{"PictureButton"};
    Label Text{"Text"};
    // Text starts with AutoSize off, so the AutoSize.On change resizes it to its text and the
    // change shows.
    Label Sized{"Sized"};
    ormal::Image Die{"Die"};
    ormal::Shape Oval{"Oval"};
    ormal::Line Slant{"Slant"};
    ormal::PictureBox Box{"Box"};
    Label Inner{"Inner"};
    ormal::Frame Group{"Group"};
    CommandButton Arrow{"Arrow"};

    // Each control is placed with place(control, left, top, width, height), or place(parent,
    // child, ...) for a child, in the units the forms' own Left, Top, Width and Height use.
    explicit Sampler(Application& app) : Form(app, "Sampler") {
        BackColor = 0x336699;
        place(Button, 600, 600, 1800, 900);
        Button.Caption = "Далее>>";
        Button.BackColor = 0xFF8000;
        Button.Font = kArial;
        Button.Graphical = true;
        place(PictureButton, 3000, 600, 1200, 1500);
        PictureButton.Caption = "Стоп";
        PictureButton.Picture = Picture::named("map/stop");
        PictureButton.Graphical = true;
        place(Text, 600, 2400, 2700, 600);
        Text.Caption = "Количество Еды";
        Text.BackColor = 0xFFFF80;
        Text.ForeColor = 0x800000;
        Text.Font = kArial;
        // Placed with no size: the test sets its width and height from the measured caption once
        // the forms are made.
        place(Sized, 4800, 2400, 0, 0);
        Sized.Caption = "1000";
        Sized.AutoSize = true;
        Sized.BackColor = 0x000000;
        Sized.ForeColor = 0x00FF00;
        Sized.Font = ormal::Font{"Arial", 14, true, false};
        place(Die, 600, 3300, 945, 870);
        Die.Picture = Picture::named("battle/die3");
        place(Oval, 3000, 3300, 900, 600);
        Oval.Type = ormal::ShapeKind::Oval;
        Oval.FillColor = 0xC00000;
        // The line's place is left at zero; its ends are given by X1, Y1, X2 and Y2 instead.
        place(Slant, 0, 0, 0, 0);
        Slant.X1 = 4500, Slant.Y1 = 3300, Slant.X2 = 6300, Slant.Y2 = 4200;
        Slant.BorderColor = 0xFFFF00;
        place(Box, 600, 5400, 3000, 2400);
        Box.Picture = Picture::named("icons/gold");
        Box.BackColor = 0x000040;
        // Inner's coordinates count from the box: at Left 1200 and Width 1500 it ends at 2700,
        // inside the box's 3000; the Child.Left change moves it to 2400, so it ends at 3900 and
        // overruns the edge.
        place(Box, Inner, 1200, 150, 1500, 450);
        Inner.Caption = "внутри";
        place(Group, 4200, 5400, 3000, 2400);
        Group.Caption = "Управление";
        Group.BackColor = 0x804000;
        Group.ForeColor = 0xFFFF80;
        Group.Font = ormal::Font{"Monotype Corsiva", 14.25, true, true};  // the pad's
        // Arrow belongs to Group, so disabling it tests a child redrawn inside a frame.
        place(Group, Arrow, 360, 960, 615, 615);
        Arrow.Picture = Picture::named("map/arrow_up");
        Arrow.Graphical = true;
    }
};

// A smaller window over the sampler, as the menu lies over the map screen.
struct Dialog : ormal::Form {
    Label Question{"Question"};
    CommandButton Back{"Back"};
    explicit Dialog(Application& app) : Form(app, "Dialog") {
        // The dialog's own place on the desktop, right of the sampler's controls, so its moves and
        // resizes uncover and cover parts of the form below.
        Left = 9000, Top = 3000, Width = 4500, Height = 3000;
        Framed = true;
        BackColor = 0xC0C0C0;
        place(Question, 300, 300, 3600, 600);
        Question.Caption = "Сдаться?";
        place(Back, 300, 1500, 3600, 900);
        Back.Caption = "Вернуться в игру";
        Back.Graphical = true;
    }
};

// What a change needs to reach: references to objects the test builds afresh for every change, so
// no change outlives its own case.
struct Scene {
    ormal::Renderer& renderer;
    ormal::Headless& host;
    Sampler& form;
    Dialog& dialog;
};

// The name goes into the trace and the comparison label; apply makes the one change under test.
struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

// One test parameter; its name becomes part of the generated test names.
struct Subject {
    const char* name;
    std::vector<Change> changes;
};

// A font changed one way; the chancery font has no upright letters to change to.
template <class Control>
std::vector<Change> fontChanges(Control Sampler::*control, bool upright = true) {
    // Size grows by a step and Bold is flipped rather than set, so each change differs from
    // whatever the control started with.
    std::vector<Change> changes = {
        {"Font.Name", [=](Scene& s) { (s.form.*control).Font.Name = "MS Reference Sans Serif"; }},
        {"Font.Size", [=](Scene& s) { (s.form.*control).Font.Size += 6; }},
        {"Font.Bold", [=](Scene& s) { (s.form.*control).Font.Bold ^= true; }},
    };
    if (upright)
        changes.push_back(
            {"Font.Italic", [=](Scene& s) { (s.form.*control).Font.Italic ^= true; }});
    return changes;
}

// Where and how large, and whether shown at all.
template <class Control>
std::vector<Change> placeChanges(Control Sampler::*control) {
    // Every move is relative, so one list serves any control; Height shrinks because growing it
    // could run into the control below.
    return {
        {"Left", [=](Scene& s) { (s.form.*control).Left += 310; }},
        {"Top", [=](Scene& s) { (s.form.*control).Top += 290; }},
        {"Width", [=](Scene& s) { (s.form.*control).Width += 600; }},
        {"Height", [=](Scene& s) { (s.form.*control).Height -= 150; }},
        {"Visible", [=](Scene& s) { (s.form.*control).Visible = false; }},
    };
}

// The left list is taken by value and extended, so a chain of + keeps each subject's own changes
// first, then font, then place.
std::vector<Change> operator+(std::vector<Change> a, const std::vector<Change>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The centre of a control on the desktop.
void centre(const Scene& s, const ormal::Control& c, double& x, double& y) {
    // Used to press a button in its middle, in the same desktop coordinates that pointerDown
    // takes.
    ormal::Rect r = s.host.app.desktopRect(c);
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
}

const std::vector<Subject>& subjects() {
    // Built once on first call; the Image subject lists only Left, Top and Visible, the Line
    // subject moves its ends instead of a box, and the Form subject also reaches the dialog
    // through the scene.
    static const std::vector<Subject> all = {
        {"Button",
         std::vector<Change>{
             {"Caption", [](Scene& s) { s.form.Button.Caption = "Начать "; }},
             {"BackColor", [](Scene& s) { s.form.Button.BackColor = 0x00C0C0; }},
             {"Picture", [](Scene& s) { s.form.Button.Picture = Picture::named("map/dock"); }},
             {"Picture.Changed",
              [](Scene& s) { s.form.PictureButton.Picture = Picture::named("map/fire"); }},
             {"Enabled", [](Scene& s) { s.form.Button.Enabled = false; }},
             {"Enabled.Picture", [](Scene& s) { s.form.PictureButton.Enabled = false; }},
             {"Graphical", [](Scene& s) { s.form.PictureButton.Graphical = false; }},
             {"Pressed",
              [](Scene& s) {
                  double x, y;
                  centre(s, s.form.Button, x, y);
                  // The pointer is never let go, so the button is still held down when the frame
                  // is compared.
                  s.host.app.pointerDown(x, y);
              }},
             {"Focus", [](Scene& s) { s.host.app.key(Key::Tab); }},  // on the dialog's
         } + fontChanges(&Sampler::Button) +
             placeChanges(&Sampler::Button)},
        {"Label",
         std::vector<Change>{
             {"Caption", [](Scene& s) { s.form.Text.Caption = "Количество Золота"; }},
             {"BackColor", [](Scene& s) { s.form.Text.BackColor = 0x80FFFF; }},
             {"ForeColor", [](Scene& s) { s.form.Text.ForeColor = 0x0000FF; }},
             {"Centered", [](Scene& s) { s.form.Text.Centered = true; }},
             {"Transparent", [](Scene& s) { s.form.Text.Transparent = true; }},
             {"Enabled", [](Scene& s) { s.form.Text.Enabled = false; }},
             {"AutoSize.On", [](Scene& s) { s.form.Text.AutoSize = true; }},
             // Its size stays what its text measures: only how the text sits changes.
             {"AutoSize.Off", [](Scene& s) { s.form.Sized.AutoSize = false; }},
             {"AutoSize.Caption", [](Scene& s) { s.form.Sized.Caption = "980"; }},
         } + fontChanges(&Sampler::Text) +
             placeChanges(&Sampler::Text)},
        {"Image",
         {
             {"Picture", [](Scene& s) { s.form.Die.Picture = Picture::named("battle/die5"); }},
             {"Picture.None", [](Scene& s) { s.form.Die.Picture = Picture(); }},
             {"Left", [](Scene& s) { s.form.Die.Left += 310; }},
             {"Top", [](Scene& s) { s.form.Die.Top += 290; }},
             {"Visible", [](Scene& s) { s.form.Die.Visible = false; }},
         }},
        {"Shape",
         std::vector<Change>{
             {"Type.Rectangle", [](Scene& s) { s.form.Oval.Type = ormal::ShapeKind::Rectangle; }},
             {"Type.Rounded",
              [](Scene& s) { s.form.Oval.Type = ormal::ShapeKind::RoundedRectangle; }},
             {"FillColor", [](Scene& s) { s.form.Oval.FillColor = 0x00C000; }},
             {"BorderColor", [](Scene& s) { s.form.Oval.BorderColor = 0xFFFFFF; }},
         } + placeChanges(&Sampler::Oval)},
        {"Line",
         {
             {"X1", [](Scene& s) { s.form.Slant.X1 += 600; }},
             {"Y1", [](Scene& s) { s.form.Slant.Y1 += 600; }},
             {"X2", [](Scene& s) { s.form.Slant.X2 -= 900; }},
             {"Y2", [](Scene& s) { s.form.Slant.Y2 += 450; }},
             {"Straight", [](Scene& s) { s.form.Slant.Y2 = s.form.Slant.Y1; }},
             {"BorderColor", [](Scene& s) { s.form.Slant.BorderColor = 0xFF00FF; }},
             {"Visible", [](Scene& s) { s.form.Slant.Visible = false; }},
         }},
        {"PictureBox",
         std::vector<Change>{
             {"Picture", [](Scene& s) { s.form.Box.Picture = Picture::named("icons/food"); }},
             {"BackColor", [](Scene& s) { s.form.Box.BackColor = 0x400000; }},
             {"Child.Caption", [](Scene& s) { s.form.Inner.Caption = "снаружи"; }},
             {"Child.Left", [](Scene& s) { s.form.Inner.Left = 2400; }},  // partly clipped
         } + placeChanges(&Sampler::Box)},
        {"Frame",
         std::vector<Change>{
             {"Caption", [](Scene& s) { s.form.Group.Caption = "Руль"; }},
             {"BackColor", [](Scene& s) { s.form.Group.BackColor = 0x008040; }},
             {"ForeColor", [](Scene& s) { s.form.Group.ForeColor = 0xFFFFFF; }},
             {"Child.Enabled", [](Scene& s) { s.form.Arrow.Enabled = false; }},
         } + fontChanges(&Sampler::Group, false) +
             placeChanges(&Sampler::Group)},
        {"Form",
         {
             {"BackColor", [](Scene& s) { s.form.BackColor = 0x663399; }},
             {"Picture", [](Scene& s) { s.form.Picture = Picture::named("intro/page2"); }},
             {"Dialog.Framed", [](Scene& s) { s.dialog.Framed = false; }},
             {"Dialog.BackColor", [](Scene& s) { s.dialog.BackColor = 0xE0E0FF; }},
             {"Dialog.Left", [](Scene& s) { s.dialog.Left -= 1000; }},
             {"Dialog.Top", [](Scene& s) { s.dialog.Top += 700; }},
             {"Dialog.Width", [](Scene& s) { s.dialog.Width += 900; }},
             {"Dialog.Height", [](Scene& s) { s.dialog.Height -= 600; }},
             {"Dialog.Visible", [](Scene& s) { s.dialog.Hide(); }},
             {"Dialog.Behind", [](Scene& s) { s.form.Show(); }},
         }},
    };
    // Eight subjects, each run at both sizes.
    return all;
}

// Pixels of the output surface. 1403/1024 ≈ 1.370 and 1052/768 ≈ 1.370, so the second size keeps
// the first's shape at a scale that is not a whole number.
struct Size {
    int width, height;
};

struct Repaint : ::testing::TestWithParam<std::tuple<Subject, Size>> {};

// For example "1024x768"; it goes into the test names and the comparison labels.
std::string sizeName(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Pixels of a frame repainted from scratch.
std::vector<std::uint32_t> repaintAll(ormal::Renderer& renderer, const Application& app,
                                      const Size& size) {
    // A new surface each call, so no pixels are carried over from an earlier frame.
    ormal::CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    // Throws away anything the renderer kept from its last frame, so it draws everything and not
    // only what it thinks has changed.
    renderer.invalidate();
    renderer.render(app, s.get(), ormal::Viewport::fit(size.width, size.height));
    auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.get()));
    // The stride is in bytes and a row may be longer than its pixels; dividing by 4 gives the row
    // length in 32-bit pixels, and only width of them are copied from each row.
    int stride = cairo_image_surface_get_stride(s.get()) / 4;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.height; ++y)
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + size.width);
    return pixels;
}

// Lets googletest print a parameter by its name in failure messages instead of its raw bytes.
void PrintTo(const Subject& subject, std::ostream* os) {
    *os << subject.name;
}
void PrintTo(const Size& size, std::ostream* os) {
    *os << sizeName(size);
}

}  // namespace

TEST_P(Repaint, EachDrawnPropertyChangedAloneRepaintsAsAFullFrameWould) {
    const auto& [subject, size] = GetParam();
    // Every change gets its own application, forms and renderers, so changes never add up and each
    // is compared against the same starting frame.
    for (const Change& change : subject.changes) {
        SCOPED_TRACE(std::string(subject.name) + "." + change.name);
        // renderer keeps the state between frames that the damage check tests; plain only ever
        // paints full frames, to show whether a change is visible at all.
        ormal::Renderer renderer, plain;
        ormal::Headless host;
        // Text is measured by the renderer under test, so AutoSize sizes agree with what it draws.
        host.app.setMeasure(&renderer);
        Sampler& form = host.app.form<Sampler>();
        Dialog& dialog = host.app.form<Dialog>();
        form.Show();
        // Shown after the sampler, as in the game; the Dialog.Behind change shows the sampler
        // again to change that order.
        dialog.Show();
        double w, h;
        // Starting Sized at exactly its text's size means turning AutoSize off moves nothing but
        // how the text sits, which is the case that change is meant to test.
        renderer.measure(form.Sized.Font, form.Sized.Caption, w, h);
        form.Sized.Width = static_cast<float>(w);
        form.Sized.Height = static_cast<float>(h);
        Scene scene{renderer, host, form, dialog};

        // Draws the first frame with the renderer under test; compare later draws only the damage
        // and returns an empty string when that frame matches a full repaint.
        testing_support::FrameCheck check(renderer, size.width, size.height);
        check.draw(host.app);
        std::vector<std::uint32_t> before = repaintAll(plain, host.app, size);
        change.apply(scene);
        // Without this check, a change that drew nothing would pass the comparison trivially and
        // test nothing.
        EXPECT_NE(repaintAll(plain, host.app, size), before) << "the change does not show";
        EXPECT_EQ(check.compare(host.app, std::string("repaint-") + subject.name + "-" +
                                              change.name + "-" + sizeName(size)),
                  "");
    }
}

// 8 subjects by 2 sizes make 16 instances, each looping over its subject's changes.
INSTANTIATE_TEST_SUITE_P(Subjects, Repaint,
                         ::testing::Combine(::testing::ValuesIn(subjects()),
                                            ::testing::Values(Size{1024, 768}, Size{1403, 1052})),
                         [](const auto& info) {
                             // For example "Button_1024x768"; googletest accepts only letters,
                             // digits and underscores in these names, which sizeName keeps to.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    sizeName(std::get<1>(info.param));
                         });

// A message box: its appearing, its focus moving from button to button, a button held down and
// let go, and its going; and the pause's dimming coming and going.
TEST(RepaintMessageBox, OpeningMovingTheFocusAndClosingRepaintAsAFullFrameWould) {
    for (Size size : {Size{1024, 768}, Size{1403, 1052}}) {
        SCOPED_TRACE(sizeName(size));
        ormal::Renderer renderer;
        ormal::Headless host;
        host.app.setMeasure(&renderer);
        // Only the sampler is shown, so the box opens over a single form.
        host.app.form<Sampler>().Show();
        testing_support::FrameCheck check(renderer, size.width, size.height);
        check.draw(host.app);
        // MsgBox calls this while its box is open; every check on the open box has to run here,
        // before MsgBox returns.
        host.onBox = [&](const ormal::MessageBox&) {
            EXPECT_EQ(check.compare(host.app, "repaint-box-open-" + sizeName(size)), "");
            // Moves the focus from one of the box's buttons to the next.
            host.app.key(Key::Tab);
            EXPECT_EQ(check.compare(host.app, "repaint-box-focus-" + sizeName(size)), "");
            // The second button's rectangle in pixels, from the same layout the renderer draws.
            ormal::PixelRect no = ormal::layoutBox(*host.app.openBox(), &renderer).buttons[1];
            // Ten pixels in from its corner, so the press lands inside the button; times 15 turns
            // pixels into the units pointerDown takes.
            host.app.pointerDown((no.x + 10) * 15.0, (no.y + 10) * 15.0);
            EXPECT_EQ(host.app.openBox()->pressed, 1);
            EXPECT_EQ(check.compare(host.app, "repaint-box-pressed-" + sizeName(size)), "");
            // Moving off the button while still held takes its pressed look away, and letting go
            // away from it afterwards leaves no button pressed.
            host.app.pointerMove(0, 0);
            EXPECT_EQ(check.compare(host.app, "repaint-box-let-go-" + sizeName(size)), "");
            host.app.pointerUp(0, 0);
        };
        // The closed frame is compared only once this call has returned.
        host.app.MsgBox("Вы действительно хотите сдаться и уйти?",
                        ormal::kBoxYesNo | ormal::kBoxQuestionIcon, "Выход");
        EXPECT_EQ(check.compare(host.app, "repaint-box-closed-" + sizeName(size)), "");
        // Title and hint are set before pausing so the dimmed frame carries text as well.
        host.app.PauseTitle = "Пауза";
        host.app.PauseHint = "Нажмите любую клавишу";
        host.app.key(Key::Pause);
        EXPECT_EQ(check.compare(host.app, "repaint-paused-" + sizeName(size)), "");
        // Any key other than Pause ends the pause, so the dimming must vanish as a full repaint
        // would show.
        host.app.key(Key::Other);
        EXPECT_EQ(check.compare(host.app, "repaint-resumed-" + sizeName(size)), "");
    }
}
