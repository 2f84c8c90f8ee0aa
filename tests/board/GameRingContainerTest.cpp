/*
 * Checks how a single ring behaves from press to release: which rotations count as solved, how a
 * released angle is rounded, and which look, haptic and sound go with the movement. The usual path
 * builds one ring through the rig, presses it, turns it by simulated pointer frames and releases
 * it, then reads the state left on the container and its picture. The release first compares the
 * angle with the ring's valid rotations, and only when none is near does it round to a section of
 * 45 degrees. Two tests add a second ring to see what a drag does to a partner.
 */
#include "board/GameRingContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RingTestRig.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"

using ringtest::Rig;
using ringtest::Ring;

namespace {

constexpr GameRing::eRingTypes kPlain = GameRing::eRingRotateFormationSame;

// Angles compared on the circle, so 359.9999 and -0.0001 both read as 0.
void ExpectAngle(float actual, float expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(Rig::Delta(expected, actual), 0.0f, tolerance)
        << "angle " << actual << ", expected " << expected;
}

// One ring alone in a formation at the board's centre, started.
struct OneRing {
    Rig rig;
    GameRingFormation* formation;
    GameRingContainer* ring;

    // Both thresholds are in degrees: a release within fSnap of a solved angle snaps, while a
    // dragged ring takes the locked look only within fLock of one.
    explicit OneRing(Ring layout, float fSnap = 8.0f, float fLock = 4.0f) : rig(fSnap, fLock)
    {
        formation = &rig.AddFormation({0.0f, 0.0f}, {{0, layout}});
        ring = formation->GetRingContainer(0);
        // The first frame starts the ring, which may already snap it; without this step the tests
        // would read a ring that has not settled into its first state.
        rig.rt.Step();
    }
};

} // namespace

TEST(GameRingContainer, ValidRotationsComeFromCutsThatPairAcrossTheCentre)
{
    struct Case {
        float rotation;
        std::vector<float> cuts;
        std::vector<float> valid;
    };
    // A half turn is valid only when each cut has a partner 180 degrees away. Cuts at 0, 90 and
    // 180 hold one pair, but the 90 has no partner, so only 0 remains; adding 270 completes the
    // second pair. Each pair adds its own 180 and duplicates are kept, hence {0, 180, 180}.
    const std::vector<Case> cases = {
        {0.0f, {}, {0.0f}},
        {0.0f, {10.0f}, {0.0f}},
        {0.0f, {10.0f, 190.0f}, {0.0f, 180.0f}},
        {0.0f, {10.0f, 100.0f}, {0.0f}},
        {0.0f, {0.0f, 90.0f, 180.0f}, {0.0f}},
        {0.0f, {0.0f, 90.0f, 180.0f, 270.0f}, {0.0f, 180.0f, 180.0f}},
        {100.0f, {10.0f, 190.0f}, {0.0f, 180.0f}},  // relative to the start rotation
        {100.0f, {120.0f, 300.0f}, {0.0f, 180.0f}}, // a cut past a full turn
        {0.0f, {10.0f, 190.5f}, {0.0f, 180.0f}},    // within a degree still pairs
        {0.0f, {10.0f, 192.0f}, {0.0f}},
    };
    for (const Case& c : cases) {
        Rig rig;
        GameRingFormation& formation =
            rig.AddFormation({0.0f, 0.0f}, {{0, Ring{kPlain, c.rotation, c.cuts}}});
        const GameRingContainer& ring = Rig::Slot(formation, 0);
        // Compares exactly, with order and duplicates: cuts at 10 and 190.5 stand 180.5 apart, yet
        // the stored rotation is 180 itself.
        EXPECT_EQ(ring.m_validRotations, c.valid)
            << "start " << c.rotation << ", " << c.cuts.size() << " cuts";
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(ring.m_ring->m_cuts.size(), c.cuts.size());
        // Each cut stands at its solved angle relative to the ring.
        for (std::size_t i = 0; i < c.cuts.size(); ++i)
            ExpectAngle(ring.m_ring->m_cuts[i]->GetRotation() - c.rotation, c.cuts[i], 0.001f);
    }
}

TEST(GameRingContainer, CutsTurnWithTheRing)
{
    OneRing one(Ring{kPlain, 0.0f, {90.0f}});
    one.rig.Drag(*one.formation, 0, 45.0f);
    ExpectAngle(one.ring->GetRotation(), 45.0f);
    // The cut was placed at 90 on a ring standing at 0, so a turn of 45 carries it to 90 + 45 =
    // 135.
    ExpectAngle(one.ring->m_ring->m_cuts[0]->GetRotation(), 135.0f);
}

TEST(GameRingContainer, RoundHalfToEven)
{
    struct Case {
        float p;
        float n;
    };
    // Ties go to the even neighbour, where std::round would send 0.5 to 1 and 2.5 to 3. A result
    // of negative zero also passes, since -0.0f == 0.0f.
    for (auto [p, n] : {Case{0.5f, 0.0f},
                        {1.5f, 2.0f},
                        {2.5f, 2.0f},
                        {3.5f, 4.0f},
                        {0.49f, 0.0f},
                        {0.51f, 1.0f},
                        {7.993f, 8.0f},
                        {-0.5f, 0.0f},
                        {-1.5f, -2.0f},
                        {-2.5f, -2.0f},
                        {-0.2f, 0.0f},
                        {-0.7f, -1.0f},
                        {0.0f, 0.0f},
                        {-0.0001f, 0.0f}})
        EXPECT_EQ(GameRingContainer::RoundHalfToEven(p), n) << "at section position " << p;
}

TEST(GameRingContainer, ReleaseSnapsToAValidRotationOrToTheNearestSection)
{
    struct Case {
        std::vector<float> cuts; // relative; {10, 190} gives the valid rotations [0, 180]
        float releaseAt;
        float expected;
        bool snapped;
    };
    // With 8 sections of 45 degrees, 112.5 / 45 = 2.5 goes to section 2, or 90, and 352.5 / 45 =
    // 7.83 goes to section 8, a full turn that reads as 0. Only the check before rounding
    // considers 180: 175 is 5 away and snaps, while 200 is 20 away, rounds to 4 sections and rests
    // idle on 180.
    const std::vector<Case> cases = {
        {{}, 359.7f, 0.0f, true},   // |0 - 359.7| is no match; rounds to 8 sections, reads as 0
        {{}, 22.5f, 0.0f, true},    // half a section: to the even section 0
        {{}, 67.5f, 90.0f, false},  // 1.5 sections: to the even section 2
        {{}, 112.5f, 90.0f, false}, // 2.5 sections: to 2
        {{}, 157.5f, 180.0f, false},
        {{}, 5.0f, 0.0f, true},   // within the snap threshold of 0
        {{}, 352.5f, 0.0f, true}, // within it only after rounding
        {{}, 50.0f, 45.0f, false},
        {{}, 200.0f, 180.0f, false}, // 180 is a section, but not a valid rotation of this ring
        {{10.0f, 190.0f}, 175.0f, 180.0f, true},
        {{10.0f, 190.0f}, 200.0f, 180.0f, false}, // rounded onto 180, but after rounding only 0 counts
    };
    for (const Case& c : cases) {
        OneRing one(Ring{kPlain, 0.0f, c.cuts});
        one.rig.PressRing(*one.formation, 0);
        ASSERT_EQ(one.ring->m_eRingState, GameRingContainer::eMoving);
        // Sets the angle directly while the ring is in its moving state, so the release starts
        // from exactly this value and not from one worked out from pointer positions.
        one.ring->Transform().SetLocalRotation(c.releaseAt);
        one.rig.rt.Release();
        ExpectAngle(one.ring->GetRotation(), c.expected);
        // ExpectAngle compares on the circle and would accept 360 for 0, so the raw reading is
        // checked as well.
        EXPECT_LT(std::fabs(one.ring->GetRotation()), 360.0f - 0.01f) << "a full turn must read near 0";
        EXPECT_EQ(one.ring->IsSnapped(), c.snapped) << "released at " << c.releaseAt;
        EXPECT_EQ(one.ring->m_eRingState, c.snapped ? GameRingContainer::eSnapped : GameRingContainer::eIdle);
        // The record holds the signed turn from the release angle to the resting angle: 67.5 to 90
        // gives +22.5, and 359.7 to 0 gives +0.3.
        EXPECT_NEAR(one.ring->m_args.second, Rig::Delta(c.releaseAt, c.expected), 0.01f)
            << "the correcting turn";
        EXPECT_FALSE(one.ring->IsUpdateEnabled()) << "a ring at rest does not update";
        // One release records one move, whether or not the ring snapped.
        ASSERT_EQ(one.rig.moves.size(), 1u);
        EXPECT_EQ(one.rig.moves[0].second, 0);
    }
}

TEST(GameRingContainer, DragFollowsThePointerAndSnapsOnRelease)
{
    struct Case {
        float start;
        float turn;
        float expected;
        bool snapped;
    };
    // The angle at release decides, not the size of the turn: 45 + 30 = 75 is 1.67 sections and
    // lands on 90, while 90 + 266 = 356 is 7.91 sections, rounds up to the full turn and counts as
    // 0.
    for (auto [start, turn, expected, snapped] : {Case{0.0f, 50.0f, 45.0f, false},
                                                  {0.0f, -50.0f, 315.0f, false},
                                                  {90.0f, -87.0f, 0.0f, true},
                                                  {90.0f, 266.0f, 0.0f, true},
                                                  {45.0f, 30.0f, 90.0f, false}}) {
        OneRing one(Ring{kPlain, start, {}});
        one.rig.PressRing(*one.formation, 0);
        one.rig.Turn(*one.formation, turn);
        ExpectAngle(one.ring->GetRotation(), start + turn, 0.05f);
        // The start rotation is the angle at the press and does not follow the drag.
        EXPECT_EQ(one.ring->GetStartRotation(), start);
        one.rig.rt.Release();
        ExpectAngle(one.ring->GetRotation(), expected);
        EXPECT_EQ(one.ring->IsSnapped(), snapped) << "start " << start << " turned " << turn;
    }
}

TEST(GameRingContainer, PressOrReleaseInTheWrongStateIsIgnored)
{
    OneRing one(Ring{kPlain, 30.0f, {}});
    // A release with no press before it: the ring is idle, so its state stays as it is and no move
    // is recorded.
    one.ring->OnRingTapped(false);
    EXPECT_EQ(one.ring->m_eRingState, GameRingContainer::eIdle);
    EXPECT_TRUE(one.rig.moves.empty());
    one.rig.PressRing(*one.formation, 0);
    one.rig.Turn(*one.formation, 10.0f);
    const float fStart = one.ring->GetStartRotation();
    one.ring->OnRingTapped(true); // a second press while moving
    EXPECT_EQ(one.ring->m_eRingState, GameRingContainer::eMoving);
    // The ring has turned to 40 by now; accepting the second press would replace the recorded
    // start of 30.
    EXPECT_EQ(one.ring->GetStartRotation(), fStart);
}

TEST(GameRingContainer, LockedLookAndOneHapticOnEnteringTheLockThreshold)
{
    // The ring starts 20 away from its solved angle, outside both thresholds, so it begins with
    // the normal look. The drag then stops at 5, 3, 358, 348 and 357. Their distances to 0 are 5,
    // 3, 2, 12 and 3, so the ring enters the lock threshold of 4 twice and gives two haptics.
    OneRing one(Ring{kPlain, 20.0f, {}}, 8.0f, 4.0f);
    GameRing& look = *one.ring->m_ring;
    EXPECT_EQ(look.m_eState, GameRing::eNormalSTATE);
    one.rig.PressRing(*one.formation, 0);
    EXPECT_EQ(look.m_eState, GameRing::eGlowSTATE);

    one.rig.Turn(*one.formation, -15.0f, 1.0f); // to 5: still outside
    EXPECT_EQ(look.m_eState, GameRing::eGlowSTATE);
    EXPECT_EQ(one.rig.haptics, 0);
    one.rig.Turn(*one.formation, -2.0f, 1.0f); // to 3: inside
    EXPECT_EQ(look.m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(one.rig.haptics, 1);
    one.rig.Turn(*one.formation, -5.0f, 1.0f); // across 0 to 358: still inside, no new haptic
    EXPECT_EQ(look.m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(one.rig.haptics, 1);
    EXPECT_EQ(one.ring->m_eRingState, GameRingContainer::eMoving) << "only the look changes";

    one.rig.Turn(*one.formation, -10.0f, 1.0f); // to 348: out
    EXPECT_EQ(look.m_eState, GameRing::eGlowSTATE);
    one.rig.Turn(*one.formation, 9.0f, 1.0f); // back to 357: in again
    EXPECT_EQ(look.m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(one.rig.haptics, 2);

    // The ring already has the locked look at 357, so snapping it to 0 adds no third haptic.
    one.rig.rt.Release();
    EXPECT_TRUE(one.ring->IsSnapped());
    EXPECT_EQ(look.m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(one.rig.haptics, 2);
}

TEST(GameRingContainer, LooksUseTheFactoryPictures)
{
    OneRing one(Ring{GameRing::eRingRotateAllSame, 20.0f, {}});
    const GameRingFactory& factory = *one.rig.factory;
    const GameRing& look = *one.ring->m_ring;
    engine::Image& picture = *look.GetPicture();
    const engine::Color typeColor = factory.GetColorForRing(GameRing::eRingRotateAllSame);
    EXPECT_EQ(picture.GetSprite(),
              factory.GetNormalSpriteForRing(GameRing::eRingBig, GameRing::eRingRotateAllSame));
    // The normal picture is tinted with the type's colour. The glow and locked pictures checked
    // below are drawn white and keep only that colour's alpha.
    EXPECT_EQ(picture.GetColor(), typeColor);

    one.rig.PressRing(*one.formation, 0);
    EXPECT_EQ(picture.GetSprite(),
              factory.GetGlowSpriteForRing(GameRing::eRingBig, GameRing::eRingRotateAllSame));
    EXPECT_EQ(picture.GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, typeColor.a}));
    // Backs up the glow check above, which would prove nothing if both look-ups returned the same
    // picture.
    EXPECT_NE(picture.GetSprite(),
              factory.GetNormalSpriteForRing(GameRing::eRingBig, GameRing::eRingRotateAllSame));

    one.rig.Turn(*one.formation, -19.0f, 2.0f);
    one.rig.rt.Release();
    EXPECT_EQ(look.m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(picture.GetSprite(),
              factory.GetLockedSpriteForRing(GameRing::eRingBig, GameRing::eRingRotateAllSame));
    EXPECT_EQ(picture.GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, typeColor.a}));
}

TEST(GameRingContainer, NetClockwiseMovementOfTheLastDrag)
{
    struct Case {
        std::vector<float> steps; // degrees per frame, counter-clockwise positive; all different
        bool clockwise;
    };
    // The net sum decides, not the last frame: -30 + 10 = -20 is clockwise although the last two
    // steps go the other way.
    const std::vector<Case> cases = {
        {{-4.0f, -6.0f, -8.0f, -12.0f, 3.0f, 7.0f}, true}, // 30 clockwise, 10 back
        {{4.0f, 6.0f, 8.0f, 12.0f, -3.0f, -7.0f}, false},  // 30 counter-clockwise, 10 back
        {{-9.0f}, true},
        {{}, true}, // no movement counts as clockwise
    };
    for (const Case& c : cases) {
        OneRing one(Ring{kPlain, 90.0f, {}});
        one.rig.PressRing(*one.formation, 0);
        // A step size equal to the whole turn makes each entry a single frame.
        for (float step : c.steps)
            one.rig.Turn(*one.formation, step, std::fabs(step));
        one.rig.rt.Release();
        EXPECT_EQ(one.ring->WasLastMovementClockwise(), c.clockwise) << c.steps.size() << " steps";
    }
}

TEST(GameRingContainer, StartingOnASolvedAngleSnapsWithoutTurning)
{
    // An angle of 5 is inside the snap threshold of 8 but outside the lock threshold of 4, so it
    // is the snap threshold that counts at the start. The ring is accepted where it stands: it
    // gets the locked look and locks its formation, but is not corrected to 0.
    OneRing one(Ring{kPlain, 5.0f, {}});
    EXPECT_TRUE(one.ring->IsSnapped());
    EXPECT_EQ(one.ring->GetRotation(), 5.0f);
    EXPECT_EQ(one.ring->m_ring->m_eState, GameRing::eLockedSTATE);
    EXPECT_TRUE(one.formation->IsFormationLocked());
    EXPECT_EQ(one.rig.lockNotices, std::vector<bool>{true});
}

TEST(GameRingContainer, OnlyTheDraggedRingUpdates)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{kPlain, 30.0f, {}}}, {1, Ring{kPlain, 0.0f, {}}}});
    rig.rt.Step();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Rig::Slot(formation, i).IsUpdateEnabled()) << "slot " << i;
    rig.PressRing(formation, 0);
    EXPECT_TRUE(Rig::Slot(formation, 0).IsUpdateEnabled());
    EXPECT_FALSE(Rig::Slot(formation, 1).IsUpdateEnabled());
    // This type passes its turn on to its formation, so the partner turns by -28 as well. It is
    // turned from outside, and its own update stays off.
    rig.Turn(formation, -28.0f);
    EXPECT_FALSE(Rig::Slot(formation, 1).IsUpdateEnabled());
    rig.rt.Release();
    EXPECT_TRUE(Rig::Slot(formation, 0).IsSnapped());
    EXPECT_FALSE(Rig::Slot(formation, 0).IsUpdateEnabled());
    EXPECT_FALSE(Rig::Slot(formation, 1).IsUpdateEnabled());
}

TEST(GameRingContainer, HalfOffRingNeverLocksAndRestsHalfOffUntilTheNextGreenTurn)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{GameRing::eRingRotateFormationDifferent, 0.0f, {}}},
                                        {1, Ring{kPlain, 0.0f, {}}}});
    rig.rt.Step();
    GameRingContainer& green = Rig::Slot(formation, 0);
    GameRingContainer& partner = Rig::Slot(formation, 1);

    // One section of the green ring (released a little past it) leaves the partner half a section off.
    rig.Drag(formation, 0, 47.0f);
    // The release corrects 47 to 45, and the partner ends up with half of that, 22.5. This lies
    // midway between two sections, which is what m_bRotateFromHalf marks.
    ExpectAngle(green.GetRotation(), 45.0f);
    ExpectAngle(partner.GetRotation(), 22.5f);
    EXPECT_TRUE(partner.m_bRotateFromHalf);
    EXPECT_EQ(partner.m_eRingState, GameRingContainer::eIdle);
    EXPECT_FALSE(formation.IsFormationLocked());

    // Dragged over its solved angle, the half-off ring never shows the locked look.
    rig.haptics = 0;
    rig.PressRing(formation, 1);
    for (int i = 0; i < 22; ++i) {
        // One degree per frame takes the ring from 22.5 down to 0.5 in small steps, so a locked
        // look at any stop inside the threshold would be caught.
        rig.Turn(formation, -1.0f, 1.0f);
        EXPECT_NE(partner.m_ring->m_eState, GameRing::eLockedSTATE) << "at " << partner.GetRotation();
    }
    EXPECT_EQ(rig.haptics, 0);
    ExpectAngle(partner.GetRotation(), 0.5f, 0.05f);
    // 0.5 is nearest to section 0, and half a section below that is 0 - 22.5, which reads as
    // 337.5.
    rig.rt.Release();
    // Released it lands on the half-grid point below the nearest section, and stays idle.
    ExpectAngle(partner.GetRotation(), 337.5f);
    EXPECT_EQ(partner.m_eRingState, GameRingContainer::eIdle);
    EXPECT_TRUE(partner.m_bRotateFromHalf);

    // A release a little above a target lands just below it.
    rig.Drag(formation, 1, 47.0f);
    // 337.5 + 47 comes to 24.5, or 0.54 sections, which rounds to section 1 at 45; half a section
    // less is 22.5.
    ExpectAngle(partner.GetRotation(), 22.5f);
    EXPECT_EQ(partner.m_eRingState, GameRingContainer::eIdle);

    // The next green turn recomputes the flag: a whole section back puts the partner on the grid.
    rig.Drag(formation, 0, -47.0f);
    // The partner's two drags also turned the green ring, by -45 and then by +45, so it stood at
    // 45 again before this turn. Going back to 0 passes half of -45 to the partner, and 22.5 -
    // 22.5 = 0.
    EXPECT_FALSE(partner.m_bRotateFromHalf);
    ExpectAngle(partner.GetRotation(), 0.0f);
    EXPECT_TRUE(partner.IsSnapped());
}

TEST(GameRingContainer, RingLoopSoundFollowsTheMovement)
{
    OneRing one(Ring{GameRing::eRingRotateTypeSame, 90.0f, {}});
    engine::AudioSource& source = *one.rig.sound->m_ringSource;
    EXPECT_FALSE(source.IsPlaying());

    one.rig.PressRing(*one.formation, 0);
    EXPECT_TRUE(source.IsPlaying()) << "the press chooses and starts the loop";
    // The loop already runs from the press on, so the first movement only has to unmute it.
    EXPECT_TRUE(source.GetMute()) << "muted until the ring moves";
    EXPECT_FALSE(one.ring->m_bPlayingSound);

    one.rig.Turn(*one.formation, 3.0f, 3.0f);
    EXPECT_TRUE(one.ring->m_bPlayingSound);
    EXPECT_FALSE(source.GetMute());

    one.rig.rt.Step(); // the pointer rests: a turn of 0
    // A frame without movement ends the sound even though the ring is still held. The ring's own
    // flag clears at once, while the loop itself is still on its way to stopping.
    EXPECT_FALSE(one.ring->m_bPlayingSound);
    EXPECT_TRUE(one.rig.sound->IsStoppingRingSound());
    one.rig.rt.Advance(0.6f);

    // Moving again within the same press has to bring the sound back, not just the first movement
    // after a press.
    one.rig.Turn(*one.formation, 3.0f, 3.0f);
    EXPECT_TRUE(one.ring->m_bPlayingSound);
    one.rig.rt.Release();
    EXPECT_FALSE(one.ring->m_bPlayingSound);
    EXPECT_TRUE(one.rig.sound->IsStoppingRingSound()) << "release fades the loop out";
}

TEST(GameRingContainer, HideShowAndFade)
{
    OneRing one(Ring{kPlain, 30.0f, {}});
    GameRing& look = *one.ring->m_ring;
    one.ring->HideOnHint();
    EXPECT_FALSE(look.GetGameObject().IsActiveSelf());
    one.ring->ShowAfterHint();
    EXPECT_TRUE(look.GetGameObject().IsActiveSelf());

    engine::Image& picture = *look.GetPicture();
    const engine::Color before = picture.GetColor();
    one.ring->FadeOut(0.2f, engine::Ease::Linear, false);
    // After one frame the fade is under way; a further 0.25 s exceeds its 0.2 s, so the alpha must
    // then be exactly 0.
    one.rig.rt.Step();
    EXPECT_GT(picture.GetAlpha(), 0.0f);
    EXPECT_LT(picture.GetAlpha(), 1.0f);
    one.rig.rt.Advance(0.25f);
    EXPECT_EQ(picture.GetAlpha(), 0.0f);

    OneRing other(Ring{kPlain, 30.0f, {}});
    engine::Image& otherPicture = *other.ring->m_ring->GetPicture();
    // The instant fade needs no frame, so the alpha is read straight after the call. This second
    // ring has the same layout as the first, which lets the first one's colour from before its
    // fade serve as the reference.
    other.ring->FadeOut(0.2f, engine::Ease::Linear, true);
    EXPECT_EQ(otherPicture.GetAlpha(), 0.0f);
    EXPECT_EQ(otherPicture.GetColor().r, before.r) << "an instant fade keeps the colour";
}
