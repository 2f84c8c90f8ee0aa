/*
 * Replays a level's hints on a headless board with simulated presses, drags and releases, and
 * reports the first rule that does not hold. Verify loads the level, plays each hint in turn while
 * comparing the board with the recorded rotations, waits for the win, and then inspects the final
 * rings and cuts. The steps build on each other, since each start rotation is compared with what
 * the earlier drags left behind. The helpers above it compare angles on the circle, choose where
 * to press and word the failure messages.
 */
#include "LevelVerifier.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "HeadlessBoard.h"
#include "board/GameConnection.h"
#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"
#include "core/LevelObject.h"
#include "core/VelquorUtils.h"

namespace {

// Degrees between two angles on the circle, 0..180.
float CircleGap(float a, float b)
{
    // The remainder lies strictly between -360 and 360, so after fabs one fold is enough: 350 and
    // 10 differ by 340, which becomes 20. Inputs may therefore be negative or beyond a full turn.
    const float d = std::fabs(std::fmod(a - b, 360.0f));
    return d > 180.0f ? 360.0f - d : d;
}

std::string Deg(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string RingName(int f, int s)
{
    return "ring " + std::to_string(f) + "." + std::to_string(s);
}

std::string StepName(std::size_t i, std::size_t n)
{
    return "step " + std::to_string(i + 1) + " of " + std::to_string(n) + " (m_hints[" + std::to_string(i) +
           "])";
}

// The screen direction from the formation's centre in which a press is farthest from the others.
engine::Vec2 PressDirection(const MapView& board, int f)
{
    // Each other formation pushes the press point away with a strength of one over its distance,
    // because the offset is divided by its squared length: one 2 units off pushes with 0.5, one 4
    // units off with 0.25. Near neighbours therefore decide the direction.
    const engine::Vec2 centre = board.GetRingFormationAt(f)->GetActualPos();
    engine::Vec2 away{0.0f, 0.0f};
    for (int g = 0; g < board.GetRingsAvailable(); ++g) {
        if (g == f) continue;
        const GameRingFormation* other = board.GetRingFormationAt(g);
        if (!other || other->m_bNoRingFormation) continue;
        const engine::Vec2 d = centre - other->GetActualPos();
        const float len2 = d.x * d.x + d.y * d.y;
        // Formations at practically the same spot are left out, which also avoids a division by
        // zero.
        if (len2 > 1e-6f) away = away + d * (1.0f / len2);
    }
    const float len = std::sqrt(away.x * away.x + away.y * away.y);
    // With no other formation, or when the pushes cancel out, there is no preferred side, so a
    // fixed unit direction is used.
    if (len < 1e-9f) return {0.0f, 1.0f};
    return away * (1.0f / len);
}

int MovingRings(const HeadlessBoard& board)
{
    int n = 0;
    const MapView* view = board.Board();
    // IsShown comes first because Container's result is dereferenced right after it.
    for (int f = 0; f < view->GetRingsAvailable(); ++f)
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s)
            if (board.IsShown(f, s) && board.Container(f, s)->m_eRingState == GameRingContainer::eMoving) ++n;
    return n;
}

// Why the board is not won: the formations that are not locked and their rings off a valid rotation.
std::string WhyNotWon(const HeadlessBoard& board)
{
    std::string why;
    const MapView* view = board.Board();
    for (int f = 0; f < view->GetRingsAvailable(); ++f) {
        const GameRingFormation* formation = board.Formation(f);
        // Locked formations are not to blame for a missing win, so only the others are listed,
        // each with the rotation and snap state of its shown rings.
        if (!formation || formation->IsFormationLocked()) continue;
        why += " formation " + std::to_string(f) + " is not locked (";
        bool bFirst = true;
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
            if (!board.IsShown(f, s)) continue;
            const GameRingContainer* c = board.Container(f, s);
            if (!bFirst) why += ", ";
            bFirst = false;
            why += RingName(f, s) + " at " + Deg(c->GetRotation()) +
                   (c->IsSnapped() ? " snapped" : " not snapped");
        }
        why += ");";
    }
    // Each entry ends in a semicolon and the last one is dropped. The text keeps its leading
    // space, so Verify can append it straight after a colon; it is empty when no unlocked
    // formation was found.
    if (!why.empty()) why.pop_back();
    return why;
}

} // namespace

LevelVerifier::Verdict LevelVerifier::Verify(const LevelObject& level)
{
    Verdict verdict;
    const std::size_t n = level.m_hints.size();
    verdict.nSteps = static_cast<int>(n);
    engine::Runtime& rt = m_board.Runtime();
    // Taken before the level loads, so nFrames covers the whole run up to the return, whether it
    // passes or fails.
    const std::int64_t firstFrame = rt.GetWorld().GetTime().FrameCount();
    // Fills in the verdict and hands back a copy, so each check can return in one statement. The
    // step is the 0-based hint index, or -1 for faults found before the first step; faults found
    // after the last step are charged to that last step.
    auto fail = [&](int step, std::string message) {
        verdict.bOk = false;
        verdict.nFailedStep = step;
        verdict.message = std::move(message);
        verdict.nFrames = rt.GetWorld().GetTime().FrameCount() - firstFrame;
        return verdict;
    };
    if (n == 0) return fail(-1, "no recorded solution (m_hints is empty)");
    if (level.m_connections.empty())
        return fail(-1, "no connection (m_connections is empty): it is never won");

    MapView& board = m_board.Load(level, 2);
    // Unloads the board on every return below, early failures included, so the next Verify does
    // not start with this level still loaded. It must come after Load and outlive all uses of the
    // board reference.
    struct Unloader {
        HeadlessBoard& board;
        ~Unloader() { board.Unload(); }
    } unloader{m_board};

    if (m_board.AllFormationsLocked())
        return fail(-1, "it loads solved: every formation is locked before any move");

    for (std::size_t i = 0; i < n; ++i) {
        const SerializedMove& move = level.m_hints[i];
        const std::string step = StepName(i, n);
        const int f = move.m_nFormationIdx;
        const int s = move.m_nRingIdx;
        const int index = static_cast<int>(i);
        // This check must precede the two dereferences below, since a hint can name a formation or
        // slot that the board does not show.
        if (!m_board.IsShown(f, s))
            return fail(index, step + ": names " + RingName(f, s) + ", which the board does not show");
        GameRingFormation& formation = *m_board.Formation(f);
        GameRingContainer& container = *m_board.Container(f, s);

        const float before = container.GetRotation();
        if (CircleGap(before, move.m_fStartRotation) > m_options.fAngleTolerance)
            return fail(index, step + ": " + RingName(f, s) + " stands at " + Deg(before) +
                                   ", the step starts at " + Deg(move.m_fStartRotation));
        // The sign carries the direction, counter-clockwise positive: 30 to 90 counter-clockwise
        // gives 60, and 90 to 30 clockwise gives -60. The clockwise case swaps the operands so
        // that Trim sees the size of the turn before it is negated.
        const float delta = move.m_bCounterClockwise
                                ? VelquorUtils::Trim(move.m_fEndRotation - move.m_fStartRotation)
                                : -VelquorUtils::Trim(move.m_fStartRotation - move.m_fEndRotation);
        // Start and end that practically coincide can show up as a turn near 0 or near a full 360,
        // so both ends of the range are refused.
        if (std::fabs(delta) < 0.5f || std::fabs(delta) >= 359.5f)
            return fail(index, step + ": turns " + RingName(f, s) + " by nothing (from " +
                                   Deg(move.m_fStartRotation) + " to " + Deg(move.m_fEndRotation) + ")");

        // Let go a little off the end rotation: counter-clockwise of it for a ring half a section
        // off the grid, otherwise short of it and past it by turns.
        const float fOffset = m_options.fReleaseOffsetDegrees;
        // With an offset of 3, a turn of 60 becomes 63 on even indexes and 57 on odd ones, and -60
        // becomes -63 and -57; the first step thus goes past its target. A ring with
        // m_bRotateFromHalf gets +3 whatever the direction: 63 or -57.
        float turn = delta;
        if (container.m_bRotateFromHalf)
            turn += fOffset;
        else
            turn += (i % 2 == 0 ? fOffset : -fOffset) * (delta > 0.0f ? 1.0f : -1.0f);

        const engine::Vec2 centre = formation.GetActualPos();
        const float radius = container.GetRingRadius() * board.m_fRatioMultiplier;
        // Counted before the press, so that the check after the release can demand exactly one new
        // entry.
        const std::size_t nRecorded = board.m_hintModel.m_moves.size();
        rt.Press(centre + PressDirection(board, f) * radius);
        // The board picks the ring itself from the pointer position, so the pick is confirmed
        // before dragging; otherwise a neighbouring ring could be turned and blamed on the wrong
        // hint.
        if (board.m_nSelectedID != f || formation.m_selectedRing != s ||
            container.m_eRingState != GameRingContainer::eMoving) {
            // The pick is read while the pointer is still down, then the pointer is released so
            // that the failure does not leave a drag in progress.
            const int picked = board.m_nSelectedID;
            const GameRingFormation* pickedFormation = m_board.Formation(picked);
            const int pickedSlot = pickedFormation ? pickedFormation->m_selectedRing : -1;
            rt.Release();
            return fail(index, step + ": the press on " + RingName(f, s) + " took " +
                                   (picked < 0 ? std::string("no ring") : RingName(picked, pickedSlot)));
        }
        rt.TurnAround(centre, turn, m_options.fDragStepDegrees);
        rt.Release();

        if (MovingRings(m_board) != 0)
            return fail(index, step + ": a ring is still moving after the release");
        const float after = container.GetRotation();
        // Some hints carry a second acceptable end rotation. It is compared only when set, as
        // UNINITIALIZED_FLOAT marks its absence.
        const bool bAtEnd = CircleGap(after, move.m_fEndRotation) <= m_options.fAngleTolerance ||
                            (move.m_fAlternativeEndRotation != VelquorUtils::UNINITIALIZED_FLOAT &&
                             CircleGap(after, move.m_fAlternativeEndRotation) <= m_options.fAngleTolerance);
        if (!bAtEnd)
            return fail(index, step + ": " + RingName(f, s) + " came to rest at " + Deg(after) +
                                   ", the step ends at " + Deg(move.m_fEndRotation));
        const auto& recorded = board.m_hintModel.m_moves;
        // The size test comes first and guarantees at least one entry, which makes the calls to
        // back() valid.
        if (recorded.size() != nRecorded + 1 || recorded.back().m_nRingFormationNo != f ||
            recorded.back().m_nRingNo != s)
            return fail(index,
                        step + ": the board did not record the move of " + RingName(f, s) + " for the hints");
        // Only steps before the last are tested, since the last one is meant to lock everything.
        // With 5 hints, locking after index 2 leaves 5 - 2 - 1 = 2 to spare.
        if (i + 1 < n && m_board.AllFormationsLocked())
            return fail(index, step + ": every formation is locked already; the recorded solution has " +
                                   std::to_string(n - i - 1) + " moves to spare");
    }

    // The win is not expected at the moment of release, so time must pass before WinCount is read.
    rt.Advance(m_options.fWinWaitSeconds);
    const int last = static_cast<int>(n) - 1;
    if (m_board.WinCount() == 0) {
        const std::string why = WhyNotWon(m_board);
        return fail(last, "after " + StepName(n - 1, n) + " the board reports no win" +
                              (why.empty() ? "" : ":" + why));
    }

    // Every ring on one of its valid rotations.
    for (int f = 0; f < board.GetRingsAvailable(); ++f)
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
            if (!m_board.IsShown(f, s)) continue;
            const GameRingContainer& c = *m_board.Container(f, s);
            bool bValid = false;
            for (float v : c.m_validRotations)
                if (CircleGap(c.GetRotation(), v) <= m_options.fAngleTolerance) bValid = true;
            // Standing within tolerance of a valid rotation is not enough: the ring must also
            // report itself snapped, and the message tells the two cases apart.
            if (!bValid || !c.IsSnapped())
                return fail(last, "won, but " + RingName(f, s) + " ends at " + Deg(c.GetRotation()) +
                                      (bValid ? " without snapping" : ", not on a valid rotation"));
        }

    // Every ring of a connection's formations has a cut facing that connection.
    for (int k = 0; k < board.GetConnectionsAvailable(); ++k) {
        const GameConnection* connection = board.GetGameConnection(k);
        if (!connection) continue;
        const float bar = connection->GetRotation();
        const int ends[2] = {connection->m_nRingIDLeft, connection->m_nRingIDRight};
        for (int e = 0; e < 2; ++e) {
            const int f = ends[e];
            // The two ends look in opposite directions, 180 degrees apart. For a bar at 90, the
            // left formation needs a cut at 0 and the right one at -180, which CircleGap treats
            // the same as 180.
            const float facing = e == 0 ? bar - 90.0f : bar - 270.0f;
            for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
                if (!m_board.IsShown(f, s)) continue;
                const GameRing* ring = m_board.Container(f, s)->m_ring.Get();
                bool bFaces = false;
                std::string cuts;
                if (ring)
                    for (const auto& cut : ring->m_cuts)
                        if (const GameRingCut* live = cut.Get()) {
                            // One facing cut satisfies the ring. All live cuts are still
                            // collected, so that a failure can show where they stand.
                            if (CircleGap(live->GetRotation(), facing) <= m_options.fCutTolerance)
                                bFaces = true;
                            cuts += (cuts.empty() ? "" : ", ") + Deg(VelquorUtils::Trim(live->GetRotation()));
                        }
                // A container without a ring object, or a ring without live cuts, also ends here
                // and is reported with "none".
                if (!bFaces)
                    return fail(last, "won, but " + RingName(f, s) + " has no cut facing connection " +
                                          std::to_string(k) + " (a cut there would stand at " +
                                          Deg(VelquorUtils::Trim(facing)) + "; its cuts stand at " +
                                          (cuts.empty() ? "none" : cuts) + ")");
            }
        }
    }

    verdict.bOk = true;
    verdict.nFrames = rt.GetWorld().GetTime().FrameCount() - firstFrame;
    return verdict;
}
