// picture_scale.cpp: bitmaps and vector pictures made for a scale.
#include "picture_scale.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

#include "geometry.h"
#include "packed.h"
#include "resample.h"

namespace ormal {

namespace {

// A picture of at least this many pixels is made in two halves at once.
constexpr long kSplitPixels = 150'000;

// A colour washed out to grey, as a disabled button shows its picture.
std::uint32_t grey(std::uint32_t c) {
    double lum = 0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF);
    auto g = static_cast<std::uint32_t>(96 + lum * 0.5);
    return (g << 16) | (g << 8) | g;
}

// A bitmap's pixels as a cairo surface at its own size.
CairoSurface bitmapSurface(const Pixels& px, bool greyed) {
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, px.width, px.height));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < px.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < px.width; ++x) {
            std::uint32_t c = px.at(x, y);
            row[x] = 0xFF000000u | (greyed ? grey(c) : c);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// A bitmap at a size larger than its own, made from its larger rendering: shrunk from it, or
// enlarged from it beyond its scale. None when there is no larger rendering, or it is damaged.
// The first frame after a resize makes every picture on screen so: a large one is made in two
// halves at once, each unpacking only the rows it needs.
CairoSurface fromLarge(const PictureData& p, int width, int height, bool greyed) {
    int lw, lh;
    if (p.large.empty() || !packed::size(p.large, lw, lh)) return nullptr;
    Resampler resampler(lw, lh, width, height);
    CairoSurface made(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_surface_flush(made.get());
    unsigned char* data = cairo_image_surface_get_data(made.get());
    int stride = cairo_image_surface_get_stride(made.get());
    auto rows = [&](int y0, int y1) {
        int top, bottom;
        resampler.sourceRows(y0, y1, top, bottom);
        std::unique_ptr<std::uint32_t[]> source(
            new std::uint32_t[static_cast<std::size_t>(lw) * (bottom - top)]);
        auto* bytes = reinterpret_cast<unsigned char*>(source.get());
        if (!packed::unpack(p.large, top, bottom, bytes, lw * 4)) return false;
        resampler.rows(bytes, lw * 4, top, y0, y1, data + static_cast<std::ptrdiff_t>(y0) * stride,
                       stride);
        for (int y = y0; greyed && y < y1; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | grey(row[x]);
        }
        return true;
    };
    bool made1 = true, made2 = true;
    if (static_cast<long>(width) * height >= kSplitPixels &&
        std::thread::hardware_concurrency() > 1) {
        int half = height / 2;
        std::thread other;
        try {
            other = std::thread([&] { made2 = rows(half, height); });
        } catch (const std::system_error&) {
            made2 = rows(half, height);  // no thread to be had: both halves here
        }
        made1 = rows(0, half);
        if (other.joinable()) other.join();
    } else {
        made1 = rows(0, height);
    }
    release(p.large);
    if (!made1 || !made2) {
        std::fprintf(stderr, "ormal: picture %s: its larger rendering is damaged\n",
                     p.name.c_str());
        return nullptr;
    }
    cairo_surface_mark_dirty(made.get());
    return made;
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

namespace {

// The picture's size in target pixels at a scale, and whether that is larger than its own.
struct ScaledSize {
    int width, height;
    bool larger;
};
ScaledSize scaledSize(const PictureData& p, double scale) {
    double pw = p.widthTwips / kTwipsPerPixel, ph = p.heightTwips / kTwipsPerPixel;
    int w = std::max(1, static_cast<int>(std::lround(pw * scale)));
    int h = std::max(1, static_cast<int>(std::lround(ph * scale)));
    return {w, h, w > std::lround(pw) || h > std::lround(ph)};
}

}  // namespace

bool quickIsSofter(const PictureData& p, double scale) {
    return !p.vector && !p.large.empty() && scaledSize(p, scale).larger;
}

CairoSurface pictureAtScale(const PictureData& p, double scale, bool greyed, bool quick) {
    auto [w, h, larger] = scaledSize(p, scale);
    if (p.vector) return vectorSurface(p, w, h);  // drawn at target resolution, sharp at any scale
    // Larger than its own size: from the larger rendering, never the small one enlarged.
    if (larger && !quick) {
        if (CairoSurface made = fromLarge(p, w, h, greyed)) return made;
    }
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
