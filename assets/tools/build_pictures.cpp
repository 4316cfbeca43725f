// build_pictures.cpp: ormal-pictures, which turns the SVG sources listed in pictures.txt into
// the embedded picture files, their assembly and index, and a contact sheet for a look-over.
// The build renders each picture on its own (mode render) and then puts them together (mode
// assemble), so that an edit to one SVG renders only that picture again.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "packed.h"
#include "picture.h"

namespace fs = std::filesystem;

namespace {

// Vector sizes in the manifest are in twips, and dividing by this gives pixels: 4800 twips make
// 320 pixels. lookSize and standInSvg both rely on it.
constexpr int kTwipsPerPixel = 15;
using ormal::kLargeScale;  // a bitmap is also rendered at this many times its size
// Contact-sheet rows wrap before a cell would cross kSheetWidth - kSheetMargin, so no cell starts
// beyond that edge.
constexpr int kSheetWidth = 1600;
constexpr int kSheetMargin = 16;

// Every error this tool raises. main catches it as std::exception, prints what() and exits with 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes a C free function as a template argument, so each unique_ptr alias below calls the right
// release function and the deleter is an empty type rather than a stored function pointer.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Deleter<cairo_destroy>>;
using Object = std::unique_ptr<GObject, Deleter<g_object_unref>>;
using Layout = std::unique_ptr<PangoLayout, Deleter<g_object_unref>>;
using FontDescription = std::unique_ptr<PangoFontDescription, Deleter<pango_font_description_free>>;
using GlibText = std::unique_ptr<gchar, Deleter<g_free>>;
using Error = std::unique_ptr<GError, Deleter<g_error_free>>;

// One manifest row plus what is learned about it later. readManifest fills name through source;
// assemble fills written, largeWritten, hash, look and missing. renderPicture reads only the
// manifest fields.
struct Entry {
    std::string name;  // "map/starmap"
    // True for "vector": the SVG itself is embedded. False embeds a 24-bit BMP plus a packed
    // larger rendering.
    bool vector = false;
    int width = 0;  // bitmap: pixels; vector: twips
    int height = 0;
    std::string source;  // relative to the assets directory
    // Set only by assemble, from whether the source exists at that moment.
    bool missing = false;
    fs::path written;       // absolute path of the embedded file
    fs::path largeWritten;  // a bitmap's larger rendering, packed; empty for a vector
    // FNV-1a of the embedded bytes, or of the BMP followed by the packed larger rendering for a
    // bitmap. assembly() writes it into pictures.S.
    std::uint64_t hash = 0;
    // Decoded from a BMP at lookSize(e); contactSheet paints it at this size.
    Surface look;  // the picture as the contact sheet shows it
};

// Binary mode, so bytes come back untranslated; that matters both for embedding and for
// writeIfChanged's byte comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Always rewritten, so that the build sees it newer than what it was made from.
void writeFile(const fs::path& path, const std::string& bytes) {
    // Names may hold '/', so "map/starmap" needs pictures/map/ to exist first.
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    // The temporary file sits beside the target, so the rename below stays within one directory.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // On a failed open or write, this throws before the rename, so the old target is left as
        // it was.
        if (!out) throw Failure("cannot write " + temp.string());
    }
    fs::rename(temp, path);  // a reader never sees half a file
}

// Leaves an unchanged file alone, so its timestamp does not trigger needless rebuilds.
void writeIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    // The size test avoids reading a file that cannot match. A missing file sets ec and falls
    // through to writeFile.
    if (fs::file_size(path, ec) == bytes.size() && !ec && readFile(path) == bytes) return;
    writeFile(path, bytes);
}

// Whitespace-separated fields; runs of spaces or tabs count as one break, so "a  b\tc" gives three
// fields.
std::vector<std::string> splitFields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

// Accepts only a whole decimal integer from 1 to 1000000. "12px" fails because end stops short;
// "0" and "-3" fail the range; "+5" fails because from_chars takes no plus sign. Overflow sets ec.
bool parseSize(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= 1000000;
}

// Names become file names and C string literals; keep them to a plain, safe alphabet.
bool plainName(const std::string& name) {
    // "/x", "x/", "a//b" and "a..b" are all refused, so a name always stays a relative path under
    // pictures/ with no empty component.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find("..") != std::string::npos || name.find("//") != std::string::npos) return false;
    // The lambda takes unsigned char, so bytes above 0x7F compare as large values and fail every
    // test.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == '/';
    });
}

// Each non-blank row is "name format W H source". Anything from '#' onwards is dropped, and every
// error is prefixed with file:line.
std::vector<Entry> readManifest(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw Failure("cannot read " + file.string());
    std::vector<Entry> entries;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Builds the error without throwing it; callers throw the result, so the message carries
        // the current line number.
        auto bad = [&](const std::string& why) {
            return Failure(file.string() + ":" + std::to_string(number) + ": " + why);
        };
        // Stripping happens before splitting, so a '#' anywhere, even inside a source path, cuts
        // the row there.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> f = splitFields(line);
        if (f.empty()) continue;
        // Exactly five fields, so a source path cannot contain whitespace.
        if (f.size() != 5) throw bad("expected 'name format W H source', got: " + line);
        Entry e;
        e.name = f[0];
        if (!plainName(e.name)) throw bad("bad picture name '" + e.name + "'");
        if (f[1] != "bitmap" && f[1] != "vector")
            throw bad("format must be bitmap or vector, not '" + f[1] + "'");
        e.vector = f[1] == "vector";
        if (!parseSize(f[2], e.width) || !parseSize(f[3], e.height))
            throw bad("bad size '" + f[2] + " " + f[3] + "'");
        // Bitmaps are capped at 16384 pixels a side. Vector sizes are twips and face only
        // parseSize's limit.
        if (!e.vector && (e.width > 16384 || e.height > 16384)) throw bad("bitmap too large");
        e.source = f[4];
        // renderPicture and assemble join the source onto the assets directory, so it must be
        // relative to it.
        if (fs::path(e.source).is_absolute()) throw bad("source must be relative");
        // Each new row is compared with every earlier one, and the later of two duplicate rows is
        // the one reported.
        for (const Entry& other : entries)
            if (other.name == e.name) throw bad("picture '" + e.name + "' listed twice");
        entries.push_back(std::move(e));
    }
    return entries;
}

Surface newSurface(int width, int height) {
    // cairo reports a bad size through the surface's status rather than a null pointer, hence the
    // check below.
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw Failure("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                      " surface");
    return s;
}

// librsvg's own message, which a parse error ends with a newline.
Failure svgFailure(GError* raw) {
    // Takes ownership of raw and frees it on return; a null raw gives "unknown error".
    const Error error(raw);
    std::string why = error ? error->message : "unknown error";
    while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
    return Failure(why);
}

// The SVG drawn into exactly width x height pixels over opaque white.
Surface renderSvg(const fs::path& path, int width, int height) {
    GError* error = nullptr;
    Object handle(G_OBJECT(rsvg_handle_new_from_file(path.c_str(), &error)));
    // A file that cannot be read or parsed yields a null handle with error set.
    if (!handle) throw svgFailure(error);
    Surface surface = newSurface(width, height);
    Cairo cr(cairo_create(surface.get()));
    // Painting white first makes transparent areas white. encodeBmp drops alpha, so the surface
    // must end up opaque.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    // The viewport covers the whole surface, so the document is fitted into exactly width x height
    // pixels.
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(RSVG_HANDLE(handle.get()), cr.get(), &viewport, &error))
        throw svgFailure(error);
    // cairo's errors stick to the context, so one check after drawing catches any failure during
    // it.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw Failure(cairo_status_to_string(cairo_status(cr.get())));
    // Flushes pending drawing before encodeBmp reads the pixel memory directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// The same magenta and black checker the game shows for a damaged picture.
Surface checker(int width, int height) {
    Surface surface = newSurface(width, height);
    auto* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // Squares are 8 pixels: pixel (9,3) gives 1+0, which is odd, and takes the first colour;
        // (0,0) takes the second. Whole 32-bit pixels are written with alpha at its maximum, so
        // the result is opaque.
        for (int x = 0; x < width; ++x) row[x] = ((x / 8 + y / 8) % 2) ? 0xFFFF00FFu : 0xFF000000u;
    }
    // Tells cairo its pixel memory was changed behind its back.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void putLe(std::string& out, std::uint32_t v, int bytes = 4) {
    // Lowest byte first: putLe(out, 54) appends 0x36 0 0 0, and bytes = 2 writes only the low two
    // bytes.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// An uncompressed 24-bit bottom-up BMP of an opaque surface.
std::string encodeBmp(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string out;
    // 54 is the 14-byte file header plus the 40-byte info header that follows.
    out.reserve(54 + imageBytes);
    out += "BM";
    putLe(out, 54 + imageBytes);
    putLe(out, 0);   // reserved
    putLe(out, 54);  // pixel data offset
    putLe(out, 40);  // BITMAPINFOHEADER
    putLe(out, static_cast<std::uint32_t>(width));
    putLe(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
    putLe(out, 1, 2);                                // planes
    putLe(out, 24, 2);                               // bits per pixel
    putLe(out, 0);                                   // BI_RGB
    putLe(out, imageBytes);
    putLe(out, 2835);  // 72 dpi
    putLe(out, 2835);
    putLe(out, 0);  // palette colours
    putLe(out, 0);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A positive height means bottom-up, so the last surface row is written first.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // In cairo's ARGB32 format read as a uint32, blue is the lowest byte; the alpha byte
            // is skipped.
            out.push_back(static_cast<char>(row[x] & 0xFF));          // blue
            out.push_back(static_cast<char>((row[x] >> 8) & 0xFF));   // green
            out.push_back(static_cast<char>((row[x] >> 16) & 0xFF));  // red
        }
        // Pads each row out to rowBytes: for width 5 that is 16 - 15 = 1 zero byte.
        out.append(rowBytes - static_cast<std::uint32_t>(width) * 3, '\0');
    }
    return out;
}

// A magenta rectangle of the natural size, drawn in twips.
std::string standInSvg(int w, int h) {
    // w and h are twips: the width and height attributes get pixels through %g, while the viewBox
    // and rectangle keep twips. For 4800 x 3600 that gives width 320, height 240 and viewBox 0 0
    // 4800 3600.
    char svg[256];
    std::snprintf(
        svg, sizeof svg,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
        "viewBox=\"0 0 %d %d\"><rect width=\"%d\" height=\"%d\" fill=\"#ff00ff\"/></svg>\n",
        double(w) / kTwipsPerPixel, double(h) / kTwipsPerPixel, w, h, w, h);
    return svg;
}

// A string literal both the assembler and the C++ compiler read back byte for byte.
std::string quoted(const std::string& text) {
    // Quote and backslash get a backslash; control bytes and bytes from 0x7F up become three-digit
    // octal, so newline becomes \012. Always using three digits keeps a following digit from
    // joining the escape.
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    // 64-bit FNV-1a: each byte is XORed in, then the hash is multiplied, wrapping modulo 2^64.
    // Empty input returns the starting value.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
    return h;
}

// The assembly changes whenever an embedded file does (the hash comment), since the build
// does not know about the .incbin dependencies.
std::string assembly(const std::vector<Entry>& entries) {
    // Symbols are numbered by manifest position, ormal_picture_<i>, exactly as indexSource numbers
    // them, so both files must be made from the same entry list.
    std::string s = "/* pictures.S: generated by ormal-pictures; embeds every picture file. */\n";
    s += "\t.section .rodata\n";
    // One file's bytes under a symbol, with another that marks their end.
    auto embed = [&s](const std::string& sym, const fs::path& file) {
        // Every blob starts on a 16-byte boundary.
        s += "\t.balign 16\n";
        s += "\t.globl " + sym + "\n\t.globl " + sym + "_end\n";
        s += "\t.type " + sym + ", %object\n";
        s += sym + ":\n";
        // written is absolute (see embeddedPath), so the assembler finds the file whatever its
        // working directory.
        s += "\t.incbin " + quoted(file.string()) + "\n";
        s += sym + "_end:\n";
        s += "\t.size " + sym + ", " + sym + "_end - " + sym + "\n";
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string sym = "ormal_picture_" + std::to_string(i);
        // %016llx writes 16 hex digits, which fits in 24 bytes with its terminator.
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(entries[i].hash));
        s += "\n/* " + entries[i].name + " fnv1a " + hash + " */\n";
        embed(sym, entries[i].written);
        // Only bitmaps have a larger rendering, and so a _large symbol pair.
        if (!entries[i].largeWritten.empty()) embed(sym + "_large", entries[i].largeWritten);
    }
    // The empty note section keeps the linker from asking for an executable stack.
    s += "\n\t.section .note.GNU-stack,\"\",%progbits\n";
    return s;
}

// Declares the assembly's begin and end symbols as extern "C" arrays. Each table row holds the
// name, the vector flag, the manifest size, the data pointer and length, then the large pointer
// and length, or nullptr and 0.
std::string indexSource(const std::vector<Entry>& entries) {
    std::string s =
        "// pictures_index.cpp: generated by ormal-pictures; the table of built-in "
        "pictures.\n#include \"picture.h\"\n";
    if (!entries.empty()) s += "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string sym = "ormal_picture_" + std::to_string(i);
        s += "extern \"C\" const unsigned char " + sym + "[], " + sym + "_end[];\n";
        if (!entries[i].largeWritten.empty())
            s += "extern \"C\" const unsigned char " + sym + "_large[], " + sym + "_large_end[];\n";
    }
    s += "\nnamespace ormal {\n\nstd::span<const EmbeddedPicture> embeddedPictures() {\n";
    // C++ has no zero-length arrays, so an empty manifest returns an empty span instead of a
    // table.
    if (entries.empty()) {
        s += "    return {};\n";
    } else {
        // Function-local, so no other file's static initialisation can see it unfilled.
        s += "    static const EmbeddedPicture table[] = {\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const std::string sym = "ormal_picture_" + std::to_string(i);
            const std::string large = e.largeWritten.empty()
                                          ? std::string("nullptr, 0")
                                          : sym + "_large, static_cast<std::size_t>(" + sym +
                                                "_large_end - " + sym + "_large)";
            s += "        {" + quoted(e.name) + ", " + (e.vector ? "true" : "false") + ", " +
                 std::to_string(e.width) + ", " + std::to_string(e.height) + ",\n         " + sym +
                 ", static_cast<std::size_t>(" + sym + "_end - " + sym + "),\n         " + large +
                 "},\n";
        }
        s += "    };\n    return table;\n";
    }
    s += "}\n\nstd::span<const char* const> missingPictureSources() {\n";
    s += "    // The sentinel keeps an empty list well-formed.\n";
    s += "    static const char* const names[] = {\n";
    // The span's length counts the missing names only, not the sentinel: two missing pictures give
    // a three-element array and {names, 2}.
    std::size_t missing = 0;
    for (const Entry& e : entries)
        if (e.missing) s += "        " + quoted(e.name) + ",\n", ++missing;
    s += "        nullptr};\n";
    s += "    return {names, " + std::to_string(missing) + "};\n}\n\n}  // namespace ormal\n";
    return s;
}

// cairo is C: nothing may unwind through it, so a failed append is reported as a status.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) noexcept {
    // closure is the std::string that encodePng passes in; catching everything turns a bad_alloc
    // into a cairo error status.
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

std::string encodePng(cairo_surface_t* surface, const std::string& what) {
    std::string png;
    // cairo streams the PNG through appendPng into memory, chunk by chunk.
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendPng, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw Failure("cannot encode " + what + ": " + cairo_status_to_string(status));
    return png;
}

std::string escapeMarkup(const std::string& text) {
    // Escapes markup characters so a name shows as plain text in pango markup. The GLib copy is
    // freed when escaped goes out of scope, after the return value has been built from it.
    GlibText escaped(g_markup_escape_text(text.c_str(), -1));
    return escaped.get();
}

// Pango markup: the name, then pixels for a bitmap or twips for a vector, and a bold red MISSING
// span when the source is absent.
std::string label(const Entry& e) {
    std::string text = escapeMarkup(e.name) + " ";
    if (e.vector)
        text += "vector " + std::to_string(e.width) + "x" + std::to_string(e.height) + " twips";
    else
        text += std::to_string(e.width) + "x" + std::to_string(e.height);
    if (e.missing) text += " <span foreground=\"#ff4040\" weight=\"bold\">MISSING</span>";
    return text;
}

// Every picture at its natural size with its name under it, in rows.
std::string contactSheet(const std::vector<Entry>& entries) {
    // contactSheet works in two passes: cells are measured and placed first, so the sheet can be
    // made at its final height, then everything is drawn.
    struct Cell {
        int x, y, w, h, labelW, labelH;
    };
    // A pango layout needs a cairo context for font metrics before the real sheet exists, so a 1x1
    // scratch surface stands in for measuring.
    Surface scratch = newSurface(1, 1);
    Cairo measure(cairo_create(scratch.get()));
    Layout layout(pango_cairo_create_layout(measure.get()));
    FontDescription font(pango_font_description_from_string("DejaVu Sans 9"));
    pango_layout_set_font_description(layout.get(), font.get());

    std::vector<Cell> cells;
    int x = kSheetMargin, y = kSheetMargin, rowHeight = 0;
    for (const Entry& e : entries) {
        pango_layout_set_markup(layout.get(), label(e).c_str(), -1);
        Cell c{};
        pango_layout_get_pixel_size(layout.get(), &c.labelW, &c.labelH);
        c.w = cairo_image_surface_get_width(e.look.get());
        c.h = cairo_image_surface_get_height(e.look.get());
        // A cell is as wide as the wider of its picture and its label.
        int cellW = std::max(c.w, c.labelW);
        // Wraps only when the cell is not first on its row. A cell wider than the sheet is still
        // placed, alone at the left margin. For example, x = 1500 with cellW = 100 gives 1600 >
        // 1584, so the cell starts a new row.
        if (x > kSheetMargin && x + cellW > kSheetWidth - kSheetMargin) {
            x = kSheetMargin;
            y += rowHeight + kSheetMargin;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += cellW + kSheetMargin;
        // The picture, a 4-pixel gap and the label, taking the tallest such cell in the row.
        rowHeight = std::max(rowHeight, c.h + 4 + c.labelH);
        cells.push_back(c);
    }
    // With no entries the sheet is 16 + 0 + 16 = 32 pixels tall.
    const int sheetHeight = y + rowHeight + kSheetMargin;

    Surface sheet = newSurface(kSheetWidth, sheetHeight);
    Cairo cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0);
    cairo_paint(cr.get());
    // The layout was made for the scratch context; this moves its font settings over to the
    // sheet's context.
    pango_cairo_update_context(cr.get(), pango_layout_get_context(layout.get()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Cell& c = cells[i];
        cairo_set_source_surface(cr.get(), entries[i].look.get(), c.x, c.y);
        cairo_paint(cr.get());
        // The layout holds only the last label measured, so each one is set again before it is
        // drawn.
        pango_layout_set_markup(layout.get(), label(entries[i]).c_str(), -1);
        cairo_set_source_rgb(cr.get(), 0.82, 0.82, 0.82);
        cairo_move_to(cr.get(), c.x, c.y + c.h + 4);
        pango_cairo_show_layout(cr.get(), layout.get());
    }
    cairo_surface_flush(sheet.get());
    return encodePng(sheet.get(), "the contact sheet");
}

// Where a picture's files go: the embedded file, and the bitmap the contact sheet shows (the
// same file for a bitmap; a vector's rendering at its natural pixel size).
fs::path embeddedPath(const fs::path& out, const Entry& e) {
    // Absolute and normalised, because the path goes verbatim into an .incbin directive.
    return fs::absolute(out / "pictures" / (e.name + (e.vector ? ".svg" : ".bmp")))
        .lexically_normal();
}

// A bitmap's rendering at kLargeScale times its size, packed.
fs::path largePath(const fs::path& out, const Entry& e) {
    return fs::absolute(out / "pictures" / (e.name + "@" + std::to_string(kLargeScale) + "x.px"))
        .lexically_normal();
}

fs::path lookPath(const fs::path& out, const Entry& e) {
    // A vector's look goes under looks/ and is only read back by assemble, so it is left relative.
    return e.vector ? out / "looks" / (e.name + ".bmp") : embeddedPath(out, e);
}

// A vector shows on the contact sheet at its natural pixel size.
std::pair<int, int> lookSize(const Entry& e) {
    // Bitmap sizes are already in pixels.
    if (!e.vector) return {e.width, e.height};
    auto px = [](int twips) {
        // Rounds to the nearest pixel, with at least 1: 4800 twips give 320, and 7 twips give
        // round(0.47) = 0, raised to 1.
        return std::max(1, int(std::lround(double(twips) / kTwipsPerPixel)));
    };
    return {px(e.width), px(e.height)};
}

// One picture: its embedded file, and for a vector the bitmap the contact sheet shows.
void renderPicture(const fs::path& assets, const Entry& e, const fs::path& out) {
    const fs::path source = assets / e.source;
    try {
        const bool missing = !fs::exists(source);
        if (missing)
            std::fprintf(stderr, "ormal-pictures: warning: %s: source %s is missing; %s\n",
                         e.name.c_str(), source.c_str(), "using a stand-in");
        const auto [w, h] = lookSize(e);
        // For a vector, this rendering is also the check that the SVG parses, and it becomes the
        // look.
        Surface look = missing ? checker(w, h) : renderSvg(source, w, h);  // proves a vector loads
        if (!e.vector) {
            // A bitmap's embedded BMP doubles as its look, at the manifest size.
            writeFile(embeddedPath(out, e), encodeBmp(look.get()));
            // Drawn anew at the larger size, for sharp pictures in a large window.
            const int lw = w * kLargeScale, lh = h * kLargeScale;
            Surface large = missing ? checker(lw, lh) : renderSvg(source, lw, lh);
            std::string packed =
                ormal::packed::pack(cairo_image_surface_get_data(large.get()), lw, lh,
                                    cairo_image_surface_get_stride(large.get()));
            // An empty result from pack is treated as failure.
            if (packed.empty()) throw Failure("cannot pack its larger rendering");
            writeFile(largePath(out, e), packed);
            return;
        }
        writeFile(embeddedPath(out, e), missing ? standInSvg(e.width, e.height) : readFile(source));
        writeFile(lookPath(out, e), encodeBmp(look.get()));
    } catch (const std::exception& failure) {
        throw Failure("picture " + e.name + " from " + source.string() + ": " + failure.what());
    }
}

std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    // Assembles size bytes starting at at, the lowest byte first: 0x36 0 0 0 reads as 54. Callers
    // make sure those bytes exist.
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Reads back a BMP as encodeBmp writes it, checking that it has the expected size.
Surface decodeBmp(const std::string& bytes, int width, int height) {
    // The exact-size test comes first, so every readLe below stays inside bytes. The offsets
    // checked are 10 (data offset), 18 (width), 22 (height), 28 (bits per pixel) and 30
    // (compression).
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::size_t need = 54 + std::size_t{rowBytes} * static_cast<std::size_t>(height);
    if (bytes.size() != need || bytes.compare(0, 2, "BM") != 0 || readLe(bytes, 10, 4) != 54 ||
        readLe(bytes, 18, 4) != static_cast<std::uint32_t>(width) ||
        readLe(bytes, 22, 4) != static_cast<std::uint32_t>(height) || readLe(bytes, 28, 2) != 24 ||
        readLe(bytes, 30, 4) != 0)
        throw Failure("not a " + std::to_string(width) + "x" + std::to_string(height) +
                      " 24-bit BMP as this tool writes it");
    Surface surface = newSurface(width, height);
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const std::size_t from =
            54 + std::size_t{rowBytes} * static_cast<std::size_t>(height - 1 - y);
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t bgr = readLe(bytes, from + static_cast<std::size_t>(x) * 3, 3);
            // Three little-endian bytes put blue lowest, then green, then red, which is cairo's
            // layout; alpha is set to opaque.
            row[x] = 0xFF000000u | bgr;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The embedding, the index, the contact sheet and the desktop icon, from the rendered files.
// pictures.stamp is always touched, the rest rewritten only when they change, so that an
// unchanged picture rebuilds nothing downstream.
int assemble(const fs::path& assets, const fs::path& out) {
    // Expects every picture to have been rendered already and stops at the first file that is
    // absent, unreadable or of the wrong size.
    std::vector<Entry> entries = readManifest(assets / "pictures.txt");
    int missing = 0;
    for (Entry& e : entries) {
        e.written = embeddedPath(out, e);
        if (!e.vector) e.largeWritten = largePath(out, e);
        const fs::path look = lookPath(out, e);
        try {
            const std::string bytes = readFile(e.written);
            e.hash = fnv1a(bytes);
            if (!e.vector) {
                const std::string large = readFile(e.largeWritten);
                int lw = 0, lh = 0;
                const auto* data = reinterpret_cast<const unsigned char*>(large.data());
                // A packed size that differs from the manifest's size times kLargeScale means the
                // rendering no longer matches its row.
                if (!ormal::packed::size({data, large.size()}, lw, lh) ||
                    lw != e.width * kLargeScale || lh != e.height * kLargeScale)
                    throw Failure("its larger rendering is not " +
                                  std::to_string(e.width * kLargeScale) + "x" +
                                  std::to_string(e.height * kLargeScale) + " packed pixels");
                // Hashing both files means a change to either one changes pictures.S.
                e.hash = fnv1a(bytes + large);
            }
            const auto [w, h] = lookSize(e);
            // A vector's look is read from looks/; a bitmap's comes from its embedded BMP bytes.
            e.look = decodeBmp(e.vector ? readFile(look) : bytes, w, h);
        } catch (const std::exception& failure) {
            throw Failure("picture " + e.name + " is not rendered: " + failure.what());
        }
        e.missing = !fs::exists(assets / e.source);
        missing += e.missing;
    }
    writeIfChanged(out / "pictures.S", assembly(entries));
    writeIfChanged(out / "pictures_index.cpp", indexSource(entries));
    writeIfChanged(out / "contact-sheet.png", contactSheet(entries));
    const std::string summary =
        std::to_string(entries.size()) + " pictures, " + std::to_string(missing) + " missing";
    // Uses writeFile, not writeIfChanged, so the stamp is new after every run even when nothing
    // else changed.
    writeFile(out / "pictures.stamp", summary + "\n");
    std::printf("ormal-pictures: %s\n", summary.c_str());
    return 0;
}

// One picture from a file holding its manifest row, so that a build can render each
// picture on its own.
int renderRow(const fs::path& assets, const fs::path& rowFile, const fs::path& out) {
    // The row file is parsed by the manifest's rules, so comments and blank lines may surround the
    // single row.
    std::vector<Entry> entries = readManifest(rowFile);
    if (entries.size() != 1) throw Failure(rowFile.string() + ": expected exactly one picture");
    renderPicture(assets, entries.front(), out);
    return 0;
}

int renderAll(const fs::path& assets, const fs::path& out) {
    // Renders every picture, then assembles; the first failure stops both.
    for (const Entry& e : readManifest(assets / "pictures.txt")) renderPicture(assets, e, out);
    return assemble(assets, out);
}

}  // namespace

int main(int argc, char** argv) {
    // The mode is chosen by argument count and the first word. Exit codes are 0 for success, 1 for
    // any exception and 2 for usage; "render a b", with too few arguments, prints usage.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "render") return renderRow(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "assemble") return assemble(args[1], args[2]);
        // Keeps a misspelt "render x" or "assemble x" from being read as an assets directory named
        // after the mode.
        if (args.size() == 2 && args[0] != "render" && args[0] != "assemble")
            return renderAll(args[0], args[1]);
        std::fprintf(stderr,
                     "usage: ormal-pictures <assets-dir> <out-dir>\n"
                     "         every picture in <assets-dir>/pictures.txt, then as assemble\n"
                     "       ormal-pictures render <assets-dir> <row-file> <out-dir>\n"
                     "         the one picture whose manifest row <row-file> holds\n"
                     "       ormal-pictures assemble <assets-dir> <out-dir>\n"
                     "         pictures.S, pictures_index.cpp and contact-sheet.png\n"
                     "         from the rendered pictures\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ormal-pictures: error: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "ormal-pictures: error: unknown failure\n");
        return 1;
    }
}
