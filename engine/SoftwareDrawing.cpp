// The triangles follow SDL 2.26's software triangle filler step for step (so that the pixels
// match): corners truncated to whole pixels and held in fixed point with one fraction bit, the
// bounding box scanned at pixel centres, edge functions with the top-left bias, texel coordinates
// as the barycentric mix divided by the area (rounded toward zero), and the same integer blending.
// What differs is only how the divisions are done: as running quotients and remainders, for the
// texel coordinates along and down the rows and for where each row meets the edges.
#include "engine/SoftwareDrawing.h"

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2 (most made since 2013), chosen when the
// program runs; the arithmetic is the same as for four, so are the pixels.
#define QUORVEX_WIDE_VECTORS 1
#include <immintrin.h>
#define WIDE __attribute__((target("avx2")))
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

namespace {

struct Point {
    int x = 0, y = 0;
};

int cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

// A texel coordinate along a row: (numerator / area) kept as quotient and remainder, so one step
// right is two additions and a compare.
struct Stepper {
    std::int64_t q = 0, r = 0, stepQ = 0, stepR = 0, area = 1;
    void start(std::int64_t numerator, std::int64_t step, std::int64_t a) {
        area = a;
        q = floorDiv(numerator, a);
        r = numerator - q * a;
        stepQ = floorDiv(step, a);
        stepR = step - stepQ * a;
    }
    void next() { next(stepQ, stepR); }
    /// One step of another size (down a row, say).
    void next(std::int64_t byQ, std::int64_t byR) {
        // Without a branch: whether the remainder wraps follows no pattern a branch predictor
        // could learn, and a miss costs more than the arithmetic.
        r += byR;
        const std::int64_t wrap = -std::int64_t(r >= area);
        q += byQ - wrap;
        r -= area & wrap;
    }
    /// `count` steps, either way: a few one at a time, more at once with a division.
    void move(int count) {
        if (count >= 0 && count <= 8) {
            for (int i = 0; i < count; ++i)
                next();
        } else if (count < 0 && count >= -8) {
            for (int i = 0; i < -count; ++i) {
                r -= stepR;
                const std::int64_t borrow = -std::int64_t(r < 0);
                q += borrow - stepQ;
                r += area & borrow;
            }
        } else {
            const std::int64_t n = r + stepR * count, carry = floorDiv(n, area);
            q += stepQ * count + carry;
            r = n - carry * area;
        }
    }
};

// Where a row's pixels start or stop being inside one edge of a triangle. Along a row the edge
// function is e + x * step, and a pixel is inside where it is at least 0; from row to row e moves
// by the same amount, so the bound (e over the step, rounded down) is followed down the rows as a
// quotient and remainder, with no division.
struct EdgeBound {
    int step = 0;
    Stepper bound;
    std::int64_t e = 0, down = 0; // along an edge that runs along the rows

    void start(int edge, int alongRow, int downRows) {
        step = alongRow;
        e = edge, down = downRows;
        if (step != 0) bound.start(edge, downRows, std::abs(std::int64_t(step)));
    }
    void narrow(int& from, int& to) const {
        constexpr std::int64_t kFar = std::int64_t(1) << 30;
        if (step == 0) {
            if (e < 0) to = from;
        } else if (step > 0) {
            from = int(std::max<std::int64_t>(from, std::min(kFar, -bound.q)));
        } else {
            to = int(std::min<std::int64_t>(to, std::max(-kFar, bound.q + 1)));
        }
    }
    void nextRow() {
        if (step == 0)
            e += down;
        else
            bound.next();
    }
};

// One run of pixels: each texel (from `next`, in order) tinted and faded, then blended onto what
// is there, with SDL's integer arithmetic (each product divided by 255, rounding down). SDL's
// triangle filler and its scaled and tinted blits share this arithmetic.
template <bool TargetAlpha, bool Add, class NextTexel>
void blendRun(Uint32* out, int count, SDL_Color tint, NextTexel&& next) {
    const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the texels fetched one by one, the arithmetic side by side.
    const __m128i zero = _mm_setzero_si128();
    const __m128i magic = _mm_set1_epi16(short(0x8081));
    const __m128i ones = _mm_set1_epi16(0xff);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i tints =
        _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr), short(mg), short(mb));
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
    auto half = [&](__m128i s16, __m128i d16) {
        s16 = div255(_mm_mullo_epi16(s16, tints));
        const __m128i a = _mm_shufflelo_epi16(_mm_shufflehi_epi16(s16, 0xff), 0xff);
        s16 = div255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane)));
        if constexpr (Add) return _mm_add_epi16(s16, d16);
        return _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_xor_si128(a, ones), d16)));
    };
    for (; x + 4 <= count; x += 4) {
        // Gathered in registers: four stores and a wide load would stall on the store buffer.
        const Uint32 t0 = next(), t1 = next(), t2 = next(), t3 = next();
        const __m128i src = _mm_set_epi32(int(t3), int(t2), int(t1), int(t0));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                                         half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
        if constexpr (!TargetAlpha)
            mixed = _mm_andnot_si128(alphaMask, mixed);
        else if constexpr (Add)
            mixed = _mm_or_si128(_mm_andnot_si128(alphaMask, mixed), _mm_and_si128(alphaMask, dst));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), mixed);
    }
#endif
    for (; x < count; ++x) {
        const Uint32 texel = next();
        std::uint32_t sa = texel >> 24, sr = (texel >> 16) & 0xff, sg = (texel >> 8) & 0xff,
                      sb = texel & 0xff;
        sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255, sa = sa * ma / 255;
        sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
        const Uint32 under = out[x];
        std::uint32_t da = TargetAlpha ? under >> 24 : 0xff, dr = (under >> 16) & 0xff,
                      dg = (under >> 8) & 0xff, db = under & 0xff;
        if constexpr (Add) {
            dr = std::min<std::uint32_t>(255, sr + dr);
            dg = std::min<std::uint32_t>(255, sg + dg);
            db = std::min<std::uint32_t>(255, sb + db);
        } else {
            dr = sr + ((255 - sa) * dr) / 255;
            dg = sg + ((255 - sa) * dg) / 255;
            db = sb + ((255 - sa) * db) / 255;
            da = sa + ((255 - sa) * da) / 255;
        }
        out[x] = (TargetAlpha ? da << 24 : 0) | dr << 16 | dg << 8 | db;
    }
}

// One row's run of a triangle, four pixels at a time: texels stepped along the row from `u` and
// `t`, the texel coordinates of its first pixel.
template <bool TargetAlpha, bool Add> struct NarrowRow {
    const SDL_Surface* texture;
    SDL_Color tint;
    void operator()(Uint32* out, int count, Stepper u, Stepper t) const {
        const auto* texels = static_cast<const Uint8*>(texture->pixels);
        const int pitch = texture->pitch;
        blendRun<TargetAlpha, Add>(out, count, tint, [&] {
            const Uint32 texel = reinterpret_cast<const Uint32*>(texels + t.q * pitch)[u.q];
            u.next();
            t.next();
            return texel;
        });
    }
};

// Calls `draw` with the two choices a blend makes, as constants: whether the target keeps its
// alpha, and whether light is added.
template <class Draw> void byBlend(bool targetAlpha, SoftwareBlend blend, Draw&& draw) {
    using Yes = std::true_type;
    using No = std::false_type;
    if (targetAlpha)
        blend == SoftwareBlend::Add ? draw(Yes{}, Yes{}) : draw(Yes{}, No{});
    else
        blend == SoftwareBlend::Add ? draw(No{}, Yes{}) : draw(No{}, No{});
}

// SDL's per-pixel alpha blit of one pixel: each channel (s * a >> 8) + (d * (255 - a) >> 8),
// alpha taken as 255 for the alpha channel itself, saturated; a transparent pixel leaves what is
// under it and an opaque one replaces it.
std::uint32_t blendOne(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t weight = shift == 24 ? 255 : a;
        const std::uint32_t c = (((src >> shift) & 0xff) * weight >> 8) + (((dst >> shift) & 0xff) * (255 - a) >> 8);
        out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    return out;
}

// SDL's blend of one premultiplied colour over one pixel: d' = s + (255 - a) * d / 255 a channel.
std::uint32_t fillOne(std::uint32_t under, const std::uint32_t (&source)[4], bool targetAlpha) {
    const std::uint32_t keep = 255 - source[3];
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= (source[i] + keep * ((under >> (8 * i)) & 0xff) / 255) << (8 * i);
    return targetAlpha ? out : out & 0x00ffffff;
}

#if defined(__SSE2__)
// Four pixels of blendOne at once, with the same arithmetic.
__m128i blendFour(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i ones = _mm_set1_epi16(0xff);
    auto half = [&](__m128i s, __m128i d) {
        // Each pixel's alpha in its four lanes.
        __m128i a = _mm_shufflelo_epi16(_mm_shufflehi_epi16(s, 0xff), 0xff);
        const __m128i inverse = _mm_xor_si128(a, ones);
        a = _mm_or_si128(a, alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    const __m128i alpha = _mm_and_si128(src, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), out), _mm_and_si128(opaque, src));
    return _mm_or_si128(out, _mm_and_si128(clear, dst));
}

// Four pixels of fillOne at once; the division by 255 is exact as (x * 0x8081) >> 23.
__m128i fillFour(__m128i under, const std::uint32_t (&source)[4], bool targetAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_set_epi16(short(source[3]), short(source[2]), short(source[1]), short(source[0]),
                                    short(source[3]), short(source[2]), short(source[1]), short(source[0]));
    const __m128i keep = _mm_set1_epi16(short(255 - source[3]));
    const __m128i magic = _mm_set1_epi16(short(0x8081));
    auto mix = [&](__m128i d16) {
        return _mm_add_epi16(s, _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(d16, keep), magic), 7));
    };
    const __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(under, zero)), mix(_mm_unpackhi_epi8(under, zero)));
    return _mm_and_si128(out, _mm_set1_epi32(targetAlpha ? -1 : 0x00ffffff));
}
#endif

// Asks for the start of the next row (what is under the picture, and the picture) while this
// one is drawn: short rows give the hardware's own prefetching no time to start.
inline void prefetchRow(const void* at, int bytes) {
#if defined(__SSE2__)
    const auto* p = static_cast<const char*>(at);
    for (int offset = 0; offset < std::min(bytes, 512); offset += 64)
        _mm_prefetch(p + offset, _MM_HINT_T0);
#else
    (void)at;
    (void)bytes;
#endif
}

// A triangle's rows, each cut to its pixels inside all three edges, handed to `draw` with the
// texel coordinates of its first pixel.
struct TriangleRows {
    Uint8* row;
    int pitch, width, height;
    EdgeBound edges[3];
    // The texel coordinates are followed from row to row at the first pixel drawn in the last one
    // (`at`): the edges move only a little from one row to the next.
    Stepper u, t, uDown, tDown;
    int at = 0;

    template <class Draw> void scan(const Draw& draw) {
        // Rows are asked for a few ahead: a particle lands anywhere on a frame bigger than the
        // processor's nearer caches, and one row's drawing is too short to hide the wait for the
        // next.
        constexpr int kRowsAhead = 4;
        for (int y = 0; y < std::min(kRowsAhead, height); ++y)
            prefetchRow(row + y * pitch, width * 4);
        for (int y = 0; y < height; ++y, row += pitch) {
            int from = 0, to = width;
            for (const EdgeBound& e : edges)
                e.narrow(from, to);
            for (EdgeBound& e : edges)
                e.nextRow();
            if (from < to) {
                if (y + kRowsAhead < height)
                    prefetchRow(row + kRowsAhead * pitch + from * 4, (to - from) * 4 + 64);
                u.move(from - at);
                t.move(from - at);
                at = from;
                draw(reinterpret_cast<Uint32*>(row) + from, to - from, u, t);
            }
            u.next(uDown.stepQ, uDown.stepR);
            t.next(tDown.stepQ, tDown.stepR);
        }
    }
};

#if defined(QUORVEX_WIDE_VECTORS)
// Whether the eight-pixel blenders run: the processor has AVX2, and QUORVEX_NO_AVX2 does not
// ask for the four-pixel ones (to compare the two, or to rule one out).
bool wideVectors() {
    static const bool wide = __builtin_cpu_supports("avx2") && !std::getenv("QUORVEX_NO_AVX2");
    return wide;
}

// A colour's channels (blue first) in each pixel's four lanes.
WIDE inline __m256i tintsWide(SDL_Color tint) {
    const short r = short(tint.r), g = short(tint.g), b = short(tint.b), a = short(tint.a);
    return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
}

WIDE inline __m256i div255Wide(__m256i v) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(short(0x8081))), 7);
}

// What blendRun does to four pixels, to eight.
template <bool Add> WIDE inline __m256i mixHalfWide(__m256i s16, __m256i d16, __m256i tints) {
    const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    s16 = div255Wide(_mm256_mullo_epi16(s16, tints));
    const __m256i a = _mm256_shufflelo_epi16(_mm256_shufflehi_epi16(s16, 0xff), 0xff);
    s16 = div255Wide(_mm256_mullo_epi16(s16, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaLane)));
    if constexpr (Add) return _mm256_add_epi16(s16, d16);
    return _mm256_add_epi16(
        s16, div255Wide(_mm256_mullo_epi16(_mm256_xor_si256(a, _mm256_set1_epi16(0xff)), d16)));
}

template <bool TargetAlpha, bool Add> WIDE inline __m256i mixWide(__m256i src, __m256i dst, __m256i tints) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i mixed = _mm256_packus_epi16(
        mixHalfWide<Add>(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), tints),
        mixHalfWide<Add>(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), tints));
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    if constexpr (!TargetAlpha)
        mixed = _mm256_andnot_si256(alphaMask, mixed);
    else if constexpr (Add)
        mixed = _mm256_or_si256(_mm256_andnot_si256(alphaMask, mixed), _mm256_and_si256(alphaMask, dst));
    return mixed;
}

// What blendFour does to four pixels, to eight.
WIDE inline __m256i plainWide(__m256i src, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i ones = _mm256_set1_epi16(0xff);
    __m256i halves[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i s = h == 0 ? _mm256_unpacklo_epi8(src, zero) : _mm256_unpackhi_epi8(src, zero);
        const __m256i d = h == 0 ? _mm256_unpacklo_epi8(dst, zero) : _mm256_unpackhi_epi8(dst, zero);
        __m256i a = _mm256_shufflelo_epi16(_mm256_shufflehi_epi16(s, 0xff), 0xff);
        const __m256i inverse = _mm256_xor_si256(a, ones);
        a = _mm256_or_si256(a, alphaLane);
        halves[h] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, a), 8),
                                     _mm256_srli_epi16(_mm256_mullo_epi16(d, inverse), 8));
    }
    __m256i out = _mm256_packus_epi16(halves[0], halves[1]);
    const __m256i alpha = _mm256_and_si256(src, alphaMask);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
    out = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, opaque), out),
                          _mm256_and_si256(opaque, src));
    return _mm256_or_si256(out, _mm256_and_si256(clear, dst));
}

// The first `count` (below eight) of eight lanes.
WIDE inline __m256i firstLanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// One row of blendSoftwareCopy: clear groups left alone, solid ones copied, the rest blended.
WIDE void copyRowWide(Uint32* out, const Uint32* in, int count) {
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        if (_mm256_testz_si256(s, alphaMask)) continue;
        auto* at = reinterpret_cast<__m256i*>(out + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        _mm256_storeu_si256(at, plainWide(s, _mm256_loadu_si256(at)));
    }
    if (i < count) {
        const __m256i lanes = firstLanes(count - i);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(in + i), lanes);
        auto* at = reinterpret_cast<int*>(out + i);
        _mm256_maskstore_epi32(at, lanes, plainWide(s, _mm256_maskload_epi32(at, lanes)));
    }
}

// fillFour, for eight pixels.
WIDE inline __m256i fillWide(__m256i under, __m256i premultiplied, __m256i keep, __m256i channels) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(under, zero), keep);
    const __m256i high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(under, zero), keep);
    return _mm256_and_si256(_mm256_packus_epi16(_mm256_add_epi16(premultiplied, div255Wide(low)),
                                                _mm256_add_epi16(premultiplied, div255Wide(high))),
                            channels);
}

// One row of blendSoftwareFill.
WIDE void fillRowWide(Uint32* out, int count, const std::uint32_t (&source)[4], bool targetAlpha) {
    const __m256i premultiplied =
        tintsWide(SDL_Color{Uint8(source[2]), Uint8(source[1]), Uint8(source[0]), Uint8(source[3])});
    const __m256i keep = _mm256_set1_epi16(short(255 - source[3]));
    const __m256i channels = _mm256_set1_epi32(targetAlpha ? -1 : 0x00ffffff);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(at, fillWide(_mm256_loadu_si256(at), premultiplied, keep, channels));
    }
    if (i < count) {
        const __m256i lanes = firstLanes(count - i);
        auto* at = reinterpret_cast<int*>(out + i);
        _mm256_maskstore_epi32(at, lanes,
                               fillWide(_mm256_maskload_epi32(at, lanes), premultiplied, keep, channels));
    }
}

template <bool Plain, bool TargetAlpha, bool Add>
WIDE inline __m256i blendWide(__m256i src, __m256i dst, __m256i tints) {
    if constexpr (Plain)
        return plainWide(src, dst);
    else
        return mixWide<TargetAlpha, Add>(src, dst, tints);
}

// Which texels each group of eight pixels of a stretched picture's row takes: the same for every
// row. A group whose texels lie within eight (or sixteen) of its first is read with one (or two)
// loads and put in order; the others texel by texel.
struct StretchPlan {
    enum Reach : std::uint8_t { One, Two, Spread };
    std::vector<std::int32_t> first;
    std::vector<Reach> reach;
    // Eight a group: each pixel's texel less the group's first (for Spread, the texel itself).
    std::vector<std::int32_t> lanes;

    StretchPlan(int count, Uint32 startX, Uint32 incx, int texelsInRow) {
        const int groups = (count + 7) / 8;
        first.resize(std::size_t(groups));
        reach.resize(std::size_t(groups));
        lanes.resize(std::size_t(groups) * 8);
        for (int g = 0; g < groups; ++g) {
            std::int32_t at[8];
            for (int k = 0; k < 8; ++k) {
                // Past the row's end, the last pixel's texel again (never drawn).
                const int x = std::min(g * 8 + k, count - 1);
                at[k] = std::int32_t((startX + Uint32(x) * incx) >> 16);
            }
            const std::int32_t span = at[7] - at[0];
            Reach r = Spread;
            if (span < 8 && at[0] + 8 <= texelsInRow)
                r = One;
            else if (span < 16 && at[0] + 16 <= texelsInRow)
                r = Two;
            first[std::size_t(g)] = at[0];
            reach[std::size_t(g)] = r;
            for (int k = 0; k < 8; ++k)
                lanes[std::size_t(g) * 8 + std::size_t(k)] = r == Spread ? at[k] : at[k] - at[0];
        }
    }
};

// One row of a stretched picture, texels as `plan` has them, blended with blendOne's arithmetic
// (`Plain`) or blendRun's.
template <bool Plain, bool TargetAlpha, bool Add>
WIDE void scaledRowWide(Uint32* out, int count, const Uint32* line, const StretchPlan& plan, SDL_Color tint) {
    const __m256i tints = tintsWide(tint);
    const __m256i seven = _mm256_set1_epi32(7);
    for (int x = 0, g = 0; x < count; x += 8, ++g) {
        const Uint32* from = line + plan.first[std::size_t(g)];
        const __m256i lanes =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&plan.lanes[std::size_t(g) * 8]));
        __m256i src;
        switch (plan.reach[std::size_t(g)]) {
        case StretchPlan::One:
            src = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)),
                                              lanes);
            break;
        case StretchPlan::Two: {
            const __m256i low = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), lanes);
            const __m256i high = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 8)), lanes);
            src = _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(lanes, seven));
            break;
        }
        default: {
            const std::int32_t* at = &plan.lanes[std::size_t(g) * 8];
            src = _mm256_setr_epi32(int(line[at[0]]), int(line[at[1]]), int(line[at[2]]), int(line[at[3]]),
                                    int(line[at[4]]), int(line[at[5]]), int(line[at[6]]), int(line[at[7]]));
        }
        }
        if (x + 8 <= count) {
            auto* at = reinterpret_cast<__m256i*>(out + x);
            _mm256_storeu_si256(at, blendWide<Plain, TargetAlpha, Add>(src, _mm256_loadu_si256(at), tints));
        } else {
            const __m256i shown = firstLanes(count - x);
            auto* at = reinterpret_cast<int*>(out + x);
            _mm256_maskstore_epi32(
                at, shown, blendWide<Plain, TargetAlpha, Add>(src, _mm256_maskload_epi32(at, shown), tints));
        }
    }
}

// A texel coordinate for eight pixels of a row side by side (see Stepper), in 32 bits: for
// triangles whose area is below 2^30, which is all the game draws.
struct WideStepper {
    // For lane k: k steps as a quotient and remainder; and eight steps.
    std::int32_t laneQ[8] = {}, laneR[8] = {};
    std::int32_t eightQ = 0, eightR = 0, area = 1;
    /// From the steps of `along`, stepped from nothing.
    void start(const Stepper& along) {
        area = std::int32_t(along.area);
        Stepper at = along;
        at.q = 0, at.r = 0;
        for (int k = 0; k < 8; ++k, at.next())
            laneQ[k] = std::int32_t(at.q), laneR[k] = std::int32_t(at.r);
        eightQ = std::int32_t(at.q), eightR = std::int32_t(at.r);
    }
};

struct WideLanes {
    __m256i q, r;
};

// Each lane a step on, as Stepper::next does it; the step less than `area`.
WIDE inline void stepWide(WideLanes& lanes, __m256i byQ, __m256i byR, __m256i areaLess1, __m256i area) {
    lanes.r = _mm256_add_epi32(lanes.r, byR);
    const __m256i wrap = _mm256_cmpgt_epi32(lanes.r, areaLess1);
    lanes.r = _mm256_sub_epi32(lanes.r, _mm256_and_si256(wrap, area));
    lanes.q = _mm256_sub_epi32(_mm256_add_epi32(lanes.q, byQ), wrap);
}

// Eight texels, one load each: quicker than the processor's own gathering on many processors.
WIDE inline __m256i fetchWide(const int* texels, __m256i index) {
    alignas(32) std::int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    return _mm256_setr_epi32(texels[at[0]], texels[at[1]], texels[at[2]], texels[at[3]], texels[at[4]],
                             texels[at[5]], texels[at[6]], texels[at[7]]);
}

// Draws a triangle's rows eight pixels at a time, its constants made once for all of them.
template <bool TargetAlpha, bool Add> struct WideRow {
    const int* texels;
    __m256i tints, stride;
    __m256i uLaneQ, uLaneR, uEightQ, uEightR, uArea, uLess;
    __m256i tLaneQ, tLaneR, tEightQ, tEightR, tArea, tLess;

    WIDE WideRow(const SDL_Surface* texture, SDL_Color tint, const WideStepper& u, const WideStepper& t)
        : texels(static_cast<const int*>(texture->pixels)), tints(tintsWide(tint)),
          stride(_mm256_set1_epi32(texture->pitch / 4)),
          uLaneQ(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(u.laneQ))),
          uLaneR(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(u.laneR))),
          uEightQ(_mm256_set1_epi32(u.eightQ)), uEightR(_mm256_set1_epi32(u.eightR)),
          uArea(_mm256_set1_epi32(u.area)), uLess(_mm256_set1_epi32(u.area - 1)),
          tLaneQ(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.laneQ))),
          tLaneR(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.laneR))),
          tEightQ(_mm256_set1_epi32(t.eightQ)), tEightR(_mm256_set1_epi32(t.eightR)),
          tArea(_mm256_set1_epi32(t.area)), tLess(_mm256_set1_epi32(t.area - 1)) {}

    // Lane k of a coordinate `at` stepped k times.
    WIDE static WideLanes lanes(const Stepper& at, __m256i laneQ, __m256i laneR, __m256i area, __m256i less) {
        WideLanes lanes{_mm256_set1_epi32(std::int32_t(at.q)), _mm256_set1_epi32(std::int32_t(at.r))};
        stepWide(lanes, laneQ, laneR, less, area);
        return lanes;
    }

    // One row's run; `u` and `t` are the texel coordinates of its first pixel.
    WIDE void operator()(Uint32* out, int count, const Stepper& u, const Stepper& t) const {
        WideLanes us = lanes(u, uLaneQ, uLaneR, uArea, uLess), ts = lanes(t, tLaneQ, tLaneR, tArea, tLess);
        int x = 0;
        for (; x + 8 <= count; x += 8) {
            const __m256i src = fetchWide(texels, _mm256_add_epi32(_mm256_mullo_epi32(ts.q, stride), us.q));
            auto* to = reinterpret_cast<__m256i*>(out + x);
            _mm256_storeu_si256(to, mixWide<TargetAlpha, Add>(src, _mm256_loadu_si256(to), tints));
            stepWide(us, uEightQ, uEightR, uLess, uArea);
            stepWide(ts, tEightQ, tEightR, tLess, tArea);
        }
        if (x < count) {
            const __m256i shown = firstLanes(count - x);
            // The lanes past the run read the first texel, which is there, and are not drawn.
            const __m256i src = fetchWide(
                texels, _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(ts.q, stride), us.q), shown));
            auto* to = reinterpret_cast<int*>(out + x);
            _mm256_maskstore_epi32(to, shown,
                                   mixWide<TargetAlpha, Add>(src, _mm256_maskload_epi32(to, shown), tints));
        }
    }
};

template <bool TargetAlpha, bool Add, class Rows>
WIDE void scanWide(Rows& rows, const SDL_Surface* texture, SDL_Color tint, const WideStepper& u,
                   const WideStepper& t) {
    const WideRow<TargetAlpha, Add> draw(texture, tint, u, t);
    rows.scan(draw);
}
#endif
} // namespace

bool blendSoftwareCopy(SDL_Surface* target, SDL_Surface* picture, SDL_Rect source, int x, int y) {
    const Uint32 targetFormat = target->format->format;
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888))
        return false;
    // Clipped as SDL_BlitSurface clips: the source to the picture, the destination to the clip
    // rectangle, each cut carried over to the other.
    SDL_Rect whole{0, 0, picture->w, picture->h};
    SDL_Rect from{};
    if (!SDL_IntersectRect(&source, &whole, &from)) return true;
    x += from.x - source.x;
    y += from.y - source.y;
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    SDL_Rect to{x, y, from.w, from.h}, shown{};
    if (!SDL_IntersectRect(&to, &clip, &shown)) return true;
    from.x += shown.x - x;
    from.y += shown.y - y;
#if defined(QUORVEX_WIDE_VECTORS)
    const bool wide = wideVectors();
#endif
    for (int row = 0; row < shown.h; ++row) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture->pixels) +
                                                                (from.y + row) * picture->pitch) +
                         from.x;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                     (shown.y + row) * target->pitch) +
                    shown.x;
        if (row + 1 < shown.h) {
            prefetchRow(reinterpret_cast<const Uint8*>(out) + target->pitch, shown.w * 4);
            prefetchRow(reinterpret_cast<const Uint8*>(in) + picture->pitch, shown.w * 4);
        }
        int i = 0;
#if defined(QUORVEX_WIDE_VECTORS)
        if (wide) {
            copyRowWide(out, in, shown.w);
            continue;
        }
#endif
#if defined(__SSE2__)
        // Most of a picture is wholly clear or wholly solid: four such pixels are left alone or
        // copied, which is what the blend gives them anyway.
        const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
        for (; i + 4 <= shown.w; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
                continue;
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blendFour(s, d));
        }
#endif
        for (; i < shown.w; ++i)
            out[i] = blendOne(in[i], out[i]);
    }
    return true;
}

bool blendSoftwareFill(SDL_Surface* target, SDL_Rect area, Uint32 texel, SDL_Color tint) {
    const Uint32 targetFormat = target->format->format;
    if (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888) return false;
    const bool targetAlpha = targetFormat == SDL_PIXELFORMAT_ARGB8888;
    SDL_Rect clip, shown;
    SDL_GetClipRect(target, &clip);
    if (!SDL_IntersectRect(&area, &clip, &shown)) return true;
    // The one source pixel, tinted, faded and premultiplied once, as SDL does it for every pixel.
    std::uint32_t sa = texel >> 24, sr = (texel >> 16) & 0xff, sg = (texel >> 8) & 0xff, sb = texel & 0xff;
    sr = sr * tint.r / 255, sg = sg * tint.g / 255, sb = sb * tint.b / 255, sa = sa * tint.a / 255;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    const std::uint32_t source[4] = {sb, sg, sr, sa};
#if defined(QUORVEX_WIDE_VECTORS)
    const bool wide = wideVectors();
#endif
    for (int row = 0; row < shown.h; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                     (shown.y + row) * target->pitch) +
                    shown.x;
        if (row + 1 < shown.h) prefetchRow(reinterpret_cast<const Uint8*>(out) + target->pitch, shown.w * 4);
        int i = 0;
#if defined(QUORVEX_WIDE_VECTORS)
        if (wide) {
            fillRowWide(out, shown.w, source, targetAlpha);
            continue;
        }
#endif
#if defined(__SSE2__)
        for (; i + 4 <= shown.w; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             fillFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)), source, targetAlpha));
#endif
        for (; i < shown.w; ++i)
            out[i] = fillOne(out[i], source, targetAlpha);
    }
    return true;
}

bool blendSoftwareScaled(SDL_Surface* target, SDL_Surface* picture, SDL_Rect source, SDL_Rect to,
                         SDL_Color tint, SoftwareBlend blend) {
    const Uint32 targetFormat = target->format->format;
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888))
        return false;
    if (source.w <= 0 || source.h <= 0 || to.w <= 0 || to.h <= 0 || source.w > 0xffff || source.h > 0xffff ||
        to.w > 0xffff || to.h > 0xffff)
        return false;
    const SDL_Rect whole{0, 0, picture->w, picture->h}, frame{0, 0, target->w, target->h};
    SDL_Rect clip, cut{};
    SDL_GetClipRect(target, &clip);
    // A clip narrower than the frame makes SDL cut a stretched picture its own way.
    if (!SDL_RectEquals(&clip, &frame)) return false;
    if (!SDL_IntersectRect(&source, &whole, &cut) || !SDL_RectEquals(&cut, &source)) return false;
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&to, &frame, &shown)) return true;
    const bool scaled = to.w != source.w || to.h != source.h;
    // Stretched inside the frame, SDL blends as it stretches. At its own size, or stretched past
    // the frame's edge (first into a picture of that size, which is then blitted and cut), it
    // blits: with its plain alpha blend when untinted, else the same arithmetic as stretching.
    const bool inside = SDL_RectEquals(&shown, &to);
    const bool plain = (!scaled || !inside) && blend == SoftwareBlend::Alpha && tint.r == 255 &&
                       tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool targetAlpha = targetFormat == SDL_PIXELFORMAT_ARGB8888;
    // SDL's nearest-neighbour stepping in 16.16 fixed point, starting half a step in.
    const Uint32 incx = (Uint32(source.w) << 16) / Uint32(to.w),
                 incy = (Uint32(source.h) << 16) / Uint32(to.h);
    const int skipX = shown.x - to.x, skipY = shown.y - to.y;
    Uint32 posy = incy / 2 + Uint32(skipY) * incy;
    const Uint32 startX = incx / 2 + Uint32(skipX) * incx;
    const auto* texels =
        static_cast<const Uint8*>(picture->pixels) + source.y * picture->pitch + source.x * 4;
    auto* row = static_cast<Uint8*>(target->pixels) + shown.y * target->pitch + shown.x * 4;
#if defined(QUORVEX_WIDE_VECTORS)
    std::optional<StretchPlan> plan;
    if (wideVectors()) plan.emplace(shown.w, startX, incx, picture->w - source.x);
    const bool wide = plan.has_value();
#endif
    for (int y = 0; y < shown.h; ++y, row += target->pitch, posy += incy) {
        const auto* line = reinterpret_cast<const Uint32*>(texels + int(posy >> 16) * picture->pitch);
        Uint32 posx = startX;
        auto next = [&] {
            const Uint32 texel = line[posx >> 16];
            posx += incx;
            return texel;
        };
        if (y + 1 < shown.h) {
            prefetchRow(row + target->pitch, shown.w * 4);
            prefetchRow(texels + int((posy + incy) >> 16) * picture->pitch, source.w * 4);
        }
        auto* out = reinterpret_cast<Uint32*>(row);
#if defined(QUORVEX_WIDE_VECTORS)
        if (wide) {
            if (plain)
                targetAlpha ? scaledRowWide<true, true, false>(out, shown.w, line, *plan, tint)
                            : scaledRowWide<true, false, false>(out, shown.w, line, *plan, tint);
            else
                byBlend(targetAlpha, blend, [&](auto alpha, auto add) {
                    scaledRowWide<false, decltype(alpha)::value, decltype(add)::value>(out, shown.w, line,
                                                                                       *plan, tint);
                });
            continue;
        }
#endif
        if (plain) {
            int x = 0;
#if defined(__SSE2__)
            for (; x + 4 <= shown.w; x += 4) {
                const Uint32 t0 = next(), t1 = next(), t2 = next(), t3 = next();
                const __m128i src = _mm_set_epi32(int(t3), int(t2), int(t1), int(t0));
                const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), blendFour(src, dst));
            }
#endif
            for (; x < shown.w; ++x)
                out[x] = blendOne(next(), out[x]);
        } else {
            byBlend(targetAlpha, blend, [&](auto alpha, auto add) {
                blendRun<decltype(alpha)::value, decltype(add)::value>(out, shown.w, tint, next);
            });
        }
    }
    return true;
}

SDL_Surface* turnSoftwarePicture(SDL_Surface* picture, SDL_Rect source, SDL_Rect to, double angle,
                                 SDL_FPoint centre, SDL_RendererFlip flip, SDL_Rect& placed) {
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->pitch % 4 != 0) return nullptr;
    const int w = to.w, h = to.h;
    if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff || source.w <= 0 || source.h <= 0) return nullptr;
    const SDL_Rect whole{0, 0, picture->w, picture->h};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&source, &whole, &cut) || !SDL_RectEquals(&cut, &source)) return nullptr;
    if (int(angle / 90) == angle / 90) return nullptr;

    // SDL first stretches the part to `to`'s size (nearest texel, half a step in), then turns that
    // into a picture just big enough to hold it; here the turned picture is made straight from the
    // part, in one pass.
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    auto turn = [&](double x, double y, double& tx, double& ty) {
        x -= centre.x;
        y -= centre.y;
        tx = cosine * x - sine * y;
        ty = sine * x + cosine * y;
        tx += centre.x;
        ty += centre.y;
    };
    double x0, y0, x1, y1, x2, y2, x3, y3;
    turn(0.5, 0.5, x0, y0);
    turn(w - 0.5, 0.5, x1, y1);
    turn(0.5, h - 0.5, x2, y2);
    turn(w - 0.5, h - 0.5, x3, y3);
    const int minX = int(std::floor(std::min(std::min(x0, x1), std::min(x2, x3))));
    const int maxX = int(std::ceil(std::max(std::max(x0, x1), std::max(x2, x3))));
    const int minY = int(std::floor(std::min(std::min(y0, y1), std::min(y2, y3))));
    const int maxY = int(std::ceil(std::max(std::max(y0, y1), std::max(y2, y3))));
    const SDL_Rect turned{minX, minY, maxX - minX, maxY - minY};
    if (turned.w <= 0 || turned.h <= 0) return nullptr;
    // Its steps in 16.16 fixed point; SDL turns the other way round.
    const int stepSin = int(-sine * 65536.0), stepCos = int(cosine * 65536.0);
    const int cx = int(centre.x * 65536.0), cy = int(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const Uint32 incx = Uint32((source.w << 16) / w), incy = Uint32((source.h << 16) / h);

    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, turned.w, turned.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!made) return nullptr;
    const auto* texels = static_cast<const Uint8*>(picture->pixels);
    const double fromX = (turned.x + 0 + 0.5 - centre.x);
    for (int y = 0; y < turned.h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(made->pixels) + y * made->pitch);
        const double fromY = (turned.y + y + 0.5 - centre.y);
        int sdx = int((stepCos * fromX - stepSin * fromY) + cx - kHalf);
        int sdy = int((stepSin * fromX + stepCos * fromY) + cy - kHalf);
        for (int x = 0; x < turned.w; ++x, ++out, sdx += stepCos, sdy += stepSin) {
            int dx = sdx >> 16, dy = sdy >> 16;
            if (unsigned(dx) >= unsigned(w) || unsigned(dy) >= unsigned(h)) {
                *out = 0;
                continue;
            }
            if (flip & SDL_FLIP_HORIZONTAL) dx = w - 1 - dx;
            if (flip & SDL_FLIP_VERTICAL) dy = h - 1 - dy;
            const int row = source.y + int((incy / 2 + Uint32(dy) * incy) >> 16);
            const int column = source.x + int((incx / 2 + Uint32(dx) * incx) >> 16);
            *out = reinterpret_cast<const Uint32*>(texels + row * picture->pitch)[column];
        }
    }
    placed = SDL_Rect{to.x + turned.x, to.y + turned.y, turned.w, turned.h};
    return made;
}

bool blendSoftwareTurned(SDL_Surface* target, SDL_Surface* turned, SDL_Rect placed, SDL_Color tint,
                         SoftwareBlend blend) {
    // SDL blits the turned picture at its own size.
    return blendSoftwareScaled(target, turned, SDL_Rect{0, 0, turned->w, turned->h}, placed, tint, blend);
}

void prefetchSoftwareArea(SDL_Surface* target, SDL_Rect area) {
    const SDL_Rect frame{0, 0, target->w, target->h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&area, &frame, &shown)) return;
    // Only as much as a small picture covers: more would push out what is being drawn.
    const int rows = std::min(shown.h, 128);
    const auto* at = static_cast<const Uint8*>(target->pixels) + shown.y * target->pitch + shown.x * 4;
    for (int y = 0; y < rows; ++y, at += target->pitch)
        prefetchRow(at, shown.w * 4);
}

bool drawSoftwareTriangle(SDL_Surface* target, SDL_Surface* texture, const SDL_Vertex (&v)[3],
                          SoftwareBlend blend) {
    const Uint32 targetFormat = target->format->format;
    if (texture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888))
        return false;
    const bool targetAlpha = targetFormat == SDL_PIXELFORMAT_ARGB8888;

    Point d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = Point{int(v[i].position.x) << 1, int(v[i].position.y) << 1};
        s[i] = Point{int(v[i].tex_coord.x * float(texture->w)), int(v[i].tex_coord.y * float(texture->h))};
    }
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;

    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};

    // The texel coordinates reach the largest value at a corner: keep them inside the picture.
    {
        const int sMinX = std::min({s[0].x, s[1].x, s[2].x}), sMaxX = std::max({s[0].x, s[1].x, s[2].x});
        const int sMinY = std::min({s[0].y, s[1].y, s[2].y}), sMaxY = std::max({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            if (sMaxX > sMinX && p.x == sMaxX) --p.x;
            if (sMaxY > sMinY && p.y == sMaxY) --p.y;
        }
    }

    SDL_Rect clip{0, 0, target->w, target->h};
    SDL_IntersectRect(&box, &clip, &box);
    SDL_GetClipRect(target, &clip);
    SDL_IntersectRect(&box, &clip, &box);
    if (box.w <= 0 || box.h <= 0) return true;

    const bool clockwise = area > 0;
    area = std::abs(area);
    int d2d1y = (d[1].y - d[2].y) << 1, d0d2y = (d[2].y - d[0].y) << 1, d1d0y = (d[0].y - d[1].y) << 1;
    int d1d2x = (d[2].x - d[1].x) << 1, d2d0x = (d[0].x - d[2].x) << 1, d0d1x = (d[1].x - d[0].x) << 1;
    const int s2s0x = s[0].x - s[2].x, s2s1x = s[1].x - s[2].x, s2s0y = s[0].y - s[2].y, s2s1y = s[1].y - s[2].y;

    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;
    int w0Row = cross(d[1], d[2], px, py), w1Row = cross(d[2], d[0], px, py), w2Row = cross(d[0], d[1], px, py);
    if (!clockwise) {
        d2d1y = -d2d1y, d0d2y = -d0d2y, d1d0y = -d1d0y;
        d1d2x = -d1d2x, d2d0x = -d2d0x, d0d1x = -d0d1x;
        w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
    }
    const int bias0 = isTopLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int bias1 = isTopLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int bias2 = isTopLeft(d[0], d[1], clockwise) ? 0 : -1;
    // SDL keeps these in int; so do we, so that any wrap-around matches too.
    const int baseX = s[2].x * area, baseY = s[2].y * area;

    const std::int64_t stepX = std::int64_t(d2d1y) * s2s0x + std::int64_t(d0d2y) * s2s1x;
    const std::int64_t stepY = std::int64_t(d2d1y) * s2s0y + std::int64_t(d0d2y) * s2s1y;
    // The texel coordinates at the start of each row step down the rows as they step along them.
    const std::int64_t rowStepX = std::int64_t(d1d2x) * s2s0x + std::int64_t(d2d0x) * s2s1x;
    const std::int64_t rowStepY = std::int64_t(d1d2x) * s2s0y + std::int64_t(d2d0x) * s2s1y;
    TriangleRows rows{static_cast<Uint8*>(target->pixels) + box.y * target->pitch + box.x * 4,
                      target->pitch,
                      box.w,
                      box.h,
                      {},
                      {},
                      {},
                      {},
                      {}};
    rows.u.start(std::int64_t(w0Row) * s2s0x + std::int64_t(w1Row) * s2s1x + baseX, stepX, area);
    rows.t.start(std::int64_t(w0Row) * s2s0y + std::int64_t(w1Row) * s2s1y + baseY, stepY, area);
    rows.uDown.start(0, rowStepX, area);
    rows.tDown.start(0, rowStepY, area);
    rows.edges[0].start(w0Row + bias0, d2d1y, d1d2x);
    rows.edges[1].start(w1Row + bias1, d0d2y, d2d0x);
    rows.edges[2].start(w2Row + bias2, d1d0y, d0d1x);
    const SDL_Color tint = v[0].color;
#if defined(QUORVEX_WIDE_VECTORS)
    if (wideVectors() && area < (1 << 30) && texture->pitch % 4 == 0) {
        WideStepper uWide, tWide;
        uWide.start(rows.u), tWide.start(rows.t);
        byBlend(targetAlpha, blend, [&](auto alpha, auto add) {
            scanWide<decltype(alpha)::value, decltype(add)::value>(rows, texture, tint, uWide, tWide);
        });
        return true;
    }
#endif
    byBlend(targetAlpha, blend, [&](auto alpha, auto add) {
        rows.scan(NarrowRow<decltype(alpha)::value, decltype(add)::value>{texture, tint});
    });
    return true;
}

} // namespace engine
