// picture_scale.cpp: bitmaps and vector pictures made for a scale.
#include "picture_scale.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry.h"

namespace ormal {

namespace {

// A bitmap's pixels as a cairo surface at its own size; washed-out grey when disabled.
CairoSurface bitmapSurface(const Pixels& px, bool greyed) {
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, px.width, px.height));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < px.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < px.width; ++x) {
            std::uint32_t c = px.at(x, y);
            if (greyed) {
                double lum =
                    0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF);
                auto g = static_cast<std::uint32_t>(96 + lum * 0.5);
                c = (g << 16) | (g << 8) | g;
            }
            row[x] = 0xFF000000u | c;
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// A vector picture drawn by librsvg at a size in target pixels.
CairoSurface vectorSurface(const PictureData& p, int width, int height) {
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    GError* raw = nullptr;
    GObject<RsvgHandle> handle(rsvg_handle_new_from_data(p.bytes.data(), p.bytes.size(), &raw));
    GErrorHandle error(raw);
    raw = nullptr;
    bool drawn = false;
    if (handle) {
        CairoContext cr(cairo_create(s.get()));
        RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw);
        if (raw) error.reset(raw);
    }
    if (!drawn)
        std::fprintf(stderr, "ormal: picture %s: %s\n", p.name.c_str(),
                     error ? error->message : "cannot draw");
    return s;
}

}  // namespace

CairoSurface pictureAtScale(const PictureData& p, double scale, bool greyed) {
    double pw = p.widthTwips / kTwipsPerPixel, ph = p.heightTwips / kTwipsPerPixel;
    int w = std::max(1, static_cast<int>(std::lround(pw * scale)));
    int h = std::max(1, static_cast<int>(std::lround(ph * scale)));
    if (p.vector) return vectorSurface(p, w, h);  // drawn at target resolution, sharp at any scale
    Pixels pixels = p.pixels();
    CairoSurface own = bitmapSurface(pixels, greyed);
    if (w == pixels.width && h == pixels.height) return own;
    CairoSurface made(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    CairoContext cr(cairo_create(made.get()));
    cairo_scale(cr.get(), double(w) / pixels.width, double(h) / pixels.height);
    cairo_set_source_surface(cr.get(), own.get(), 0, 0);
    // Edges padded, so the border pixels keep their colour instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    return made;
}

}  // namespace ormal
