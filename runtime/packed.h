// packed.h: pictures packed for the executable. A picture rendered larger than its layout size
// would take too much room as a bitmap, so the build packs its pixels: for each pixel its
// green, its red less green and its blue less green, each less the same value of the pixel
// to its left, compressed with zstd in bands of rows that unpack on their own, so that two
// threads can each unpack the rows they need. Packing is exact. Shared by the build's picture
// tool, which packs, and the renderer, which unpacks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ormal::packed {

// XRGB pixels (0xXXRRGGBB, as cairo keeps them), rows 'stride' bytes apart.
std::string pack(const unsigned char* xrgb, int width, int height, int stride);
// The size of packed pixels, or false when the bytes are not packed pixels.
bool size(std::span<const unsigned char> bytes, int& width, int& height);
// Unpacks rows [top, bottom) into XRGB rows, the first at 'xrgb'; false when the bytes are
// damaged.
bool unpack(std::span<const unsigned char> bytes, int top, int bottom, unsigned char* xrgb,
            int stride);
// Unpacks every row.
bool unpack(std::span<const unsigned char> bytes, unsigned char* xrgb, int stride);

}  // namespace ormal::packed
