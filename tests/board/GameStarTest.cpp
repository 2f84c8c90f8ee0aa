/*
 * Drives a star through its rest scale, lit and unlit pictures, scale punch and fade-out, with a
 * runtime stepped at 1/60 s. The fixture builds one star under a formation object. Tests call the
 * star directly, step or advance the runtime so that its tweens progress, then read back scale,
 * alpha, sprite and active state. Tests that judge scale call Initialize first, because it sets
 * the rest scale the punch returns to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GameRingFactory.h"
#include "board/GameStar.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"
#include "scenes/EffectsTemplates.h"

using namespace engine;

namespace {

class GameStarTest : public ::testing::Test {
protected:
    // Members initialise in declaration order and the later ones use the earlier ones, so this
    // order must be kept: the world comes from the runtime, the star from the world, and the
    // picture and glow from the star.
    Runtime runtime{1.0f / 60.0f};
    World& world = runtime.GetWorld();
    GameObject& formation = world.CreateObject("Formation");
    GameStar& star = BuildStar(world, formation);
    Image& picture = *star.GetPicture();
    Image& glow = *star.m_glow;

    float Scale() const { return star.Transform().GetLocalScale().x; }
    bool GlowShown() const { return glow.GetGameObject().IsActiveSelf(); }

    // Steps through `seconds`, noting the smallest and largest X scale seen.
    void Watch(float seconds, float& low, float& high)
    {
        // Starting both from the current scale lets the value before the first step count too.
        low = high = Scale();
        const double end = world.GetTime().RealtimeSinceStartup() + seconds;
        while (world.GetTime().RealtimeSinceStartup() < end) {
            runtime.Step();
            low = std::min(low, Scale());
            high = std::max(high, Scale());
        }
    }
};

} // namespace

TEST_F(GameStarTest, InitializeRestsAtTheLevelsScaleUnlit)
{
    struct Case {
        float levelScale;
        float restScale;
    };
    // A level scale of 0 is expected to rest at 1, while the other values are used as they are.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}}) {
        // The glow is switched on beforehand so that finding it hidden proves Initialize hid it,
        // and not an earlier pass.
        glow.GetGameObject().SetActive(true);
        star.Initialize(c.levelScale);
        EXPECT_FLOAT_EQ(star.m_startScale, c.restScale) << "level scale " << c.levelScale;
        EXPECT_EQ(star.Transform().GetLocalScale(), Vec3(c.restScale, c.restScale, c.restScale))
            << "level scale " << c.levelScale;
        EXPECT_FALSE(GlowShown());
    }
}

TEST_F(GameStarTest, LightingPunchesTheScaleOutAndBackToItsRest)
{
    for (float levelScale : {0.0f, 0.5f, 2.0f}) {
        star.Initialize(levelScale);
        const float rest = star.m_startScale;
        star.GoToLitState();
        EXPECT_EQ(picture.GetSprite(), "star/lit");
        EXPECT_TRUE(GlowShown());

        float low = 0.0f, high = 0.0f;
        Watch(1.1f, low, high);
        EXPECT_TRUE(Tweens::IsTweening(star.GetGameObject())) << "1.1 s of a 1.2 s punch";
        // Out to about twice the rest, and one swing back below it (elasticity 0.5).
        EXPECT_GT(high, 1.9f * rest) << "level scale " << levelScale;
        // The bounds scale with the rest: for a level scale of 0.5 the peak must lie above 0.95
        // and at most at 1.0001.
        EXPECT_LE(high, 2.0f * rest + 1e-4f) << "level scale " << levelScale;
        EXPECT_LT(low, 0.95f * rest) << "level scale " << levelScale;
        // Together with the 1.1 s already watched this passes 1.2 s, and the extra step absorbs
        // rounding in the clock.
        runtime.Advance(0.1f + runtime.FixedStep());
        EXPECT_FALSE(Tweens::IsTweening(star.GetGameObject()));
        EXPECT_FLOAT_EQ(Scale(), rest) << "level scale " << levelScale;
        EXPECT_TRUE(GlowShown()) << "stays lit";
    }
}

TEST_F(GameStarTest, RelightingMidPunchStillEndsAtRest)
{
    star.Initialize(1.5f);
    star.GoToLitState();
    runtime.Advance(0.3f); // near the top of the swing
    // The star must be well away from 1.5 here, or a second punch that took the current scale as
    // its rest would go unnoticed.
    ASSERT_GT(Scale(), 2.0f);
    star.GoToLitState(); // a second connection of the formation is made
    runtime.Advance(1.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(GameStarTest, GoingOutStopsThePunchAtOnce)
{
    star.Initialize(1.0f);
    star.GoToLitState();
    runtime.Advance(0.3f);
    star.GoToUnliState();
    // No step runs between the call and these checks, so the reset has to happen inside the call
    // itself.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(GlowShown());
    EXPECT_EQ(picture.GetSprite(), "star/unlit");
    runtime.Advance(1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(GameStarTest, PicturesComeFromTheLiveFactorysLookup)
{
    LogCapture quiet; // the factory looks for a flow controller the test has none of
    // The factory is created after the star was built, so its sprites are found only if the star
    // looks them up later than that.
    auto& factory = world.CreateObject("Factory").AddComponent<GameRingFactory>();
    factory.m_ringConfigContainer.m_starLitSprite = "star/lit/gold";
    factory.m_ringConfigContainer.m_starUnlitSprite = "star/unlit/grey";
    star.Initialize(1.0f);
    star.GoToLitState();
    EXPECT_EQ(picture.GetSprite(), "star/lit/gold");
    star.GoToUnliState();
    EXPECT_EQ(picture.GetSprite(), "star/unlit/grey");
}

TEST_F(GameStarTest, FadeOutTakesPictureAndGlowToTransparent)
{
    struct Case {
        float duration;
        bool instantenous;
    };
    for (const Case& c : {Case{0.215f, false}, Case{0.43f, false}, Case{0.43f, true}}) {
        // The previous pass left both alphas at 0, so they are made opaque again.
        picture.SetAlpha(1.0f);
        glow.SetAlpha(1.0f);
        star.GoToLitState();
        // A fade-in still running on the picture must not fight the fade-out.
        Tweens::Fade(picture, 1.0f, 5.0f).SetFrom(0.5f);
        // The 5 s fade-in outlasts the whole pass, about 1.45 s at most, so if it survived it
        // would still be raising the alpha at the last check.
        star.FadeOut(c.duration, Ease::InOutSine, c.instantenous);
        if (c.instantenous) {
            EXPECT_FLOAT_EQ(picture.GetAlpha(), 0.0f);
            EXPECT_FLOAT_EQ(glow.GetAlpha(), 0.0f);
        } else {
            runtime.Advance(c.duration * 0.5f);
            EXPECT_GT(picture.GetAlpha(), 0.0f) << c.duration;
            EXPECT_LT(picture.GetAlpha(), 1.0f) << c.duration;
            EXPECT_GT(glow.GetAlpha(), 0.0f) << c.duration;
        }
        // This covers the remaining half plus one step for rounding; in the instant case it just
        // gives time for the alpha to change back.
        runtime.Advance(c.duration * 0.5f + runtime.FixedStep());
        EXPECT_FLOAT_EQ(picture.GetAlpha(), 0.0f) << c.duration;
        EXPECT_FLOAT_EQ(glow.GetAlpha(), 0.0f) << c.duration;
        runtime.Advance(1.0f);
        EXPECT_FLOAT_EQ(picture.GetAlpha(), 0.0f) << c.duration << ": nothing brought it back";
    }
}

TEST_F(GameStarTest, EffectPicturesLetPressesThrough)
{
    // No star method has run yet, so these flags are as BuildStar left them.
    EXPECT_FALSE(picture.GetRaycastTarget());
    EXPECT_FALSE(glow.GetRaycastTarget());
}
