// resample.h: pictures scaled to another size, in two passes (rows, then columns), with a
// Lanczos filter: of two lobes widened by the factor when shrinking, so that every source
// pixel counts, and of three when enlarging, for edges as crisp as the source allows. Edges
// are padded: a border pixel keeps its colour instead of fading out. The rows of the result
// can be made in bands, each from the source rows it needs, so that two threads can share a
// picture.
#pragma once

#include <cstdint>
#include <vector>

namespace ormal {

class Resampler {
  public:
    Resampler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // The source rows [top, bottom) that the scaled rows [y0, y1) are made from.
    void sourceRows(int y0, int y1, int& top, int& bottom) const;
    // Makes the scaled rows [y0, y1) from source rows given from row 'top' on (as
    // sourceRows says), all XRGB pixels (0xXXRRGGBB, as cairo keeps them) with rows 'stride'
    // bytes apart; 'to' is the first of the scaled rows.
    void rows(const unsigned char* from, int fromStride, int top, int y0, int y1, unsigned char* to,
              int toStride) const;

    // For every pixel of a scaled line, the source pixels it takes and how much of each.
    struct Taps {
        int most = 0;                       // taps per pixel, the same for every pixel
        std::vector<int> first;             // the first source pixel of each
        std::vector<std::int16_t> weights;  // 'most' per pixel, in fixed point
        std::vector<std::int32_t> pairs;    // the same two by two, the second in the high half
    };

  private:
    int toWidth_;
    Taps across_, down_;
};

// Scales a whole picture.
void resample(const unsigned char* from, int fromWidth, int fromHeight, int fromStride,
              unsigned char* to, int toWidth, int toHeight, int toStride);

}  // namespace ormal
