#include "SoftwareTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// SDL keeps triangle corners in half pixels.
constexpr int kFixedBits = 1;
// The farthest a vertex may lie from the screen's origin, in pixels, for every product in SDL's
// edge functions (half-pixel differences multiplied) to stay within 32 bits, where it computes them.
constexpr float kMaxPixels = 8190.0f;
// Textures up to this many texels may be modulated once for a whole draw.
constexpr long long kMaxPreparedTexels = 1 << 16;
// Textures with a serial up to this many texels are kept modulated across draws, up to this many
// bytes in all; kept texels not drawn for this many frames are dropped.
constexpr long long kMaxKeptTexels = 1 << 21;
constexpr std::size_t kMaxKeptBytes = std::size_t{8} << 20;
constexpr long long kKeepFrames = 300;

bool WholeByte(Uint32 mask, Uint8 shift, Uint8 loss)
{
    return mask == (0xFFu << shift) && loss == 0 && shift % 8 == 0;
}

// floor(n / d) and ceil(n / d), d > 0 and |n| below 2^50, `inverse` being 1.0 / d. A few run
// every row of a triangle, where an integer division of 64 bits (or a call of floor) would cost
// more than the row's pixels: the quotient comes from a product in double precision, off by at
// most one at these sizes, and is put right.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d, double inverse)
{
    const double x = static_cast<double>(n) * inverse;
    auto q = static_cast<std::int64_t>(x);
    q -= static_cast<double>(q) > x ? 1 : 0;
    const std::int64_t r = n - q * d;
    if (r < 0)
        --q;
    else if (r >= d)
        ++q;
    return q;
}

std::int64_t CeilDiv(std::int64_t n, std::int64_t d, double inverse)
{
    return -FloorDiv(-n, d, inverse);
}

bool SameColour(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// One texture coordinate along a run of pixels: the quotient numerator / area, which SDL divides
// afresh at every pixel, stepped with its remainder instead. Exact while the numerator stays
// non-negative (where C's division truncates as floor does), which the caller checks at both ends.
struct SoftwareTriangles::Stepper {
    std::int64_t quotient, remainder, stepQuotient, stepRemainder, area;
    double inverse; // 1 / area
    // `step` split into whole and remainder once a triangle, the start once a run.
    Stepper(std::int64_t step, std::int64_t divisor)
        : area(divisor), inverse(1.0 / static_cast<double>(divisor))
    {
        stepQuotient = FloorDiv(step, area, inverse);
        stepRemainder = step - stepQuotient * area;
    }
    void Start(std::int64_t numerator)
    {
        quotient = FloorDiv(numerator, area, inverse);
        remainder = numerator - quotient * area;
    }
    void Next()
    {
        // Without a branch: the carry comes as often as not, and mispredicting it costs more than
        // the rest of the pixel.
        remainder += stepRemainder;
        const std::int64_t carry = remainder >= area ? 1 : 0;
        quotient += stepQuotient + carry;
        remainder -= carry * area;
    }
};

bool SoftwareTriangles::Draw(SDL_Surface& surface, const SDL_Rect* clip, const Texture& texture,
                             const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount)
{
    if (!texture.argb || texture.width < 1 || texture.height < 1 || !surface.pixels || !surface.format)
        return false;
    if (texture.blend != SDL_BLENDMODE_BLEND && texture.blend != SDL_BLENDMODE_ADD) return false;
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || !WholeByte(format.Rmask, format.Rshift, format.Rloss) ||
        !WholeByte(format.Gmask, format.Gshift, format.Gloss) ||
        !WholeByte(format.Bmask, format.Bshift, format.Bloss) ||
        (format.Amask != 0 && !WholeByte(format.Amask, format.Ashift, format.Aloss)))
        return false;
    if (!vertices || !indices || vertexCount < 3 || indexCount < 3 || indexCount % 3 != 0) return false;
    // What SDL would refuse or could not compute in its 32 bits: left to it.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
        const SDL_Vertex& v = vertices[indices[i]];
        if (!(v.tex_coord.x >= 0.0f && v.tex_coord.x <= 1.0f && v.tex_coord.y >= 0.0f &&
              v.tex_coord.y <= 1.0f))
            return false;
        if (!(std::fabs(v.position.x) < kMaxPixels && std::fabs(v.position.y) < kMaxPixels)) return false;
    }
    Target target{static_cast<std::uint8_t*>(surface.pixels),
                  surface.pitch,
                  format.Rshift,
                  format.Gshift,
                  format.Bshift,
                  format.Ashift,
                  format.Amask != 0,
                  {0, 0, surface.w, surface.h}};
    if (clip && !SDL_IntersectRect(clip, &target.clip, &target.clip)) return true;
    if (target.clip.w <= 0 || target.clip.h <= 0) return true;

    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked) {
        if (SDL_LockSurface(&surface) != 0) return false;
        target.pixels = static_cast<std::uint8_t*>(surface.pixels);
    }
    // As SDL queues them: positions cut to whole pixels, then in half pixels; texture coordinates
    // cut to whole texels.
    auto corner = [&](const SDL_Vertex& v) {
        return Corner{static_cast<int>(v.position.x) * (1 << kFixedBits),
                      static_cast<int>(v.position.y) * (1 << kFixedBits),
                      static_cast<int>(v.tex_coord.x * static_cast<float>(texture.width)),
                      static_cast<int>(v.tex_coord.y * static_cast<float>(texture.height)), v.color};
    };
    // A small texture stretched over many pixels (a bar) is modulated once, texel by texel, rather
    // than at every pixel; worked out afresh for every draw, as the texture's pixels may change.
    m_pPrepared = nullptr;
    const long long texels = static_cast<long long>(texture.width) * texture.height;
    if (texture.serial != 0 && texels <= kMaxKeptTexels) UseKept(texture, vertices[indices[0]].color, target);
    if (!m_pPrepared && texels <= kMaxPreparedTexels) {
        long long boxes = 0;
        for (int i = 0; i < indexCount && boxes < 4 * texels; i += 3) {
            const SDL_Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                      &vertices[indices[i + 2]]};
            auto span = [&](float SDL_FPoint::*axis) {
                const float low =
                    std::min({v[0]->position.*axis, v[1]->position.*axis, v[2]->position.*axis});
                const float high =
                    std::max({v[0]->position.*axis, v[1]->position.*axis, v[2]->position.*axis});
                return static_cast<long long>(high - low);
            };
            boxes += span(&SDL_FPoint::x) * span(&SDL_FPoint::y) / 2;
        }
        const SDL_Color tint = vertices[indices[0]].color;
        if (boxes >= 4 * texels) {
            Prepare(texture, tint, target, m_prepared);
            m_pPrepared = m_prepared.data();
            m_preparedTint = tint;
            m_preparedFor = texture.argb;
        }
    }
    for (int i = 0; i < indexCount; i += 3)
        DrawTriangle(target, texture, corner(vertices[indices[i]]), corner(vertices[indices[i + 1]]),
                     corner(vertices[indices[i + 2]]));
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

void SoftwareTriangles::DrawTriangle(const Target& target, const Texture& texture, Corner c0, Corner c1,
                                     Corner c2)
{
    auto cross = [](const Corner& a, const Corner& b, int x, int y) {
        return (b.dx - a.dx) * (y - a.dy) - (b.dy - a.dy) * (x - a.dx);
    };
    int area = cross(c0, c1, c2.dx, c2.dy);
    if (area == 0) return;
    const bool uniform = SameColour(c0.color, c1.color) && SameColour(c1.color, c2.color);

    // The bounding box in whole pixels.
    const int minX = std::min({c0.dx, c1.dx, c2.dx});
    const int maxX = std::max({c0.dx, c1.dx, c2.dx});
    const int minY = std::min({c0.dy, c1.dy, c2.dy});
    const int maxY = std::max({c0.dy, c1.dy, c2.dy});
    const SDL_Rect box{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
                       (maxY - minY) >> kFixedBits};
    // The weights reach the largest texture coordinate itself: it is pulled in by one, so a
    // coordinate of 1 reads the last texel rather than the one past it.
    {
        const int sMaxX = std::max({c0.sx, c1.sx, c2.sx});
        const int sMaxY = std::max({c0.sy, c1.sy, c2.sy});
        if (sMaxX > std::min({c0.sx, c1.sx, c2.sx}))
            for (Corner* c : {&c0, &c1, &c2})
                if (c->sx == sMaxX) --c->sx;
        if (sMaxY > std::min({c0.sy, c1.sy, c2.sy}))
            for (Corner* c : {&c0, &c1, &c2})
                if (c->sy == sMaxY) --c->sy;
    }
    // Whatever reads outside the texture is SDL's to get wrong; this only happens for a triangle
    // whose corners all sit on the texture's right or bottom edge.
    for (const Corner* c : {&c0, &c1, &c2})
        if (c->sx < 0 || c->sy < 0 || c->sx >= texture.width || c->sy >= texture.height) return;
    SDL_Rect rect;
    if (!SDL_IntersectRect(&box, &target.clip, &rect)) return;

    bool modulateColour = false;
    bool modulateAlpha = false;
    for (const Corner* c : {&c0, &c1, &c2}) {
        modulateColour = modulateColour || c->color.r != 255 || c->color.g != 255 || c->color.b != 255;
        modulateAlpha = modulateAlpha || c->color.a != 255;
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    int d2d1y = (c1.dy - c2.dy) * (1 << kFixedBits);
    int d0d2y = (c2.dy - c0.dy) * (1 << kFixedBits);
    int d1d0y = (c0.dy - c1.dy) * (1 << kFixedBits);
    int d1d2x = (c2.dx - c1.dx) * (1 << kFixedBits);
    int d2d0x = (c0.dx - c2.dx) * (1 << kFixedBits);
    int d0d1x = (c1.dx - c0.dx) * (1 << kFixedBits);
    // The edge functions at the centre of the first pixel.
    const int px = rect.x * (1 << kFixedBits) + (1 << kFixedBits) / 2;
    const int py = rect.y * (1 << kFixedBits) + (1 << kFixedBits) / 2;
    int w0Row = cross(c1, c2, px, py);
    int w1Row = cross(c2, c0, px, py);
    int w2Row = cross(c0, c1, px, py);
    if (!clockwise) {
        d2d1y = -d2d1y;
        d0d2y = -d0d2y;
        d1d0y = -d1d0y;
        d1d2x = -d1d2x;
        d2d0x = -d2d0x;
        d0d1x = -d0d1x;
        w0Row = -w0Row;
        w1Row = -w1Row;
        w2Row = -w2Row;
    }
    // The top-left rule: a pixel centre on an edge belongs to the triangle on the edge's top or left.
    auto topLeft = [clockwise](const Corner& a, const Corner& b) {
        if (clockwise) return (a.dy == b.dy && a.dx < b.dx) || b.dy < a.dy;
        return (a.dy == b.dy && b.dx < a.dx) || a.dy < b.dy;
    };
    const int bias0 = topLeft(c1, c2) ? 0 : -1;
    const int bias1 = topLeft(c2, c0) ? 0 : -1;
    const int bias2 = topLeft(c0, c1) ? 0 : -1;

    const std::int64_t s2s0x = c0.sx - c2.sx;
    const std::int64_t s2s1x = c1.sx - c2.sx;
    const std::int64_t s2s0y = c0.sy - c2.sy;
    const std::int64_t s2s1y = c1.sy - c2.sy;
    // SDL keeps these products in 32 bits, wrapping as its int arithmetic does.
    const auto s2AreaX =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(c2.sx) * static_cast<std::uint32_t>(area));
    const auto s2AreaY =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(c2.sy) * static_cast<std::uint32_t>(area));
    const std::int64_t stepX = d2d1y * s2s0x + d0d2y * s2s1x;
    const std::int64_t stepY = d2d1y * s2s0y + d0d2y * s2s1y;

    const std::uint32_t modR = c0.color.r;
    const std::uint32_t modG = c0.color.g;
    const std::uint32_t modB = c0.color.b;
    const std::uint32_t modA = c0.color.a;
    const bool add = texture.blend == SDL_BLENDMODE_ADD;
    const int rs = target.rShift;
    const int gs = target.gShift;
    const int bs = target.bShift;
    const int as = target.aShift;
    const bool hasAlpha = target.hasAlpha;
    // Texels already modulated by this triangle's one colour, where they have been worked out.
    const std::uint32_t* prepared =
        uniform && m_pPrepared && SameColour(m_preparedTint, c0.color) && m_preparedFor == texture.argb
            ? m_pPrepared
            : nullptr;

    // A texel modulated and premultiplied as SDL does, blended into `pixel`. `sa` is not 0:
    // nothing to blend, SDL writes the pixel back as it was (but for the unused byte of a surface
    // without alpha, which it clears and nothing reads).
    auto blend = [&](std::uint32_t& pixel, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                     std::uint32_t sa) {
        const std::uint32_t d = pixel;
        std::uint32_t dr = (d >> rs) & 0xFFu;
        std::uint32_t dg = (d >> gs) & 0xFFu;
        std::uint32_t db = (d >> bs) & 0xFFu;
        std::uint32_t da = hasAlpha ? (d >> as) & 0xFFu : 0xFFu;
        if (add) {
            dr = std::min(sr + dr, 255u);
            dg = std::min(sg + dg, 255u);
            db = std::min(sb + db, 255u);
        } else {
            const std::uint32_t keep = 255u - sa;
            dr = sr + keep * dr / 255u;
            dg = sg + keep * dg / 255u;
            db = sb + keep * db / 255u;
            da = sa + keep * da / 255u;
        }
        pixel = (dr << rs) | (dg << gs) | (db << bs) | (hasAlpha ? da << as : 0u);
    };

    Stepper u(stepX, area);
    Stepper v(stepY, area);
    // 1 / |step| of each edge function along a row, for the runs' ends.
    auto inverseOf = [](int step) { return step != 0 ? 1.0 / std::abs(static_cast<double>(step)) : 0.0; };
    const double inverse0 = inverseOf(d2d1y);
    const double inverse1 = inverseOf(d0d2y);
    const double inverse2 = inverseOf(d1d0y);
    for (int y = 0; y < rect.h; ++y, w0Row += d1d2x, w1Row += d2d0x, w2Row += d0d1x) {
        // The run of this row inside all three edges: wk + x * dk + bias >= 0 for every edge k.
        std::int64_t lo = 0;
        std::int64_t hi = rect.w - 1;
        bool empty = false;
        auto limit = [&](std::int64_t w, std::int64_t step, double inverse, int bias) {
            const std::int64_t v = w + bias;
            if (step > 0)
                lo = std::max(lo, CeilDiv(-v, step, inverse));
            else if (step < 0)
                hi = std::min(hi, FloorDiv(v, -step, inverse));
            else if (v < 0)
                empty = true;
        };
        limit(w0Row, d2d1y, inverse0, bias0);
        limit(w1Row, d0d2y, inverse1, bias1);
        limit(w2Row, d1d0y, inverse2, bias2);
        if (empty || lo > hi) continue;
        m_nPixels += hi - lo + 1;

        auto* row = reinterpret_cast<std::uint32_t*>(target.pixels +
                                                     static_cast<std::ptrdiff_t>(rect.y + y) * target.pitch) +
                    rect.x;
        const std::int64_t rowX = std::int64_t{w0Row} * s2s0x + std::int64_t{w1Row} * s2s1x + s2AreaX;
        const std::int64_t rowY = std::int64_t{w0Row} * s2s0y + std::int64_t{w1Row} * s2s1y + s2AreaY;
        const std::int64_t firstX = rowX + lo * stepX;
        const std::int64_t firstY = rowY + lo * stepY;
        const std::int64_t lastX = rowX + hi * stepX;
        const std::int64_t lastY = rowY + hi * stepY;
        // Stepping is exact where the numerators stay non-negative, and safe where both ends read
        // inside the texture (the coordinate moves one way along the run).
        const std::int64_t endX = std::int64_t{area} * texture.width;
        const std::int64_t endY = std::int64_t{area} * texture.height;
        if (uniform && firstX >= 0 && lastX >= 0 && firstY >= 0 && lastY >= 0 && firstX < endX &&
            lastX < endX && firstY < endY && lastY < endY) {
            u.Start(firstX);
            v.Start(firstY);
            if (prepared) {
                BlendPrepared(row, lo, hi, u, v, prepared, texture.width, add);
                continue;
            }
            for (std::int64_t x = lo; x <= hi; ++x, u.Next(), v.Next()) {
                const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(v.quotient) * texture.width +
                                          static_cast<std::ptrdiff_t>(u.quotient);
                const std::uint32_t texel = texture.argb[at];
                std::uint32_t sa = texel >> 24;
                if (modulateAlpha) sa = sa * modA / 255u;
                if (sa == 0) continue;
                std::uint32_t sr = (texel >> 16) & 0xFFu;
                std::uint32_t sg = (texel >> 8) & 0xFFu;
                std::uint32_t sb = texel & 0xFFu;
                if (modulateColour) {
                    sr = sr * modR / 255u;
                    sg = sg * modG / 255u;
                    sb = sb * modB / 255u;
                }
                if (sa < 255u) {
                    sr = sr * sa / 255u;
                    sg = sg * sa / 255u;
                    sb = sb * sa / 255u;
                }
                blend(row[x], sr, sg, sb, sa);
            }
            continue;
        }
        for (std::int64_t x = lo; x <= hi; ++x) {
            // SDL's own divisions, truncating; the colour too where the corners differ.
            const std::int64_t w0 = w0Row + x * d2d1y;
            const std::int64_t w1 = w1Row + x * d0d2y;
            const std::int64_t w2 = w2Row + x * d1d0y;
            const auto sx = static_cast<int>((w0 * s2s0x + w1 * s2s1x + s2AreaX) / area);
            const auto sy = static_cast<int>((w0 * s2s0y + w1 * s2s1y + s2AreaY) / area);
            if (sx < 0 || sy < 0 || sx >= texture.width || sy >= texture.height) continue;
            std::uint32_t mr = modR;
            std::uint32_t mg = modG;
            std::uint32_t mb = modB;
            std::uint32_t ma = modA;
            if (!uniform) {
                auto mix = [&](Uint8 a, Uint8 b, Uint8 c) {
                    return static_cast<std::uint32_t>((w0 * a + w1 * b + w2 * c) / area);
                };
                mr = mix(c0.color.r, c1.color.r, c2.color.r);
                mg = mix(c0.color.g, c1.color.g, c2.color.g);
                mb = mix(c0.color.b, c1.color.b, c2.color.b);
                ma = mix(c0.color.a, c1.color.a, c2.color.a);
            }
            const std::uint32_t texel = texture.argb[static_cast<std::ptrdiff_t>(sy) * texture.width + sx];
            std::uint32_t sa = texel >> 24;
            if (modulateAlpha) sa = sa * ma / 255u;
            if (sa == 0) continue;
            std::uint32_t sr = (texel >> 16) & 0xFFu;
            std::uint32_t sg = (texel >> 8) & 0xFFu;
            std::uint32_t sb = texel & 0xFFu;
            if (modulateColour) {
                sr = sr * mr / 255u;
                sg = sg * mg / 255u;
                sb = sb * mb / 255u;
            }
            if (sa < 255u) {
                sr = sr * sa / 255u;
                sg = sg * sa / 255u;
                sb = sb * sa / 255u;
            }
            blend(row[x], sr, sg, sb, sa);
        }
    }
}

void SoftwareTriangles::BlendPrepared(std::uint32_t* row, std::int64_t lo, std::int64_t hi, const Stepper& u,
                                      const Stepper& v, const std::uint32_t* prepared, int width,
                                      bool add) const
{
    // Texels premultiplied in the surface's layout with their alpha in m_nPreparedAlphaShift: a
    // blend is the same sum in every byte, d' = s + (255 - alpha) x d / 255 (in the alpha byte
    // too, where SDL blends the surface's alpha so), and an add is a saturating add of the colour
    // bytes. (x + 1 + (x >> 8)) >> 8 is x / 255 for every x up to 255 x 255.
    // Both steppers folded into one texel index, their carries without branches.
    std::int64_t index = v.quotient * width + u.quotient;
    const std::int64_t indexStep = v.stepQuotient * width + u.stepQuotient;
    std::int64_t ru = u.remainder;
    std::int64_t rv = v.remainder;
    const std::int64_t su = u.stepRemainder;
    const std::int64_t sv = v.stepRemainder;
    const std::int64_t area = u.area;
    auto texel = [&] {
        const std::uint32_t p = prepared[index];
        ru += su;
        rv += sv;
        const bool carryU = ru >= area;
        const bool carryV = rv >= area;
        ru -= carryU ? area : 0;
        rv -= carryV ? area : 0;
        index += indexStep + (carryU ? 1 : 0) + (carryV ? width : 0);
        return p;
    };
    std::int64_t x = lo;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaShift = _mm_cvtsi32_si128(m_nPreparedAlphaShift);
    const __m128i colourMask = _mm_set1_epi32(static_cast<int>(m_nColourMask));
    for (; x + 3 <= hi; x += 4) {
        const std::uint32_t p0 = texel();
        const std::uint32_t p1 = texel();
        const std::uint32_t p2 = texel();
        const std::uint32_t p3 = texel();
        const __m128i src = _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                          static_cast<int>(p0));
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i dst = _mm_loadu_si128(at);
        if (add) {
            _mm_storeu_si128(at, _mm_adds_epu8(dst, _mm_and_si128(src, colourMask)));
            continue;
        }
        __m128i keep = _mm_sub_epi32(full, _mm_and_si128(_mm_srl_epi32(src, alphaShift), full));
        keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
        auto scaled = [&](__m128i d, __m128i k) {
            const __m128i m = _mm_mullo_epi16(d, k);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
        };
        const __m128i low = scaled(_mm_unpacklo_epi8(dst, zero), _mm_shuffle_epi32(keep, 0x50));
        const __m128i high = scaled(_mm_unpackhi_epi8(dst, zero), _mm_shuffle_epi32(keep, 0xFA));
        _mm_storeu_si128(at, _mm_add_epi8(src, _mm_packus_epi16(low, high)));
    }
#endif
    for (; x <= hi; ++x) {
        const std::uint32_t p = texel();
        const std::uint32_t d = row[x];
        std::uint32_t out = 0;
        if (add) {
            const std::uint32_t s = p & m_nColourMask;
            for (int shift = 0; shift < 32; shift += 8)
                out |= std::min(((s >> shift) & 0xFFu) + ((d >> shift) & 0xFFu), 255u) << shift;
        } else {
            const std::uint32_t keep = 255u - ((p >> m_nPreparedAlphaShift) & 0xFFu);
            for (int shift = 0; shift < 32; shift += 8)
                out |= (((p >> shift) & 0xFFu) + keep * ((d >> shift) & 0xFFu) / 255u) << shift;
        }
        row[x] = out;
    }
}

void SoftwareTriangles::UseKept(const Texture& texture, SDL_Color tint, const Target& target)
{
    const std::uint32_t colourMask =
        (0xFFu << target.rShift) | (0xFFu << target.gShift) | (0xFFu << target.bShift);
    for (Kept& kept : m_kept)
        if (kept.serial == texture.serial && SameColour(kept.tint, tint) && kept.colourMask == colourMask &&
            kept.texels.size() ==
                static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height)) {
            kept.lastUse = m_nFrame;
            m_nColourMask = kept.colourMask;
            m_nPreparedAlphaShift = kept.alphaShift;
            m_pPrepared = kept.texels.data();
            m_preparedTint = tint;
            m_preparedFor = texture.argb;
            return;
        }
    // Kept from its second draw on: the first may be the only one (a colour that changes every
    // frame, as an alpha fading).
    auto seen = std::find_if(m_sightings.begin(), m_sightings.end(), [&](const Sighting& s) {
        return s.serial == texture.serial && SameColour(s.tint, tint);
    });
    if (seen == m_sightings.end()) {
        m_sightings.push_back({texture.serial, tint, m_nFrame});
        return;
    }
    m_sightings.erase(seen);
    const std::size_t bytes =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
    // Room for it: the longest unused go first.
    while (!m_kept.empty() && KeptBytes() + bytes > kMaxKeptBytes) {
        auto oldest = std::min_element(m_kept.begin(), m_kept.end(),
                                       [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
        m_kept.erase(oldest);
    }
    if (bytes > kMaxKeptBytes) return;
    Kept& kept = m_kept.emplace_back();
    kept.serial = texture.serial;
    kept.tint = tint;
    kept.lastUse = m_nFrame;
    Prepare(texture, tint, target, kept.texels);
    kept.colourMask = m_nColourMask;
    kept.alphaShift = m_nPreparedAlphaShift;
    m_pPrepared = kept.texels.data();
    m_preparedTint = tint;
    m_preparedFor = texture.argb;
}

std::size_t SoftwareTriangles::KeptBytes() const
{
    std::size_t bytes = 0;
    for (const Kept& kept : m_kept)
        bytes += kept.texels.size() * sizeof(std::uint32_t);
    return bytes;
}

void SoftwareTriangles::EndFrame()
{
    ++m_nFrame;
    std::erase_if(m_kept, [&](const Kept& kept) { return m_nFrame - kept.lastUse > kKeepFrames; });
    // A colour asked for once in the last frames may yet come again; older ones will not.
    std::erase_if(m_sightings, [&](const Sighting& s) { return m_nFrame - s.frame > 2; });
}

void SoftwareTriangles::Prepare(const Texture& texture, SDL_Color tint, const Target& target,
                                std::vector<std::uint32_t>& out)
{
    // The texture under one colour, as the stepped run of DrawTriangle modulates it texel by texel,
    // laid out as the surface's pixels with the alpha in the surface's alpha byte (or, without
    // one, in its unused byte).
    m_nColourMask = (0xFFu << target.rShift) | (0xFFu << target.gShift) | (0xFFu << target.bShift);
    m_nPreparedAlphaShift = target.aShift;
    if (!target.hasAlpha)
        for (int shift = 0; shift < 32; shift += 8)
            if (((m_nColourMask >> shift) & 0xFFu) == 0) m_nPreparedAlphaShift = shift;
    const bool modulateColour = tint.r != 255 || tint.g != 255 || tint.b != 255;
    const bool modulateAlpha = tint.a != 255;
    const std::size_t count =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t texel = texture.argb[i];
        std::uint32_t sa = texel >> 24;
        if (modulateAlpha) sa = sa * tint.a / 255u;
        std::uint32_t sr = (texel >> 16) & 0xFFu;
        std::uint32_t sg = (texel >> 8) & 0xFFu;
        std::uint32_t sb = texel & 0xFFu;
        if (modulateColour) {
            sr = sr * tint.r / 255u;
            sg = sg * tint.g / 255u;
            sb = sb * tint.b / 255u;
        }
        if (sa < 255u) {
            sr = sr * sa / 255u;
            sg = sg * sa / 255u;
            sb = sb * sa / 255u;
        }
        out[i] = (sr << target.rShift) | (sg << target.gShift) | (sb << target.bShift) |
                 (sa << m_nPreparedAlphaShift);
    }
}
