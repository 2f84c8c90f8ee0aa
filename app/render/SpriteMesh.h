#pragma once

// Triangles for one draw: a textured quad, a ring band with gaps, or a pie sweep, each mapped from
// an Image's local rectangle to the screen. Texture coordinates run 0..1 with v = 0 at the
// picture's top (local y up). The buffers keep their capacity between draws, so a frame allocates
// nothing once warmed up.

#include <SDL.h>

#include <vector>

#include "AngleSpans.h"
#include "engine/Math.h"

class SpriteMesh {
public:
    void Clear()
    {
        m_vertices.clear();
        m_indices.clear();
    }
    bool Empty() const { return m_indices.empty(); }
    const std::vector<SDL_Vertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

    // The local rectangle [min, max] showing the texture part [uvMin, uvMax] (uv y down).
    void AddQuad(const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin,
                 engine::Vec2 uvMax, SDL_Color color);

    // The band between `inner` and `outer` (fractions of `half`) of the ellipse centred on `centre`
    // with half-axes `half`, over the given spans. The texture covers the ellipse's bounding box.
    // Where a span ends short of a full turn the band fades out over about `featherPixels` screen
    // pixels, so cut edges are smooth.
    void AddAnnulus(const engine::Affine2& toScreen, engine::Vec2 centre, engine::Vec2 half, float inner,
                    float outer, const std::vector<AngleSpan>& spans, float featherPixels, SDL_Color color);

    // The part of the rectangle [min, max] swept from `startDegrees` by `sweepDegrees` about its
    // centre (a radial fill), with the texture over the whole rectangle.
    void AddRadial(const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max, float startDegrees,
                   float sweepDegrees, SDL_Color color);

private:
    int AddVertex(const engine::Affine2& toScreen, engine::Vec2 local, engine::Vec2 uv, SDL_Color color);

    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};
