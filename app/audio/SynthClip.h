#pragma once

// One synthesised sound: its name in the sound bank and its samples, 16-bit stereo interleaved
// (left, right, left, ...) at the bank's sample rate.

#include <cstdint>
#include <string>
#include <vector>

struct SynthClip {
    std::string name;
    std::vector<std::int16_t> samples;
    bool loops = false; // made to loop without a seam
};
