#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SoftwareWindowTest.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

// A band picture is drawn with the gaps its Image carries and nothing else: a plain object with a
// gap list, no cut and no board class in sight, shows its gaps where the list puts them, turning
// with the picture.

namespace {

constexpr int kSize = 200;
constexpr float kBandMiddle = 62.0f; // units (= pixels) from the centre: the band spans 50..74

class RendererGapsTest : public SoftwareWindowTest {
protected:
    RendererGapsTest() : SoftwareWindowTest(kSize, kSize, "gaps") {}

    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        if (HasFatalFailure()) return;
        SpriteRecipe band;
        band.name = "band";
        band.rectUnits = {160.0f, 160.0f};
        band.layout.mesh = SpriteLayout::Mesh::Annulus;
        band.layout.innerRadius = 0.55f;
        band.shader = [](engine::Vec2 p, float) {
            const float r = p.Length();
            return engine::Color{1.0f, 1.0f, 1.0f, r > 50.0f && r < 74.0f ? 1.0f : 0.0f};
        };
        m_atlas.emplace(m_renderer, SDL_GetWindowPixelFormat(m_window),
                        [band](engine::Vec2) { return std::vector<SpriteRecipe>{band}; });
        ASSERT_TRUE(m_atlas->Build({kSize, kSize}, 1.0f));
        m_text.emplace(m_renderer);
        m_drawer.emplace(m_renderer, *m_atlas, *m_text);
        m_world.SetCanvas({kSize, kSize}, 1.0f);
        m_ring = &m_world.CreateObject("Ring");
        m_ring->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        m_ring->Transform().SetSizeDelta({160.0f, 160.0f});
        m_image = &m_ring->AddComponent<engine::Image>("band");
    }
    void TearDown() override
    {
        m_drawer.reset();
        m_text.reset();
        m_atlas.reset();
        SoftwareWindowTest::TearDown();
    }

    // Whether the band is drawn in the screen direction `degrees` (counter-clockwise from +x, y up),
    // at the band's middle stretched by the picture's scale.
    bool LitAt(const std::vector<std::uint32_t>& pixels, float degrees, engine::Vec2 scale) const
    {
        const float rad = degrees * engine::kDegToRad;
        const int x = static_cast<int>(std::lround(kSize * 0.5f + kBandMiddle * scale.x * std::cos(rad)));
        const int y = static_cast<int>(std::lround(kSize * 0.5f - kBandMiddle * scale.y * std::sin(rad)));
        const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)];
        return (argb & 0xffu) > 128u; // blue: white on the black the renderer clears to
    }

    std::optional<SpriteAtlas> m_atlas;
    std::optional<TextRenderer> m_text;
    std::optional<Renderer> m_drawer;
    engine::World m_world;
    engine::GameObject* m_ring = nullptr;
    engine::Image* m_image = nullptr;
};

} // namespace

TEST_F(RendererGapsTest, LeavesOutTheGapsTheImageCarries)
{
    struct Case {
        const char* what;
        std::vector<engine::BandGap> gaps;
        float rotation; // the picture's turn, degrees
        engine::Vec2 scale;
        // Directions (degrees; on the screen, or for a stretched picture its own angle plus its
        // turn) that must show no band, and those that must show it.
        std::vector<float> open;
        std::vector<float> shut;
    };
    const Case cases[] = {
        {"no gap", {}, 0.0f, {1.0f, 1.0f}, {}, {0.0f, 90.0f, 180.0f, 270.0f}},
        {"one gap up", {{90.0f, 18.0f}}, 0.0f, {1.0f, 1.0f}, {90.0f, 95.0f}, {0.0f, 110.0f, 180.0f, 270.0f}},
        {"the gap turns with the picture",
         {{0.0f, 18.0f}},
         90.0f,
         {1.0f, 1.0f},
         {90.0f},
         {0.0f, 180.0f, 270.0f}},
        {"each gap its own width",
         {{90.0f, 10.0f}, {270.0f, 60.0f}},
         0.0f,
         {1.0f, 1.0f},
         {90.0f, 250.0f, 270.0f, 290.0f},
         {0.0f, 100.0f, 180.0f, 235.0f}},
        {"a stretched picture", {{180.0f, 24.0f}}, 30.0f, {1.0f, 0.8f}, {210.0f}, {30.0f, 120.0f, 300.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_image->SetGaps(c.gaps);
        m_ring->Transform().SetLocalRotation(c.rotation);
        m_ring->Transform().SetLocalScale({c.scale.x, c.scale.y, 1.0f});
        m_drawer->Draw(m_world, kSize);
        SDL_RenderFlush(m_renderer);
        const std::vector<std::uint32_t> pixels = ReadPixels();
        // A stretched picture is stretched in its own frame, then turned: its directions are its
        // own angles plus its turn, and the probe maps them to the screen as the picture does.
        auto probe = [&](float degrees) {
            if (c.scale.y == c.scale.x) return LitAt(pixels, degrees, c.scale);
            const float local = (degrees - c.rotation) * engine::kDegToRad;
            const engine::Vec2 v{c.scale.x * std::cos(local), c.scale.y * std::sin(local)};
            const float turn = c.rotation * engine::kDegToRad;
            const engine::Vec2 screen{v.x * std::cos(turn) - v.y * std::sin(turn),
                                      v.x * std::sin(turn) + v.y * std::cos(turn)};
            return LitAt(pixels, std::atan2(screen.y, screen.x) * engine::kRadToDeg,
                         {screen.Length(), screen.Length()});
        };
        for (float degrees : c.open)
            EXPECT_FALSE(probe(degrees)) << "band drawn in the gap at " << degrees;
        for (float degrees : c.shut)
            EXPECT_TRUE(probe(degrees)) << "no band at " << degrees;
    }
}
