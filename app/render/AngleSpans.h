#pragma once

// The parts of a turn that a ring picture shows: a sweep (the whole turn, or a radial fill's part)
// minus the gaps its cuts make. Angles in degrees, counter-clockwise from +x.

#include <vector>

#include "engine/Image.h"

struct AngleSpan {
    float from = 0.0f; // degrees; from < to, to - from <= 360
    float to = 360.0f;
    bool operator==(const AngleSpan&) const = default;
};

class AngleSpans {
public:
    // What is left of the sweep [start, start + sweep] (a negative sweep runs clockwise from start)
    // once every gap (its centre and width, as an Image carries them) is taken out; a gap of no
    // width or not finite takes nothing. Spans come back in order from the sweep's lower end, `from`
    // in [0, 360). A full, gapless turn is one span [start, start + 360].
    static void Visible(float start, float sweep, const std::vector<engine::BandGap>& gaps,
                        std::vector<AngleSpan>& out);
};
