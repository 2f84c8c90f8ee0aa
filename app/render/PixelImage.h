#pragma once

// A picture being painted on the CPU: width x height pixels of straight (not premultiplied) RGBA,
// 8 bits a channel, rows from the top. The sprite atlas paints into these at start-up and uploads
// them as textures.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height) : m_nWidth(width), m_nHeight(height), m_pixels(Bytes(width, height), 0)
    {
    }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const std::uint8_t* Data() const { return m_pixels.data(); }
    int Pitch() const { return m_nWidth * 4; }

    // Channels in [0, 1] (clamped).
    void Set(int x, int y, engine::Color color)
    {
        std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                                     static_cast<std::size_t>(x)) *
                                    4];
        p[0] = ToByte(color.r);
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = ToByte(color.a);
    }
    engine::Color Get(int x, int y) const
    {
        const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                                           static_cast<std::size_t>(x)) *
                                          4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // Paints `color` over the pixel with ordinary alpha blending.
    void Blend(int x, int y, engine::Color color)
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
        const engine::Color dst = Get(x, y);
        const float a = engine::Clamp01(color.a);
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        Set(x, y, {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
    }

private:
    static std::size_t Bytes(int w, int h)
    {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    }
    static std::uint8_t ToByte(float v)
    {
        return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint8_t> m_pixels;
};
