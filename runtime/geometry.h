// geometry.h: the target's pixels and the forms' twips. Rectangles of whole target pixels,
// where the design desktop lies on a target (the viewport), and the snapping that starts
// every item on a whole pixel, so that what an item can touch is known before it is drawn.
#pragma once

#include "forms.h"

namespace ormal {

// The design size of the desktop: 1024 x 768 pixels of 15 twips.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;
inline constexpr double kTwipsPerPixel = 15.0;

PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect unite(const PixelRect& a, const PixelRect& b);
// Whether two rectangles overlap or share an edge.
bool touches(const PixelRect& a, const PixelRect& b);

// Where the design desktop lies on the target surface: scaled by 'scale' and moved by the
// offset (letterboxing); the rest of the target is black.
struct Viewport {
    int width = kDesignWidth;  // target size in pixels
    int height = kDesignHeight;
    double scale = 1.0;
    int offsetX = 0, offsetY = 0;
    // The largest scale that fits the design desktop into a target, centred.
    static Viewport fit(int width, int height);
    // Desktop twips of a target pixel.
    void toTwips(double px, double py, double& x, double& y) const;

    // The whole target pixel nearest to a desktop point given in twips: where an item drawn
    // from that point starts.
    double snapX(double twips) const;
    double snapY(double twips) const;
    // The target pixels that drawing from the snapped origin (ox, oy) can touch when it stays
    // within design pixels [x0, x1) x [y0, y1) of that origin, antialiased edges included.
    PixelRect touched(double ox, double oy, double x0, double y0, double x1, double y1) const;
    // The whole pixels inside design pixels [x0, x1) x [y0, y1) of the origin (ox, oy): where
    // a container lets its children be seen.
    PixelRect inside(double ox, double oy, double x0, double y0, double x1, double y1) const;
};

}  // namespace ormal
