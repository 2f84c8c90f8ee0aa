#pragma once

// Compares two pictures of the same size pixel by pixel, for the reference-image test: a rendered
// frame matches its reference when few pixels differ by more than a small amount, so a changed
// font hinting or a rounding in the rasteriser passes and a broken renderer does not.

#include <cstdint>
#include <string>
#include <vector>

class ImageCompare {
public:
    struct Result {
        bool sameSize = false;
        double meanDifference = 0.0;    // mean absolute channel difference, 0..255
        double differingFraction = 0.0; // pixels with a channel off by more than the threshold
        int maxDifference = 0;
    };

    // RGB pixels, 3 bytes each, rows without padding.
    static Result Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                          int height, int threshold);
    // Loads a PNG (any format SDL2_image reads) as RGB; false with `error` set.
    static bool LoadRgb(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height,
                        std::string& error);
};
