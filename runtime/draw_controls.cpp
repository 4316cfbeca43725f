// draw_controls.cpp: each kind of control, its looks and its painting side by side. A kind's
// looks are a record of every value its painting reads; its fingerprint hashes that record
// through a structured binding, which stops compiling when the record gains a member the
// binding does not name, and its painting is given the record, not the control.
#include <cmath>

#include "draw.h"
#include "pixels.h"

namespace ormal {

namespace {

const Picture kNoPicture;

// Hashes values of the kinds the looks hold.
struct Fingerprint : Hash {
    template <class... Values>
    std::uint64_t of(const Values&... values) {
        (put(values), ...);
        return h;
    }
    void put(double v) { add(v); }
    void put(std::uint32_t v) { add(std::uint64_t{v}); }
    void put(bool v) { add(std::uint64_t{v}); }
    void put(ShapeKind v) { add(static_cast<std::uint64_t>(v)); }
    void put(const std::string* s) { add(*s); }
    void put(const Font* f) { add(*f); }
    void put(const Picture* p) { add(*p); }
};

double designPixels(double twips) {
    return twips / kTwipsPerPixel;
}

// ---- Command buttons ----

struct ButtonLooks {
    double w, h;  // design pixels
    Color face;
    const Picture* picture;
    const std::string* caption;
    const Font* font;
    bool enabled, pressed, focused;
};

ButtonLooks looks(const CommandButton& b, const Painter& painter) {
    // Only a graphical button shows its own colour and picture; a standard one has the
    // desktop's face.
    return {designPixels(b.Width),
            designPixels(b.Height),
            b.Graphical ? b.BackColor : kButtonFace,
            b.Graphical ? &b.Picture : &kNoPicture,
            &b.Caption,
            &b.Font,
            b.Enabled,
            b.pressed,
            painter.app().focused() == &b};
}

std::uint64_t fingerprint(const ButtonLooks& l) {
    const auto& [w, h, face, picture, caption, font, enabled, pressed, focused] = l;
    return Fingerprint().of(w, h, face, picture, caption, font, enabled, pressed, focused);
}

// Where a button's caption goes: its box, and how far down the face (design pixels) the box
// begins. The caption shares the face with the picture, which lies above it.
TextBox captionBox(const ButtonLooks& l, double& top) {
    TextBox box;
    box.w = l.w;
    box.h = l.h;
    box.pad = 3;  // inside the bevel
    box.wrap = box.centred = box.middle = box.fit = true;
    top = 0;
    if (const PictureData* p = l.picture->data()) {
        top = 2 + designPixels(p->heightTwips);
        box.h -= top;
        box.pad = 1;
    }
    return box;
}

void paint(const ButtonLooks& l, Painter& painter, cairo_t* cr) {
    double w = l.w, h = l.h;
    setColor(cr, l.face);
    fillPixels(cr, 0, 0, w, h);
    // The face: picture above the caption, both centred; pressed shifts it by a pixel.
    double shift = l.pressed ? 1 : 0;
    double pw = 0, ph = 0;
    if (const PictureData* p = l.picture->data()) {
        pw = designPixels(p->widthTwips);
        ph = designPixels(p->heightTwips);
    }
    cairo_save(cr);
    clipPixels(cr, 2, 2, w - 4, h - 4);
    if (ph > 0) {
        double top = l.caption->empty() ? std::floor((h - ph) / 2) : 2;
        painter.picture(cr, *l.picture, std::floor((w - pw) / 2) + shift, top + shift, !l.enabled);
    }
    if (!l.caption->empty()) {
        double top;
        TextBox box = captionBox(l, top);
        cairo_translate(cr, 0, top);
        if (l.enabled) {
            painter.text(cr, *l.font, *l.caption, 0x000000, box, shift);
        } else {
            // Embossed: a light copy below and right, the grey caption over it.
            painter.text(cr, *l.font, *l.caption, 0xFFFFFF, box, shift + 1);
            painter.text(cr, *l.font, *l.caption, 0x808080, box, shift);
        }
    }
    cairo_restore(cr);
    bevel(cr, w, h, !l.pressed, l.face);
    if (l.focused) focusRectangle(cr, w, h);
    if (!l.pressed) {
        // A dark outer edge, as desktop buttons have.
        setColor(cr, 0x202020, 0.8);
        fillPixels(cr, w - 1, 0, 1, h);
        fillPixels(cr, 0, h - 1, w - 1, 1);
    }
}

// ---- Labels ----

struct LabelLooks {
    double w, h;  // design pixels: an auto-size label's follow its text
    const std::string* caption;
    Color back, fore;
    const Font* font;
    bool centred, autoSize, transparent, enabled;
};

LabelLooks looks(const Label& l, const Painter& painter) {
    double w, h;
    l.extent(painter.measure(), w, h);
    return {designPixels(w), designPixels(h), &l.Caption, l.BackColor,   l.ForeColor,
            &l.Font,         l.Centered,      l.AutoSize, l.Transparent, l.Enabled};
}

std::uint64_t fingerprint(const LabelLooks& l) {
    const auto& [w, h, caption, back, fore, font, centred, autoSize, transparent, enabled] = l;
    return Fingerprint().of(w, h, caption, back, fore, font, centred, autoSize, transparent,
                            enabled);
}

TextBox captionBox(const LabelLooks& l) {
    TextBox box;
    box.w = l.w;
    box.h = l.h;
    box.fit = true;
    box.centred = l.centred;
    box.wrap = !l.autoSize;
    // A label that takes the size of its text is all text; any other keeps its ink off its
    // edges, where a neighbour may overlap it by a pixel.
    box.pad = l.autoSize ? 0 : 2;
    return box;
}

void paint(const LabelLooks& l, Painter& painter, cairo_t* cr) {
    // Text that does not fit stays inside the label, as the desktop platform draws it.
    clipPixels(cr, 0, 0, l.w, l.h);
    if (!l.transparent) {
        setColor(cr, l.back);
        cairo_paint(cr);
    }
    painter.text(cr, *l.font, *l.caption, l.enabled ? l.fore : 0x808080, captionBox(l));
}

// ---- Images ----

struct ImageLooks {
    const Picture* picture;  // an image takes the size of its picture
};

ImageLooks looks(const Image& i, const Painter&) {
    return {&i.Picture};
}

std::uint64_t fingerprint(const ImageLooks& l) {
    const auto& [picture] = l;
    return Fingerprint().of(picture);
}

void paint(const ImageLooks& l, Painter& painter, cairo_t* cr) {
    painter.picture(cr, *l.picture, 0, 0, false);
}

// ---- Shapes ----

struct ShapeLooks {
    double w, h;
    ShapeKind type;
    Color fill, border;
};

ShapeLooks looks(const Shape& s, const Painter&) {
    return {designPixels(s.Width), designPixels(s.Height), s.Type, s.FillColor,
            s.BorderColor.value_or(shade(s.FillColor, 0.7))};
}

std::uint64_t fingerprint(const ShapeLooks& l) {
    const auto& [w, h, type, fill, border] = l;
    return Fingerprint().of(w, h, type, fill, border);
}

void paint(const ShapeLooks& l, Painter& painter, cairo_t* cr) {
    double w = l.w, h = l.h;
    painter.curves(cr, fingerprint(l), 0, 0, w, h, [&](cairo_t* c2) {
        double inset = 0.5;
        if (l.type == ShapeKind::Oval) {
            cairo_save(c2);
            cairo_translate(c2, w / 2, h / 2);
            cairo_scale(c2, w / 2 - inset, h / 2 - inset);
            cairo_arc(c2, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c2);
        } else if (l.type == ShapeKind::RoundedRectangle) {
            roundedRect(c2, inset, inset, w - 2 * inset, h - 2 * inset,
                        std::min(std::min(w, h) * 0.12, 14.0));
        } else {
            cairo_rectangle(c2, inset, inset, w - 2 * inset, h - 2 * inset);
        }
        setColor(c2, l.fill);
        cairo_fill_preserve(c2);
        setColor(c2, l.border);
        cairo_set_line_width(c2, 1.0);
        cairo_stroke(c2);
    });
}

// ---- Lines ----

// A line is drawn in its container's space, a pixel wide.
struct LineLooks {
    double x1, y1, x2, y2;  // design pixels
    Color color;
};

LineLooks looks(const Line& l, const Painter&) {
    return {designPixels(l.X1), designPixels(l.Y1), designPixels(l.X2), designPixels(l.Y2),
            l.BorderColor};
}

std::uint64_t fingerprint(const LineLooks& l) {
    const auto& [x1, y1, x2, y2, color] = l;
    return Fingerprint().of(x1, y1, x2, y2, color);
}

void paint(const LineLooks& l, Painter& painter, cairo_t* cr) {
    if (l.x1 == l.x2 || l.y1 == l.y2) {
        setColor(cr, l.color);
        fillPixels(cr, std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::fabs(l.x2 - l.x1) + 1,
                   std::fabs(l.y2 - l.y1) + 1);
        return;
    }
    painter.curves(cr, fingerprint(l), std::min(l.x1, l.x2) - 1, std::min(l.y1, l.y2) - 1,
                   std::max(l.x1, l.x2) + 2, std::max(l.y1, l.y2) + 2, [&](cairo_t* c2) {
                       setColor(c2, l.color);
                       cairo_set_line_width(c2, 1.0);
                       cairo_move_to(c2, l.x1 + 0.5, l.y1 + 0.5);
                       cairo_line_to(c2, l.x2 + 0.5, l.y2 + 0.5);
                       cairo_stroke(c2);
                   });
}

// ---- Picture boxes ----

struct PictureBoxLooks {
    double w, h, inset;
    Color back;
    const Picture* picture;  // at the top left of the interior, at its own size, clipped
};

PictureBoxLooks looks(const PictureBox& p, const Painter&) {
    return {designPixels(p.Width), designPixels(p.Height), designPixels(p.inset()), p.BackColor,
            &p.Picture};
}

std::uint64_t fingerprint(const PictureBoxLooks& l) {
    const auto& [w, h, inset, back, picture] = l;
    return Fingerprint().of(w, h, inset, back, picture);
}

void paint(const PictureBoxLooks& l, Painter& painter, cairo_t* cr) {
    setColor(cr, l.back);
    fillPixels(cr, 0, 0, l.w, l.h);
    double in = l.inset;
    cairo_save(cr);
    clipPixels(cr, in, in, l.w - 2 * in, l.h - 2 * in);
    painter.picture(cr, *l.picture, in, in, false);
    cairo_restore(cr);
    frameEdges(cr, 0, l.w, l.h, 0x404040, 0xF0F0F0);  // a thin sunken border
}

// ---- Frames ----

struct FrameLooks {
    double w, h;
    const std::string* caption;
    Color back, fore;
    const Font* font;
    double captionW, captionH;  // design pixels the caption measures
};

FrameLooks looks(const Frame& f, Painter& painter) {
    double tw = 0, th = 0;
    if (!f.Caption.empty()) {
        if (TextMeasure* measure = painter.measure())
            measure->measure(f.Font, f.Caption, tw, th);
        else
            painter.typesetter().measure(f.Font, f.Caption, tw, th);
    }
    return {designPixels(f.Width),
            designPixels(f.Height),
            &f.Caption,
            f.BackColor,
            f.ForeColor,
            &f.Font,
            designPixels(tw),
            designPixels(th)};
}

std::uint64_t fingerprint(const FrameLooks& l) {
    const auto& [w, h, caption, back, fore, font, captionW, captionH] = l;
    return Fingerprint().of(w, h, caption, back, fore, font, captionW, captionH);
}

void paint(const FrameLooks& l, Painter& painter, cairo_t* cr) {
    double w = l.w, h = l.h, tw = l.captionW, th = l.captionH;
    // A frame is a window: a swash of its caption's letters above its top is not drawn.
    clipPixels(cr, 0, 0, w, h);
    setColor(cr, l.back);
    fillPixels(cr, 0, 0, w, h);
    // The caption sits on the top edge, which runs through its middle.
    double top = std::floor(th / 2);
    // Etched: a dark line with a light one beside it.
    Color dark = shade(l.back, 0.55), light = shade(l.back, 1.5) | 0x202020;
    cairo_save(cr);
    cairo_translate(cr, 0, top);
    double fh = h - top;
    frameEdges(cr, 1, w, fh, light, light);
    frameEdges(cr, 0, w - 1, fh - 1, dark, dark);
    cairo_restore(cr);
    if (!l.caption->empty()) {
        setColor(cr, l.back);
        fillPixels(cr, 6, 0, tw + 4, th);
        cairo_save(cr);
        cairo_translate(cr, 8, 0);
        TextBox box;
        box.w = std::min(tw, w - 16);
        box.h = th;
        box.fit = true;
        painter.text(cr, *l.font, *l.caption, l.fore, box);
        cairo_restore(cr);
    }
}

// The looks of a control as its kind draws it, handed to 'use'.
template <class Use>
auto withLooks(const Control& c, Painter& painter, Use&& use) {
    switch (c.kind()) {
        case Kind::CommandButton:
            return use(looks(static_cast<const CommandButton&>(c), painter));
        case Kind::Label:
            return use(looks(static_cast<const Label&>(c), painter));
        case Kind::Image:
            return use(looks(static_cast<const Image&>(c), painter));
        case Kind::Shape:
            return use(looks(static_cast<const Shape&>(c), painter));
        case Kind::Line:
            return use(looks(static_cast<const Line&>(c), painter));
        case Kind::PictureBox:
            return use(looks(static_cast<const PictureBox&>(c), painter));
        case Kind::Frame:
            return use(looks(static_cast<const Frame&>(c), painter));
        case Kind::Form:
            break;  // a form is drawn as the background of its window (draw_form.cpp)
    }
    return use(ImageLooks{&kNoPicture});
}

}  // namespace

Placement placement(const Control& c, TextMeasure* measure) {
    Placement p;
    if (c.kind() == Kind::Line) {
        // Drawn from the container's origin: its ends are in the container's space.
        auto& l = static_cast<const Line&>(c);
        p.x0 = designPixels(std::min(l.X1, l.X2)) - 1;
        p.y0 = designPixels(std::min(l.Y1, l.Y2)) - 1;
        p.x1 = designPixels(std::max(l.X1, l.X2)) + 2;
        p.y1 = designPixels(std::max(l.Y1, l.Y2)) + 2;
        return p;
    }
    double w, h;
    c.extent(measure, w, h);
    p.x = c.Left;
    p.y = c.Top;
    p.x1 = designPixels(w);
    p.y1 = designPixels(h);
    return p;
}

std::optional<std::uint64_t> fingerprint(const Control& c, Painter& painter) {
    if (c.kind() == Kind::Image && static_cast<const Image&>(c).Picture.empty())
        return std::nullopt;  // a planet area of the star map: it only takes the pointer
    return withLooks(c, painter, [&](const auto& l) {
        std::uint64_t key = fingerprint(l);
        if constexpr (requires { l.picture; }) {
            // A button's picture is greyed with the button.
            bool greyed = false;
            if constexpr (requires { l.enabled; }) greyed = !l.enabled;
            painter.showsPicture(*l.picture, greyed);
        }
        return key;
    });
}

void paint(const Control& c, Painter& painter, cairo_t* cr) {
    withLooks(c, painter, [&](const auto& l) { paint(l, painter, cr); });
}

std::optional<TextFit> textFit(const Control& c, Painter& painter) {
    TextBox box;
    double top = 0;
    const std::string* text = nullptr;
    if (c.kind() == Kind::CommandButton) {
        ButtonLooks l = looks(static_cast<const CommandButton&>(c), painter);
        box = captionBox(l, top);
        text = l.caption;
    } else if (c.kind() == Kind::Label) {
        LabelLooks l = looks(static_cast<const Label&>(c), painter);
        box = captionBox(l);
        text = l.caption;
    }
    if (!text || text->empty()) return std::nullopt;
    double scale = painter.scale();
    PlacedText placed = painter.typesetter().place(c.Font, *text, box, scale);
    int y = static_cast<int>(std::round(top * scale));
    int pad = static_cast<int>(std::floor(box.pad * scale));
    TextFit fit;
    fit.box = {pad, y + pad, static_cast<int>(std::round(box.w * scale)) - 2 * pad,
               static_cast<int>(std::round(box.h * scale)) - 2 * pad};
    fit.ink = {placed.ink.x, y + placed.ink.y, placed.ink.width, placed.ink.height};
    return fit;
}

}  // namespace ormal
