// pixels.h: drawing on whole target pixels: colours, filled and clipped rectangles, the
// edges and bevels of buttons and windows, and the focus rectangle. Sizes are in the current
// user space (design pixels scaled to the target); every straight edge lands on whole pixels.
#pragma once

#include <cairo.h>

#include "forms.h"

namespace ormal {

void setColor(cairo_t* cr, Color c, double alpha = 1.0);
// A colour made lighter (factor above 1) or darker.
Color shade(Color c, double factor);

// Adds the whole target pixels nearest to a rectangle of the current user space to the path.
// Whole pixels come out the same however much of them a repaint covers: cairo's antialiased
// edges do not (their coverage depends on the clip), so everything straight is drawn on
// whole pixels, which also keeps edges crisp at any scale.
void pixelRectangle(cairo_t* cr, double x, double y, double w, double h);
void clipPixels(cairo_t* cr, double x, double y, double w, double h);
void fillPixels(cairo_t* cr, double x, double y, double w, double h);
// A rounded rectangle's path (antialiased: draw it into a stamp, see Painter::curves).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// The top and left edges of a frame 'inset' pixels inside (0,0,w,h) in one colour, the
// bottom and right ones in another.
void frameEdges(cairo_t* cr, double inset, double w, double h, Color topLeft, Color bottomRight,
                double alpha = 1.0);
// A bevel of two pixels inside (0,0,w,h) of a face: raised, or sunken.
void bevel(cairo_t* cr, double w, double h, bool raised, Color face);
// The dotted rectangle of the button that has the keyboard focus, inside its bevel: black and
// white dots on whole pixels, so that it shows on any face, as wide as a design pixel.
void focusRectangle(cairo_t* cr, double w, double h);

}  // namespace ormal
