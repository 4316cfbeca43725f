// draw_box.cpp: a message box's painting, over everything else in the middle of the desktop:
// its frame and shadow, title bar, icon, the prompt wrapped, and the buttons (the layout is
// the model's, which finds the button under the pointer too).
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pixels.h"

namespace ormal {

namespace {

// Fills the dialog's body and the buttons' faces, and is the base colour both bevels shade from.
const Color kBoxFace = 0xECE9D8;
constexpr int kShadow = 8;  // design pixels of soft shadow right and below the box

}  // namespace

// The shadow is offset right and down by up to kShadow, so the reach grows only in width and
// height: a frame of 100x50 at (10,20) reaches {10,20,108,58}.
PixelRect boxReach(const BoxLayout& l) {
    return {l.frame.x, l.frame.y, l.frame.w + kShadow, l.frame.h + kShadow};
}

// The structured binding must name every member of MessageBox, so this stops compiling when the
// box gains a member the hash does not cover; the layout is not hashed, being recomputed from the
// box on each paint.
std::uint64_t boxFingerprint(const MessageBox& box) {
    const auto& [prompt, title, style, focus, pressed] = box;
    return Hash()
        .add(prompt)
        .add(title)
        .add(std::uint64_t(style))
        .add(std::uint64_t(focus))
        .add(std::uint64_t(pressed + 1))
        .h;
}

void paintBox(const MessageBox& box, Painter& painter, cairo_t* cr) {
    // Laid out with the painter's typesetter, the same call the model uses to find the button
    // under the pointer, so painted buttons and hit areas agree.
    BoxLayout l = layoutBox(box, &painter.typesetter());
    double x = l.frame.x, y = l.frame.y, w = l.frame.w, h = l.frame.h;
    // The shadow's cache key is a fixed tag plus the frame's position and size, so moving or
    // resizing the box gives painter.curves a new key.
    std::uint64_t shadow = Hash().add(std::uint64_t(0xB0C5)).add(x).add(y).add(w).add(h).h;
    painter.curves(cr, shadow, x, y, x + w + kShadow, y + h + kShadow, [&](cairo_t* c2) {
        // Four translucent rectangles at offsets 8, 6, 4 and 2 overlap most just past the box's
        // edge and thin outward: a point one pixel right of the frame lies under all four, one
        // seven pixels right only under the offset-8 one.
        for (int i = kShadow; i > 0; i -= 2) {
            setColor(c2, 0x000000, 0.08);
            roundedRect(c2, x + i, y + i, w, h, 4);
            cairo_fill(c2);
        }
    });
    // The face is filled before the bevel, which is drawn in the frame's own space and only edges
    // it.
    setColor(cr, kBoxFace);
    fillPixels(cr, x, y, w, h);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    bevel(cr, w, h, true, kBoxFace);
    cairo_restore(cr);
    // Title bar.
    CairoPattern bar(cairo_pattern_create_linear(l.title.x, 0, l.title.x + l.title.w, 0));
    cairo_pattern_add_color_stop_rgb(bar.get(), 0, 0.04, 0.14, 0.42);
    cairo_pattern_add_color_stop_rgb(bar.get(), 1, 0.65, 0.79, 0.94);
    cairo_set_source(cr, bar.get());
    fillPixels(cr, l.title.x, l.title.y, l.title.w, l.title.h);
    cairo_save(cr);
    // The title is inset 6 pixels from each end of the bar, hence the width less 12.
    cairo_translate(cr, l.title.x + 6, l.title.y);
    TextBox title;
    title.w = l.title.w - 12;
    title.h = l.title.h;
    title.middle = title.fit = true;
    painter.text(cr, kBoxTitleFont, box.title, 0xFFFFFF, title);
    cairo_restore(cr);
    if (box.stopIcon() || box.questionIcon()) {
        // The icon is a 32-pixel cell; the circle's radius of 15 plus its 1-pixel stroke stays
        // inside it.
        double cx = l.icon.x + 16, cy = l.icon.y + 16;
        bool stop = box.stopIcon();
        // Stop and question icons get different keys, so a cached stop sign is never reused for a
        // question mark.
        std::uint64_t icon = Hash().add(std::uint64_t(stop ? 0x5709 : 0x9E57)).add(cx).add(cy).h;
        painter.curves(cr, icon, cx - 16, cy - 16, cx + 16, cy + 16, [&](cairo_t* c2) {
            cairo_arc(c2, cx, cy, 15, 0, 2 * M_PI);
            Color fill = stop ? 0xD01010 : 0x2060C0;
            setColor(c2, fill);
            cairo_fill_preserve(c2);
            setColor(c2, shade(fill, 0.5));
            cairo_set_line_width(c2, 1.0);
            cairo_stroke(c2);
            if (stop) {
                setColor(c2, 0xFFFFFF);
                cairo_set_line_width(c2, 3.5);
                cairo_move_to(c2, cx - 7, cy - 7);
                cairo_line_to(c2, cx + 7, cy + 7);
                cairo_move_to(c2, cx + 7, cy - 7);
                cairo_line_to(c2, cx - 7, cy + 7);
                cairo_stroke(c2);
            }
        });
        // The question mark is set as text over the cached circle rather than drawn with it.
        if (!stop) {
            cairo_save(cr);
            cairo_translate(cr, l.icon.x, l.icon.y);
            TextBox mark;
            mark.w = mark.h = 32;
            mark.centred = mark.middle = true;
            painter.text(cr, Font{"Arial", 18, true, false}, "?", 0xFFFFFF, mark);
            cairo_restore(cr);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, l.text.x, l.text.y);
    TextBox prompt;
    prompt.w = l.text.w;
    prompt.h = l.text.h;
    prompt.pad = 1;
    prompt.wrap = prompt.fit = true;
    painter.text(cr, kBoxFont, box.prompt, 0x000000, prompt);
    cairo_restore(cr);
    std::vector<std::string> captions = box.buttons();
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        const PixelRect& b = l.buttons[i];
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y);
        setColor(cr, kBoxFace);
        fillPixels(cr, 0, 0, b.w, b.h);
        TextBox caption;
        caption.w = b.w;
        caption.h = b.h;
        caption.pad = 3;
        caption.centred = caption.middle = caption.fit = true;
        // Held down by the pointer: sunken, its caption a pixel down and right.
        bool down = static_cast<int>(i) == box.pressed;
        painter.text(cr, kBoxFont, captions[i], 0x000000, caption, down ? 1 : 0);
        // The bevel is drawn after the caption so its edges lie over any ink that reaches them.
        bevel(cr, b.w, b.h, !down, kBoxFace);
        if (static_cast<int>(i) == box.focus) focusRectangle(cr, b.w, b.h);
        cairo_restore(cr);
    }
}

}  // namespace ormal
