// sharpness_test.cpp: pictures as sharp as their sources allow at every size. In a large
// window a picture is drawn from its rendering at twice its size, never from its bitmap
// enlarged, and keeps most of the sharpness of the same picture drawn by librsvg from its SVG
// at that size (sharpness: the standard deviation of the Laplacian of the luminance). At 1:1
// every picture is its built-in bitmap, pixel for pixel.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "handles.h"
#include "picture.h"
#include "resample.h"

using ormal::CairoSurface;

namespace {

// A window with one picture at its top left.
struct Frame : ormal::Form {
    ormal::Image Shown{"Shown"};
    explicit Frame(ormal::Application& app) : Form(app, "Frame") {
        BackColor = 0xFFFFFF;
        place(Shown, 0, 0, 0, 0);
    }
};

// The picture as the renderer draws it at a scale, cut out of the window.
CairoSurface drawn(const std::string& name, double scale, int width, int height) {
    ormal::Renderer renderer;
    ormal::Headless host;
    host.app.setMeasure(&renderer);
    Frame& frame = host.app.form<Frame>();
    frame.Shown.Picture = ormal::Picture::named(name);
    frame.Show();
    int w = static_cast<int>(std::lround(ormal::kDesignWidth * scale));
    int h = static_cast<int>(std::lround(ormal::kDesignHeight * scale));
    CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    renderer.render(host.app, window.get(), ormal::Viewport::fit(w, h));
    CairoSurface cut(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    ormal::CairoContext cr(cairo_create(cut.get()));
    cairo_set_source_surface(cr.get(), window.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(cut.get());
    return cut;
}

// The picture's SVG source drawn by librsvg at a size, over white as the build draws it.
CairoSurface fromSource(const std::string& name, int width, int height) {
    std::string path = std::string(ORMAL_ASSETS) + "/" + name + ".svg";
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    GError* raw = nullptr;
    ormal::GObject<RsvgHandle> svg(rsvg_handle_new_from_file(path.c_str(), &raw));
    ormal::GErrorHandle error(raw);
    EXPECT_TRUE(svg) << path;
    if (!svg) return s;
    ormal::CairoContext cr(cairo_create(s.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    rsvg_handle_render_document(svg.get(), cr.get(), &viewport, nullptr);
    cairo_surface_flush(s.get());
    return s;
}

double sharpness(cairo_surface_t* s) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<double> lum(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            lum[static_cast<std::size_t>(y) * w + x] = 0.299 * ((row[x] >> 16) & 0xFF) +
                                                       0.587 * ((row[x] >> 8) & 0xFF) +
                                                       0.114 * (row[x] & 0xFF);
    }
    auto at = [&](int x, int y) { return lum[static_cast<std::size_t>(y) * w + x]; };
    double sum = 0, squares = 0;
    long n = 0;
    for (int y = 2; y < h - 2; ++y) {
        for (int x = 2; x < w - 2; ++x) {
            double v = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) - 4 * at(x, y);
            sum += v;
            squares += v * v;
            ++n;
        }
    }
    double mean = sum / n;
    return std::sqrt(squares / n - mean * mean);
}

// The weights of the source pixels of one scaled pixel along one axis, as the resampler
// means them: a Lanczos filter of two lobes widened by the factor when shrinking, of three
// when enlarging; beyond an edge, the edge pixel. They sum to 1.
std::vector<double> axisWeights(int from, int to, int at) {
    std::vector<double> w(static_cast<std::size_t>(from), 0.0);
    double ratio = static_cast<double>(from) / to, centre = (at + 0.5) * ratio - 0.5, sum = 0;
    double reach = ratio > 1 ? 2 * ratio : 3;
    for (int j = static_cast<int>(std::floor(centre - reach)) - 1;
         j <= static_cast<int>(std::ceil(centre + reach)) + 1; ++j) {
        auto sinc = [](double v) { return v == 0 ? 1 : std::sin(M_PI * v) / (M_PI * v); };
        double lobes = ratio > 1 ? 2 : 3, x = std::fabs(j - centre) / std::max(1.0, ratio);
        double k = x < lobes ? sinc(x) * sinc(x / lobes) : 0;
        w[static_cast<std::size_t>(std::clamp(j, 0, from - 1))] += k;
        sum += k;
    }
    for (double& v : w) v /= sum;
    return w;
}

}  // namespace

// The resampler against the same filters worked out in floating point, on pictures of noise
// shrunk, enlarged and kept at their size, in widths that leave every part of its vector
// loops something to do.
TEST(Resampling, GivesWhatItsFiltersDoWithinRounding) {
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    for (Case c : {Case{37, 23, 26, 16}, Case{20, 15, 29, 21}, Case{41, 9, 41, 9},
                   Case{64, 1, 45, 1}, Case{3, 30, 17, 40}, Case{123, 92, 173, 130}}) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        std::vector<std::uint32_t> from(static_cast<std::size_t>(c.fromWidth) * c.fromHeight);
        std::uint32_t noise = 12345;
        for (std::uint32_t& px : from) {
            noise = noise * 1103515245u + 12345u;
            px = 0xFF000000u | (noise >> 8);
        }
        std::vector<std::uint32_t> to(static_cast<std::size_t>(c.toWidth) * c.toHeight);
        ormal::resample(reinterpret_cast<const unsigned char*>(from.data()), c.fromWidth,
                        c.fromHeight, c.fromWidth * 4, reinterpret_cast<unsigned char*>(to.data()),
                        c.toWidth, c.toHeight, c.toWidth * 4);
        int worst = 0;
        for (int y = 0; y < c.toHeight; ++y) {
            std::vector<double> wy = axisWeights(c.fromHeight, c.toHeight, y);
            for (int x = 0; x < c.toWidth; ++x) {
                std::vector<double> wx = axisWeights(c.fromWidth, c.toWidth, x);
                std::uint32_t got = to[static_cast<std::size_t>(y) * c.toWidth + x];
                EXPECT_EQ(got >> 24, 0xFFu);
                for (int shift : {0, 8, 16}) {
                    double sum = 0;
                    for (int j = 0; j < c.fromHeight; ++j)
                        for (int i = 0; i < c.fromWidth; ++i)
                            sum += wy[static_cast<std::size_t>(j)] *
                                   wx[static_cast<std::size_t>(i)] *
                                   ((from[static_cast<std::size_t>(j) * c.fromWidth + i] >> shift) &
                                    0xFF);
                    int want = static_cast<int>(std::lround(std::clamp(sum, 0.0, 255.0)));
                    worst =
                        std::max(worst, std::abs(want - static_cast<int>((got >> shift) & 0xFF)));
                }
            }
        }
        EXPECT_LE(worst, 2);
    }
}

// A story page with its subtitle, a die, an icon, a commander and a button's English
// picture, at a laptop's full screen (1920 x 1080) and at 3840 x 2160.
TEST(Sharpness, ALargeWindowKeepsMostOfTheSourcesSharpness) {
    struct Scale {
        double scale, least;
    };
    for (const char* name :
         {"intro/page2", "battle/die3", "icons/gold", "battle/commander_karot", "map/fire_en"}) {
        const ormal::PictureData* p = ormal::Picture::named(name).data();
        ASSERT_NE(p, nullptr);
        for (Scale s : {Scale{1.40625, 0.8}, Scale{2.8125, 0.6}}) {
            int w = static_cast<int>(std::lround(p->widthTwips / 15 * s.scale));
            int h = static_cast<int>(std::lround(p->heightTwips / 15 * s.scale));
            CairoSurface ours = drawn(name, s.scale, w, h);
            CairoSurface source = fromSource(name, w, h);
            double ratio = sharpness(ours.get()) / sharpness(source.get());
            std::printf("%-24s at %.5f: %.2f of its source's sharpness\n", name, s.scale, ratio);
            EXPECT_GE(ratio, s.least) << name << " at " << s.scale;
        }
    }
}

TEST(Sharpness, AtOneToOneEveryPictureIsItsBitmap) {
    int checked = 0;
    for (const ormal::EmbeddedPicture& e : ormal::embeddedPictures()) {
        if (e.vector) continue;
        SCOPED_TRACE(e.name);
        ormal::Pixels bitmap;
        std::string error;
        ASSERT_TRUE(ormal::decodeBmp({e.bytes, e.size}, bitmap, error)) << error;
        CairoSurface ours = drawn(e.name, 1.0, bitmap.width, bitmap.height);
        const unsigned char* data = cairo_image_surface_get_data(ours.get());
        int stride = cairo_image_surface_get_stride(ours.get());
        int differing = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < bitmap.width; ++x)
                differing += (row[x] & 0xFFFFFF) != bitmap.at(x, y);
        }
        EXPECT_EQ(differing, 0);
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

// A window's first frame at a new size shows its pictures quickly, enlarged from their own
// bitmaps; sharpened, the frame is exactly what a renderer that never hurries draws.
TEST(Sharpness, AFirstFrameAtANewSizeIsSharpenedToWhatAFullFrameDraws) {
    auto page = [](ormal::Renderer& renderer, double scale, bool later) {
        ormal::Headless host;
        host.app.setMeasure(&renderer);
        renderer.setSharpenLater(later);
        Frame& frame = host.app.form<Frame>();
        frame.Shown.Picture = ormal::Picture::named("intro/page2");
        frame.Show();
        int w = static_cast<int>(std::lround(ormal::kDesignWidth * scale));
        int h = static_cast<int>(std::lround(ormal::kDesignHeight * scale));
        CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
        renderer.render(host.app, window.get(), ormal::Viewport::fit(w, h));
        if (later) {
            EXPECT_EQ(renderer.hasSoftPictures(), scale > 1) << scale;
            renderer.sharpenPictures();
            EXPECT_FALSE(renderer.hasSoftPictures());
            renderer.render(host.app, window.get(), ormal::Viewport::fit(w, h));
        }
        return window;
    };
    for (double scale : {1.0, 1.40625}) {
        ormal::Renderer hurried, patient;
        CairoSurface sharpened = page(hurried, scale, true);
        CairoSurface direct = page(patient, scale, false);
        int w = cairo_image_surface_get_width(direct.get());
        int h = cairo_image_surface_get_height(direct.get());
        int stride = cairo_image_surface_get_stride(direct.get());
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(sharpened.get()),
                              cairo_image_surface_get_data(direct.get()),
                              static_cast<std::size_t>(stride) * h),
                  0)
            << w << " x " << h;
    }
}
