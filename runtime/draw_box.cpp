// draw_box.cpp: a message box: its layout (title bar, icon, the prompt wrapped, the buttons)
// and its painting, over everything else in the middle of the desktop.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pixels.h"

namespace ormal {

namespace {

const Font kBoxFont{"Arial", 10, false, false};
const Font kBoxTitleFont{"Arial", 9, true, false};
const Color kBoxFace = 0xECE9D8;
constexpr int kShadow = 8;  // design pixels of soft shadow right and below the box

}  // namespace

BoxLayout layoutBox(const MessageBox& box, Typesetter& typesetter) {
    // The prompt wraps at a comfortable width; the box grows down to hold every line.
    double natural, lineHeight;
    typesetter.measure(kBoxFont, box.prompt, natural, lineHeight);
    int textWidth = static_cast<int>(std::clamp(natural / kTwipsPerPixel, 120.0, 420.0));
    PangoRectangle ink, logical;
    typesetter.measureWrapped(kBoxFont, box.prompt, textWidth, ink, logical);
    int icon = box.stopIcon() || box.questionIcon() ? 32 : 0;
    int textHeight = std::max({logical.height, ink.y + ink.height, icon}) + 2;
    int width = std::max(textWidth + 4 + icon + (icon ? 16 : 0) + 48, 260);
    int height = 24 + 20 + textHeight + 20 + 24 + 16;
    BoxLayout l;
    l.frame = {(kDesignWidth - width) / 2, (kDesignHeight - height) / 2, width, height};
    l.title = {l.frame.x + 3, l.frame.y + 3, width - 6, 20};
    l.icon = {l.frame.x + 20, l.frame.y + 24 + 20, icon, icon};
    l.text = {l.frame.x + 24 + icon + (icon ? 16 : 0), l.frame.y + 24 + 20, textWidth + 4,
              textHeight};
    // The buttons side by side, centred, 80 pixels wide with 12 between them.
    auto count = static_cast<int>(box.buttons().size());
    int row = count * 80 + (count - 1) * 12;
    for (int i = 0; i < count; ++i)
        l.buttons.push_back(
            {l.frame.x + (width - row) / 2 + i * 92, l.frame.y + height - 16 - 24, 80, 24});
    return l;
}

PixelRect boxReach(const BoxLayout& l) {
    return {l.frame.x, l.frame.y, l.frame.w + kShadow, l.frame.h + kShadow};
}

std::uint64_t boxFingerprint(const MessageBox& box) {
    const auto& [prompt, title, style, focus] = box;
    return Hash().add(prompt).add(title).add(std::uint64_t(style)).add(std::uint64_t(focus)).h;
}

void paintBox(const MessageBox& box, Painter& painter, cairo_t* cr) {
    BoxLayout l = layoutBox(box, painter.typesetter());
    double x = l.frame.x, y = l.frame.y, w = l.frame.w, h = l.frame.h;
    std::uint64_t shadow = Hash().add(std::uint64_t(0xB0C5)).add(x).add(y).add(w).add(h).h;
    painter.curves(cr, shadow, x, y, x + w + kShadow, y + h + kShadow, [&](cairo_t* c2) {
        for (int i = kShadow; i > 0; i -= 2) {
            setColor(c2, 0x000000, 0.08);
            roundedRect(c2, x + i, y + i, w, h, 4);
            cairo_fill(c2);
        }
    });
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
    cairo_translate(cr, l.title.x + 6, l.title.y);
    TextBox title;
    title.w = l.title.w - 12;
    title.h = l.title.h;
    title.middle = title.fit = true;
    painter.text(cr, kBoxTitleFont, box.title, 0xFFFFFF, title);
    cairo_restore(cr);
    if (box.stopIcon() || box.questionIcon()) {
        double cx = l.icon.x + 16, cy = l.icon.y + 16;
        bool stop = box.stopIcon();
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
        painter.text(cr, kBoxFont, captions[i], 0x000000, caption);
        bevel(cr, b.w, b.h, true, kBoxFace);
        if (static_cast<int>(i) == box.focus) focusRectangle(cr, b.w, b.h);
        cairo_restore(cr);
    }
}

}  // namespace ormal
