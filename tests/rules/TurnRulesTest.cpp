// What a turn of each ring type passes on: the table the board, the solver and the generator all
// read, checked row by row against what a player sees (which rings move, which way, how far).

#include <gtest/gtest.h>

#include "rules/TurnRules.h"

namespace {

using Reach = TurnRules::Reach;
using T = RingTypes;

struct Row {
    T::eRingTypes type;
    Reach partners;
    float partnerShare; // of a unit turn
    Reach board;
    float boardShare;
    bool bOpposite; // settles by rounding on release
};

// k = 0.5, the shipped influence of the green ring.
const Row kTable[] = {
    {T::eRingRotateTypeSame, Reach::eSameType, 1.0f, Reach::eSameType, 1.0f, false},
    {T::eRingRotateFormationOpposite, Reach::eAll, -1.0f, Reach::eNone, 0.0f, true},
    {T::eRingRotateAllSame, Reach::eAll, 1.0f, Reach::eAll, 1.0f, false},
    {T::eRingRotateFormationSame, Reach::eAll, 1.0f, Reach::eNone, 0.0f, false},
    {T::eRingRotateFormationDifferent, Reach::eAll, 0.5f, Reach::eNone, 0.0f, false},
    {T::eRingRotateTypeOpposite, Reach::eSameType, -1.0f, Reach::eSameType, -1.0f, true},
    {T::eRingRotateAllSameButType, Reach::eOtherTypes, 1.0f, Reach::eOtherTypes, 1.0f, false},
};

} // namespace

TEST(TurnRules, EachTypeReachesItsRingsByItsShare)
{
    for (const Row& row : kTable) {
        const TurnRules::Pass release = TurnRules::Release(row.type, 10.0f, 0.5f);
        EXPECT_EQ(release.partners, row.partners) << "type " << int(row.type);
        EXPECT_EQ(release.board, row.board) << "type " << int(row.type);
        EXPECT_FLOAT_EQ(release.fPartners, 10.0f * row.partnerShare) << "type " << int(row.type);
        EXPECT_FLOAT_EQ(release.fBoard, 10.0f * row.boardShare) << "type " << int(row.type);
        EXPECT_EQ(release.bOpposite, row.bOpposite) << "type " << int(row.type);
        EXPECT_EQ(release.bFraction, row.type == T::eRingRotateFormationDifferent)
            << "type " << int(row.type);
        // The release's record always reads the partners' turn.
        EXPECT_FLOAT_EQ(release.fOwn, release.fPartners) << "type " << int(row.type);

        // A small counter-clockwise drag frame passes the same shares on.
        const TurnRules::Pass drag = TurnRules::Drag(row.type, 10.0f, 0.5f);
        EXPECT_EQ(drag.partners, row.partners);
        EXPECT_FLOAT_EQ(drag.fPartners, 10.0f * row.partnerShare) << "type " << int(row.type);
        EXPECT_FLOAT_EQ(drag.fBoard, 10.0f * row.boardShare) << "type " << int(row.type);
    }
}

TEST(TurnRules, ADragFrameReadsBackThePartnersTurnButForTheFormationOppositeType)
{
    EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateFormationOpposite, 10.0f, 0.5f).fOwn, 10.0f);
    EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateTypeOpposite, 10.0f, 0.5f).fOwn, -10.0f);
    EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateFormationDifferent, 10.0f, 0.5f).fOwn, 5.0f);
    EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateTypeSame, 10.0f, 0.5f).fOwn, 10.0f);
}

TEST(TurnRules, AGreenRingPassesAFractionOfTheSignedFrameTurn)
{
    // A frame's turn arrives in [0, 360): 350 is 10 degrees clockwise, so partners take -5.
    struct Case {
        float frame;
        float passed;
    };
    for (auto [frame, passed] : {Case{10.0f, 5.0f}, {180.0f, 90.0f}, {180.5f, -89.75f}, {350.0f, -5.0f}})
        EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateFormationDifferent, frame, 0.5f).fPartners, passed)
            << "frame turn " << frame;
    // Other types pass the frame's turn on as it comes (the rings fold it themselves).
    EXPECT_FLOAT_EQ(TurnRules::Drag(T::eRingRotateFormationSame, 350.0f, 0.5f).fPartners, 350.0f);
}

TEST(TurnRules, AnUnknownTypePassesNothingOn)
{
    const TurnRules::Pass pass = TurnRules::Release(T::eRingTypeTotal, 7.0f, 0.5f);
    EXPECT_EQ(pass.partners, Reach::eNone);
    EXPECT_EQ(pass.board, Reach::eNone);
    EXPECT_FALSE(pass.bOpposite);
    EXPECT_FLOAT_EQ(pass.fOwn, 7.0f);
    EXPECT_EQ(TurnRules::HalfSectionsMoved(T::eRingTypeTotal, T::eRingRotateTypeSame, true, 0.5f), 0);
}

TEST(TurnRules, ReachesPicksTheRingsByType)
{
    EXPECT_TRUE(TurnRules::Reaches(Reach::eSameType, T::eRingRotateTypeSame, T::eRingRotateTypeSame));
    EXPECT_FALSE(TurnRules::Reaches(Reach::eSameType, T::eRingRotateTypeSame, T::eRingRotateAllSame));
    EXPECT_FALSE(
        TurnRules::Reaches(Reach::eOtherTypes, T::eRingRotateAllSameButType, T::eRingRotateAllSameButType));
    EXPECT_TRUE(TurnRules::Reaches(Reach::eOtherTypes, T::eRingRotateAllSameButType, T::eRingRotateTypeSame));
    // eRingTypeTotal names no type, so "every ring of another type" is every ring.
    EXPECT_TRUE(TurnRules::Reaches(Reach::eOtherTypes, T::eRingTypeTotal, T::eRingRotateAllSameButType));
    EXPECT_FALSE(TurnRules::Reaches(Reach::eNone, T::eRingRotateTypeSame, T::eRingRotateTypeSame));
}

TEST(TurnRules, HalfSectionsMovedIsThePlanningTable)
{
    // Per section dragged: the other ring's half sections, in the dragged ring's formation and in
    // another one, for another ring of the same type and of a different type.
    struct Case {
        T::eRingTypes dragged;
        int sameFormationSameType, sameFormationOtherType, elsewhereSameType, elsewhereOtherType;
    };
    const Case cases[] = {
        {T::eRingRotateTypeSame, 2, 0, 2, 0},
        {T::eRingRotateFormationOpposite, -2, -2, 0, 0},
        {T::eRingRotateAllSame, 2, 2, 2, 2},
        {T::eRingRotateFormationSame, 2, 2, 0, 0},
        {T::eRingRotateFormationDifferent, 1, 1, 0, 0},
        {T::eRingRotateTypeOpposite, -2, 0, -2, 0},
        {T::eRingRotateAllSameButType, 0, 2, 0, 2},
    };
    for (const Case& c : cases) {
        const T::eRingTypes other =
            c.dragged == T::eRingRotateTypeSame ? T::eRingRotateAllSame : T::eRingRotateTypeSame;
        EXPECT_EQ(TurnRules::HalfSectionsMoved(c.dragged, c.dragged, true, 0.5f), c.sameFormationSameType)
            << "type " << int(c.dragged);
        EXPECT_EQ(TurnRules::HalfSectionsMoved(c.dragged, other, true, 0.5f), c.sameFormationOtherType)
            << "type " << int(c.dragged);
        EXPECT_EQ(TurnRules::HalfSectionsMoved(c.dragged, c.dragged, false, 0.5f), c.elsewhereSameType)
            << "type " << int(c.dragged);
        EXPECT_EQ(TurnRules::HalfSectionsMoved(c.dragged, other, false, 0.5f), c.elsewhereOtherType)
            << "type " << int(c.dragged);
    }
    // A green ring at k = 1 moves its partners a whole section.
    EXPECT_EQ(
        TurnRules::HalfSectionsMoved(T::eRingRotateFormationDifferent, T::eRingRotateTypeSame, true, 1.0f),
        2);
}
