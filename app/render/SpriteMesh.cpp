/*
 * Turns quads, ring bands and pie sweeps into the vertices and triangle indices of one draw. The
 * shapes share two buffers: AddVertex transforms a point, appends it and returns its index, and
 * the shape then appends index triples. Indices count from the vertices already held, so shapes
 * can be added one after another, and Clear must come before an unrelated draw or the old
 * triangles are drawn again. Bands and sweeps remember the previous vertex and join it to the
 * next.
 */
#include "SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// At 3 degrees a chord strays from the true arc by radius x (1 - cos 1.5), about 0.34 pixels at a
// radius of 1000.
constexpr float kMaxStepDegrees = 3.0f;

// Keeps the red, green and blue, so a blend towards this colour fades only the alpha and does not
// darken the edge.
SDL_Color Transparent(SDL_Color color)
{
    return {color.r, color.g, color.b, 0};
}

} // namespace

int SpriteMesh::AddVertex(const engine::Affine2& toScreen, engine::Vec2 local, engine::Vec2 uv,
                          SDL_Color color)
{
    const engine::Vec2 screen = toScreen.Apply(local);
    SDL_Vertex vertex;
    vertex.position = {screen.x, screen.y};
    vertex.color = color;
    vertex.tex_coord = {uv.x, uv.y};
    m_vertices.push_back(vertex);
    return static_cast<int>(m_vertices.size()) - 1;
}

void SpriteMesh::AddQuad(const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max,
                         engine::Vec2 uvMin, engine::Vec2 uvMax, SDL_Color color)
{
    // Corners counter-clockwise from the lower left; the texture's top is at local max.y.
    const int a = AddVertex(toScreen, {min.x, min.y}, {uvMin.x, uvMax.y}, color);
    const int b = AddVertex(toScreen, {max.x, min.y}, {uvMax.x, uvMax.y}, color);
    const int c = AddVertex(toScreen, {max.x, max.y}, {uvMax.x, uvMin.y}, color);
    const int d = AddVertex(toScreen, {min.x, max.y}, {uvMin.x, uvMin.y}, color);
    // Four triangles round the centre rather than two: SDL's software renderer turns a two-triangle
    // quad turned by a quarter into a blit, and samples it the wrong way round.
    const int e = AddVertex(toScreen, (min + max) * 0.5f, (uvMin + uvMax) * 0.5f, color);
    m_indices.insert(m_indices.end(), {a, b, e, b, c, e, c, d, e, d, a, e});
}

void SpriteMesh::AddAnnulus(const engine::Affine2& toScreen, engine::Vec2 centre, engine::Vec2 half,
                            float inner, float outer, const std::vector<AngleSpan>& spans,
                            float featherPixels, SDL_Color color)
{
    // The feather as an angle at the band's outer edge, from the screen size of the ellipse.
    const float outerPixels = std::max(toScreen.ScaleXY().x * half.x, 1.0f) * outer;
    // A feather of 2 pixels at an outer radius of 100 gives 0.02 radians, about 1.15 degrees. The
    // cap of 6 degrees keeps tiny rings from fading over much of their length.
    const float featherDegrees = std::clamp(featherPixels / outerPixels * engine::kRadToDeg, 0.0f, 6.0f);

    // Adds the inner vertex, then the outer one, and returns the inner index. Join relies on that
    // order: it takes index + 1 as the outer vertex.
    auto column = [&](float degrees, SDL_Color c) {
        const float rad = degrees * engine::kDegToRad;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        const int in = AddVertex(toScreen, {centre.x + half.x * inner * cs, centre.y + half.y * inner * sn},
                                 {0.5f + 0.5f * inner * cs, 0.5f - 0.5f * inner * sn}, c);
        AddVertex(toScreen, {centre.x + half.x * outer * cs, centre.y + half.y * outer * sn},
                  {0.5f + 0.5f * outer * cs, 0.5f - 0.5f * outer * sn}, c);
        return in;
    };
    auto join = [&](int previous, int next) {
        m_indices.insert(m_indices.end(), {previous, previous + 1, next + 1, previous, next + 1, next});
    };

    for (const AngleSpan& span : spans) {
        const float length = span.to - span.from;
        if (length <= 0.0f) continue;
        const bool closed = length >= 360.0f - 1e-3f;
        // Two feathers never overlap: a span of 4 degrees with a feather of 3 gets 2 at each end
        // and a body of zero length. A full turn has no cut edge to fade.
        const float feather = closed ? 0.0f : std::min(featherDegrees, length * 0.5f);
        // Columns: the faded edge, the feathered start, evenly spaced inside, the feathered end.
        int previous = column(span.from, feather > 0.0f ? Transparent(color) : color);
        float a = span.from + feather;
        if (feather > 0.0f) {
            const int next = column(a, color);
            join(previous, next);
            previous = next;
        }
        const float bodyEnd = span.to - feather;
        // Rounding up keeps a step at or below the limit: a body of 100 degrees gets 34 steps of
        // 2.94. The minimum of 1 avoids dividing by zero when the body is empty.
        const int steps = std::max(1, static_cast<int>(std::ceil((bodyEnd - a) / kMaxStepDegrees)));
        const float step = (bodyEnd - a) / static_cast<float>(steps);
        for (int i = 1; i <= steps; ++i) {
            const int next = column(a + step * static_cast<float>(i), color);
            join(previous, next);
            previous = next;
        }
        if (feather > 0.0f) join(previous, column(span.to, Transparent(color)));
    }
}

void SpriteMesh::AddRadial(const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max,
                           float startDegrees, float sweepDegrees, SDL_Color color)
{
    // Written as a negated test so that a NaN sweep is turned away along with zero.
    if (!(std::fabs(sweepDegrees) > 0.0f)) return;
    const engine::Vec2 centre = (min + max) * 0.5f;
    const engine::Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    // The point where the ray at `degrees` leaves the rectangle, and its texture coordinate.
    auto rim = [&](float degrees) {
        const float rad = degrees * engine::kDegToRad;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        // The side reached first limits the ray. With half 50 x 20, the ray at 45 degrees stops at
        // t = 28.3, the point (20, 20) on the top edge.
        const float t = 1.0f / std::max(std::fabs(cs) / half.x, std::fabs(sn) / half.y);
        const engine::Vec2 local{centre.x + cs * t, centre.y + sn * t};
        const engine::Vec2 uv{(local.x - min.x) / (2.0f * half.x),
                              1.0f - (local.y - min.y) / (2.0f * half.y)};
        return AddVertex(toScreen, local, uv, color);
    };
    const int hub = AddVertex(toScreen, centre, {0.5f, 0.5f}, color);
    // A negative sweep becomes the same range walked upwards: start 90, sweep -90 runs from 0 to
    // 90.
    const float from = sweepDegrees >= 0.0f ? startDegrees : startDegrees + sweepDegrees;
    const float to = from + std::min(std::fabs(sweepDegrees), 360.0f);
    // The corners' angles, so the rim follows the rectangle's edges exactly.
    const float corner = std::atan2(half.y, half.x) * engine::kRadToDeg;
    float breaks[4] = {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};
    int previous = rim(from);
    float a = from;
    while (a < to) {
        float next = std::min(to, a + 10.0f);
        // Shortens the step to the nearest corner ahead: from 40 with a corner at 45, next is 45
        // instead of 50. The 1e-3 margin keeps a corner just reached from being chosen again,
        // which would stall the loop.
        for (float b : breaks)
            for (float turn : {-360.0f, 0.0f, 360.0f, 720.0f})
                if (b + turn > a + 1e-3f && b + turn < next) next = b + turn;
        const int vertex = rim(next);
        m_indices.insert(m_indices.end(), {hub, previous, vertex});
        previous = vertex;
        a = next;
    }
}
