#include "hints/HintModel.h"

#include <cmath>
#include <cstddef>

#include "core/LevelObject.h"
#include "engine/Log.h"
#include "services/analytics/Event.h"
#include "services/analytics/MainAnalyticsService.h"

// ---------------------------------------------------------------------------------------------------
// Notices

engine::ListenerId HintModel::RegisterOnHintsEnabled(std::function<void(bool)> callback, const void* owner)
{
    return s_onHintsEnabled->Add(std::move(callback), owner);
}

void HintModel::UnregisterOnHintsEnabled(engine::ListenerId id)
{
    s_onHintsEnabled->Remove(id);
}

engine::ListenerId HintModel::RegisterOnActivateHint(std::function<void(int)> callback, const void* owner)
{
    return s_onActivateHint->Add(std::move(callback), owner);
}

void HintModel::UnregisterOnActivateHint(engine::ListenerId id)
{
    s_onActivateHint->Remove(id);
}

engine::ListenerId HintModel::RegisterOnHintsEnabled(engine::World& world, std::function<void(bool)> callback,
                                                     const void* owner)
{
    return s_onHintsEnabled.In(world).Add(std::move(callback), owner);
}

void HintModel::UnregisterOnHintsEnabled(engine::World& world, engine::ListenerId id)
{
    s_onHintsEnabled.In(world).Remove(id);
}

engine::ListenerId HintModel::RegisterOnActivateHint(engine::World& world, std::function<void(int)> callback,
                                                     const void* owner)
{
    return s_onActivateHint.In(world).Add(std::move(callback), owner);
}

void HintModel::UnregisterOnActivateHint(engine::World& world, engine::ListenerId id)
{
    s_onActivateHint.In(world).Remove(id);
}

// ---------------------------------------------------------------------------------------------------
// Called by the board

void HintModel::InitializeOnMapLoad(const LevelObject& lvl)
{
    m_nCurrentHint = -1;
    m_hints.clear();
    m_hints.reserve(lvl.m_hints.size());
    for (const SerializedMove& move : lvl.m_hints)
        m_hints.emplace_back(move.m_nFormationIdx, move.m_nRingIdx, move.m_fStartRotation,
                             move.m_fEndRotation, move.m_fAlternativeEndRotation, move.m_bCounterClockwise);
    // A hint-tutorial level starts with hints on; any other keeps them as they were, so hints that
    // were on before a rebuild (the return to the initial position) stay on.
    if (lvl.m_bHasHintsEnabled) {
        m_bIsHintEnabledInLevel = true;
        m_bEnabled = true;
    }
}

void HintModel::OnLevelReset()
{
    m_moves.clear();
    m_bIsHintEnabledInLevel = false;
}

void HintModel::OnLevelReloaded()
{
    if (!m_bEnabled) return;
    m_nCurrentHint = 0;
    In(s_onHintsEnabled).Invoke(true);
    In(s_onActivateHint).Invoke(0);
}

void HintModel::OnGameEnded()
{
    m_bEnabled = false;
    In(s_onHintsEnabled).Invoke(false);
}

void HintModel::OnRegisterMove(int formationID, int ringID, float startRotation, float endRotation,
                               float endRotation2, bool bCounterClockwise)
{
    m_moves.emplace_back(formationID, ringID, startRotation, endRotation, endRotation2, bCounterClockwise);
    if (!m_bEnabled) return;

    const int nSteps = static_cast<int>(m_hints.size());
    if (m_nCurrentHint > nSteps - 1) {
        // Nothing left to show (every step done, or a level without steps): hints go off quietly.
        m_bEnabled = false;
        return;
    }
    HintMove* h = CurrentHint();
    // No step is shown yet (the board has not shown the first one): the move only counts as
    // history for the next request.
    if (!h) return;
    if (formationID != h->m_nRingFormationNo || ringID != h->m_nRingNo) return;

    if (std::fabs(endRotation - h->m_fEndRotation) <= c_fEndRotationTolerance ||
        std::fabs(endRotation - h->m_fEndRotation2) <= c_fEndRotationTolerance) {
        // The step is done. After the last one hints go off without a notice: the win follows and
        // sends it.
        ++m_nCurrentHint;
        if (m_nCurrentHint >= nSteps) {
            m_bEnabled = false;
            m_nCurrentHint = nSteps - 1;
        }
    } else {
        // The shown ring was turned but stopped elsewhere: the step now starts where it rests.
        // Measure the move in its own direction, unwrapped across 0/360, less than a full turn.
        float s = startRotation;
        float e = endRotation;
        if (bCounterClockwise) {
            if (e - s < 0.0f) {
                if (s >= 180.0f)
                    s -= 360.0f;
                else
                    e += 360.0f;
            }
        } else if (e - s > 0.0f) {
            if (e >= 180.0f)
                e -= 360.0f;
            else
                s += 360.0f;
        }
        // A move that went further than the step itself spans overshot it: the way back is the
        // other way.
        if (std::fabs(e - s) > std::fabs(h->m_fEndRotation - h->m_fStartRotation))
            h->m_bCounterClockwise = !bCounterClockwise;
        h->m_fStartRotation = endRotation;
    }

    if (m_bEnabled) In(s_onActivateHint).Invoke(m_nCurrentHint);
}

// ---------------------------------------------------------------------------------------------------
// The hint button

void HintModel::OnHintsPressed()
{
    if (!m_bEnabled && !m_bIsHintEnabledInLevel)
        MainAnalyticsService::StaticReportEvent(Event::HINTS_BUTTON_CLICKED);

    m_bEnabled = !m_bEnabled;
    In(s_onHintsEnabled).Invoke(m_bEnabled);
    if (!m_bEnabled) return;

    const int n = GetNextHint();
    m_nCurrentHint = n;
    m_bIsHintEnabledInLevel = true;
    if (n == c_nNoMoveYet) {
        m_nCurrentHint = 0;
        In(s_onActivateHint).Invoke(0);
    } else if (n == c_nLeftTheSolution) {
        // The rebuild resets and reloads this model (hints being on, it ends showing step 0); so
        // nothing may follow the call here.
        if (!In(s_onReloadToInitial).IsSet()) {
            engine::Log::Error("HintModel: the player has left the solution, but nothing is set to put the "
                               "level back to its initial position; no hint is shown");
            return;
        }
        In(s_onReloadToInitial).Invoke();
    } else {
        In(s_onActivateHint).Invoke(n);
    }
}

int HintModel::GetNextHint() const
{
    if (m_moves.empty()) return c_nNoMoveYet;
    if (m_moves.size() > m_hints.size()) return c_nLeftTheSolution;
    for (std::size_t i = 0; i < m_moves.size(); ++i) {
        const HintMove& move = m_moves[i];
        const HintMove& step = m_hints[i];
        // Only the step's main end rotation counts here, not its alternative.
        if (move.m_nRingFormationNo != step.m_nRingFormationNo || move.m_nRingNo != step.m_nRingNo ||
            std::fabs(move.m_fEndRotation - step.m_fEndRotation) > c_fEndRotationTolerance)
            return c_nLeftTheSolution;
    }
    return static_cast<int>(m_moves.size());
}

// ---------------------------------------------------------------------------------------------------
// The current step

HintMove* HintModel::CurrentHint()
{
    if (m_nCurrentHint < 0 || m_nCurrentHint >= static_cast<int>(m_hints.size())) return nullptr;
    return &m_hints[static_cast<std::size_t>(m_nCurrentHint)];
}

const HintMove* HintModel::GetCurrentHint() const
{
    if (m_nCurrentHint < 0 || m_nCurrentHint >= static_cast<int>(m_hints.size())) return nullptr;
    return &m_hints[static_cast<std::size_t>(m_nCurrentHint)];
}

int HintModel::GetHintFormation() const
{
    const HintMove* hint = GetCurrentHint();
    return hint ? hint->m_nRingFormationNo : -1;
}

int HintModel::GetHintRing() const
{
    const HintMove* hint = GetCurrentHint();
    return hint ? hint->m_nRingNo : -1;
}
