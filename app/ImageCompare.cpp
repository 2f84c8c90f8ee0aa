/*
 * Measures how far two RGB pictures differ and loads image files into the tightly packed layout
 * that the measurement expects. LoadRgb() supplies the pixels and dimensions, and Compare() walks
 * two such buffers once and returns the figures; the caller decides what counts as a match.
 */
#include "ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

ImageCompare::Result ImageCompare::Compare(const std::vector<std::uint8_t>& a,
                                           const std::vector<std::uint8_t>& b, int width, int height,
                                           int threshold)
{
    Result result;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Checks each buffer's length against the given dimensions, so the loop below cannot read past
    // either one. Empty pictures return here too, before the divisions by the count.
    result.sameSize = a.size() == count * 3 && b.size() == count * 3;
    if (!result.sameSize || count == 0) return result;
    std::uint64_t total = 0;
    std::size_t differing = 0;
    for (std::size_t p = 0; p < count; ++p) {
        // A pixel counts once, by its worst channel, while the total adds up all three. For (10,
        // 20, 30) against (10, 50, 28) the differences are 0, 30 and 2: the total grows by 32 and
        // the worst is 30, which differs at a threshold of 24.
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a[p * 3 + c]) - static_cast<int>(b[p * 3 + c]));
            total += static_cast<std::uint64_t>(d);
            worst = std::max(worst, d);
        }
        if (worst > threshold) ++differing;
        result.maxDifference = std::max(result.maxDifference, worst);
    }
    result.meanDifference = static_cast<double>(total) / static_cast<double>(count * 3);
    result.differingFraction = static_cast<double>(differing) / static_cast<double>(count);
    return result;
}

bool ImageCompare::LoadRgb(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                           int& height, std::string& error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    width = rgb->w;
    height = rgb->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Copied row by row because a surface's pitch may include padding after the last pixel, while
    // the output rows have none.
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(width) * 3,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 3);
    }
    SDL_FreeSurface(rgb);
    return true;
}
