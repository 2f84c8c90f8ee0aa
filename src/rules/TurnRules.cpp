#include "rules/TurnRules.h"

#include <cmath>

namespace {

using Reach = TurnRules::Reach;

// How a reached ring's turn follows the dragged ring's.
enum class Share {
    eSame,     // by the same angle
    eOpposite, // by the negated angle
    eFraction, // by the angle times the influence k
};

// The rule of one ring type: whom its turn reaches and how. Rings of other formations, where
// reached, take the same share as the partners.
struct Shape {
    Reach partners = Reach::eNone;
    Share share = Share::eSame;
    Reach board = Reach::eNone;
    // A drag frame writes the partners' turn back into the dragged ring's record (a release always
    // does). Only the formation-opposite type leaves a drag frame's record as it was.
    bool bDragWritesBack = true;
};

// The table of the seven ring types: the one place their turn rules are written.
Shape ShapeOf(RingTypes::eRingTypes type)
{
    switch (type) {
    case RingTypes::eRingRotateTypeSame:
        return {Reach::eSameType, Share::eSame, Reach::eSameType, true};
    case RingTypes::eRingRotateFormationOpposite:
        return {Reach::eAll, Share::eOpposite, Reach::eNone, false};
    case RingTypes::eRingRotateAllSame:
        return {Reach::eAll, Share::eSame, Reach::eAll, true};
    case RingTypes::eRingRotateFormationSame:
        return {Reach::eAll, Share::eSame, Reach::eNone, true};
    case RingTypes::eRingRotateFormationDifferent:
        return {Reach::eAll, Share::eFraction, Reach::eNone, true};
    case RingTypes::eRingRotateTypeOpposite:
        return {Reach::eSameType, Share::eOpposite, Reach::eSameType, true};
    case RingTypes::eRingRotateAllSameButType:
        return {Reach::eOtherTypes, Share::eSame, Reach::eOtherTypes, true};
    default:
        return {}; // an unknown type passes nothing on
    }
}

float Apply(Share share, float fAngle, float fInfluence)
{
    switch (share) {
    case Share::eOpposite:
        return -fAngle;
    case Share::eFraction:
        return fAngle * fInfluence;
    default:
        return fAngle;
    }
}

TurnRules::Pass Spread(const Shape& shape, float fTurn)
{
    TurnRules::Pass pass;
    pass.partners = shape.partners;
    pass.board = shape.board;
    if (shape.partners != Reach::eNone) pass.fPartners = fTurn;
    if (shape.board != Reach::eNone) pass.fBoard = fTurn;
    return pass;
}

} // namespace

TurnRules::Pass TurnRules::Drag(RingTypes::eRingTypes type, float a, float fInfluence)
{
    const Shape shape = ShapeOf(type);
    // The frame's turn is in [0, 360); a fraction of it is taken of the signed turn, a - 360 past
    // the half turn.
    const float fBase = shape.share == Share::eFraction && a > 180.0f ? a - 360.0f : a;
    const float fTurn = Apply(shape.share, fBase, fInfluence);
    Pass pass = Spread(shape, fTurn);
    pass.fOwn = shape.bDragWritesBack ? fTurn : a;
    return pass;
}

TurnRules::Pass TurnRules::Release(RingTypes::eRingTypes type, float c, float fInfluence)
{
    const Shape shape = ShapeOf(type);
    const float fTurn = Apply(shape.share, c, fInfluence);
    Pass pass = Spread(shape, fTurn);
    pass.fOwn = fTurn;
    const bool bReaches = shape.partners != Reach::eNone || shape.board != Reach::eNone;
    pass.bOpposite = bReaches && shape.share == Share::eOpposite;
    pass.bFraction = bReaches && shape.share == Share::eFraction;
    return pass;
}

bool TurnRules::Reaches(Reach reach, RingTypes::eRingTypes dragged, RingTypes::eRingTypes other)
{
    switch (reach) {
    case Reach::eSameType:
        return other == dragged;
    case Reach::eOtherTypes:
        return other != dragged;
    case Reach::eAll:
        return true;
    default:
        return false;
    }
}

int TurnRules::HalfSectionsMoved(RingTypes::eRingTypes dragged, RingTypes::eRingTypes other,
                                 bool bSameFormation, float fInfluence)
{
    // A unit turn shows each ring's share of it; a whole section is two half sections.
    const Pass pass = Release(dragged, 1.0f, fInfluence);
    const Reach reach = bSameFormation ? pass.partners : pass.board;
    if (!Reaches(reach, dragged, other)) return 0;
    const float fShare = bSameFormation ? pass.fPartners : pass.fBoard;
    return static_cast<int>(std::lround(2.0f * fShare));
}
