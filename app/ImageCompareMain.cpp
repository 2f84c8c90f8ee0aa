// orbitra-image-compare ACTUAL REFERENCE [--threshold N] [--max-fraction F] [--max-mean M]
// Exits 0 when ACTUAL matches REFERENCE within the tolerances, 1 when it does not, 2 on bad input.

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ImageCompare.h"

// Loads both pictures, compares their dimensions, then judges the measured differences against the
// limits. The figures go to standard output and the reasons for a failure to standard error.
int main(int argc, char** argv)
{
    CLI::App app{"Compares a rendered frame with its reference picture within a tolerance"};
    std::string actual;
    std::string reference;
    int threshold = 24;
    // A fraction, not a percentage: for a 1000x1000 picture 0.002 lets 2000 pixels differ.
    double maxFraction = 0.002;
    double maxMean = 0.5;
    app.add_option("actual", actual, "The rendered PNG")->required();
    app.add_option("reference", reference, "The reference PNG")->required();
    app.add_option("--threshold", threshold,
                   "A pixel differs when a channel is off by more than this (0..255)");
    app.add_option("--max-fraction", maxFraction, "Largest fraction of differing pixels that still matches");
    app.add_option("--max-mean", maxMean, "Largest mean channel difference that still matches");
    // The macro contains a return: on --help or arguments that do not parse, main ends here with
    // CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    std::string error;
    if (!ImageCompare::LoadRgb(actual, a, aw, ah, error) ||
        !ImageCompare::LoadRgb(reference, b, bw, bh, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Compare() takes a single width and height and sees only buffer lengths, so 200x100 against
    // 100x200 would pass its size check. The shapes therefore have to be compared here.
    if (aw != bw || ah != bh) {
        std::fprintf(stderr, "%s is %dx%d but %s is %dx%d\n", actual.c_str(), aw, ah, reference.c_str(), bw,
                     bh);
        return 1;
    }
    const ImageCompare::Result result = ImageCompare::Compare(a, b, aw, ah, threshold);
    std::printf("mean difference %.3f, %.4f%% of pixels off by more than %d, largest %d\n",
                result.meanDifference, result.differingFraction * 100.0, threshold, result.maxDifference);
    // Both limits are inclusive and both must hold. The largest single difference is printed but
    // does not affect the result.
    const bool match = result.differingFraction <= maxFraction && result.meanDifference <= maxMean;
    if (!match) std::fprintf(stderr, "%s does not match %s\n", actual.c_str(), reference.c_str());
    return match ? 0 : 1;
}
