// painter.cpp: texts, pictures and curves drawn into stamps and copied onto the target.
#include "painter.h"

#include <algorithm>
#include <cmath>

#include "picture_scale.h"
#include "pixels.h"

namespace ormal {

// A text drawn once, unclipped, into a stamp of its own, and then copied wherever it is
// needed: glyphs drawn straight onto the target come out differently under different clips
// (emboldened glyphs reach past the extents the compositor assumes).
void Painter::text(cairo_t* cr, const Font& font, const std::string& text, Color color,
                   const TextBox& box, double shift) {
    if (text.empty()) return;
    const std::string& key =
        StampKey(key_, 't')
            .add(font.Name)
            .add(static_cast<char>(font.Bold * 2 + font.Italic))
            .add(font.Size)
            .add(color)
            .add(box.w)
            .add(box.h)
            .add(box.pad)
            .add(static_cast<char>(box.wrap | box.centred << 1 | box.middle << 2 | box.fit << 3))
            .add(text)
            .key();
    const Stamp* stamp = stamps_.find(key);
    if (!stamp) {
        PlacedText placed = typesetter_.place(font, text, box, scale());
        // Room around the ink the layout reports, for what emboldening adds to it.
        int margin = 2 + static_cast<int>(std::ceil(font.Size * scale() / 6));
        Stamp image;
        image.x = placed.ink.x - margin;
        image.y = placed.ink.y - margin;
        int w = placed.ink.width + 2 * margin, h = placed.ink.height + 2 * margin;
        image.surface.reset(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
        CairoContext draw(cairo_create(image.surface.get()));
        setColor(draw.get(), color);
        showLayout(draw.get(), placed.layout.get(), placed.x - image.x, placed.y - image.y);
        stamp = &stamps_.keep(key, std::move(image));
    }
    StampCache::copy(cr, *stamp, std::round(shift * scale()));
}

const Stamp& Painter::pictureStamp(const PictureData& p, bool greyed) {
    // A vector picture is greyed as it is copied, not in its stamp.
    greyed = greyed && !p.vector;
    const std::string& key = StampKey(key_, 'p').add(&p).add(greyed).key();
    if (const Stamp* stamp = stamps_.find(key)) return *stamp;
    Stamp made;
    made.soft = quickPictures_ && quickIsSofter(p, scale());
    made.surface = pictureAtScale(p, scale(), greyed, made.soft);
    return stamps_.keep(key, std::move(made));
}

void Painter::keepShownPictures() {
    for (const Shown& shown : shown_) {
        if (const PictureData* p = translation_.picture(*shown.picture).data()) {
            bool greyed = shown.greyed && !p->vector;
            stamps_.find(StampKey(key_, 'p').add(p).add(greyed).key());
        }
    }
}

void Painter::picture(cairo_t* cr, const Picture& picture, double x, double y, bool greyed) {
    const PictureData* p = translation_.picture(picture).data();
    if (!p) return;
    cairo_surface_t* s = pictureStamp(*p, greyed).surface.get();
    double dx = x, dy = y;
    cairo_user_to_device(cr, &dx, &dy);
    dx = std::round(dx);
    dy = std::round(dy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, dx, dy);
    cairo_rectangle(cr, dx, dy, cairo_image_surface_get_width(s),
                    cairo_image_surface_get_height(s));
    if (p->vector && greyed) {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, 0.4);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Painter::curves(cairo_t* cr, std::uint64_t key, double x0, double y0, double x1, double y1,
                     Borrowed<void(cairo_t*)> paint) {
    const Stamp* stamp = stamps_.find(StampKey(key_, 'c').add(key).key());
    if (!stamp) {
        std::string name = key_;  // the painting may look up stamps of its own
        double s = scale();
        Stamp image;
        image.x = static_cast<int>(std::floor(x0 * s)) - 1;
        image.y = static_cast<int>(std::floor(y0 * s)) - 1;
        int w = static_cast<int>(std::ceil(x1 * s)) + 1 - image.x;
        int h = static_cast<int>(std::ceil(y1 * s)) + 1 - image.y;
        image.surface.reset(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
        CairoContext draw(cairo_create(image.surface.get()));
        cairo_translate(draw.get(), -image.x, -image.y);
        cairo_scale(draw.get(), s, s);
        paint(draw.get());
        stamp = &stamps_.keep(std::move(name), std::move(image));
    }
    StampCache::copy(cr, *stamp);
}

}  // namespace ormal
