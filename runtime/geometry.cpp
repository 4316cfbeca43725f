// geometry.cpp: rectangles, the viewport and snapping.
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace ormal {

// Edges are exclusive, so rectangles that only share an edge give the empty default {0, 0, 0, 0}.
// For example, {0, 0, 10, 10} and {5, 5, 10, 10} give {5, 5, 5, 5}.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The empty checks stop an empty rectangle at the origin from stretching the union out to (0, 0).
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Unlike intersect, this compares with <=, so a rectangle ending where another begins counts as
// touching.
bool touches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// At 1920 x 1080 the scale is min(1.875, 1.40625) = 1.40625, so the desktop is 1440 x 1080 and
// offsetX = (1920 - 1440) / 2 = 240, with offsetY 0.
Viewport Viewport::fit(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    v.scale = std::min(static_cast<double>(width) / kDesignWidth,
                       static_cast<double>(height) / kDesignHeight);
    // A zero or negative target size would give a scale of zero or less, which is replaced by 1.
    if (v.scale <= 0) v.scale = 1;
    v.offsetX = static_cast<int>(std::lround((width - kDesignWidth * v.scale) / 2));
    v.offsetY = static_cast<int>(std::lround((height - kDesignHeight * v.scale) / 2));
    return v;
}

// This undoes the mapping used by snapX and snapY: remove the offset, undo the scale, then
// multiply by 15 twips per design pixel.
void Viewport::toTwips(double px, double py, double& x, double& y) const {
    x = (px - offsetX) / scale * kTwipsPerPixel;
    y = (py - offsetY) / scale * kTwipsPerPixel;
}

// floor(v + 0.5) rounds halves up. With offsetX 240 and scale 1.40625, 150 twips is 10 design
// pixels, which becomes 254.0625 and snaps to 254.
double Viewport::snapX(double twips) const {
    return std::floor(offsetX + twips / kTwipsPerPixel * scale + 0.5);
}

double Viewport::snapY(double twips) const {
    return std::floor(offsetY + twips / kTwipsPerPixel * scale + 0.5);
}

PixelRect Viewport::touched(double ox, double oy, double x0, double y0, double x1,
                            double y1) const {
    // Left and top round down and right and bottom round up, so any pixel an antialiased edge
    // partly covers is included.
    int l = static_cast<int>(std::floor(ox + x0 * scale));
    int t = static_cast<int>(std::floor(oy + y0 * scale));
    int r = static_cast<int>(std::ceil(ox + x1 * scale));
    int b = static_cast<int>(std::ceil(oy + y1 * scale));
    return {l, t, r - l, b - t};
}

PixelRect Viewport::inside(double ox, double oy, double x0, double y0, double x1, double y1) const {
    // Each edge is rounded to the nearest pixel, which gives a narrower rectangle than touched
    // covers.
    auto at = [&](double o, double v) { return static_cast<int>(std::lround(o + v * scale)); };
    int l = at(ox, x0), t = at(oy, y0), r = at(ox, x1), b = at(oy, y1);
    return {l, t, r - l, b - t};
}

}  // namespace ormal
