#include "AngleSpans.h"

#include <algorithm>
#include <cmath>

namespace {

float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
}

// Takes [g0, g1] out of every span in `spans`.
void Subtract(std::vector<AngleSpan>& spans, float g0, float g1, std::vector<AngleSpan>& scratch)
{
    scratch.clear();
    for (const AngleSpan& span : spans) {
        if (g1 <= span.from || g0 >= span.to) {
            scratch.push_back(span);
            continue;
        }
        if (g0 > span.from) scratch.push_back({span.from, g0});
        if (g1 < span.to) scratch.push_back({g1, span.to});
    }
    spans.swap(scratch);
}

} // namespace

void AngleSpans::Visible(float start, float sweep, const std::vector<engine::BandGap>& gaps,
                         std::vector<AngleSpan>& out)
{
    out.clear();
    if (!(std::fabs(sweep) > 0.0f)) return;
    sweep = std::clamp(sweep, -360.0f, 360.0f);
    float from = sweep >= 0.0f ? start : start + sweep;
    from = Wrap360(from);
    out.push_back({from, from + std::fabs(sweep)});
    if (gaps.empty()) return;

    // Kept from call to call: the renderer asks once for every ring it draws.
    thread_local std::vector<AngleSpan> scratch;
    for (const engine::BandGap& gap : gaps) {
        if (!std::isfinite(gap.centreDegrees) || !(gap.widthDegrees > 0.0f)) continue;
        const float half = std::min(gap.widthDegrees, 360.0f) * 0.5f;
        const float c = Wrap360(gap.centreDegrees);
        // The sweep lies in [0, 720): the gap may show up there at c - 360, c or c + 360.
        for (float shift : {-360.0f, 0.0f, 360.0f})
            Subtract(out, c + shift - half, c + shift + half, scratch);
    }
    // A whole turn cut open: the pieces on either side of the sweep's start are one piece of ring.
    const bool wholeTurn = std::fabs(sweep) >= 360.0f;
    if (wholeTurn && out.size() >= 2 && out.front().from == from && out.back().to == from + 360.0f) {
        out.front() = {out.back().from, out.front().to + 360.0f};
        out.pop_back();
        if (out.front().from >= 360.0f) out.front() = {out.front().from - 360.0f, out.front().to - 360.0f};
    }
}
