#include "platform/render/SpanImage.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Transparent gaps shorter than this are blended through rather than split: per-span overhead
// costs more than blending a few empty pixels. Opaque runs shorter than kMinCopy stay blended.
constexpr int kMinGap = 8;
constexpr int kMinCopy = 16;

inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    uint32_t ia = 255 - (s >> 24);
    uint32_t rb = (d & 0xff00ffu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t ag = ((d >> 8) & 0xff00ffu) * ia + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return s + (rb | ag);
}

}  // namespace

// Four pixels per step with SSE2 (every x86-64 processor has it), one at a time otherwise.
// (An AVX2 version measured no faster: the spans are short and memory bound.)
void blendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128),
                  c257 = _mm_set1_epi16(257);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // 255 - alpha, spread over the four 16-bit channels of each pixel.
        __m128i invLo = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi8(s, zero), 0xFF), 0xFF));
        __m128i invHi = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi8(s, zero), 0xFF), 0xFF));
        // round(d * inv / 255) as ((d * inv + 128) * 257) >> 16, exact for 8-bit inputs.
        __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo), c128), c257);
        __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi), c128), c257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

void fillTarget(const PixelTarget& t, uint32_t pixel) {
    for (int y = 0; y < t.height; ++y) {
        uint32_t* row = t.pixels + static_cast<size_t>(y) * t.pitchPixels;
        int x = 0;
#if defined(__SSE2__)
        // Plain (cached) stores: the blending that follows reads these pixels back.
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        for (; x + 4 <= t.width; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
        for (; x < t.width; ++x) row[x] = pixel;
    }
}

SpanImage::SpanImage(Bitmap bitmap) : bitmap_(std::move(bitmap)) {
    const int w = bitmap_.width;
    for (int y = 0; y < bitmap_.height; ++y) {
        const uint32_t* row = bitmap_.pixels.data() + static_cast<size_t>(y) * w;
        int x = 0;
        while (x < w) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            // A stretch of visible pixels, bridging transparent gaps shorter than kMinGap.
            int start = x, end = x + 1, gap = 0;
            for (++x; x < w; ++x) {
                if (row[x] >> 24) {
                    end = x + 1;
                    gap = 0;
                } else if (++gap >= kMinGap) {
                    break;
                }
            }
            // Within it, long opaque runs are copied and the rest blended.
            int blendStart = start;
            for (int i = start; i < end;) {
                if ((row[i] >> 24) != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && (row[j] >> 24) == 255) ++j;
                if (j - i >= kMinCopy) {
                    if (i > blendStart)
                        spans_.push_back({uint16_t(y), uint16_t(blendStart), uint16_t(i - blendStart), false});
                    spans_.push_back({uint16_t(y), uint16_t(i), uint16_t(j - i), true});
                    blendStart = j;
                }
                i = j;
            }
            if (end > blendStart) spans_.push_back({uint16_t(y), uint16_t(blendStart), uint16_t(end - blendStart), false});
            x = std::max(x, end);
        }
    }
}

void SpanImage::drawTo(const PixelTarget& t, int dx, int dy) const {
    if (dx >= t.width || dy >= t.height || dx + width() <= 0 || dy + height() <= 0) return;
    for (const Span& s : spans_) {
        int y = dy + s.y;
        if (y < 0 || y >= t.height) continue;
        int x0 = dx + s.x, x1 = x0 + s.length, srcX = s.x;
        if (x0 < 0) {
            srcX -= x0;
            x0 = 0;
        }
        x1 = std::min(x1, t.width);
        if (x0 >= x1) continue;
        uint32_t* d = t.pixels + static_cast<size_t>(y) * t.pitchPixels + x0;
        const uint32_t* src = bitmap_.pixels.data() + static_cast<size_t>(s.y) * bitmap_.width + srcX;
        if (s.opaque) std::memcpy(d, src, static_cast<size_t>(x1 - x0) * 4);
        else blendRow(d, src, x1 - x0);
    }
}

}  // namespace platform
