// packed.cpp: packing and unpacking pixels.
#include "packed.h"

#include <zstd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ormal::packed {

namespace {

// "ORPX", the width, the height and the rows of a band, the bytes of each band, then each
// band as one zstd frame; every number 32 bits, little-endian.
constexpr char kMagic[4] = {'O', 'R', 'P', 'X'};
// The header is the magic followed by three 32-bit numbers: 4 + 3 × 4 = 16 bytes. The table of
// band sizes comes after it.
constexpr std::size_t kFixed = 16;
constexpr int kBandRows = 64;
// The picture tool packs once per build; the smallest executable is worth its time.
constexpr int kLevel = 19;

void putLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The first three bytes are promoted to int, where shifts up to 16 fit. The top byte is widened to
// 32 bits unsigned so that shifting it by 24 cannot overflow a signed int.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// What the header says, checked against the bytes there are.
struct Layout {
    int width = 0, height = 0, bandRows = 0;
    std::vector<std::size_t> starts;  // of each band's frame, and the end of the last
};

bool read(std::span<const unsigned char> bytes, Layout& l) {
    if (bytes.size() < kFixed || !std::equal(kMagic, kMagic + 4, bytes.begin())) return false;
    std::uint32_t w = le32(&bytes[4]), h = le32(&bytes[8]), rows = le32(&bytes[12]);
    // Zero sizes and sides over 32768 are rejected before the numbers are used as ints.
    if (w == 0 || h == 0 || rows == 0 || w > 32768 || h > 32768) return false;
    l.width = static_cast<int>(w);
    l.height = static_cast<int>(h);
    // A band height larger than the picture is clamped, which then gives one band.
    l.bandRows = static_cast<int>(std::min<std::uint32_t>(rows, h));
    // For example, a height of 100 with 64-row bands gives 2 bands. Their table fills bytes 16 to
    // 24, so the first frame starts at 24.
    std::size_t bands = (h + l.bandRows - 1) / l.bandRows;
    std::size_t at = kFixed + 4 * bands;
    if (bytes.size() < at) return false;
    l.starts.assign(1, at);
    for (std::size_t b = 0; b < bands; ++b) {
        // Starts accumulate the band sizes, and any frame reaching past the end of the bytes
        // rejects the whole picture.
        at += le32(&bytes[kFixed + 4 * b]);
        if (at > bytes.size()) return false;
        l.starts.push_back(at);
    }
    return true;
}

}  // namespace

std::string pack(const unsigned char* xrgb, int width, int height, int stride) {
    std::string out(kMagic, sizeof kMagic);
    putLe32(out, static_cast<std::uint32_t>(width));
    putLe32(out, static_cast<std::uint32_t>(height));
    putLe32(out, kBandRows);
    std::string frames;
    std::vector<unsigned char> deltas;
    // Each band is compressed on its own, which is what lets unpack decode only the bands it
    // needs.
    for (int top = 0; top < height; top += kBandRows) {
        int bottom = std::min(height, top + kBandRows);
        deltas.clear();
        for (int y = top; y < bottom; ++y) {
            auto* px = reinterpret_cast<const std::uint32_t*>(
                xrgb + static_cast<std::ptrdiff_t>(y) * stride);
            // The previous pixel restarts at zero on each row, so a row decodes from its own bytes
            // alone.
            unsigned char was[3] = {0, 0, 0};
            for (int x = 0; x < width; ++x) {
                auto g = static_cast<unsigned char>(px[x] >> 8);
                // All arithmetic wraps at 256. For pixel 0x806040, green is 0x60, red less green
                // is 0x20 and blue less green is 0xE0. As the first pixel of a row, these are also
                // its deltas.
                unsigned char now[3] = {static_cast<unsigned char>((px[x] >> 16) - g), g,
                                        static_cast<unsigned char>(px[x] - g)};
                for (int c = 0; c < 3; ++c) {
                    deltas.push_back(static_cast<unsigned char>(now[c] - was[c]));
                    was[c] = now[c];
                }
            }
        }
        // A buffer of the bound size means compression cannot fail for lack of room. Only the n
        // bytes actually written are appended.
        std::string frame(ZSTD_compressBound(deltas.size()), '\0');
        std::size_t n =
            ZSTD_compress(frame.data(), frame.size(), deltas.data(), deltas.size(), kLevel);
        // Failure returns an empty string, which size and unpack reject because it lacks the
        // magic.
        if (ZSTD_isError(n)) return {};
        putLe32(out, static_cast<std::uint32_t>(n));
        frames.append(frame, 0, n);
    }
    // The band sizes are already in the header, so the frames follow them directly.
    return out + frames;
}

bool size(std::span<const unsigned char> bytes, int& width, int& height) {
    Layout l;
    if (!read(bytes, l)) return false;
    width = l.width;
    height = l.height;
    return true;
}

bool unpack(std::span<const unsigned char> bytes, int top, int bottom, unsigned char* xrgb,
            int stride) {
    Layout l;
    if (!read(bytes, l) || top < 0 || bottom > l.height || top >= bottom) return false;
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> dctx(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!dctx) return false;
    std::size_t line = static_cast<std::size_t>(l.width) * 3;
    std::unique_ptr<unsigned char[]> deltas(new unsigned char[line * l.bandRows]);
    // Every band overlapping [top, bottom) is decoded whole, and only the requested rows are
    // copied. With 64-row bands, top 70 and bottom 130 decode bands 1 and 2 and copy rows 70 to
    // 129.
    for (int band = top / l.bandRows; band * l.bandRows < bottom; ++band) {
        auto b = static_cast<std::size_t>(band);
        // The last band may be short: its rows are whatever remains of the height.
        int first = band * l.bandRows, rows = std::min(l.bandRows, l.height - first);
        std::size_t want = line * rows;
        std::size_t got =
            ZSTD_decompressDCtx(dctx.get(), deltas.get(), want, bytes.data() + l.starts[b],
                                l.starts[b + 1] - l.starts[b]);
        // The decoded size must be exactly the band's rows, so a damaged or truncated frame fails.
        if (ZSTD_isError(got) || got != want) return false;
        for (int y = std::max(first, top); y < std::min(first + rows, bottom); ++y) {
            auto* px = reinterpret_cast<std::uint32_t*>(
                xrgb + static_cast<std::ptrdiff_t>(y - top) * stride);
            const unsigned char* d = deltas.get() + line * (y - first);
            // Running sums restart on each row, as in pack. Adding green back to the stored
            // differences restores red and blue, and the top byte is set to 0xFF.
            unsigned char r = 0, g = 0, bl = 0;
            for (int x = 0; x < l.width; ++x, d += 3) {
                r = static_cast<unsigned char>(r + d[0]);
                g = static_cast<unsigned char>(g + d[1]);
                bl = static_cast<unsigned char>(bl + d[2]);
                px[x] = 0xFF000000u |
                        static_cast<std::uint32_t>(static_cast<unsigned char>(r + g)) << 16 |
                        static_cast<std::uint32_t>(g) << 8 | static_cast<unsigned char>(bl + g);
            }
        }
    }
    return true;
}

bool unpack(std::span<const unsigned char> bytes, unsigned char* xrgb, int stride) {
    int width, height;
    // A damaged header fails here, before any pixel is written.
    return size(bytes, width, height) && unpack(bytes, 0, height, xrgb, stride);
}

}  // namespace ormal::packed
