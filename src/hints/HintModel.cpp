#include "hints/HintModel.h"

#include "board/LevelObject.h"

engine::ListenerId HintModel::RegisterOnHintsEnabled(std::function<void(bool)> callback, const void* owner)
{
    return s_onHintsEnabled.Add(std::move(callback), owner);
}

void HintModel::UnregisterOnHintsEnabled(engine::ListenerId id)
{
    s_onHintsEnabled.Remove(id);
}

engine::ListenerId HintModel::RegisterOnActivateHint(std::function<void(int)> callback, const void* owner)
{
    return s_onActivateHint.Add(std::move(callback), owner);
}

void HintModel::UnregisterOnActivateHint(engine::ListenerId id)
{
    s_onActivateHint.Remove(id);
}

void HintModel::InitializeOnMapLoad(const LevelObject& lvl)
{
    m_nCurrentHint = -1;
    m_hints.clear();
    m_hints.reserve(lvl.m_hints.size());
    for (const SerializedMove& move : lvl.m_hints)
        m_hints.emplace_back(move.m_nFormationIdx, move.m_nRingIdx, move.m_fStartRotation,
                             move.m_fEndRotation, move.m_fAlternativeEndRotation, move.m_bCounterClockwise);
    // A guided level would switch hints on here; this version keeps them off.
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
    s_onHintsEnabled.Invoke(true);
    s_onActivateHint.Invoke(0);
}

void HintModel::OnGameEnded()
{
    m_bEnabled = false;
    s_onHintsEnabled.Invoke(false);
}

void HintModel::OnHintsPressed()
{
    // Hints are not offered yet: the button leaves them off and changes nothing.
}

void HintModel::OnRegisterMove(int formationID, int ringID, float startRotation, float endRotation,
                               float endRotation2, bool bCounterClockwise)
{
    m_moves.emplace_back(formationID, ringID, startRotation, endRotation, endRotation2, bCounterClockwise);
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
