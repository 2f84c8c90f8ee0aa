#include "board/HintRing.h"

#include <algorithm>

#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "core/GameConfig.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

void HintRing::Initialize(RingTypes::eRingTypes type, const std::vector<float>& fCutRotation,
                          float fInitialRotation)
{
    Transform().SetLocalRotation(fInitialRotation);
    engine::GameObject* ring = m_actualRing.Get();
    GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!ring || !factory) {
        engine::Log::Error("HintRing {}: {}; the hint shows no ring", GetGameObject().GetName(),
                           ring ? "no ring factory" : "no ring picture");
        return;
    }
    if (auto* picture = ring->GetComponent<engine::Image>()) {
        picture->SetSprite(factory->GetNormalSpriteForRing(m_eSize, type));
        picture->SetColor(factory->GetColorForRing(type));
    }
    // The cuts are built while the copy stands at the ring's starting rotation, exactly as for the
    // real ring, so each lands at its solved angle relative to the picture.
    for (float a : fCutRotation)
        factory->CreateGameRingCutAlreadyRot(*ring, a + GameConfig::s_fCutRotateRatio);
    GameRingCut::ShowGaps(*ring);
}

void HintRing::MakeSweepGoTheMovesWay(float& fFrom, float& fTo, bool bCounterClockWise)
{
    if (bCounterClockWise && fTo - fFrom < 0.0f) {
        if (fFrom >= 180.0f)
            fFrom -= 360.0f;
        else
            fTo += 360.0f;
    } else if (!bCounterClockWise && fTo - fFrom > 0.0f) {
        if (fTo >= 180.0f)
            fTo -= 360.0f;
        else
            fFrom += 360.0f;
    }
}

void HintRing::Activate(float fFromRot, float fToRotation, bool bCounterClockWise)
{
    GetGameObject().SetActive(true);
    Transform().SetLocalRotation(fFromRot);
    float from = fFromRot;
    float to = fToRotation;
    MakeSweepGoTheMovesWay(from, to, bCounterClockWise);
    // The handle of an earlier sweep is dropped, not stopped: that one runs on beside this one.
    m_rotateLoop = StartRoutine(RotateLoop(from, (to - from) / VelquorUtils::HINT_DURATION_FLOAT));
}

void HintRing::Deactivate()
{
    GetGameObject().SetActive(false);
    StopRoutine(m_rotateLoop);
    // A sweep left running by a second Activate would go on turning the hidden copy and fight the
    // next hint's sweep; hiding ends every sweep.
    StopAllRoutines();
}

// Sweeps to the move's end in HINT_DURATION_FLOAT, rests there, jumps back, rests, and again.
engine::Routine HintRing::RotateLoop(float fFromRot, float fInc)
{
    co_await engine::WaitForSeconds(c_fRestBeforeSweep);
    while (true) {
        float t = 0.0f;
        co_await engine::EndOfFrame();
        while (true) {
            t = std::min(t + GetTime().DeltaTime(), VelquorUtils::HINT_DURATION_FLOAT);
            Transform().SetLocalRotation(fFromRot + fInc * t);
            if (t >= VelquorUtils::HINT_DURATION_FLOAT) break;
            co_await engine::EndOfFrame();
        }
        co_await engine::WaitForSeconds(c_fRestAtEnd);
        Transform().SetLocalRotation(fFromRot);
        co_await engine::WaitForSeconds(c_fRestBeforeSweep);
    }
}
