// pixels.cpp: whole-pixel rectangles, edges, bevels and the focus rectangle.
#include "pixels.h"

#include <algorithm>
#include <cmath>

namespace ormal {

void setColor(cairo_t* cr, Color c, double alpha) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, alpha);
}

Color shade(Color c, double factor) {
    auto ch = [&](int shift) {
        double v = ((c >> shift) & 0xFF) * factor;
        return static_cast<Color>(std::clamp(v, 0.0, 255.0)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

void pixelRectangle(cairo_t* cr, double x, double y, double w, double h) {
    double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
    cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    cairo_set_matrix(cr, &user);
}

void clipPixels(cairo_t* cr, double x, double y, double w, double h) {
    pixelRectangle(cr, x, y, w, h);
    cairo_clip(cr);
}

// Straight edges are filled on whole pixels, not stroked: filling a rectangle costs cairo far
// less than stroking a path, and is the same under any clip.
void fillPixels(cairo_t* cr, double x, double y, double w, double h) {
    pixelRectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void frameEdges(cairo_t* cr, double inset, double w, double h, Color topLeft, Color bottomRight,
                double alpha) {
    double i = inset;
    setColor(cr, topLeft, alpha);
    fillPixels(cr, i, i, w - 2 * i, 1);
    fillPixels(cr, i, i + 1, 1, h - 2 * i - 1);
    setColor(cr, bottomRight, alpha);
    fillPixels(cr, i, h - i - 1, w - 2 * i, 1);
    fillPixels(cr, w - i - 1, i, 1, h - 2 * i - 1);
}

void bevel(cairo_t* cr, double w, double h, bool raised, Color face) {
    Color light = raised ? shade(face, 1.45) | 0x303030 : shade(face, 0.45);
    Color dark = raised ? shade(face, 0.45) : shade(face, 1.45) | 0x303030;
    frameEdges(cr, 0, w, h, light, dark);
    frameEdges(cr, 1, w, h, light, dark, 0.6);
}

void focusRectangle(cairo_t* cr, double w, double h) {
    double x0 = 3, y0 = 3, x1 = w - 3, y1 = h - 3;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // As many target pixels wide as a design pixel is, so it reads at any size.
    double unit = 1, ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    unit = std::max(1.0, std::round(ux));
    x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
    if (x1 - x0 < 3 * unit || y1 - y0 < 3 * unit) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, x0 + unit / 2, y0 + unit / 2, x1 - x0 - unit, y1 - y0 - unit);
    cairo_set_line_width(cr, unit);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // White dots between the black ones: one of the two shows on any face, dark or light.
    setColor(cr, 0xFFFFFF);
    cairo_stroke_preserve(cr);
    const double dots[] = {unit, unit};
    cairo_set_dash(cr, dots, 2, 0);
    setColor(cr, 0x000000);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace ormal
