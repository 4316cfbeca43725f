// resample.cpp: resampling in fixed point. A resize draws every picture on screen anew from
// its larger rendering, so this is the first frame's work: it runs on SSE2, and on AVX2 where
// the processor has it (the results are the same).
#include "resample.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ORMAL_AVX2 1  // built alongside, used where the processor has it
#endif

namespace ormal {

namespace {

constexpr int kWeightBits = 14;  // weights in fixed point; they sum to 1 << kWeightBits
constexpr int kMidBits = 6;      // fraction bits kept between the passes

double sinc(double x) {
    if (x == 0) return 1;
    x *= M_PI;
    return std::sin(x) / x;
}

// How much a source pixel 'x' source pixels from a new pixel's centre gives it, when the new
// pixel spans 'ratio' source pixels: a Lanczos filter, of two lobes widened by the ratio when
// shrinking (every source pixel counts, and nearly all the sharpness stays), of three when
// enlarging (edges as crisp as the source allows).
double weight(double x, double ratio) {
    double lobes = ratio > 1 ? 2 : 3;
    x = std::fabs(x) / std::max(1.0, ratio);
    return x < lobes ? sinc(x) * sinc(x / lobes) : 0;
}

// How far from a new pixel's centre its source pixels lie, in source pixels.
double reach(double ratio) {
    return ratio > 1 ? 2 * ratio : 3;
}

Resampler::Taps taps(int from, int to) {
    Resampler::Taps t;
    double ratio = static_cast<double>(from) / to, far = reach(ratio);
    t.most = std::min(static_cast<int>(std::ceil(2 * far)) + 1, from);
    t.first.resize(static_cast<std::size_t>(to));
    t.weights.assign(static_cast<std::size_t>(to) * t.most, 0);
    std::vector<double> w(static_cast<std::size_t>(t.most));
    for (int i = 0; i < to; ++i) {
        double centre = (i + 0.5) * ratio - 0.5;
        int lo = static_cast<int>(std::ceil(centre - far));
        int hi = static_cast<int>(std::floor(centre + far));
        // Pixels beyond an edge are the edge pixel: their weights go to it.
        int first = std::clamp(lo, 0, from - t.most);
        std::fill(w.begin(), w.end(), 0.0);
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            double k = weight(j - centre, ratio);
            w[static_cast<std::size_t>(std::clamp(j, 0, from - 1) - first)] += k;
            sum += k;
        }
        t.first[static_cast<std::size_t>(i)] = first;
        std::int16_t* q = &t.weights[static_cast<std::size_t>(i) * t.most];
        int total = 0, largest = 0;
        for (int j = 0; j < t.most; ++j) {
            q[j] = static_cast<std::int16_t>(std::lround(w[j] / sum * (1 << kWeightBits)));
            total += q[j];
            if (std::abs(q[j]) > std::abs(q[largest])) largest = j;
        }
        q[largest] = static_cast<std::int16_t>(q[largest] + (1 << kWeightBits) - total);
    }
    // The weights two by two, as pmaddwd takes them; an odd last one pairs with nothing.
    int pairs = (t.most + 1) / 2;
    t.pairs.assign(static_cast<std::size_t>(to) * pairs, 0);
    for (int i = 0; i < to; ++i) {
        const std::int16_t* q = &t.weights[static_cast<std::size_t>(i) * t.most];
        for (int k = 0; k < pairs; ++k) {
            std::uint16_t second =
                2 * k + 1 < t.most ? static_cast<std::uint16_t>(q[2 * k + 1]) : 0;
            t.pairs[static_cast<std::size_t>(i) * pairs + k] =
                static_cast<std::int32_t>(static_cast<std::uint16_t>(q[2 * k]) | second << 16);
        }
    }
    return t;
}

constexpr int kAcrossShift = kWeightBits - kMidBits;
constexpr int kDownShift = kWeightBits + kMidBits;

#if defined(__SSE2__)

// One scaled pixel of a row: its source pixels two by two, their channels paired up, each
// pair multiplied by the two weights and added (pmaddwd), for the four channels at once
// (blue, green, red and the unused one, as they lie in memory); an odd last pixel pairs with
// itself at no weight. Four channels of kMidBits fraction.
void acrossOne(const std::uint32_t* p, const std::int32_t* w, int most, std::int16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = _mm_set1_epi32(1 << (kAcrossShift - 1));
    int k = 0;
    // Four pixels at a time, loaded together and paired up as two pairs.
    for (; 2 * k + 3 < most; k += 2) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * k));
        __m128i first = _mm_unpacklo_epi8(four, zero), second = _mm_unpackhi_epi8(four, zero);
        __m128i a = _mm_unpacklo_epi16(first, _mm_srli_si128(first, 8));
        __m128i b = _mm_unpacklo_epi16(second, _mm_srli_si128(second, 8));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(a, _mm_set1_epi32(w[k])));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(b, _mm_set1_epi32(w[k + 1])));
    }
    for (; 2 * k < most; ++k) {
        int j = 2 * k, next = std::min(j + 1, most - 1);
        __m128i pair = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p[j])),
                                         _mm_cvtsi32_si128(static_cast<int>(p[next])));
        sum =
            _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(pair, zero), _mm_set1_epi32(w[k])));
    }
    sum = _mm_srai_epi32(sum, kAcrossShift);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(sum, sum));
}

#if defined(ORMAL_AVX2)

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Two scaled pixels at a time, one in each half of the registers, as acrossOne makes one.
__attribute__((target("avx2"))) int acrossTwoByTwo(const std::uint32_t* src,
                                                   const Resampler::Taps& t, int toWidth,
                                                   std::int16_t* out) {
    // Bytes of two pixels to their channels paired up as pmaddwd takes them (blue of each,
    // green of each, ...), widened to 16 bits: from the first two pixels of four, and from the
    // last two.
    const __m256i first = _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1,
                                           0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i second =
        _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8, -1, 12,
                         -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    int pairs = (t.most + 1) / 2, x = 0;
    for (; x + 1 < toWidth; x += 2) {
        const std::uint32_t* p0 = src + t.first[static_cast<std::size_t>(x)];
        const std::uint32_t* p1 = src + t.first[static_cast<std::size_t>(x) + 1];
        const std::int32_t* w0 = &t.pairs[static_cast<std::size_t>(x) * pairs];
        const std::int32_t* w1 = w0 + pairs;
        __m256i sum = _mm256_set1_epi32(1 << (kAcrossShift - 1));
        int k = 0;
        for (; 2 * k + 3 < t.most; k += 2) {
            __m256i four =
                _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 2 * k)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + 2 * k)));
            __m256i wa = _mm256_set_m128i(_mm_set1_epi32(w1[k]), _mm_set1_epi32(w0[k]));
            __m256i wb = _mm256_set_m128i(_mm_set1_epi32(w1[k + 1]), _mm_set1_epi32(w0[k + 1]));
            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(four, first), wa));
            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(four, second), wb));
        }
        for (; 2 * k < t.most; ++k) {
            // The last one or two: an odd last pixel alone, its partner's weight nothing.
            int j = 2 * k;
            auto load = [&](const std::uint32_t* p) {
                return j + 1 < t.most ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + j))
                                      : _mm_cvtsi32_si128(static_cast<int>(p[j]));
            };
            __m256i two = _mm256_set_m128i(load(p1), load(p0));
            __m256i w = _mm256_set_m128i(_mm_set1_epi32(w1[k]), _mm_set1_epi32(w0[k]));
            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(two, first), w));
        }
        sum = _mm256_srai_epi32(sum, kAcrossShift);
        __m256i packed = _mm256_packs_epi32(sum, sum);  // each half: its pixel, twice
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x),
                         _mm_unpacklo_epi64(_mm256_castsi256_si128(packed),
                                            _mm256_extracti128_si256(packed, 1)));
    }
    return x;
}

// Four pixels of a scaled row at a time, as down makes two; returns where it stopped.
__attribute__((target("avx2"))) std::size_t downFourByFour(const std::int16_t* m, std::size_t line,
                                                           const std::int16_t* w, int taps,
                                                           std::uint32_t* dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi32(1 << (kDownShift - 1));
    std::size_t i = 0;
    for (; i + 16 <= line; i += 16) {
        __m256i lo = zero, hi = zero;
        int j = 0;
        for (; j + 1 < taps; j += 2) {
            __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + line * j + i));
            __m256i b =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + line * (j + 1) + i));
            __m256i weights = _mm256_set1_epi32(static_cast<std::uint16_t>(w[j]) |
                                                static_cast<std::uint16_t>(w[j + 1]) << 16);
            lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), weights));
            hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), weights));
        }
        if (j < taps) {
            __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + line * j + i));
            __m256i weights = _mm256_set1_epi32(static_cast<std::uint16_t>(w[j]));
            lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, zero), weights));
            hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, zero), weights));
        }
        // Each half holds two pixels: lo the first and third, hi the second and fourth.
        lo = _mm256_srai_epi32(_mm256_add_epi32(lo, half), kDownShift);
        hi = _mm256_srai_epi32(_mm256_add_epi32(hi, half), kDownShift);
        __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(lo, hi), zero);
        bytes = _mm256_permute4x64_epi64(bytes, 0b1000);  // the four pixels side by side
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i / 4),
                         _mm_or_si128(_mm256_castsi256_si128(bytes),
                                      _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    }
    return i;
}

#endif

void across(const std::uint32_t* src, const Resampler::Taps& t, int toWidth, std::int16_t* out) {
    int pairs = (t.most + 1) / 2, x = 0;
#if defined(ORMAL_AVX2)
    if (hasAvx2()) x = acrossTwoByTwo(src, t, toWidth, out);
#endif
    for (; x < toWidth; ++x)
        acrossOne(src + t.first[static_cast<std::size_t>(x)],
                  &t.pairs[static_cast<std::size_t>(x) * pairs], t.most, out + 4 * x);
}

#else

void across(const std::uint32_t* src, const Resampler::Taps& t, int toWidth, std::int16_t* out) {
    for (int x = 0; x < toWidth; ++x) {
        const std::uint32_t* p = src + t.first[static_cast<std::size_t>(x)];
        const std::int16_t* w = &t.weights[static_cast<std::size_t>(x) * t.most];
        std::int32_t c[4] = {0, 0, 0, 0};
        for (int j = 0; j < t.most; ++j)
            for (int k = 0; k < 4; ++k) c[k] += w[j] * static_cast<int>((p[j] >> (8 * k)) & 0xFF);
        for (int k = 0; k < 4; ++k)
            out[4 * x + k] =
                static_cast<std::int16_t>((c[k] + (1 << (kAcrossShift - 1))) >> kAcrossShift);
    }
}

#endif

std::uint32_t channel(int sum) {
    return static_cast<std::uint32_t>(
        std::clamp((sum + (1 << (kDownShift - 1))) >> kDownShift, 0, 255));
}

// One scaled row summed down from 'taps' rows of filtered pixels 'line' values apart, with
// their weights, into XRGB pixels.
void down(const std::int16_t* m, std::size_t line, const std::int16_t* w, int taps,
          std::int32_t* sums, std::uint32_t* dst, int width) {
    std::size_t i = 0;
    int j = 0;
#if defined(ORMAL_AVX2)
    if (hasAvx2()) i = downFourByFour(m, line, w, taps, dst);
#endif
#if defined(__SSE2__)
    // Two rows at a time, their values paired up and multiplied by the two weights (pmaddwd).
    for (; i + 8 <= line; i += 8) {
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        for (j = 0; j + 1 < taps; j += 2) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + line * j + i));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + line * (j + 1) + i));
            __m128i weights = _mm_set1_epi32(static_cast<std::uint16_t>(w[j]) |
                                             static_cast<std::uint16_t>(w[j + 1]) << 16);
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights));
        }
        if (j < taps) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + line * j + i));
            __m128i weights = _mm_set1_epi32(static_cast<std::uint16_t>(w[j]));
            __m128i zero = _mm_setzero_si128();
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, zero), weights));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, zero), weights));
        }
        // Rounded, shifted and saturated to bytes: two pixels.
        const __m128i half = _mm_set1_epi32(1 << (kDownShift - 1));
        lo = _mm_srai_epi32(_mm_add_epi32(lo, half), kDownShift);
        hi = _mm_srai_epi32(_mm_add_epi32(hi, half), kDownShift);
        __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(lo, hi), _mm_setzero_si128());
        bytes = _mm_or_si128(bytes, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i / 4), bytes);
    }
#endif
    if (i == line) return;
    std::fill(sums + i, sums + line, 0);
    for (j = 0; j < taps; ++j)
        for (std::size_t k = i; k < line; ++k) sums[k] += w[j] * m[line * j + k];
    for (auto x = static_cast<int>(i / 4); x < width; ++x)
        dst[x] = 0xFF000000u | channel(sums[4 * x + 2]) << 16 | channel(sums[4 * x + 1]) << 8 |
                 channel(sums[4 * x]);
}

}  // namespace

Resampler::Resampler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : toWidth_(toWidth), across_(taps(fromWidth, toWidth)), down_(taps(fromHeight, toHeight)) {}

void Resampler::sourceRows(int y0, int y1, int& top, int& bottom) const {
    top = down_.first[static_cast<std::size_t>(y0)];
    bottom = down_.first[static_cast<std::size_t>(y1 - 1)] + down_.most;
}

void Resampler::rows(const unsigned char* from, int fromStride, int top, int y0, int y1,
                     unsigned char* to, int toStride) const {
    int first, bottom;
    sourceRows(y0, y1, first, bottom);
    // The source rows filtered across, then each scaled row summed down from them.
    std::size_t line = static_cast<std::size_t>(toWidth_) * 4;
    std::unique_ptr<std::int16_t[]> mid(new std::int16_t[line * (bottom - first)]);
    for (int y = first; y < bottom; ++y) {
        auto* src = reinterpret_cast<const std::uint32_t*>(
            from + static_cast<std::ptrdiff_t>(y - top) * fromStride);
        across(src, across_, toWidth_, &mid[line * (y - first)]);
    }
    std::unique_ptr<std::int32_t[]> sums(new std::int32_t[line]);
    for (int y = y0; y < y1; ++y) {
        const std::int16_t* w = &down_.weights[static_cast<std::size_t>(y) * down_.most];
        const std::int16_t* m = &mid[line * (down_.first[static_cast<std::size_t>(y)] - first)];
        auto* dst =
            reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y - y0) * toStride);
        down(m, line, w, down_.most, sums.get(), dst, toWidth_);
    }
}

void resample(const unsigned char* from, int fromWidth, int fromHeight, int fromStride,
              unsigned char* to, int toWidth, int toHeight, int toStride) {
    Resampler(fromWidth, fromHeight, toWidth, toHeight)
        .rows(from, fromStride, 0, 0, toHeight, to, toStride);
}

}  // namespace ormal
