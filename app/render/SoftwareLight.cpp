#include "SoftwareLight.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "RadialProfile.h"

namespace {

// Alpha levels the profile (read along the axes, as a linear filter between pixel centres would)
// may fall short of what the filter reads at a slant: its band is taken this much wider.
constexpr float kProfileSlack = 4.0f;

// Four 8-bit channels added, each saturating at 255 (SDL's additive blend clamps the same way).
std::uint32_t AddSaturated(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const std::uint32_t sum = low ^ ((a ^ b) & 0x80808080u);
    const std::uint32_t carry = ((a & b) | (low & (a | b))) & 0x80808080u;
    return sum | ((carry >> 7) * 0xFFu);
}

// A surface we can write: four bytes a pixel, each colour channel one whole byte.
bool IsByteChannels(const SDL_PixelFormat& format)
{
    auto whole = [](Uint32 mask, Uint8 shift, Uint8 loss) {
        return mask == (0xFFu << shift) && loss == 0 && shift % 8 == 0;
    };
    return format.BytesPerPixel == 4 && whole(format.Rmask, format.Rshift, format.Rloss) &&
           whole(format.Gmask, format.Gshift, format.Gloss) &&
           whole(format.Bmask, format.Bshift, format.Bloss);
}

std::uint32_t& PixelAt(SDL_Surface& surface, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch)[x];
}

} // namespace

bool SoftwareLight::Prepare(SDL_Renderer* renderer)
{
    m_renderer = renderer;
    m_surface = nullptr;
    m_nPixels = 0;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || SDL_GetRenderTarget(renderer)) return false;
    // The software renderer of a window draws into the window's surface; this only asks for it.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    int width = 0;
    int height = 0;
    if (!surface || !surface->format || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 ||
        surface->w != width || surface->h != height || !IsByteChannels(*surface->format))
        return false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return false;
    if (surface != m_probed || width != m_nProbedWidth || height != m_nProbedHeight) {
        m_probed = surface;
        m_nProbedWidth = width;
        m_nProbedHeight = height;
        m_bProbeOk = Probe(renderer, surface);
    }
    if (m_bProbeOk) m_surface = surface;
    return Available();
}

bool SoftwareLight::Probe(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (surface->w < 1 || surface->h < 1) return false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_RenderFlush(renderer);
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    const std::uint32_t saved = PixelAt(*surface, 0, 0);
    const std::uint32_t colourMask = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
    bool ok = true;
    // Two colours, so that a pixel that happened to hold the first one does not pass.
    for (const SDL_Color probe : {SDL_Color{0x5A, 0xC3, 0x21, 0xFF}, SDL_Color{0x17, 0x2E, 0xB4, 0xFF}}) {
        if (locked) SDL_UnlockSurface(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, probe.r, probe.g, probe.b, probe.a);
        SDL_RenderDrawPoint(renderer, 0, 0);
        SDL_RenderFlush(renderer);
        if (locked && SDL_LockSurface(surface) != 0) return false;
        const std::uint32_t expected = SDL_MapRGB(surface->format, probe.r, probe.g, probe.b);
        ok = ok && (PixelAt(*surface, 0, 0) & colourMask) == (expected & colourMask);
    }
    PixelAt(*surface, 0, 0) = saved;
    if (locked) SDL_UnlockSurface(surface);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    return ok;
}

bool SoftwareLight::BandTaps(const std::vector<Band>& bands, int size, std::vector<std::int32_t>& index,
                             std::vector<std::int32_t>& weights)
{
    index.clear();
    weights.clear();
    int previousEnd = bands.front().screenBegin;
    int previousTexture = 0;
    for (const Band& band : bands) {
        const int pixels = band.screenEnd - band.screenBegin;
        const int texels = band.textureEnd - band.textureBegin;
        // Tiles that adjoin and read inside the picture in order, as BlitTiles lays them out (the
        // runs of AddRun rely on the reads only moving on).
        if (band.screenBegin != previousEnd || pixels < 0 || texels <= 0 ||
            band.textureBegin < previousTexture || band.textureEnd > size)
            return false;
        previousEnd = band.screenEnd;
        previousTexture = band.textureEnd;
        // SDL's linear stretch: 16.16 steps from the first pixel's centre, the weight kept to
        // 7 bits, reads before the first texture pixel or past the last clamped to it.
        const auto step = static_cast<std::int64_t>((static_cast<std::uint32_t>(texels) << 16) /
                                                    static_cast<std::uint32_t>(std::max(pixels, 1)));
        const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
        for (int i = 0; i < pixels; ++i) {
            const std::int64_t fp = start + i * step;
            int at = 0;
            int frac = 0;
            if (fp >= 0) {
                at = static_cast<int>(fp >> 16);
                frac = static_cast<int>((fp >> 9) & 127);
                if (at > texels - 2) {
                    at = texels - 1;
                    frac = 0;
                }
            }
            index.push_back(band.textureBegin + at);
            weights.push_back((frac << 16) | (128 - frac));
        }
    }
    return true;
}

int SoftwareLight::BuildTable(SDL_Color colour, SDL_Color tint)
{
    const SDL_PixelFormat& format = *m_surface->format;
    // SDL's additive blend of a modulated texture: colour and alpha modulated, the colour
    // premultiplied by the alpha unless that is whole, each step rounding down.
    const std::uint32_t red = colour.r * tint.r / 255u;
    const std::uint32_t green = colour.g * tint.g / 255u;
    const std::uint32_t blue = colour.b * tint.b / 255u;
    int first = 256;
    for (std::uint32_t a = 0; a < 256; ++a) {
        const std::uint32_t alpha = a * tint.a / 255u;
        auto light = [&](std::uint32_t c) { return alpha < 255u ? c * alpha / 255u : c; };
        m_table[a] =
            (light(red) << format.Rshift) | (light(green) << format.Gshift) | (light(blue) << format.Bshift);
        if (m_table[a] != 0 && first > 255) first = static_cast<int>(a);
    }
    return first;
}

bool SoftwareLight::Add(const Picture& picture, const std::vector<Band>& columns,
                        const std::vector<Band>& rows, SDL_Color tint)
{
    if (!m_surface || !picture.alpha || picture.width < 1 || picture.height < 1 || columns.empty() ||
        rows.empty())
        return false;
    if (!BandTaps(columns, picture.width, m_columnIndex, m_columnWeights) ||
        !BandTaps(rows, picture.height, m_rowIndex, m_rowWeights))
        return false;
    const int left = columns.front().screenBegin;
    const int right = columns.back().screenEnd;
    const int top = rows.front().screenBegin;
    const int bottom = rows.back().screenEnd;
    const int width = m_surface->w;
    const int height = m_surface->h;
    const int yBegin = std::max(0, top);
    const int yEnd = std::min(height, bottom);
    if (tint.a == 0 || right <= left || yBegin >= yEnd || right <= 0 || left >= width) return true;

    // The faintest alpha that adds anything under this tint.
    const int faintest = BuildTable(picture.colour, tint);
    if (faintest > 255) return true;
    // A radial picture: the band that reaches it, as a circle on the screen with room for a
    // filter's reach past the profile and for the uneven steps of SDL's tiles. Others: all of it.
    const float centreX = 0.5f * static_cast<float>(left + right);
    const float centreY = 0.5f * static_cast<float>(top + bottom);
    float screenOuter2 = std::numeric_limits<float>::infinity();
    float screenInner2 = 0.0f;
    if (picture.profile && picture.width == picture.height) {
        float innerT = 0.0f;
        float outerT = 0.0f;
        if (!picture.profile->LitBand(std::max(static_cast<float>(faintest) - kProfileSlack, 0.5f), innerT,
                                      outerT))
            return true;
        const float half = 0.5f * static_cast<float>(picture.width);
        const float pixelsPerTexel = static_cast<float>(right - left) / static_cast<float>(picture.width);
        const float margin = 2.0f + 2.0f * pixelsPerTexel;
        const float screenOuter = outerT * half * pixelsPerTexel + margin;
        const float screenInner = std::max(0.0f, innerT * half * pixelsPerTexel - margin);
        screenOuter2 = screenOuter * screenOuter;
        screenInner2 = screenInner * screenInner;
    }
    // One more than the picture is wide: a pixel on the last column reads past it, weighted 0.
    m_mixed.assign(static_cast<std::size_t>(picture.width) + 1, 0);

    // What SDL has queued lies beneath.
    SDL_RenderFlush(m_renderer);
    const bool locked = SDL_MUSTLOCK(m_surface);
    if (locked && SDL_LockSurface(m_surface) != 0) return true;
    const int xLimit = std::min(width, right) - 1;
    for (int y = yBegin; y < yEnd; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centreY;
        const float dy2 = dy * dy;
        if (dy2 >= screenOuter2) continue;
        // The row crosses the outer circle here; where it also crosses the inner one, the middle
        // is skipped.
        int runs[2][2] = {{left, right - 1}, {0, -1}};
        if (std::isfinite(screenOuter2)) {
            const float wo = std::sqrt(screenOuter2 - dy2);
            runs[0][0] = static_cast<int>(std::floor(centreX - wo));
            runs[0][1] = static_cast<int>(std::ceil(centreX + wo));
        }
        if (dy2 < screenInner2) {
            const float wi = std::sqrt(screenInner2 - dy2);
            const int leftEnd = static_cast<int>(std::ceil(centreX - wi));
            const int rightBegin = static_cast<int>(std::floor(centreX + wi));
            if (leftEnd + 1 < rightBegin) {
                runs[1][0] = rightBegin;
                runs[1][1] = runs[0][1];
                runs[0][1] = leftEnd;
            }
        }
        const auto rowAt = static_cast<std::size_t>(y - top);
        const int rowIndex = m_rowIndex[rowAt];
        const auto pitch = static_cast<std::size_t>(picture.width);
        const std::uint8_t* upper = picture.alpha + static_cast<std::size_t>(rowIndex) * pitch;
        const std::uint8_t* lower =
            picture.alpha + static_cast<std::size_t>(std::min(rowIndex + 1, picture.height - 1)) * pitch;
        std::uint32_t* row = &PixelAt(*m_surface, 0, y);
        for (const auto& run : runs) {
            const int xBegin = std::max({run[0], left, 0});
            const int xEnd = std::min(run[1], xLimit);
            if (xEnd < xBegin) continue;
            AddRun(row, xBegin, xEnd, left, upper, lower, m_rowWeights[rowAt] >> 16);
            m_nPixels += xEnd - xBegin + 1;
        }
    }
    if (locked) SDL_UnlockSurface(m_surface);
    return true;
}

void SoftwareLight::AddRun(std::uint32_t* row, int xBegin, int xEnd, int left, const std::uint8_t* upper,
                           const std::uint8_t* lower, int frac)
{
    // The run's taps, and its pixels from the first.
    const std::int32_t* index = m_columnIndex.data() + (xBegin - left);
    const std::int32_t* weights = m_columnWeights.data() + (xBegin - left);
    std::uint32_t* pixels = row + xBegin;
    const int count = xEnd - xBegin + 1;
    // The texture columns the run reads (the taps only move right), mixed vertically once each.
    const int first = index[0];
    const int last = std::min(index[count - 1] + 1, static_cast<int>(m_mixed.size()) - 2);
    MixRows(upper + first, lower + first, m_mixed.data() + first, last - first + 1, frac);
    const std::uint16_t* mixed = m_mixed.data();
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: each pixel's two mixed columns side by side as 16-bit halves, times
    // its two weights, summed in 32 bits.
    for (; i + 4 <= count; i += 4) {
        auto pair = [&](int at) {
            std::int32_t both = 0;
            std::memcpy(&both, mixed + index[at], sizeof both);
            return both;
        };
        const __m128i columns = _mm_set_epi32(pair(i + 3), pair(i + 2), pair(i + 1), pair(i));
        const __m128i sums =
            _mm_madd_epi16(columns, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i)));
        alignas(16) std::int32_t alpha[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(alpha), _mm_srli_epi32(sums, 14));
        const __m128i light =
            _mm_set_epi32(static_cast<int>(m_table[alpha[3]]), static_cast<int>(m_table[alpha[2]]),
                          static_cast<int>(m_table[alpha[1]]), static_cast<int>(m_table[alpha[0]]));
        auto* four = reinterpret_cast<__m128i*>(pixels + i);
        _mm_storeu_si128(four, _mm_adds_epu8(_mm_loadu_si128(four), light));
    }
#endif
    for (; i < count; ++i) {
        const int at = index[i];
        const std::int32_t w = weights[i];
        const auto alpha =
            static_cast<std::uint32_t>(mixed[at] * (w & 0xFFFF) + mixed[at + 1] * (w >> 16)) >> 14;
        pixels[i] = AddSaturated(pixels[i], m_table[alpha]);
    }
}

void SoftwareLight::MixRows(const std::uint8_t* __restrict upper, const std::uint8_t* __restrict lower,
                            std::uint16_t* __restrict out, int count, int frac)
{
    // Weights of 128 keep it within 16 bits (at most 255 x 128).
    const int keep = 128 - frac;
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(upper[i] * keep + lower[i] * frac);
}
