/*
 * Plays a level by stepping a small state machine, one state per Tick. Tick waits for a playable
 * level it has not seen, BeginMove turns the next hint into a press and a signed arc, and later
 * ticks walk that arc, release and settle before the next hint. Progress is read back from the
 * scene's level index, win count and pass count, and Fail abandons a level and returns to waiting.
 */
#include "Autoplayer.h"

#include <cmath>
#include <limits>

#include "DemoBoardScene.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

engine::Vec2 OnCircle(engine::Vec2 centre, float radius, float degrees)
{
    const float rad = degrees * engine::kDegToRad;
    return centre + engine::Vec2{std::cos(rad), std::sin(rad)} * radius;
}

// Brings an angle into a single positive turn. std::fmod keeps the sign of its input, so -450
// becomes -90 and needs the added 360 to end at 270.
float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

} // namespace

DemoBoardScene* Autoplayer::Scene() const
{
    return DemoBoardScene::Find(m_world);
}

// Counts the level as failed and asks the scene to drop it. m_nLevel keeps the failed index, so
// WaitForBoard does not start the same level again while the scene is still taking it down.
void Autoplayer::Fail(const std::string& why)
{
    engine::Log::Error("Autoplay: level {}: {}", m_nLevel + 1, why);
    ++m_nFailed;
    if (DemoBoardScene* scene = Scene()) scene->SkipLevel();
    m_step = Step::WaitForBoard;
}

bool Autoplayer::FindPressPoint(const MapView& board, int formationIndex, int slot, engine::Vec2& out) const
{
    const GameRingFormation* formation = board.GetRingFormationAt(formationIndex);
    const GameRingContainer* container = formation ? formation->GetRingContainer(slot) : nullptr;
    if (!container) return false;
    const float ratio = board.m_fRatioMultiplier;
    const engine::Vec2 centre = formation->GetActualPos();

    // Try points on the ring, all the way round and a little inside and outside it, and keep the
    // first where the board's own picking rules (nearest outer edge, then nearest ring) choose it.
    for (float offset : {0.0f, 8.0f, -8.0f, 16.0f, -16.0f}) {
        for (int step = 0; step < 24; ++step) {
            // Fans out from 90 degrees to alternating sides: 90, 75, 105, 60, 120 and so on. The
            // multipliers run from -12 to 11, so 24 steps cover the circle without repeating an
            // angle.
            const float angle =
                90.0f + static_cast<float>((step % 2 == 0 ? 1 : -1) * ((step + 1) / 2)) * 15.0f;
            const engine::Vec2 p = OnCircle(centre, (container->GetRingRadius() + offset) * ratio, angle);
            // The board's own pick: nearest outer edge, then nearest ring.
            const PickRules::FormationPick pick = board.PickFormation(p);
            if (pick.nIndex != formationIndex) continue;
            const int nearest = formation->PickSlot(pick.fLen);
            if (nearest == slot) {
                out = p;
                return true;
            }
        }
    }
    return false;
}

void Autoplayer::BeginMove(MapView& board)
{
    const DemoBoardScene* scene = Scene();
    const LevelObject* level = scene ? scene->GetLevel() : nullptr;
    if (!level) return;
    if (m_nHint >= level->m_hints.size()) {
        m_step = Step::WaitForWin;
        m_fTimer = 0.0f;
        return;
    }
    const SerializedMove& move = level->m_hints[m_nHint];
    GameRingFormation* formation = board.GetRingFormationAt(move.m_nFormationIdx);
    GameRingContainer* container = formation ? formation->GetRingContainer(move.m_nRingIdx) : nullptr;
    if (!container) {
        Fail("move " + std::to_string(m_nHint + 1) + " names a ring the board does not have");
        return;
    }
    // From where the ring stands now to the move's end, the move's way round.
    const float now = container->GetRotation();
    // Positive is counter-clockwise. With the ring at 30 and the end at 300, a counter-clockwise
    // move turns +270, while a clockwise one wraps -270 to 90 and turns -90.
    float turn =
        move.m_bCounterClockwise ? Wrap360(move.m_fEndRotation - now) : -Wrap360(now - move.m_fEndRotation);
    // A difference of a hair on the wrong side wraps to nearly 360, so both ends of the range
    // count as no turn. The hint is used up without any pointer event.
    if (std::fabs(turn) < 0.5f || std::fabs(turn) > 359.5f) { // already there (moved with another ring)
        ++m_nHint;
        m_step = Step::Think;
        m_fTimer = 0.0f;
        return;
    }
    engine::Vec2 press;
    if (!FindPressPoint(board, move.m_nFormationIdx, move.m_nRingIdx, press)) {
        Fail("no point on the screen picks ring " + std::to_string(move.m_nRingIdx) + " of formation " +
             std::to_string(move.m_nFormationIdx));
        return;
    }
    m_centre = formation->GetActualPos();
    const engine::Vec2 arm = press - m_centre;
    m_fRadius = arm.Length();
    m_fAngle = std::atan2(arm.y, arm.x) * engine::kRadToDeg;
    // The extra is added with its sign, not along the drag: a turn of +90 becomes +93, and -90
    // becomes -87, both ending 3 degrees counter-clockwise of the target.
    m_fLeft = turn + c_fReleasePastDegrees;
    m_world.GetInput().PushPointer(engine::PointerPhase::Down, press);
    m_step = Step::Drag;
}

void Autoplayer::Tick(float deltaSeconds)
{
    if (m_bFinished) return;
    DemoBoardScene* scene = Scene();
    if (!scene) return;
    // The scene starts over after its last level, so without this stop WaitForBoard would take the
    // restarted list for new levels.
    if (scene->GetPasses() > 0) {
        m_bFinished = true;
        engine::Log::Info("Autoplay: {} of {} levels won", m_nWon, scene->GetLevelCount());
        return;
    }
    MapView* board = scene->GetBoard();
    m_fTimer += deltaSeconds;

    switch (m_step) {
    case Step::WaitForBoard:
        if (board && scene->IsPlayable() && scene->GetLevelIndex() != m_nLevel) {
            m_nLevel = scene->GetLevelIndex();
            m_nWinsSeen = scene->GetWins();
            m_nHint = 0;
            m_step = Step::Think;
            m_fTimer = 0.0f;
        }
        break;
    case Step::Think:
        if (!board) {
            Fail("the board went away during play");
        } else if (m_fTimer >= c_fThinkSeconds) {
            BeginMove(*board);
        }
        break;
    case Step::Drag: {
        // The last step is cut to what remains, so the arc is not overrun: 93 degrees takes 18
        // steps of 5 and one of 3.
        const float step = std::copysign(std::min(c_fStepDegrees, std::fabs(m_fLeft)), m_fLeft);
        m_fAngle += step;
        m_fLeft -= step;
        m_world.GetInput().PushPointer(engine::PointerPhase::Move, OnCircle(m_centre, m_fRadius, m_fAngle));
        if (std::fabs(m_fLeft) < 1e-3f) m_step = Step::Release;
        break;
    }
    case Step::Release:
        m_world.GetInput().PushPointer(engine::PointerPhase::Up, OnCircle(m_centre, m_fRadius, m_fAngle));
        ++m_nHint;
        m_step = Step::Settle;
        m_fTimer = 0.0f;
        break;
    case Step::Settle:
        // A win may arrive before the hints run out. Leaving here prevents another press, and
        // WaitForWin does the counting on the next tick.
        if (scene->GetWins() > m_nWinsSeen) {
            m_step = Step::WaitForWin;
            m_fTimer = 0.0f;
        } else if (m_fTimer >= c_fSettleSeconds) {
            m_step = Step::Think;
            m_fTimer = 0.0f;
        }
        break;
    case Step::WaitForWin:
        if (scene->GetWins() > m_nWinsSeen) {
            ++m_nWon;
            engine::Log::Info("Autoplay: level {} won with {} moves", m_nLevel + 1, m_nHint);
            m_step = Step::WaitForBoard;
        } else if (m_fTimer >= c_fWinTimeoutSeconds) {
            Fail("not won after its recorded solution");
        }
        break;
    }
}
