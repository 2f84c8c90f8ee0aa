/*
 * Builds a set of hidden images once, then runs a routine that shows, grows and fades them in turn
 * and finally hides them together. Initialize has to come first, because StartAnim returns early
 * without it. The routine handle is the shared state: StartAnim stores it, Execute clears it at
 * its end, and StopCurrent uses it to tell whether there is anything to cancel and reset.
 */
#include "board/RippleAnim.h"

#include "ambience/SoundService.h"
#include "core/GameHub.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

// The pause after the last ripple starts until all are reset: 2.0 s after the first one started,
// just as the second one's tweens end and 0.3 s before the third one's do.
constexpr float c_fResetPause = 1.1f;

} // namespace

void RippleAnim::Initialize()
{
    m_bInitialized = true;
    // Only X is read; ripples are scaled uniformly from it, so the template's Y and Z scales have
    // no effect.
    m_fStartScale = m_rippleTemplate.m_scale.x;
    if (m_ripples.size() <= 2) {
        engine::World& world = GetWorld();
        for (int i = 0; i < VelquorUtils::WIN_RIPPLES_NO; ++i) {
            engine::GameObject& ripple =
                world.CreateObject("Ripple" + std::to_string(m_ripples.size()), &GetGameObject());
            auto& image = ripple.AddComponent<engine::Image>(m_rippleTemplate.m_sprite);
            image.SetColor(m_rippleTemplate.m_color);
            image.SetRaycastTarget(false); // drawn over the board; presses go through
            engine::RectTransform& transform = ripple.Transform();
            transform.SetSizeDelta(m_rippleTemplate.m_size);
            transform.SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
            transform.SetAnchoredPosition({0.0f, 0.0f});
            transform.SetLocalScale({m_fStartScale, m_fStartScale, m_fStartScale});
            ripple.SetActive(false);
            m_ripples.emplace_back(&image);
        }
    }
    StopCurrent();
}

void RippleAnim::StartAnim(float fDelay)
{
    // Returning before the sound request keeps a formation without ripples silent as well as
    // still.
    if (!m_bInitialized) return;
    if (GameHub* hub = GameHub::Of(GetWorld()))
        if (hub->m_soundService) hub->m_soundService->PlayWinSound();
    StopCurrent();
    const engine::RoutineHandle handle = StartRoutine(Execute(fDelay));
    // Execute empties m_currentRoutine when it ends, so a handle that has already finished must
    // not be stored after that.
    if (GetWorld().Routines().IsRunning(handle)) m_currentRoutine = handle;
}

bool RippleAnim::IsAnimating() const
{
    return m_currentRoutine && GetWorld().Routines().IsRunning(m_currentRoutine);
}

void RippleAnim::StopCurrent()
{
    // When nothing runs, Execute has already reset the ripples itself, so there is nothing to
    // undo.
    if (!IsAnimating()) return;
    StopRoutine(m_currentRoutine);
    ResetAllRipples();
}

// Ripples spread one after another, then all reset together.
engine::Routine RippleAnim::Execute(float fDelay)
{
    co_await engine::WaitForSeconds(fDelay);
    for (const engine::WeakRef<engine::Image>& ref : m_ripples) {
        if (engine::Image* ripple = ref.Get()) {
            ripple->GetGameObject().SetActive(true);
            engine::Tweens::Scale(*ripple, m_fMaxRippleScale, VelquorUtils::WIN_RIPPLES_DURATION);
            engine::Tweens::Fade(*ripple, 0.0f, VelquorUtils::WIN_RIPPLES_DURATION);
        }
        // This wait also follows the last ripple, so c_fResetPause starts counting one full step
        // after the last start.
        co_await engine::WaitForSeconds(VelquorUtils::WIN_RIPPLES_SPEED);
    }
    co_await engine::WaitForSeconds(c_fResetPause);
    ResetAllRipples();
    m_currentRoutine = {};
}

void RippleAnim::ResetAllRipples()
{
    for (const engine::WeakRef<engine::Image>& ref : m_ripples)
        if (engine::Image* ripple = ref.Get()) {
            ripple->GetGameObject().SetActive(false);
            ripple->Transform().SetLocalScale({m_fStartScale, m_fStartScale, m_fStartScale});
        }
}
