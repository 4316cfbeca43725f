// draw.h: what each thing on the screen looks like. For every kind of control, for a form's
// background and for a message box: its fingerprint, a hash of everything its painting reads,
// which the frame compares with the last frame's to decide what to repaint; and its painting.
// Both are made from one record of the thing's looks, written beside each other, so that the
// painting cannot read what the fingerprint leaves out (draw_controls.cpp, draw_form.cpp,
// draw_box.cpp).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "geometry.h"
#include "painter.h"

namespace ormal {

// A hash of the values something is drawn from.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    Hash& add(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        return *this;
    }
    Hash& add(std::uint64_t v) { return add(&v, sizeof v); }
    Hash& add(double v) { return add(&v, sizeof v); }
    Hash& add(const std::string& s) { return add(s.data(), s.size()).add(std::uint64_t{s.size()}); }
    Hash& add(const Font& f) {
        return add(f.Name).add(f.Size).add(std::uint64_t(f.Bold)).add(std::uint64_t(f.Italic));
    }
    Hash& add(const Picture& p) {
        return add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p.data())));
    }
};

// ---- Controls (draw_controls.cpp) ----

// Where a control is drawn from and what its painting can touch from there: the origin in
// twips from its container's interior, and design pixels [x0, x1) x [y0, y1) of that origin.
struct Placement {
    double x = 0, y = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Placement placement(const Control& control, TextMeasure* measure);

// The fingerprint of a shown control's looks; none when it draws nothing.
std::optional<std::uint64_t> fingerprint(const Control& control, Painter& painter);
// Paints a control with the origin of the current user space at its placement's origin,
// one unit a design pixel.
void paint(const Control& control, Painter& painter, cairo_t* cr);

// Where a control's caption is drawn at a scale, in target pixels from the control's top
// left: the room the caption has, and the ink of its letters. None without a caption.
struct TextFit {
    PixelRect box, ink;
};
std::optional<TextFit> textFit(const Control& control, Painter& painter);

// ---- A form's background (draw_form.cpp) ----

// The design pixels a form's background can touch from its top left: its client area, and
// for a framed window its border and shadow.
Placement backgroundPlacement(const Form& form);
std::uint64_t backgroundFingerprint(const Form& form, Painter& painter);
void paintBackground(const Form& form, Painter& painter, cairo_t* cr);

// ---- The pause (draw_pause.cpp) ----

std::uint64_t pauseFingerprint(const Application& app);
// Paints the pause over the whole design desktop, with the origin of the current user space at
// its top left: everything dimmed, the pause's title and how to go on in the middle.
void paintPause(const Application& app, Painter& painter, cairo_t* cr);

// ---- Message boxes (draw_box.cpp) ----

// The box's layout is the model's (layoutBox in app.h), which hit-tests its buttons too.
// The design pixels a box's painting can touch: its frame and its shadow.
PixelRect boxReach(const BoxLayout& layout);
std::uint64_t boxFingerprint(const MessageBox& box);
// Paints a box with the origin of the current user space at the design desktop's top left.
void paintBox(const MessageBox& box, Painter& painter, cairo_t* cr);

}  // namespace ormal
