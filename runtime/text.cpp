// text.cpp: fonts, measuring, and placing text by its ink.
#include "text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "geometry.h"

namespace ormal {

namespace {

cairo_font_options_t* textOptions() {
    // Metrics without hinting, so text measures the same at every scale.
    static cairo_font_options_t* options = [] {
        // Built once on first use and shared by every context made afterwards, including those
        // made by resetFonts.
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        return o;
    }();
    return options;
}

// Whether wrapping had to break a word (a line ends inside one).
bool breaksWord(PangoLayout* layout, const std::string& text) {
    // Only lines followed by another are checked, by the byte just before the next line's start:
    // "hello world" wrapped as "hello |world" has a space there and passes, while "hellowo|rld"
    // has 'o' and breaks a word.
    for (GSList* line = pango_layout_get_lines_readonly(layout); line && line->next;
         line = line->next) {
        int next = static_cast<PangoLayoutLine*>(line->next->data)->start_index;
        char before = next > 0 ? text[static_cast<std::size_t>(next) - 1] : ' ';
        if (before != ' ' && before != '\n' && before != '-') return true;
    }
    return false;
}

// Moves [lo, hi) by the least amount that brings it into [min, max); the start wins when it
// cannot fit.
double into(double lo, double hi, double min, double max) {
    // For lo 0, hi 20, min 2, max 10: the end asks for a shift of -10, which pushes the start to
    // -10, below 2, so the shift becomes 2 and the end stays past max.
    double shift = 0;
    if (hi > max) shift = max - hi;
    if (lo + shift < min) shift = min - lo;
    return shift;
}

}  // namespace

Typesetter::Typesetter(Translation& translation) : translation_(translation) {
    // The tiny surface only gives measureCr_ a target, which pango_cairo_update_context reads
    // before each layout.
    measureSurface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4));
    measureCr_.reset(cairo_create(measureSurface_.get()));
    resetFonts();
}

void Typesetter::resetFonts() {
    // The context goes before the font map is replaced, so no context is left on a font map that
    // has been dropped.
    pango_.reset();
    fontMap_.reset(pango_cairo_font_map_new());
    pango_.reset(pango_font_map_create_context(fontMap_.get()));
    pango_cairo_context_set_font_options(pango_.get(), textOptions());
}

std::string Typesetter::family(const std::string& name) {
    if (name == "Monotype Corsiva") return "Z003";
    if (name == "Arial" || name == "MS Sans Serif") return "Liberation Sans";
    if (name == "MS Reference Sans Serif") return "DejaVu Sans";
    // Anything else: a family with Cyrillic, so no text shows empty boxes.
    return "DejaVu Sans";
}

GObject<PangoLayout> Typesetter::layout(const Font& font, const std::string& text, double scale) {
    // Layouts take their transform and options from the measuring context, never from whatever
    // target they are later drawn on.
    pango_cairo_update_context(measureCr_.get(), pango_.get());
    GObject<PangoLayout> layout(pango_layout_new(pango_.get()));
    PangoFontDescriptionHandle desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), family(font.Name).c_str());
    pango_font_description_set_weight(desc.get(),
                                      font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(),
                                     font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Points at 96 dpi, in design pixels.
    pango_font_description_set_absolute_size(desc.get(),
                                             font.Size * 96.0 / 72.0 * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc.get());
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

bool Typesetter::canShow(const std::string& text) {
    // These three names map to the three distinct families that family() returns.
    for (const char* name : {"Monotype Corsiva", "Arial", "MS Reference Sans Serif"}) {
        GObject<PangoLayout> laid = layout(Font{name, 12, false, false}, text);
        if (pango_layout_get_unknown_glyphs_count(laid.get()) > 0) return false;
    }
    return true;
}

void Typesetter::measure(const Font& font, const std::string& text, double& width, double& height) {
    // Asked for every auto-size label on every frame: keep the key cheap to build.
    std::string& key = measureKey_;
    key.clear();
    // The key is made of the name, one byte for the style (bold 2 plus italic 1, so 0 to 3), the
    // raw bytes of the size, and then the text.
    key.append(font.Name).push_back(static_cast<char>(font.Bold * 2 + font.Italic));
    key.append(reinterpret_cast<const char*>(&font.Size), sizeof font.Size);
    key.append(text);
    if (auto it = measured_.find(key); it != measured_.end()) {
        width = it->second.first;
        height = it->second.second;
        return;
    }
    GObject<PangoLayout> laid = layout(font, translation_.text(text));
    // The size of the text's advance, grown to hold its ink: italic letters lean out past
    // their advance and some capitals and accents rise above the line.
    PangoRectangle ink, logical;
    pango_layout_get_extents(laid.get(), &ink, &logical);
    auto px = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
    // Both boxes are taken with the origin included and the union is rounded up to whole pixels:
    // logical 0 to 40.2 with ink -1.5 to 41 gives ceil(42.5) = 43 pixels, so 43 * kTwipsPerPixel
    // twips.
    double left = std::min({0.0, px(ink.x), px(logical.x)});
    double top = std::min({0.0, px(ink.y), px(logical.y)});
    double right = std::max(px(logical.x + logical.width), px(ink.x + ink.width));
    double bottom = std::max(px(logical.y + logical.height), px(ink.y + ink.height));
    width = std::ceil(right - left) * kTwipsPerPixel;
    height = std::ceil(bottom - top) * kTwipsPerPixel;
    // Once it passes 4096 entries the cache is emptied all at once, which bounds its size without
    // keeping any order.
    if (measured_.size() > 4096) measured_.clear();
    measured_.emplace(key, std::make_pair(width, height));
}

double Typesetter::wrappedHeight(const Font& font, const std::string& text, double width) {
    GObject<PangoLayout> laid = layout(font, translation_.text(text));
    // The width in twips is truncated to whole design pixels before being turned into pango units.
    pango_layout_set_width(laid.get(), static_cast<int>(width / kTwipsPerPixel) * PANGO_SCALE);
    pango_layout_set_wrap(laid.get(), PANGO_WRAP_WORD);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(laid.get(), &ink, &logical);
    return std::max(logical.height, ink.y + ink.height) * kTwipsPerPixel;
}

PlacedText Typesetter::place(const Font& font, const std::string& text, const TextBox& box,
                             double scale) {
    const std::string& shown = translation_.text(text);
    double w = box.w * scale, h = box.h * scale, pad = box.pad * scale;
    PlacedText out;
    Font f = font;
    PangoRectangle ink{}, logical{};
    // Each step shrinks the size by 7 percent, and the loop stops after step 16 whether or not the
    // text fits, so the text is set no smaller than about 0.93^16, or 31 percent, of its size. The
    // last layout made is the one returned.
    for (int step = 0;; ++step) {
        out.layout = layout(f, shown, scale);
        PangoLayout* laid = out.layout.get();
        if (box.wrap) {
            // The wrap width stays at least one pixel even when the padding leaves no room.
            pango_layout_set_width(laid,
                                   static_cast<int>(std::max(1.0, w - 2 * pad) * PANGO_SCALE));
            pango_layout_set_wrap(laid, PANGO_WRAP_WORD);
        }
        if (box.centred) pango_layout_set_alignment(laid, PANGO_ALIGN_CENTER);
        pango_layout_get_pixel_extents(laid, &ink, &logical);
        // A fit is judged by ink, not by advance, and a wrapped text that had to split a word
        // counts as not fitting.
        bool fits = ink.width <= w - 2 * pad && ink.height <= h - 2 * pad &&
                    !(box.wrap && breaksWord(laid, shown));
        if (!box.fit || fits || step == 16) break;
        f.Size *= 0.93;
    }
    // Where the text would sit by its advance, then moved so that its ink lies in the box.
    double x = 0, y = 0;
    // Wrapped text is centred by pango's alignment within its width, so only the pad is added.
    // Single lines centre their logical box: w 100 and logical width 41 give round(29.5) = 30,
    // minus logical.x.
    if (box.centred) x = box.wrap ? pad : std::round((w - logical.width) / 2) - logical.x;
    if (box.middle) y = std::round((h - logical.height) / 2) - logical.y;
    x += into(x + ink.x, x + ink.x + ink.width, pad, w - pad);
    y += into(y + ink.y, y + ink.y + ink.height, pad, h - pad);
    // The origin is rounded to a whole pixel, and the ink rectangle is shifted by that same
    // rounded origin.
    out.x = std::round(x);
    out.y = std::round(y);
    out.ink = {static_cast<int>(out.x) + ink.x, static_cast<int>(out.y) + ink.y, ink.width,
               ink.height};
    return out;
}

void showLayout(cairo_t* cr, PangoLayout* layout, double x, double y) {
    Owned<PangoLayoutIter, pango_layout_iter_free> lines(pango_layout_get_iter(layout));
    PangoLayoutIter* it = lines.get();
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        // Each line's left edge and baseline are rounded on their own, so every baseline lands on
        // a whole pixel whatever the fractional spacing between lines.
        double lx = std::round(static_cast<double>(logical.x) / PANGO_SCALE);
        double base =
            std::round(static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE);
        cairo_move_to(cr, x + lx, y + base);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
    } while (pango_layout_iter_next_line(it));
    // Clears the current point left by the last move_to, so later drawing does not start from it.
    cairo_new_path(cr);
}

}  // namespace ormal
