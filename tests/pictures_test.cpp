// pictures_test.cpp: the built-in pictures as the screens show them: every picture a screen
// names is built in at its exact size, the star map has a planet in every planet area and a
// ring on each planet where a stop lands, and every planet surface has its buildings under
// the planet screen's hotspots.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/form7.h"
#include "battle/form8.h"
#include "dialogs/form4.h"
#include "dialogs/form5.h"
#include "fixture.h"
#include "intro/form1.h"
#include "map/form2.h"
#include "packed.h"
#include "planet/form3.h"
#include "trade/form6.h"

using game::Form2;
using game::Form3;
using ormal::EmbeddedPicture;
using ormal::Pixels;
using testing_support::GameFixture;

namespace {

constexpr double kTwipsPerPixel = 15;

// ---- The manifest and the embedded bytes ----

struct ManifestRow {
    std::string name;
    bool vector = false;
    int width = 0, height = 0;  // bitmap: pixels; vector: twips
};

std::vector<ManifestRow> readManifest() {
    // The sources sit beside the tests: tests/../assets.
    auto file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "pictures.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::vector<ManifestRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        ManifestRow row;
        std::string format, source;
        if (!(fields >> row.name)) continue;
        fields >> format >> row.width >> row.height >> source;
        EXPECT_TRUE(fields && (format == "bitmap" || format == "vector")) << line;
        row.vector = format == "vector";
        rows.push_back(row);
    }
    return rows;
}

const EmbeddedPicture* embedded(std::string_view name) {
    for (const EmbeddedPicture& e : ormal::embeddedPictures())
        if (name == e.name) return &e;
    return nullptr;
}

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// What the header of an embedded bitmap says, read straight from its bytes.
struct BmpHeader {
    bool valid = false;
    int bits = 0, compression = -1, width = 0, height = 0;
};

BmpHeader bmpHeader(const EmbeddedPicture& e) {
    BmpHeader h;
    if (e.size < 54 || e.bytes[0] != 'B' || e.bytes[1] != 'M') return h;
    h.valid = true;
    h.width = static_cast<std::int32_t>(le(e.bytes + 18, 4));
    h.height = std::abs(static_cast<std::int32_t>(le(e.bytes + 22, 4)));  // negative: top-down
    h.bits = static_cast<int>(le(e.bytes + 28, 2));
    h.compression = static_cast<int>(le(e.bytes + 30, 4));
    return h;
}

// The width or height attribute of an embedded SVG's root element, in pixels (-1 if absent).
double svgLength(const EmbeddedPicture& e, const std::string& attribute) {
    std::string_view text(reinterpret_cast<const char*>(e.bytes), e.size);
    auto open = text.find("<svg");
    if (open == std::string_view::npos) return -1;
    std::string_view root = text.substr(open, text.find('>', open) - open);
    auto at = root.find(" " + attribute + "=\"");
    if (at == std::string_view::npos) return -1;
    std::string value(root.substr(at + attribute.size() + 3));
    value.erase(value.find('"'));
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.resize(value.size() - 2);
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    return *end == '\0' ? v : -1;
}

// ---- Pixels ----

double luminance(std::uint32_t rgb) {
    return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
}

// The black starfield, faint stars and the dim nebula haze all stay below this.
constexpr double kStarfield = 40;

// A box of picture pixels, both ends included.
struct Box {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

// The pixels a control covers in the picture of the picture box it sits in: the picture is
// drawn at the box's interior origin, where the children's coordinates start too.
Box pixelsUnder(const ormal::Control& c) {
    auto px = [](float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
    return {px(c.Left), px(c.Top), px(c.Left + c.Width) - 1, px(c.Top + c.Height) - 1};
}

// Building pixels: pixels on a straight, axis-aligned strong edge. Walls, roofs, aprons,
// containers and pads are drawn with ruled outlines; the painted ground (noise, rocks,
// craters, trees, river banks, clearings) has soft or curved edges and almost none. An edge
// pixel has a luminance step of at least kEdgeStep across it (from the pixel before to the one
// after); it counts when it is part of a run of kEdgeRun or more along the edge, all stepping
// the same way.
constexpr double kEdgeStep = 40;
constexpr int kEdgeRun = 12;

int straightEdgePixels(const Pixels& p, const Box& b) {
    const int w = b.x1 - b.x0 + 1;
    std::vector<char> on(static_cast<std::size_t>(b.area()), 0);
    auto step = [&](int x, int y, bool across) {
        double d = across ? luminance(p.at(x, y + 1)) - luminance(p.at(x, y - 1))
                          : luminance(p.at(x + 1, y)) - luminance(p.at(x - 1, y));
        return d >= kEdgeStep ? 1 : d <= -kEdgeStep ? -1 : 0;
    };
    // Runs along rows (horizontal edges) and along columns (vertical edges).
    for (bool rows : {true, false}) {
        const int lines = rows ? b.y1 - b.y0 + 1 : w, length = rows ? w : b.y1 - b.y0 + 1;
        for (int l = 0; l < lines; ++l) {
            int run = 0, sign = 0;
            for (int i = 0; i <= length; ++i) {
                int x = rows ? b.x0 + i : b.x0 + l, y = rows ? b.y0 + l : b.y0 + i;
                int s = i < length ? step(x, y, rows) : 0;
                if (s != 0 && s == sign) {
                    ++run;
                    continue;
                }
                if (run >= kEdgeRun)
                    for (int k = i - run; k < i; ++k)
                        on[rows ? static_cast<std::size_t>(l) * w + k
                                : static_cast<std::size_t>(k) * w + l] = 1;
                run = s != 0 ? 1 : 0;
                sign = s;
            }
        }
    }
    int n = 0;
    for (char c : on) n += c;
    return n;
}

struct Pictures : GameFixture {
    Pictures() {
        app.form<game::Form1>();
        app.form<game::Form2>();
        app.form<game::Form3>();
        app.form<game::Form4>();
        app.form<game::Form5>();
        app.form<game::Form6>();
        app.form<game::Form7>();
        app.form<game::Form8>();
    }
};

// Every picture held by a form or one of its controls, named "Form3.Picture6".
struct Held {
    std::string where;
    ormal::Picture picture;
};

void collect(const ormal::Control& c, const std::string& form, std::vector<Held>& out) {
    const ormal::Picture* p = nullptr;
    switch (c.kind()) {
        case ormal::Kind::Form:
            p = &static_cast<const ormal::Form&>(c).Picture;
            break;
        case ormal::Kind::CommandButton:
            p = &static_cast<const ormal::CommandButton&>(c).Picture;
            break;
        case ormal::Kind::Image:
            p = &static_cast<const ormal::Image&>(c).Picture;
            break;
        case ormal::Kind::PictureBox:
            p = &static_cast<const ormal::PictureBox&>(c).Picture;
            break;
        default:
            break;
    }
    std::string where = c.kind() == ormal::Kind::Form ? form : form + "." + c.Name;
    if (p && !p->empty()) out.push_back({where, *p});
    if (auto* in = dynamic_cast<const ormal::Container*>(&c))
        for (const ormal::Control* child : in->children()) collect(*child, form, out);
}

}  // namespace

// ---- (a) Built in, decodable, exact size ----

TEST(PictureTable, EveryManifestPictureIsBuiltInAtItsSize) {
    EXPECT_TRUE(ormal::missingPictureSources().empty());
    for (const char* name : ormal::missingPictureSources()) ADD_FAILURE() << "no source: " << name;

    std::vector<ManifestRow> manifest = readManifest();
    ASSERT_FALSE(manifest.empty());
    for (const ManifestRow& row : manifest) {
        SCOPED_TRACE(row.name);
        const EmbeddedPicture* e = embedded(row.name);
        ASSERT_NE(e, nullptr) << "not embedded";
        EXPECT_EQ(e->vector, row.vector);
        EXPECT_EQ(e->width, row.width);
        EXPECT_EQ(e->height, row.height);
        if (row.vector) {
            // Drawn at its natural size: the SVG's own width and height, in pixels.
            EXPECT_NEAR(svgLength(*e, "width") * kTwipsPerPixel, row.width, 1.0);
            EXPECT_NEAR(svgLength(*e, "height") * kTwipsPerPixel, row.height, 1.0);
        } else {
            BmpHeader h = bmpHeader(*e);
            ASSERT_TRUE(h.valid) << "not a BMP";
            EXPECT_EQ(h.bits, 24);
            EXPECT_EQ(h.compression, 0);
            EXPECT_EQ(h.width, row.width);
            EXPECT_EQ(h.height, row.height);
            // And rendered larger, for large windows.
            int lw = 0, lh = 0;
            ASSERT_TRUE(ormal::packed::size({e->large, e->largeSize}, lw, lh)) << "no larger one";
            EXPECT_EQ(lw, row.width * ormal::kLargeScale);
            EXPECT_EQ(lh, row.height * ormal::kLargeScale);
        }
    }
    for (const EmbeddedPicture& e : ormal::embeddedPictures()) {
        bool listed = false;
        for (const ManifestRow& row : manifest) listed = listed || row.name == e.name;
        EXPECT_TRUE(listed) << e.name << " is embedded but not in the manifest";
    }
}

TEST_F(Pictures, EveryPictureOnTheScreensIsBuiltIn) {
    std::vector<Held> held;
    for (const ormal::Form* f : app.forms()) collect(*f, f->Name, held);
    ASSERT_FALSE(held.empty());
    for (const Held& h : held) {
        SCOPED_TRACE(h.where);
        const ormal::PictureData* d = h.picture.data();
        const EmbeddedPicture* e = embedded(d->name);
        if (!e) {
            ADD_FAILURE() << d->name << " is not built in";
            continue;
        }
        // A stand-in is drawn from nothing, or built from a missing source; a built-in
        // picture is the table's own bytes, rendered from its source.
        EXPECT_EQ(d->bytes.data(), e->bytes) << d->name << " is a stand-in";
        for (const char* missing : ormal::missingPictureSources())
            EXPECT_NE(d->name, missing) << d->name << " is a stand-in for a missing source";
        EXPECT_EQ(d->vector, e->vector) << d->name;
        if (e->vector) {
            EXPECT_EQ(d->widthTwips, e->width) << d->name;
            EXPECT_EQ(d->heightTwips, e->height) << d->name;
        } else {
            EXPECT_EQ(d->pixels().width, e->width) << d->name;
            EXPECT_EQ(d->pixels().height, e->height) << d->name;
            EXPECT_EQ(d->pixels().rgb.size(), static_cast<std::size_t>(e->width) * e->height);
        }
    }
}

// ---- (b) The star map ----

TEST_F(Pictures, StarMapHasAPlanetInEveryPlanetArea) {
    Form2& map = app.form<Form2>();
    ASSERT_FALSE(map.Picture1.Picture.empty() || map.Picture1.Picture.data()->vector);
    const Pixels sky = map.Picture1.Picture.data()->pixels();
    ASSERT_EQ(sky.width, 487);
    ASSERT_EQ(sky.height, 426);

    struct Area {
        const char* planet;
        const ormal::Image& image;
    };
    const Area areas[] = {
        {"Пардонолия", map.Image1}, {"Карот", map.Image2},    {"Пасим", map.Image3},
        {"Земля", map.Image4},      {"Шекарама", map.Image5}, {"Филий", map.Image6},
        {"Миранда", map.Image7},    {"Дорав", map.Image8},
    };
    std::vector<char> inArea(sky.rgb.size(), 0);
    for (const Area& a : areas) {
        SCOPED_TRACE(a.planet);
        Box b = pixelsUnder(a.image);
        ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 < sky.width && b.y1 < sky.height);
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                inArea[static_cast<std::size_t>(y) * sky.width + x] = 1;
        // The centre, and a disc a quarter of the area across: a star may be bright, but only
        // a planet fills a disc.
        double cx = (b.x0 + b.x1 + 1) / 2.0, cy = (b.y0 + b.y1 + 1) / 2.0;
        double r = std::max(2.0, std::min(b.x1 - b.x0 + 1, b.y1 - b.y0 + 1) / 4.0);
        EXPECT_GE(luminance(sky.at(static_cast<int>(cx), static_cast<int>(cy))), kStarfield)
            << "the centre is starfield";
        int disc = 0, lit = 0;
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r) continue;
                ++disc;
                lit += luminance(sky.at(x, y)) >= kStarfield;
            }
        std::printf("%s %d/%d\n", a.planet, lit, disc);
        EXPECT_GE(lit, disc * 0.8) << lit << " of " << disc << " pixels around the centre are lit";
    }
    // And the threshold does tell planets from the sky: away from the planets the map is dark.
    int outside = 0, dark = 0;
    for (std::size_t i = 0; i < sky.rgb.size(); ++i) {
        if (inArea[i]) continue;
        ++outside;
        dark += luminance(sky.rgb[i]) < kStarfield;
    }
    std::printf("dark %d/%d\n", dark, outside);
    EXPECT_GE(dark, outside * 0.9) << "the starfield is too bright to tell planets from it";
}

// Each planet's landing place is drawn as a pale cyan ring on it. With the middle of the
// ship's dot on any pixel of a ring, or at the ring's middle, a stop lands on the planet the
// ring is drawn on; and every planet has its ring.
TEST_F(Pictures, StarMapRingsShowWhereAStopLands) {
    Form2& map = app.form<Form2>();
    map.Show();
    const Pixels sky = map.Picture1.Picture.data()->pixels();
    auto ring = [](std::uint32_t c) {
        int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return g - r >= 70 && b - r >= 70 && g >= 170 && b >= 170;
    };
    // A stop with the dot's middle at the middle of a pixel (a whole multiple of 5 twips, as
    // every position the ship reaches): the planet it lands on, or "".
    const float half = map.Shape1.Width / 2;
    auto stopAt = [&](double x, double y) -> std::string {
        if (app.exists<Form3>()) app.form<Form3>().Label10.Caption = "";
        for (ormal::CommandButton* b : {&map.Command1, &map.Command2, &map.Command3, &map.Command4,
                                        &map.Command6, &map.Command7, &map.Command8, &map.Command9})
            b->Enabled = true;
        map.Command10.Enabled = false;
        map.Shape1.Left = static_cast<float>(x * kTwipsPerPixel) - half;
        map.Shape1.Top = static_cast<float>(y * kTwipsPerPixel) - half;
        EXPECT_TRUE(host.click(map.Command5));
        return map.Command10.Enabled ? app.form<Form3>().Label10.Caption : "";
    };
    ASSERT_EQ(stopAt(0.5, 0.5), "");  // the test can tell a stop that does not land

    std::map<std::string, Box> rings;  // by the planet a stop on the ring lands on
    int missed = 0;
    for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x) {
            if (!ring(sky.at(x, y))) continue;
            std::string planet = stopAt(x + 0.5, y + 0.5);
            if (planet.empty()) {
                if (++missed <= 10) ADD_FAILURE() << "no landing at ring pixel " << x << "," << y;
                continue;
            }
            auto [at, fresh] = rings.try_emplace(planet, Box{x, y, x, y});
            Box& b = at->second;
            if (!fresh)
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    EXPECT_EQ(missed, 0) << "ring pixels where a stop does not land";

    const std::pair<const char*, const ormal::Image&> areas[] = {
        {"Пардонолия", map.Image1}, {"Карот", map.Image2},    {"Пасим", map.Image3},
        {"Земля", map.Image4},      {"Шекарама", map.Image5}, {"Филий", map.Image6},
        {"Миранда", map.Image7},    {"Дорав", map.Image8},
    };
    for (const auto& [planet, image] : areas) {
        SCOPED_TRACE(planet);
        auto found = rings.find(planet);
        if (found == rings.end()) {
            ADD_FAILURE() << "no ring";
            continue;
        }
        const Box& b = found->second;
        std::printf("%s ring %d..%d x %d..%d\n", planet, b.x0, b.x1, b.y0, b.y1);
        EXPECT_GE(b.x1 - b.x0 + 1, 6) << "a ring too small to see";
        EXPECT_GE(b.y1 - b.y0 + 1, 6) << "a ring too small to see";
        // The ring's middle lands too, and lies on the planet under its hover area.
        double mx = (b.x0 + b.x1 + 1) / 2.0, my = (b.y0 + b.y1 + 1) / 2.0;
        EXPECT_EQ(stopAt(std::floor(mx) + 0.5, std::floor(my) + 0.5), planet);
        Box area = pixelsUnder(image);
        EXPECT_TRUE(mx >= area.x0 && mx <= area.x1 + 1 && my >= area.y0 && my <= area.y1 + 1)
            << "the ring is not on the planet's area";
    }
}

// ---- (c) The planet surfaces ----

TEST_F(Pictures, EverySurfaceHasItsBuildingsUnderTheHotspots) {
    Form3& planet = app.form<Form3>();
    const Box trade = pixelsUnder(planet.Image1), fort = pixelsUnder(planet.Image2);
    struct Surface {
        const char* planet;
        const ormal::PictureBox& box;
        bool fortress;
    };
    const Surface surfaces[] = {
        {"Карот", planet.Picture2, true},  {"Пардонолия", planet.Picture3, true},
        {"Пасим", planet.Picture4, true},  {"Дорав", planet.Picture5, true},
        {"Земля", planet.Picture6, false}, {"Шекарама", planet.Picture7, true},
        {"Филий", planet.Picture8, true},  {"Миранда", planet.Picture9, true},
    };
    // A drawn building puts several hundred pixels on ruled edges into its box (the slimmest,
    // the station of "Земля", about 600; the others 1000 and more); bare ground under a box,
    // with or without a clearing, fewer than 100.
    auto built = [](const Box& b) { return b.area() / 50; };  // 2% of the box
    auto bare = [](const Box& b) { return b.area() / 133; };  // 0.75% of the box
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.planet);
        ASSERT_FALSE(s.box.Picture.empty() || s.box.Picture.data()->vector);
        const Pixels p = s.box.Picture.data()->pixels();
        ASSERT_EQ(p.width, 512);
        ASSERT_EQ(p.height, 571);
        int inTrade = straightEdgePixels(p, trade), inFort = straightEdgePixels(p, fort);
        std::printf("%s %d %d (%d %d)\n", s.planet, inTrade, inFort, built(trade), bare(fort));
        EXPECT_GE(inTrade, built(trade)) << "no trade centre under the trade hotspot";
        if (s.fortress)
            EXPECT_GE(inFort, built(fort)) << "no fortress under the fortress hotspot";
        else
            EXPECT_LT(inFort, bare(fort)) << "a building under the fortress hotspot";
    }
}

// ---- (d) The map pieces ----

// The four pieces lie on the map panel with gaps between them: each is paper torn out of one
// map, the panel's brown out to its very edge so that no seam shows round it, and only the
// bottom right piece carries the red cross.
TEST_F(Pictures, MapPiecesSitOnThePanelAndTheLastCarriesTheCross) {
    Form2& map = app.form<Form2>();
    const ormal::Color panel = map.Shape10.FillColor;
    auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    auto nearPanel = [&](std::uint32_t c) {
        for (int shift : {16, 8, 0})
            if (std::abs(channel(c, shift) - channel(panel, shift)) > 8) return false;
        return true;
    };
    // The cross's red; the dotted route and the ship's pennant are darker.
    auto crossRed = [&](std::uint32_t c) {
        return channel(c, 16) >= 190 && channel(c, 8) < 90 && channel(c, 0) < 80;
    };
    struct Piece {
        const char* place;
        const ormal::Image& image;
        bool cross;
    };
    const Piece pieces[] = {{"top left", map.Image13, false},
                            {"top right", map.Image15, false},
                            {"bottom left", map.Image16, false},
                            {"bottom right", map.Image17, true}};
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.place);
        ASSERT_FALSE(piece.image.Picture.empty() || piece.image.Picture.data()->vector);
        const Pixels p = piece.image.Picture.data()->pixels();
        int seam = 0, red = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                bool edge = x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
                seam += edge && !nearPanel(p.at(x, y));
                red += crossRed(p.at(x, y));
            }
        EXPECT_EQ(seam, 0) << "edge pixels that are not the panel's brown";
        EXPECT_FALSE(nearPanel(p.at(p.width / 2, p.height / 2))) << "no paper in the middle";
        if (piece.cross)
            EXPECT_GE(red, 25) << "no red cross";
        else
            EXPECT_EQ(red, 0) << "red cross pixels on a piece without the cross";
    }
}

namespace {

// A strip of a map piece along the gap to its neighbour: three pixels thick, three to five
// pixels in from the picture's edge that faces the gap (clear of the torn edge), running along
// the gap. Read in panel pixels: position t along the gap.
struct Strip {
    const Pixels* p;
    int left, top;  // the picture's place on the panel, in pixels
    bool across;    // a gap between left and right pieces: the strip runs down, t is y
    bool nearEdge;  // the strip lies along the picture's right or bottom edge

    std::uint32_t at(int t, int k) const {
        int depth = 3 + k;  // 3, 4, 5 pixels in
        if (across) {
            int x = nearEdge ? p->width - 1 - depth : depth;
            return p->at(x, t - top);
        }
        int y = nearEdge ? p->height - 1 - depth : depth;
        return p->at(t - left, y);
    }
    double luminanceAt(int t) const {
        return (luminance(at(t, 0)) + luminance(at(t, 1)) + luminance(at(t, 2))) / 3;
    }
    int channelAt(int t, int shift) const {
        int sum = 0;
        for (int k = 0; k < 3; ++k) sum += static_cast<int>((at(t, k) >> shift) & 0xFF);
        return sum / 3;
    }
    // The dotted route: some pixel of the strip is its red.
    bool redAt(int t) const {
        for (int k = 0; k < 3; ++k) {
            std::uint32_t c = at(t, k);
            int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (r >= 130 && g < 100 && b < 90 && r - g >= 70) return true;
        }
        return false;
    }
};

// Where a strip is darker than its surroundings by `depth` (a line drawn across it): each
// position, against the lightest within four pixels either side.
std::vector<bool> darkLines(const Strip& s, int from, int to, double depth) {
    std::vector<bool> dark;
    for (int t = from; t <= to; ++t) {
        double lightest = 0;
        for (int u = std::max(from, t - 4); u <= std::min(to, t + 4); ++u)
            lightest = std::max(lightest, s.luminanceAt(u));
        dark.push_back(lightest - s.luminanceAt(t) >= depth);
    }
    return dark;
}

// The middles of the runs of marked positions.
std::vector<double> middles(const std::vector<bool>& marked, int from) {
    std::vector<double> out;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (!marked[i]) continue;
        std::size_t j = i;
        while (j + 1 < marked.size() && marked[j + 1]) ++j;
        out.push_back(from + (i + j) / 2.0);
        i = j;
    }
    return out;
}

bool markedNear(const std::vector<bool>& marked, int from, double t, int within) {
    for (int u = static_cast<int>(std::floor(t)) - within; u <= std::ceil(t) + within; ++u)
        if (u >= from && u < from + static_cast<int>(marked.size()) && marked[u - from])
            return true;
    return false;
}

}  // namespace

// Laid out on the panel, the four pieces make one map: along each gap, every line drawn across
// it (the frame, the grid, the coast, the route) meets its continuation on the other side within
// two pixels, and between the lines the colours on both sides (sea, sand, grass, paper) agree.
TEST_F(Pictures, MapPiecesContinueEachOtherAcrossTheGaps) {
    Form2& map = app.form<Form2>();
    struct Laid {
        const ormal::Image& image;
        Pixels p;
        int left, top;
    };
    auto lay = [](const ormal::Image& i) {
        Box b = pixelsUnder(i);
        return Laid{i, i.Picture.data()->pixels(), b.x0, b.y0};
    };
    Laid tl = lay(map.Image13), tr = lay(map.Image15), bl = lay(map.Image16), br = lay(map.Image17);
    struct Gap {
        const char* where;
        const Laid &first, &second;  // left and right, or top and bottom
        bool across;
    };
    const Gap gaps[] = {{"top left | top right", tl, tr, true},
                        {"bottom left | bottom right", bl, br, true},
                        {"top left / bottom left", tl, bl, false},
                        {"top right / bottom right", tr, br, false}};
    int routeCrossings = 0;
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.where);
        const Laid &a = g.first, &b = g.second;
        Strip sa{&a.p, a.left, a.top, g.across, true}, sb{&b.p, b.left, b.top, g.across, false};
        // Where both pieces lie beside the gap, clear of their outer torn edges.
        int from = g.across ? std::max(a.top, b.top) + 3 : std::max(a.left, b.left) + 3;
        int to = g.across ? std::min(a.top + a.p.height, b.top + b.p.height) - 5
                          : std::min(a.left + a.p.width, b.left + b.p.width) - 5;
        ASSERT_GT(to - from, 30);

        // A clear line on one side has a line on the other within two pixels.
        std::vector<bool> strongA = darkLines(sa, from, to, 40),
                          strongB = darkLines(sb, from, to, 40);
        std::vector<bool> faintA = darkLines(sa, from, to, 20),
                          faintB = darkLines(sb, from, to, 20);
        std::vector<double> linesA = middles(strongA, from), linesB = middles(strongB, from);
        for (double t : linesA)
            EXPECT_TRUE(markedNear(faintB, from, t, 2)) << "a line at " << t << " ends at the gap";
        for (double t : linesB)
            EXPECT_TRUE(markedNear(faintA, from, t, 2))
                << "a line at " << t << " starts at the gap";
        // At least the frame and the coast.
        EXPECT_GE(std::min(linesA.size(), linesB.size()), 2u) << "no lines cross the gap";

        // The route's dots on one side have dots on the other within two pixels.
        std::vector<bool> redA, redB;
        for (int t = from; t <= to; ++t) {
            redA.push_back(sa.redAt(t));
            redB.push_back(sb.redAt(t));
        }
        routeCrossings += !middles(redA, from).empty();
        for (double t : middles(redA, from))
            EXPECT_TRUE(markedNear(redB, from, t, 2)) << "the route at " << t << " ends at the gap";
        for (double t : middles(redB, from))
            EXPECT_TRUE(markedNear(redA, from, t, 2))
                << "the route at " << t << " starts at the gap";

        // Away from the route (whose dashes fall differently on either side), every colour on
        // one side is found on the other within two pixels.
        auto differs = [&](const Strip& s, const Strip& other, int t) {
            int best = 255;
            for (int u = std::max(from, t - 2); u <= std::min(to, t + 2); ++u) {
                int worst = 0;
                for (int shift : {16, 8, 0})
                    worst = std::max(worst,
                                     std::abs(s.channelAt(t, shift) - other.channelAt(u, shift)));
                best = std::min(best, worst);
            }
            return best;
        };
        int worst = 0, worstAt = 0;
        for (int t = from; t <= to; ++t) {
            if (markedNear(redA, from, t, 2) || markedNear(redB, from, t, 2)) continue;
            int d = std::max(differs(sa, sb, t), differs(sb, sa, t));
            if (d > worst) worst = d, worstAt = t;
        }
        EXPECT_LE(worst, 32) << "the colours across the gap differ by " << worst << " at "
                             << worstAt;
    }
    // The route runs through all four pieces to the cross.
    EXPECT_GE(routeCrossings, 3);
}
