#include "SoftwareCopy.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rows ahead of the one being blended whose pixels are fetched.
constexpr int kRowsAhead = 4;

// The texel's colour bytes line up with the pixel's: B, G, R from the low byte, the fourth unused.
bool IsRgb888(const SDL_PixelFormat& format)
{
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u && format.Gmask == 0x0000FF00u &&
           format.Bmask == 0x000000FFu && format.Amask == 0 && format.Rloss == 0 && format.Gloss == 0 &&
           format.Bloss == 0;
}

// One pixel, modulated: SDL's modulate-then-blend, rounding down at each step.
std::uint32_t BlendModulated(std::uint32_t texel, std::uint32_t pixel, SDL_Color tint)
{
    const std::uint32_t sa = (texel >> 24) * tint.a / 255u;
    if (sa == 0) return pixel & 0xFFFFFFu;
    const std::uint32_t keep = 255u - sa;
    std::uint32_t out = 0;
    const std::uint32_t mods[3] = {tint.b, tint.g, tint.r};
    for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k;
        std::uint32_t c = ((texel >> shift) & 0xFFu) * mods[k] / 255u;
        if (sa < 255u) c = c * sa / 255u;
        out |= (c + keep * ((pixel >> shift) & 0xFFu) / 255u) << shift;
    }
    return out;
}

// One pixel, unmodulated: SDL's own routine for a plain blended copy.
std::uint32_t BlendPlain(std::uint32_t texel, std::uint32_t pixel)
{
    const std::uint32_t a = texel >> 24;
    if (a == 255u) return texel & 0xFFFFFFu;
    if (a == 0) return pixel & 0xFFFFFFu;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((texel >> shift) & 0xFFu) * a >> 8) + (((pixel >> shift) & 0xFFu) * (255u - a) >> 8))
               << shift;
    return out;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, x up to 255 x 255.
__m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane (the fourth of its four) in all four of its lanes.
__m128i SpreadAlpha(__m128i v)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

// Two pixels in 16-bit lanes (B G R A, B G R A).
__m128i BlendModulated2(__m128i t, __m128i d, __m128i mod, __m128i full)
{
    const __m128i m = Div255(_mm_mullo_epi16(t, mod));
    const __m128i sa = SpreadAlpha(m);
    // Premultiplying an opaque texel changes nothing, and a transparent one leaves the pixel as it
    // was: the same sum serves every texel.
    const __m128i c = Div255(_mm_mullo_epi16(m, sa));
    return _mm_add_epi16(c, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, sa))));
}

__m128i BlendPlain2(__m128i t, __m128i d, __m128i full)
{
    const __m128i a = SpreadAlpha(t);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(t, a), 8),
                                        _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    const __m128i opaque = _mm_cmpeq_epi16(a, full);
    const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    __m128i out = _mm_or_si128(_mm_andnot_si128(opaque, mixed), _mm_and_si128(opaque, t));
    return _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
}
#endif

} // namespace

template <bool Modulate>
void SoftwareCopy::BlendRows(SDL_Surface& surface, const Texture& texture, const SDL_Rect& src, int x, int y,
                             SDL_Color tint)
{
    // The part on the surface.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + src.w, surface.w);
    const int y1 = std::min(y + src.h, surface.h);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i mod = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
#endif
    // Texel (u, v) lands on pixel (u + dx, v + dy).
    const int dx = x - src.x;
    const int dy = y - src.y;
    auto rowOf = [&](int py) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                static_cast<std::ptrdiff_t>(py) * surface.pitch);
    };
    for (int py = y0; py < y1; ++py) {
        const int v = py - dy;
        const std::uint32_t* texels = texture.argb + static_cast<std::ptrdiff_t>(v) * texture.width;
        auto* row = rowOf(py);
#if defined(__SSE2__)
        // The runs of a row are short and a screen row apart, too far for the processor to guess
        // the next one: its pixels are asked for a few rows ahead.
        if (const int ahead = py + kRowsAhead; ahead < y1) {
            const std::uint32_t* next = rowOf(ahead);
            for (std::int32_t k = texture.rowSpans[v + kRowsAhead]; k < texture.rowSpans[v + kRowsAhead + 1];
                 ++k) {
                const int begin = std::max(texture.spans[2 * k] + dx, x0);
                const int end = std::min(texture.spans[2 * k + 1] + dx, x1);
                for (int px = begin; px < end; px += 16)
                    _mm_prefetch(reinterpret_cast<const char*>(next + px), _MM_HINT_T0);
                if (begin < end) _mm_prefetch(reinterpret_cast<const char*>(next + end - 1), _MM_HINT_T0);
            }
        }
#endif
        for (std::int32_t k = texture.rowSpans[v]; k < texture.rowSpans[v + 1]; ++k) {
            const int begin = std::max(texture.spans[2 * k] + dx, x0);
            const int end = std::min(texture.spans[2 * k + 1] + dx, x1);
            if (begin >= end) continue;
            m_nPixels += end - begin;
            int px = begin;
#if defined(__SSE2__)
            for (; px + 4 <= end; px += 4) {
                const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + (px - dx)));
                auto* at = reinterpret_cast<__m128i*>(row + px);
                const __m128i d = _mm_loadu_si128(at);
                const __m128i tLow = _mm_unpacklo_epi8(t, zero);
                const __m128i tHigh = _mm_unpackhi_epi8(t, zero);
                const __m128i dLow = _mm_unpacklo_epi8(d, zero);
                const __m128i dHigh = _mm_unpackhi_epi8(d, zero);
                __m128i low;
                __m128i high;
                if constexpr (Modulate) {
                    low = BlendModulated2(tLow, dLow, mod, full);
                    high = BlendModulated2(tHigh, dHigh, mod, full);
                } else {
                    low = BlendPlain2(tLow, dLow, full);
                    high = BlendPlain2(tHigh, dHigh, full);
                }
                // SDL clears the unused byte of the pixels it blends.
                _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(low, high), colour));
            }
#endif
            for (; px < end; ++px) {
                const std::uint32_t texel = texels[px - dx];
                if constexpr (Modulate)
                    row[px] = BlendModulated(texel, row[px], tint);
                else
                    row[px] = BlendPlain(texel, row[px]);
            }
        }
    }
}

bool SoftwareCopy::Blend(SDL_Surface& surface, const Texture& texture, const SDL_Rect& src, int x, int y,
                         SDL_Color tint)
{
    if (!surface.pixels || !surface.format || !IsRgb888(*surface.format)) return false;
    if (!texture.argb || !texture.rowSpans || !texture.spans || src.x < 0 || src.y < 0 || src.w < 0 ||
        src.h < 0 || src.x + src.w > texture.width || src.y + src.h > texture.height)
        return false;
    if (std::max(x, 0) >= std::min(x + src.w, surface.w) || std::max(y, 0) >= std::min(y + src.h, surface.h))
        return true;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255)
        BlendRows<true>(surface, texture, src, x, y, tint);
    else
        BlendRows<false>(surface, texture, src, x, y, tint);
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}
