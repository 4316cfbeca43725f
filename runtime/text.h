// text.h: fonts, measuring and placing text. Text is laid out in target pixels from a
// whole-pixel origin, with every line's baseline on a whole pixel: each glyph then covers the
// same pixels whatever part of it a repaint redraws, and text stays crisp at any scale. It is
// placed by its ink (what the letters really cover, accents, swashes and italic overhangs
// included), so that nothing of a letter is cut off by the edge of its control, and a text
// that would not fit is set in a smaller size of its font.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <unordered_map>
#include <utility>

#include "forms.h"
#include "handles.h"
#include "translation.h"

namespace ormal {

// How a text wants its box: the box, in design pixels, and how the text sits in it.
struct TextBox {
    double w = 0, h = 0;
    double pad = 0;        // design pixels kept free of ink along every edge
    bool wrap = false;     // words wrap within the width
    bool centred = false;  // horizontally
    bool middle = false;   // vertically
    bool fit = false;      // a smaller size of the font where the text would not fit
};

// Text laid out in target pixels, and where its origin goes relative to the box's top left.
struct PlacedText {
    GObject<PangoLayout> layout;
    double x = 0, y = 0;   // whole target pixels
    PangoRectangle ink{};  // target pixels, relative to the box's top left
};

// Lays out the forms' texts as the player sees them, through the translation.
class Typesetter : public TextMeasure {
  public:
    explicit Typesetter(Translation& translation);

    // The pango family that stands for a font name of the forms.
    static std::string family(const std::string& name);
    // Drops the fonts kept for the sizes of one scale.
    void resetFonts();
    // Forgets what texts measured (the translation changed).
    void forgetMeasures() { measured_.clear(); }

    // Text as given, in a font at a scale (target pixels per design pixel).
    GObject<PangoLayout> layout(const Font& font, const std::string& text, double scale = 1);
    // The size of one line of a form's text in twips: its advance, grown to hold its ink.
    void measure(const Font& font, const std::string& text, double& width, double& height) override;
    // The height in twips of a form's text wrapped at words within a width of twips.
    double wrappedHeight(const Font& font, const std::string& text, double width) override;
    // A form's text laid out for its box at a scale.
    PlacedText place(const Font& font, const std::string& text, const TextBox& box, double scale);
    // Whether the fonts found show every letter of the text in every family the forms name.
    bool canShow(const std::string& text);

  private:
    Translation& translation_;
    CairoSurface measureSurface_;
    CairoContext measureCr_;
    // Text is laid out through the renderer's own font map, so that the fonts it keeps for
    // one scale can be dropped with it.
    GObject<PangoFontMap> fontMap_;
    GObject<PangoContext> pango_;
    std::unordered_map<std::string, std::pair<double, double>> measured_;
    std::string measureKey_;  // built anew for each look-up, its memory kept
};

// Draws a laid-out text with its origin at (x, y), every line's baseline on a whole pixel.
void showLayout(cairo_t* cr, PangoLayout* layout, double x, double y);

}  // namespace ormal
