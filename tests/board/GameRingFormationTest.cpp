/*
 * Checks how a formation turns the drag of one ring into movement of others. A press picks the
 * ring nearest in radius, each turn is passed on according to the dragged ring's type, and the
 * release passes on its correction in the same way. Other formations are reached through notices,
 * which the rig records along with lock changes, moves and haptics. A table of rules drives the
 * two central tests, one for partners in the same formation and one for rings elsewhere. The
 * remaining tests cover selection, locking, hints, the star, loading and angles off the grid.
 */
#include "board/GameRingFormation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RingTestRig.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"

using ringtest::Rig;
using ringtest::Ring;

namespace {

using T = GameRing;

void ExpectAngle(float actual, float expected, float tolerance = 0.05f)
{
    EXPECT_NEAR(Rig::Delta(expected, actual), 0.0f, tolerance)
        << "angle " << actual << ", expected " << expected;
}

// A ring type other than `type`, for the partner that must not count as the same type.
GameRing::eRingTypes OtherType(GameRing::eRingTypes type)
{
    // FormationSame serves as the other type for all types but itself, where TypeSame steps in.
    return type == T::eRingRotateFormationSame ? T::eRingRotateTypeSame : T::eRingRotateFormationSame;
}

// Total angle and type of the notices of one name.
struct NoticeSum {
    int count = 0;
    float angle = 0.0f;
    GameRing::eRingTypes type = T::eRingTypeTotal;
};
// A turn spread over several frames posts several notices, so their angles are added up; the type
// is taken from the last one. Without a match the count is 0 and the type stays eRingTypeTotal.
NoticeSum Sum(const Rig& rig, const std::string& name)
{
    NoticeSum sum;
    for (const ringtest::Notice& notice : rig.notices)
        if (notice.name == name) {
            ++sum.count;
            sum.angle += notice.angle;
            sum.type = notice.type;
        }
    return sum;
}

// What a drag of 10 degrees counter-clockwise on a ring of `type` does.
struct TypeRule {
    GameRing::eRingTypes type;
    float sameTypeTurn;       // a ring of the same type, here and in other formations
    float otherTypeTurn;      // a ring of another type in the dragged ring's formation
    float otherFormationTurn; // a ring of another type in another formation
    const char* rotateNotice; // nullptr: none
    float rotateNoticeAngle;
    // A notice that is not tied to a type carries eRingTypeTotal; rows without a notice hold the
    // same value as a filler.
    GameRing::eRingTypes rotateNoticeType;
    const char* snapNotice;
    float snapNoticeAngle;  // the release corrects the dragged ring by -10
    float finishedArgAngle; // the dragged ring's record after the formation read it
};

// How to read a row: the green type, fifth in the table, halves what it passes on, so a turn of 10
// gives 5 and the correction of -10 leaves a record of -5. The two opposite types negate both, so
// their record reads +10. The last type turns rings of other types and leaves those of its own
// type still.
const std::vector<TypeRule> kRules = {
    {T::eRingRotateTypeSame, 10.0f, 0.0f, 0.0f, "rotateAllRingsType", 10.0f, T::eRingRotateTypeSame,
     "snapAllRingsType", -10.0f, -10.0f},
    {T::eRingRotateFormationOpposite, -10.0f, -10.0f, 0.0f, nullptr, 0.0f, T::eRingTypeTotal, nullptr, 0.0f,
     10.0f},
    {T::eRingRotateAllSame, 10.0f, 10.0f, 10.0f, "rotateAllRings", 10.0f, T::eRingTypeTotal, "snapAllRings",
     -10.0f, -10.0f},
    {T::eRingRotateFormationSame, 10.0f, 10.0f, 0.0f, nullptr, 0.0f, T::eRingTypeTotal, nullptr, 0.0f,
     -10.0f},
    {T::eRingRotateFormationDifferent, 5.0f, 5.0f, 0.0f, nullptr, 0.0f, T::eRingTypeTotal, nullptr, 0.0f,
     -5.0f},
    {T::eRingRotateTypeOpposite, -10.0f, 0.0f, 0.0f, "rotateAllRingsType", -10.0f, T::eRingRotateTypeOpposite,
     "snapAllRingsType", 10.0f, 10.0f},
    {T::eRingRotateAllSameButType, 0.0f, 10.0f, 10.0f, "rotateAllRings", 10.0f, T::eRingRotateAllSameButType,
     "snapAllRings", -10.0f, -10.0f},
};

} // namespace

TEST(GameRingFormation, PicksTheRingWhoseRadiusIsNearestThePress)
{
    struct Case {
        float fLen;
        int slot;
    };
    // The rings have radii 300, 200 and 100. A press at 240 is 40 from the second and 60 from the
    // first. On a tie the outer ring wins, so 250 goes to slot 0 and 150 to slot 1. There is no
    // outer or inner limit here: 0 and 1000 still take the nearest ring.
    for (auto [fLen, slot] :
         {Case{240.0f, 1}, {250.0f, 0}, {150.0f, 1}, {0.0f, 2}, {100.0f, 2}, {1000.0f, 0}, {310.0f, 0}}) {
        Rig rig;
        GameRingFormation& formation =
            rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateTypeSame, 20.0f, {}}},
                                            {1, Ring{T::eRingRotateTypeOpposite, 20.0f, {}}},
                                            {2, Ring{T::eRingRotateAllSame, 20.0f, {}}}});
        rig.rt.Step();
        // -1 means that no slot is forced.
        EXPECT_TRUE(formation.OnPointerDown(fLen, -1));
        EXPECT_EQ(formation.m_selectedRing, slot) << "press at " << fLen;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Rig::Slot(formation, i).m_eRingState,
                      i == slot ? GameRingContainer::eMoving : GameRingContainer::eIdle);
        formation.OnPointerUp();
        EXPECT_EQ(formation.m_selectedRing, -1);
        EXPECT_NE(Rig::Slot(formation, slot).m_eRingState, GameRingContainer::eMoving);
    }
}

TEST(GameRingFormation, APressOnTheScreenReachesTheNearestRing)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({150.0f, -200.0f}, {{0, Ring{T::eRingRotateTypeSame, 20.0f, {}}},
                                             {1, Ring{T::eRingRotateTypeOpposite, 20.0f, {}}},
                                             {2, Ring{T::eRingRotateAllSame, 20.0f, {}}}});
    rig.rt.Step();
    // 240 canvas units above the centre, in screen pixels.
    rig.rt.Press(rig.ScreenCentre(formation) + engine::Vec2{0.0f, 240.0f * ringtest::kCanvasScale});
    EXPECT_TRUE(rig.area->m_bLastPressTaken);
    EXPECT_EQ(formation.m_selectedRing, 1);
    EXPECT_EQ(Rig::Slot(formation, 1).m_eRingState, GameRingContainer::eMoving);
    rig.Turn(formation, 90.0f);
    ExpectAngle(Rig::Rot(formation, 1), 110.0f);
    // 20 + 90 = 110 is 2.44 sections, so the release goes back to section 2 at 90.
    rig.rt.Release();
    ExpectAngle(Rig::Rot(formation, 1), 90.0f, 0.001f);
    EXPECT_EQ(formation.m_selectedRing, -1);
}

TEST(GameRingFormation, ForcedSelectionPressesOnlyThatRing)
{
    struct Case {
        int forced;
        bool taken;
    };
    // A press at 240 is nearest to slot 1. Forcing another slot refuses the press, while forcing
    // slot 1 or passing -1 lets it through.
    for (auto [forced, taken] : {Case{2, false}, {0, false}, {1, true}, {-1, true}}) {
        Rig rig;
        GameRingFormation& formation =
            rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateTypeSame, 20.0f, {}}},
                                            {1, Ring{T::eRingRotateTypeOpposite, 20.0f, {}}},
                                            {2, Ring{T::eRingRotateAllSame, 20.0f, {}}}});
        rig.rt.Step();
        EXPECT_EQ(formation.OnPointerDown(240.0f, forced), taken) << "forced " << forced;
        EXPECT_EQ(formation.m_selectedRing, 1) << "the nearest ring stays selected";
        // In the refused cases no ring may start moving, not even the one that stays selected.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Rig::Slot(formation, i).m_eRingState == GameRingContainer::eMoving, taken && i == 1);
    }
}

TEST(GameRingFormation, InputSizeIsTheFirstShownRing)
{
    Rig rig;
    GameRingFormation& outer = rig.AddFormation({0.0f, 0.0f}, {{1, Ring{}}, {3, Ring{}}});
    // Slot 0 is hidden, so the size comes from slot 1 with its radius of 200.
    EXPECT_EQ(outer.GetMaxInputSize(), 200.0f);
    EXPECT_FALSE(outer.IsSlotShown(0));
    EXPECT_TRUE(outer.IsSlotShown(1));
    // 290 would be nearest to slot 0's radius of 300, but that slot is hidden, so slot 1 is
    // selected. Since slot 0 was forced, the two do not match and the press is refused.
    EXPECT_FALSE(outer.OnPointerDown(290.0f, 0)) << "a hidden slot is never picked";
    EXPECT_EQ(outer.m_selectedRing, 1);
}

TEST(GameRingFormation, AFormationWithoutRingsIsLockedFromTheStartAndTakesNoPress)
{
    Rig rig;
    GameRingFormation& empty = rig.AddFormation({0.0f, 0.0f}, {});
    // Locked straight after loading, before the first frame, since there is no ring whose snapping
    // could lock it later.
    EXPECT_TRUE(empty.IsFormationLocked());
    EXPECT_TRUE(empty.m_bNoRingFormation);
    // With no shown ring to take a radius from, the size is infinite, which code that computes
    // with it has to expect.
    EXPECT_EQ(empty.GetMaxInputSize(), std::numeric_limits<float>::infinity());
    rig.rt.Step();
    EXPECT_FALSE(empty.OnPointerDown(300.0f, -1));
    EXPECT_EQ(empty.m_selectedRing, -1);
    // A release with nothing selected must not use the -1 as a slot number.
    empty.OnPointerUp();
    EXPECT_TRUE(empty.IsFormationLocked());
    EXPECT_TRUE(rig.lockNotices.empty()) << "it never announces anything";
}

TEST(GameRingFormation, EachTypePassesItsTurnOnWithinItsFormation)
{
    for (const TypeRule& rule : kRules) {
        SCOPED_TRACE(std::string("type ") + std::to_string(static_cast<int>(rule.type)));
        Rig rig;
        // Slot 1 shares the dragged ring's type and slot 2 does not, so one drag checks both
        // columns of the rule. All rings start at 0, which locks the formation and lets the test
        // see it unlock.
        GameRingFormation& formation =
            rig.AddFormation({0.0f, 0.0f}, {{0, Ring{rule.type, 0.0f, {}}},
                                            {1, Ring{rule.type, 0.0f, {}}},
                                            {2, Ring{OtherType(rule.type), 0.0f, {}}}});
        rig.rt.Step();
        ASSERT_TRUE(formation.IsFormationLocked());

        rig.PressRing(formation, 0);
        rig.Turn(formation, 10.0f);
        ExpectAngle(Rig::Rot(formation, 0), 10.0f);
        ExpectAngle(Rig::Rot(formation, 1), rule.sameTypeTurn);
        ExpectAngle(Rig::Rot(formation, 2), rule.otherTypeTurn);
        EXPECT_FALSE(formation.IsFormationLocked()) << "the first turn unlocks";
        if (rule.rotateNotice) {
            const NoticeSum sum = Sum(rig, rule.rotateNotice);
            EXPECT_NEAR(sum.angle, rule.rotateNoticeAngle, 0.05f);
            EXPECT_EQ(sum.type, rule.rotateNoticeType);
        }
        // Compares the number of all notices with the number under the expected name, so a stray
        // notice of another name fails, and a type without a notice must post none.
        EXPECT_EQ(rig.notices.size(),
                  static_cast<std::size_t>(rule.rotateNotice ? Sum(rig, rule.rotateNotice).count : 0))
            << "no other notice";

        // From here on only the release counts. It posts its correction once, however many frames
        // the turn took.
        rig.notices.clear();
        rig.rt.Release();
        // The passed-on correction has to cancel the passed-on turn: the green type's partners go
        // 5 - 5 = 0 and those of the opposite types -10 + 10 = 0.
        for (int i = 0; i < 3; ++i) {
            ExpectAngle(Rig::Rot(formation, i), 0.0f, 0.001f);
            EXPECT_TRUE(Rig::Slot(formation, i).IsSnapped()) << "slot " << i;
        }
        EXPECT_TRUE(formation.IsFormationLocked());
        EXPECT_NEAR(Rig::Slot(formation, 0).m_args.second, rule.finishedArgAngle, 0.05f);
        if (rule.snapNotice) {
            const NoticeSum sum = Sum(rig, rule.snapNotice);
            EXPECT_EQ(sum.count, 1);
            EXPECT_NEAR(sum.angle, rule.snapNoticeAngle, 0.05f);
            EXPECT_EQ(sum.type, rule.rotateNoticeType);
        } else {
            EXPECT_TRUE(rig.notices.empty());
        }
        ASSERT_FALSE(rig.lockNotices.empty());
        // The sequence is true at the start, false at the first turn and true after the release;
        // the search below asks for the false in between.
        EXPECT_TRUE(rig.lockNotices.front());
        EXPECT_TRUE(rig.lockNotices.back());
        EXPECT_NE(std::find(rig.lockNotices.begin(), rig.lockNotices.end(), false), rig.lockNotices.end());
    }
}

TEST(GameRingFormation, EachTypePassesItsTurnOnToOtherFormationsThroughTheNotices)
{
    for (const TypeRule& rule : kRules) {
        SCOPED_TRACE(std::string("type ") + std::to_string(static_cast<int>(rule.type)));
        Rig rig;
        // The source holds a single ring, so whatever moves in the other two formations was moved
        // by a notice.
        GameRingFormation& source = rig.AddFormation({-250.0f, 500.0f}, {{0, Ring{rule.type, 0.0f, {}}}});
        GameRingFormation& mixed = rig.AddFormation(
            {250.0f, -500.0f}, {{0, Ring{rule.type, 0.0f, {}}}, {1, Ring{OtherType(rule.type), 0.0f, {}}}});
        GameRingFormation& other =
            rig.AddFormation({-250.0f, -500.0f}, {{2, Ring{OtherType(rule.type), 0.0f, {}}}});
        rig.rt.Step();

        rig.PressRing(source, 0);
        rig.Turn(source, 10.0f);
        // A type without a notice has no effect outside its formation, so even a ring of the same
        // type elsewhere stays at 0.
        ExpectAngle(Rig::Rot(mixed, 0), rule.rotateNotice ? rule.sameTypeTurn : 0.0f);
        ExpectAngle(Rig::Rot(mixed, 1), rule.otherFormationTurn);
        ExpectAngle(Rig::Rot(other, 2), rule.otherFormationTurn);
        // One moved ring is enough to unlock a formation. With the last type, slot 0 here stays at
        // 0 but slot 1 turns by 10. A turn of -10 may read as 350, which also passes this test.
        const bool bMixedMoved = std::fabs(Rig::Rot(mixed, 0)) > 1.0f || std::fabs(Rig::Rot(mixed, 1)) > 1.0f;
        EXPECT_EQ(mixed.IsFormationLocked(), !bMixedMoved)
            << "a formation unlocks when one of its rings turns";
        EXPECT_EQ(other.IsFormationLocked(), rule.otherFormationTurn == 0.0f);

        rig.rt.Release();
        for (GameRingFormation* formation : {&source, &mixed, &other}) {
            EXPECT_TRUE(formation->IsFormationLocked());
            for (int i = 0; i < 4; ++i)
                if (formation->IsSlotShown(i)) {
                    ExpectAngle(Rig::Rot(*formation, i), 0.0f, 0.001f);
                    EXPECT_TRUE(Rig::Slot(*formation, i).IsSnapped());
                }
        }
    }
}

TEST(GameRingFormation, GreenRingTurnedClockwiseInOneFramePassesOnHalfTheSignedTurn)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateFormationDifferent, 90.0f, {}}},
                                        {1, Ring{T::eRingRotateTypeSame, 90.0f, {}}}});
    rig.rt.Step();
    rig.PressRing(formation, 0);
    // The angle goes from 90 to 80, which taken as a positive turn is 350. Half of that would send
    // the partner to 265; the signed turn of -10 gives -5 and so 85.
    rig.Turn(formation, -10.0f, 10.0f); // one frame: a turn of 350
    ExpectAngle(Rig::Rot(formation, 0), 80.0f);
    ExpectAngle(Rig::Rot(formation, 1), 85.0f);
    EXPECT_NEAR(Rig::Slot(formation, 0).m_args.second, -5.0f, 0.01f)
        << "the record carries k times the signed turn";
}

TEST(GameRingFormation, GreenRingTurnedByTwoSectionsMovesItsPartnersByOne)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateFormationDifferent, 0.0f, {}}},
                                        {1, Ring{T::eRingRotateTypeSame, 315.0f, {}}}});
    rig.rt.Step();
    // Both stages are halved: the turn brings the partner to 315 + 46 = 361, and the correction of
    // -2 takes off 1, which leaves 360, or 0. Two sections halved make one whole section, so the
    // partner stays on the grid and the half flag is clear.
    rig.Drag(formation, 0, 92.0f);
    ExpectAngle(Rig::Rot(formation, 0), 90.0f, 0.001f);
    ExpectAngle(Rig::Rot(formation, 1), 0.0f, 0.001f);
    EXPECT_FALSE(Rig::Slot(formation, 1).m_bRotateFromHalf);
    EXPECT_TRUE(Rig::Slot(formation, 1).IsSnapped());
    EXPECT_FALSE(formation.IsFormationLocked()) << "the green ring itself stands at 90";
}

TEST(GameRingFormation, LocksOnlyWhenItsLastRingSnapsAndUnlocksOnAnyTurn)
{
    Rig rig;
    // Types that pass nothing on within the formation to each other.
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateTypeOpposite, 0.0f, {}}},
                                        {1, Ring{T::eRingRotateTypeSame, 90.0f, {}}}});
    rig.rt.Step();
    EXPECT_TRUE(Rig::Slot(formation, 0).IsSnapped());
    EXPECT_FALSE(formation.IsFormationLocked());
    EXPECT_TRUE(rig.lockNotices.empty());

    // 90 - 48 = 42 rounds to 45, which is a section but not a solved angle, so the formation stays
    // open and sends no notice.
    rig.Drag(formation, 1, -48.0f); // to 45: not yet
    EXPECT_FALSE(formation.IsFormationLocked());
    EXPECT_TRUE(rig.lockNotices.empty());
    // 45 - 43 = 2 snaps to 0, and as slot 0 was snapped from the start, this completes the
    // formation.
    rig.Drag(formation, 1, -43.0f); // to 0
    EXPECT_TRUE(formation.IsFormationLocked());
    EXPECT_EQ(rig.lockNotices, std::vector<bool>{true});

    rig.PressRing(formation, 0);
    EXPECT_TRUE(formation.IsFormationLocked()) << "a press alone does not unlock";
    // One degree is still close enough to snap back, yet the turn itself unlocks. Only the release
    // locks the formation again.
    rig.Turn(formation, 1.0f, 1.0f);
    EXPECT_FALSE(formation.IsFormationLocked());
    EXPECT_EQ(rig.lockNotices, (std::vector<bool>{true, false}));
    rig.rt.Release();
    EXPECT_TRUE(formation.IsFormationLocked());
}

TEST(GameRingFormation, RecordsTheMoveAfterTheRingsHaveSettled)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{1, Ring{T::eRingRotateFormationSame, 30.0f, {}}},
                                        {2, Ring{T::eRingRotateTypeSame, 30.0f, {}}}});
    rig.rt.Step();
    bool bPartnerSettled = false;
    float fRecordedStart = 0.0f;
    // Replaces the move callback so that the rings can be read at the very moment of the call. It
    // still fills rig.moves, which the checks below rely on.
    GameRingFormation::s_onRegisterMove = [&](GameRingFormation& from, int slot) {
        rig.moves.emplace_back(&from, slot);
        bPartnerSettled = Rig::Slot(from, 2).IsSnapped();
        fRecordedStart = Rig::Slot(from, slot).GetStartRotation();
    };
    rig.Drag(formation, 1, -32.0f);
    ASSERT_EQ(rig.moves.size(), 1u);
    EXPECT_EQ(rig.moves[0].first.Get(), &formation);
    EXPECT_EQ(rig.moves[0].second, 1);
    // By the time of the call the partner has received both the turn of -32 and the correction of
    // +2 and stands snapped at 0, while the dragged ring still holds its start of 30. Code that
    // records a move can therefore read both the old and the settled angles.
    EXPECT_TRUE(bPartnerSettled);
    EXPECT_EQ(fRecordedStart, 30.0f);
    EXPECT_TRUE(Rig::Slot(formation, 1).WasLastMovementClockwise());
}

TEST(GameRingFormation, HintHidesTheRingWhileItsHintRingSweeps)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{}}, {1, Ring{T::eRingRotateTypeSame, 45.0f, {10.0f}}}},
                         {300.0f, 200.0f, 100.0f, 50.0f}, true);
    rig.rt.Step();
    HintRing& hint = *formation.m_hintRings[1];
    GameRing& picture = *Rig::Slot(formation, 1).m_ring;
    EXPECT_FALSE(hint.GetGameObject().IsActiveSelf());

    formation.OnActivateHintFor(1, 45.0f, 0.0f, false);
    EXPECT_FALSE(picture.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(hint.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Rig::Slot(formation, 0).m_ring->GetGameObject().IsActiveSelf()) << "other slots stay";

    formation.OnDeactivateHint(1);
    EXPECT_TRUE(picture.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hint.GetGameObject().IsActiveSelf());

    engine::LogCapture capture;
    formation.OnActivateHintFor(4, 0.0f, 45.0f, true);
    formation.OnDeactivateHint(-1);
    // Slots 4 and -1 both lie outside the four slots, yet the two calls together log exactly one
    // error, so one of them is ignored in silence.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
}

TEST(GameRingFormation, StarFollowsConnectionsAndFadesWithTheRings)
{
    Rig rig;
    GameRingFormation& formation = rig.AddFormation(
        {0.0f, 0.0f}, {{0, Ring{T::eRingRotateTypeSame, 45.0f, {}}}}, {300.0f, 200.0f, 100.0f, 50.0f}, true);
    rig.rt.Step();
    GameStar& star = *formation.m_star;
    formation.GoToConnectionMade();
    EXPECT_EQ(star.GetPicture()->GetSprite(), rig.factory->m_ringConfigContainer.m_starLitSprite);
    formation.GoToNoConnection();
    EXPECT_EQ(star.GetPicture()->GetSprite(), rig.factory->m_ringConfigContainer.m_starUnlitSprite);

    engine::Image& ring = *Rig::Slot(formation, 0).m_ring->GetPicture();
    // Star and rings treat the same arguments differently: the star obeys the instant flag, while
    // the rings ignore both it and the duration of 1 s and fade over 0.215 s. One step and a
    // further 0.22 s lie past that end.
    formation.FadeOut(1.0f, engine::Ease::Linear, true);
    EXPECT_EQ(star.GetPicture()->GetAlpha(), 0.0f) << "the star follows the arguments";
    EXPECT_EQ(ring.GetAlpha(), 1.0f) << "the rings never fade at once";
    rig.rt.Step();
    EXPECT_GT(ring.GetAlpha(), 0.0f);
    EXPECT_LT(ring.GetAlpha(), 1.0f);
    rig.rt.Advance(0.22f);
    EXPECT_EQ(ring.GetAlpha(), 0.0f) << "half the transition, 0.215 s";
}

TEST(GameRingFormation, LoadPlacesTheFormationAndShowsExactlyTheExistingSlots)
{
    Rig rig;
    GameRingFormation& formation = rig.AddFormation({120.0f, -340.0f}, {{0, Ring{}}, {2, Ring{}}});
    EXPECT_EQ(formation.GetPosition(), (engine::Vec2{120.0f, -340.0f}));
    // The position is relative to the canvas centre, so half of the reference canvas is added
    // before scaling to screen pixels.
    const engine::Vec2 expected =
        (engine::World::kReferenceCanvas * 0.5f + engine::Vec2{120.0f, -340.0f}) * ringtest::kCanvasScale;
    EXPECT_NEAR(formation.GetActualPos().x, expected.x, 0.001f);
    EXPECT_NEAR(formation.GetActualPos().y, expected.y, 0.001f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(formation.IsSlotShown(i), i == 0 || i == 2) << "slot " << i;
    // No frame has run yet, so no ring has been found snapped. A formation with rings is open at
    // this point, unlike an empty one, which is locked as soon as it is loaded.
    EXPECT_FALSE(formation.IsFormationLocked());
    EXPECT_FALSE(formation.m_bNoRingFormation);
    // The slot's object and the ring object it refers to both count as a hit; the formation's own
    // object does not.
    EXPECT_TRUE(formation.IsSelected(&Rig::Slot(formation, 2).GetGameObject()));
    EXPECT_TRUE(formation.IsSelected(&Rig::Slot(formation, 2).m_ring->GetGameObject()));
    EXPECT_FALSE(formation.IsSelected(&formation.GetGameObject()));
}

TEST(GameRingFormation, UnknownRingTypeIsLoggedAndPassesNothingOn)
{
    // Created before the rig and the formation, because the error is logged while the formation is
    // being built and not when the ring is dragged.
    engine::LogCapture capture;
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{static_cast<GameRing::eRingTypes>(9), 20.0f, {}}},
                                        {1, Ring{T::eRingRotateAllSame, 20.0f, {}}}});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "unknown ring type 9")) << capture.Dump();
    rig.rt.Step();
    // 20 + 24 = 44 still lands on 45: a ring of unknown type turns and rounds like any other, and
    // only the passing on is left out.
    rig.Drag(formation, 0, 24.0f);
    ExpectAngle(Rig::Rot(formation, 0), 45.0f, 0.001f);
    ExpectAngle(Rig::Rot(formation, 1), 20.0f, 0.001f);
}

TEST(GameRingFormation, OppositeCorrectionsRoundToASectionOthersOnlySnapNearASolvedAngle)
{
    // The partner starts off the grid at 10; the dragged ring turns 30 and is released onto 45, so
    // the release corrects it by +15.
    struct Case {
        GameRing::eRingTypes type;
        bool sameFormation;
        float partnerEnd;
    };
    // An opposite partner is put on a section even when no solved angle is near: 325 / 45 = 7.2
    // gives section 7. Partners of the other types are moved only if the result is close to a
    // valid rotation. 55 is too far from 0, so a ring that started 10 off the grid stays 10 off
    // it.
    for (auto [type, sameFormation, partnerEnd] :
         {Case{T::eRingRotateFormationOpposite, true, 315.0f}, // 10 - 30 - 15 = 325, rounded to 315
          {T::eRingRotateTypeOpposite, true, 315.0f},
          {T::eRingRotateTypeOpposite, false, 315.0f},
          {T::eRingRotateFormationSame, true, 55.0f}, // 10 + 30 + 15, left where it is
          {T::eRingRotateTypeSame, false, 55.0f},
          {T::eRingRotateAllSame, false, 55.0f}}) {
        SCOPED_TRACE(std::string("type ") + std::to_string(static_cast<int>(type)) +
                     (sameFormation ? " in its formation" : " across formations"));
        Rig rig;
        const Ring dragged{type, 0.0f, {}};
        const Ring partner{type, 10.0f, {}};
        // The partner sits in slot 1 either way, in the source itself or in a second formation, so
        // the checks below can address it alike in both cases.
        GameRingFormation& source = sameFormation
                                        ? rig.AddFormation({0.0f, 500.0f}, {{0, dragged}, {1, partner}})
                                        : rig.AddFormation({0.0f, 500.0f}, {{0, dragged}});
        GameRingFormation& target =
            sameFormation ? source : rig.AddFormation({0.0f, -500.0f}, {{1, partner}});
        rig.rt.Step();
        rig.Drag(source, 0, 30.0f);
        ExpectAngle(Rig::Rot(source, 0), 45.0f, 0.001f);
        ExpectAngle(Rig::Rot(target, 1), partnerEnd, 0.1f);
        // Holds for both outcomes: 315 is a section but not a valid rotation, and 55 is neither.
        EXPECT_FALSE(Rig::Slot(target, 1).IsSnapped());
    }
}

TEST(GameRingFormation, ARingTurnedByAnotherShowsItsLockedLookWithoutAHaptic)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{T::eRingRotateFormationSame, 200.0f, {}}},
                                        {1, Ring{T::eRingRotateFormationSame, 45.0f, {}}}});
    rig.rt.Step();
    GameRingContainer& partner = Rig::Slot(formation, 1);
    rig.PressRing(formation, 0);
    // 45 - 44 = 1 brings the partner close enough to 0 for the locked look. The dragged ring goes
    // from 200 to 156, far from its own solved angle, so a haptic here could only come from the
    // partner.
    rig.Turn(formation, -44.0f, 2.0f);
    ExpectAngle(partner.GetRotation(), 1.0f);
    EXPECT_EQ(partner.m_ring->m_eState, GameRing::eLockedSTATE);
    EXPECT_EQ(partner.m_eRingState, GameRingContainer::eIdle) << "the look alone changes";
    EXPECT_EQ(rig.haptics, 0);
    rig.Turn(formation, 10.0f, 2.0f);
    // At 11 the partner is out of the threshold and goes back to the normal look, not to the glow,
    // because it was not the ring being pressed.
    EXPECT_EQ(partner.m_ring->m_eState, GameRing::eNormalSTATE);
}

TEST(GameRingFormation, TheGameTemplatePlaysThroughThePointer)
{
    Rig rig;
    GameRingFormation& formation = rig.AddTemplateFormation(
        {0.0f, 200.0f}, {{0, Ring{T::eRingRotateFormationOpposite, 90.0f, {0.0f, 180.0f}}},
                         {2, Ring{T::eRingRotateFormationSame, 270.0f, {90.0f}}}});
    rig.rt.Step();
    ASSERT_TRUE(formation.IsSlotShown(0));
    EXPECT_FALSE(formation.IsSlotShown(1));
    // The cuts at 0 and 180 form a pair, which adds the half turn; the single cut at 90 has no
    // partner and leaves only 0.
    EXPECT_EQ(Rig::Slot(formation, 0).m_validRotations, (std::vector<float>{0.0f, 180.0f}));
    EXPECT_EQ(Rig::Slot(formation, 2).m_validRotations, std::vector<float>{0.0f});
    EXPECT_FALSE(formation.IsFormationLocked());

    // Slot 0 goes to 90 - 88 = 2, and slot 2, turned the opposite way, to 270 + 88 = 358. The
    // correction of -2 reaches slot 2 as +2, so both come to rest at 0 and the formation locks.
    rig.Drag(formation, 0, -88.0f);
    ExpectAngle(Rig::Rot(formation, 0), 0.0f, 0.001f);
    ExpectAngle(Rig::Rot(formation, 2), 0.0f, 0.001f);
    EXPECT_TRUE(formation.IsFormationLocked());
    EXPECT_EQ(rig.lockNotices.back(), true);
    // Two rings turned, but only the dragged one is recorded as a move.
    ASSERT_EQ(rig.moves.size(), 1u);
    EXPECT_EQ(rig.moves[0].second, 0);

    formation.OnActivateHintFor(2, 0.0f, 90.0f, true);
    EXPECT_FALSE(Rig::Slot(formation, 2).m_ring->GetGameObject().IsActiveSelf());
    formation.OnDeactivateHint(2);
    EXPECT_TRUE(Rig::Slot(formation, 2).m_ring->GetGameObject().IsActiveSelf());
}

TEST(GameRingFormation, EditorTemplateShowsSlotsAndCutsEveryRing)
{
    Rig rig;
    GameRingFormation& formation =
        rig.AddFormation({0.0f, 0.0f}, {{0, Ring{}}, {1, Ring{}}, {2, Ring{}}, {3, Ring{}}});
    SerializedTileGroup group(0, {-80.0f, 60.0f}, 1.0f);
    // This tile has a cut, yet the ring's list of cuts is still empty after loading: this way of
    // loading takes over the position and the shown slots and leaves the rings as they are.
    group.m_tileArray[1] = Rig::Tile(Ring{T::eRingRotateTypeSame, 0.0f, {10.0f}});
    group.m_tileArray[3] = Rig::Tile(Ring{});
    formation.LoadFromTemplate(group);
    EXPECT_EQ(formation.GetPosition(), (engine::Vec2{-80.0f, 60.0f}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(formation.IsSlotShown(i), i == 1 || i == 3) << "slot " << i;
    EXPECT_TRUE(Rig::Slot(formation, 1).m_ring->m_cuts.empty()) << "no rings are built";

    // The cut goes to all four rings, also to those in the hidden slots 0 and 2. The fill offset
    // of about 9 degrees is taken off the requested angle, so 90 becomes roughly 81.
    formation.CreateCut(90.0f);
    for (int i = 0; i < 4; ++i) {
        const GameRing& ring = *Rig::Slot(formation, i).m_ring;
        ASSERT_EQ(ring.m_cuts.size(), 1u) << "slot " << i;
        ExpectAngle(ring.m_cuts[0]->GetRotation(), 90.0f - GameConfig::s_fCutRotateRatio, 0.001f);
    }
}
