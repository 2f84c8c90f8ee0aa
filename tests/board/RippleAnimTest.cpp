/*
 * Drives a RippleAnim frame by frame at 60 steps a second and checks when its ripples show, grow,
 * fade and reset, and how often the win sound is requested. The fixture builds the world, manager,
 * sound service and one formation; a test then calls Initialize, marks the start with Start and
 * moves time on with StepTo before reading state. Initialize has to come first, because until then
 * the ripple list is empty and starting the animation does nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ambience/SoundService.h"
#include "board/RippleAnim.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"
#include "flow/GameManager.h"
#include "scenes/EffectsTemplates.h"
#include "scenes/SoundTemplate.h"

using namespace engine;

namespace {

class RippleAnimTest : public ::testing::Test {
protected:
    // Members are built in declaration order and the references below bind to objects made from
    // the ones above, so the order must stay. A step lasts about 0.0167 s, so checks around an
    // event keep at least 0.02 s away from it.
    Runtime runtime{1.0f / 60.0f};
    World& world = runtime.GetWorld();
    GameManager& manager = world.CreateObject("GameManager").AddComponent<GameManager>();
    SoundService& sound = BuildSoundService(world, &manager.GetGameObject());
    GameObject& formation = world.CreateObject("Formation");
    RippleAnim& ripples = BuildRipples(world, formation);
    double t0 = 0.0;

    void SetUp() override
    {
        // This instance is shared by the whole process, so TearDown clears it; otherwise the next
        // test could find a pointer into a world that is gone.
        GameManager::SetInstance(&manager);
        manager.m_soundService = &sound;
        Random::InitState(3);
        // Start and full size are far apart, 0.5 against 4, so a ripple still growing can be told
        // from one at either end.
        ripples.m_rippleTemplate.m_scale = {0.5f, 0.5f, 0.5f};
        ripples.m_fMaxRippleScale = 4.0f;
        runtime.Step();
    }
    void TearDown() override { GameManager::SetInstance(nullptr); }

    // at() throws when the index is out of range, so a test that forgot Initialize fails here
    // instead of reading past the end.
    Image& Ripple(std::size_t i) const { return *ripples.m_ripples.at(i); }
    bool Shown(std::size_t i) const { return Ripple(i).GetGameObject().IsActiveSelf(); }
    float Scale(std::size_t i) const { return Ripple(i).Transform().GetLocalScale().x; }
    std::uint32_t WinRequests() const { return sound.m_winSource->GetPlayCount(); }

    void Start(float fDelay)
    {
        ripples.StartAnim(fDelay);
        // No step runs between StartAnim and this reading, so the delay and the StepTo times count
        // from the same frame.
        t0 = world.GetTime().TimeSinceStart();
    }
    // Steps until `seconds` after Start.
    void StepTo(double seconds)
    {
        // The small slack stops rounding in the summed time from costing an extra frame. A target
        // between frames is overshot: 0.38 s is 22.8 frames, so 23 run and time stands at 0.383. A
        // target already passed steps nothing.
        while (world.GetTime().TimeSinceStart() < t0 + seconds - 1e-9)
            runtime.Step();
    }
};

} // namespace

TEST_F(RippleAnimTest, InitializeMakesThreeHiddenRipplesUnlessMoreThanTwoExist)
{
    struct Case {
        std::size_t existing;
        std::size_t after;
    };
    // Initialize adds three ripples or none; it does not top up to three, so two existing ones
    // become five.
    for (const Case& c : {Case{0, 3}, Case{2, 5}, Case{3, 3}}) {
        RippleAnim& anim = BuildRipples(world, formation);
        // The three axes differ so that the checks below prove X alone is used, for all axes of
        // the new ripples.
        anim.m_rippleTemplate.m_scale = {0.5f, 0.7f, 1.0f};
        for (std::size_t i = 0; i < c.existing; ++i)
            anim.m_ripples.emplace_back(
                &world.CreateObject("old", &anim.GetGameObject()).AddComponent<Image>());
        anim.Initialize();
        ASSERT_EQ(anim.m_ripples.size(), c.after) << c.existing << " existing";
        EXPECT_TRUE(anim.m_bInitialized);
        EXPECT_FLOAT_EQ(anim.m_fStartScale, 0.5f) << "the template's X scale";
        // Only the added ripples are checked; with three existing, this loop does not run.
        for (std::size_t i = c.existing; i < c.after; ++i) {
            const Image& ripple = *anim.m_ripples[i];
            EXPECT_EQ(ripple.GetGameObject().GetParent(), &anim.GetGameObject());
            EXPECT_FALSE(ripple.GetGameObject().IsActiveSelf());
            EXPECT_EQ(ripple.GetSprite(), "ripple");
            EXPECT_FALSE(ripple.GetRaycastTarget());
            EXPECT_EQ(ripple.Transform().GetAnchoredPosition(), Vec2(0.0f, 0.0f));
            EXPECT_EQ(ripple.Transform().GetLocalScale(), Vec3(0.5f, 0.5f, 0.5f));
            EXPECT_GE(ripple.Transform().GetLocalRotation(), 0.0f);
            EXPECT_LT(ripple.Transform().GetLocalRotation(), 360.0f);
        }
    }
}

TEST_F(RippleAnimTest, RipplesSpreadOneAfterAnotherAndResetTogether)
{
    ripples.Initialize();
    Start(0.4f);
    struct Moment {
        double at; // seconds after StartAnim
        bool shown[3];
    };
    // Shown 0.4, 0.7 and 1.0 s in; all reset 2.0 s after the first, at 2.4.
    for (const Moment& m : {Moment{0.38, {false, false, false}}, Moment{0.42, {true, false, false}},
                            Moment{0.72, {true, true, false}}, Moment{1.02, {true, true, true}},
                            Moment{2.38, {true, true, true}}, Moment{2.42, {false, false, false}}}) {
        StepTo(m.at);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(i), m.shown[i]) << "ripple " << i << " at " << m.at;
    }
    EXPECT_FALSE(ripples.IsAnimating());
}

TEST_F(RippleAnimTest, TheResetComesAsTheSecondRipplesTweensEnd)
{
    // Ripples start 0.3 s apart and each runs 1.7 s, so the second ends at 0.3 + 1.7 = 2.0,
    // exactly at the reset, and the third at 0.6 + 1.7 = 2.3.
    ripples.Initialize();
    Start(0.0f);
    StepTo(1.0);
    EXPECT_GT(Scale(0), 0.5f);
    EXPECT_LT(Scale(0), 4.0f);
    // The first ripple has run its 1.7 s: full size and transparent, still shown.
    StepTo(1.72);
    EXPECT_FLOAT_EQ(Scale(0), 4.0f);
    EXPECT_FLOAT_EQ(Ripple(0).GetAlpha(), 0.0f);
    EXPECT_TRUE(Shown(0));
    // Just before 2.0 the second is still growing and fading.
    StepTo(1.97);
    EXPECT_TRUE(Tweens::IsTweening(Ripple(1).GetGameObject()));
    EXPECT_GT(Ripple(1).GetAlpha(), 0.0f);
    // At 2.0 the second's tweens are over and all are reset; the alpha stays where the fade left it.
    StepTo(2.02);
    EXPECT_FALSE(Tweens::IsTweening(Ripple(1).GetGameObject()));
    EXPECT_FALSE(Tweens::IsTweening(Ripple(1)));
    // The third is left out because its tweens still run, so its scale and alpha have not settled.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Shown(i)) << "ripple " << i;
        EXPECT_FLOAT_EQ(Scale(i), 0.5f) << "ripple " << i;
        EXPECT_FLOAT_EQ(Ripple(i).GetAlpha(), 0.0f) << "ripple " << i;
    }
    // The third's tweens have 0.3 s to go, hidden.
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Tweens::IsTweening(Ripple(2).GetGameObject()));
    StepTo(2.32);
    EXPECT_FALSE(Tweens::IsTweening(Ripple(2).GetGameObject()));
}

TEST_F(RippleAnimTest, ANewStartCancelsTheRunningOne)
{
    ripples.Initialize();
    Start(0.0f);
    // The second ripple has shown since 0.3 and the third is still due at 0.6, so the restart has
    // both a visible and a pending one to cancel.
    StepTo(0.5);
    ASSERT_TRUE(Shown(1));
    const std::uint32_t before = WinRequests();
    Start(0.5f);
    // The sound is requested inside StartAnim itself, without waiting for the 0.5 s delay.
    EXPECT_EQ(WinRequests(), before + 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i)) << "ripple " << i;
        EXPECT_FLOAT_EQ(Scale(i), 0.5f) << "ripple " << i;
    }
    // The first run's later ripples never show; the new run starts after its own delay.
    StepTo(0.48);
    // Start moved t0, so this is 0.98 s after the first start, well past the 0.6 at which its
    // third ripple was due.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(i)) << "ripple " << i;
    StepTo(0.52);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(RippleAnimTest, InitializeCancelsARunningAnimation)
{
    ripples.Initialize();
    Start(0.0f);
    StepTo(0.8);
    // With three ripples present none are added, yet the call still stops the animation and hides
    // them at once, before any step.
    ripples.Initialize();
    EXPECT_FALSE(ripples.IsAnimating());
    EXPECT_EQ(ripples.m_ripples.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(i)) << "ripple " << i;
}

TEST_F(RippleAnimTest, AFormationWithoutRingsPlaysNeitherRipplesNorTheWinSound)
{
    // Such a formation never initialises its ripples.
    const std::uint32_t before = WinRequests();
    Start(0.0f);
    EXPECT_EQ(WinRequests(), before);
    EXPECT_FALSE(ripples.IsAnimating());
    EXPECT_TRUE(ripples.m_ripples.empty());
}

TEST_F(RippleAnimTest, ThreeFormationsAskForTheWinSoundThreeTimesInOneFrame)
{
    std::vector<RippleAnim*> all{&ripples, &BuildRipples(world, world.CreateObject("Formation1")),
                                 &BuildRipples(world, world.CreateObject("Formation2"))};
    for (RippleAnim* anim : all)
        anim->Initialize();
    const std::uint32_t before = WinRequests();
    const std::int64_t frame = world.GetTime().FrameCount();
    // The delays of 0, 0.2 and 0.4 s stagger the ripples only; the three sound requests still fall
    // in one frame, and all reach the same source.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->StartAnim(static_cast<float>(i) * 0.2f);
    EXPECT_EQ(world.GetTime().FrameCount(), frame);
    EXPECT_EQ(WinRequests(), before + 3);
    EXPECT_TRUE(sound.m_winSource->IsPlaying());
}
