// draw_form.cpp: a form's background: its colour and picture, and for the smaller windows
// (menu, surrender, a battle's outcome) a raised border and a soft shadow, so that they read
// as windows over the screen below.
#include "draw.h"
#include "pixels.h"

namespace ormal {

namespace {

constexpr int kShadow = 8;  // design pixels of soft shadow right and below a framed window
constexpr int kBorder = 3;  // design pixels of raised border around a framed window

struct BackgroundLooks {
    double w, h;  // the client area, design pixels
    Color back;
    const Picture* picture;  // at the top left, at its own size
    bool framed;
};

BackgroundLooks looks(const Form& f) {
    return {f.Width / kTwipsPerPixel, f.Height / kTwipsPerPixel, f.BackColor, &f.Picture, f.Framed};
}

}  // namespace

Placement backgroundPlacement(const Form& f) {
    BackgroundLooks l = looks(f);
    Placement p;
    p.x = f.Left;
    p.y = f.Top;
    p.x1 = l.w;
    p.y1 = l.h;
    if (l.framed) {
        p.x0 = p.y0 = -kBorder;
        p.x1 += kBorder + kShadow;
        p.y1 += kBorder + kShadow;
    }
    return p;
}

std::uint64_t backgroundFingerprint(const Form& f, Painter& painter) {
    const auto& [w, h, back, picture, framed] = looks(f);
    painter.showsPicture(*picture, false);
    return Hash().add(w).add(h).add(std::uint64_t{back}).add(*picture).add(std::uint64_t{framed}).h;
}

void paintBackground(const Form& f, Painter& painter, cairo_t* cr) {
    BackgroundLooks l = looks(f);
    double w = l.w, h = l.h;
    if (l.framed) {
        std::uint64_t shadow = Hash().add(std::uint64_t(0xF5AD)).add(w).add(h).h;
        painter.curves(cr, shadow, -kBorder, -kBorder, w + kBorder + kShadow, h + kBorder + kShadow,
                       [&](cairo_t* c2) {
                           for (int i = kShadow; i > 0; i -= 2) {
                               setColor(c2, 0x000000, 0.09);
                               roundedRect(c2, i - kBorder, i - kBorder, w + 2 * kBorder,
                                           h + 2 * kBorder, 5);
                               cairo_fill(c2);
                           }
                       });
        cairo_save(cr);
        cairo_translate(cr, -kBorder, -kBorder);
        setColor(cr, l.back);
        fillPixels(cr, 0, 0, w + 2 * kBorder, h + 2 * kBorder);
        bevel(cr, w + 2 * kBorder, h + 2 * kBorder, true, shade(l.back, 1.1) | 0x404040);
        cairo_restore(cr);
    }
    setColor(cr, l.back);
    fillPixels(cr, 0, 0, w, h);
    if (!l.picture->empty()) {
        cairo_save(cr);
        clipPixels(cr, 0, 0, w, h);
        painter.picture(cr, *l.picture, 0, 0, false);
        cairo_restore(cr);
    }
}

}  // namespace ormal
