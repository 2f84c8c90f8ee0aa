#pragma once

// The tween functions game code calls. Each finds the world through its target and starts a tween
// there; the returned handle takes the settings (Tween.h):
//
//     Tweens::Scale(*ripple, m_fMaxRippleScale, 1.7f);
//     Tweens::Fade(*image, 0.0f, 0.215f).SetEase(Ease::InOutSine);
//     Tweens::PunchRotation(button, 5.0f, 0.75f, 7, 0.0f);
//     Tweens::Kill(*ring);                       // every tween on the ring's transform
//
// Index: transform (move, scale, rotate, punch) - fades - generic and virtual - sequences -
// by target.
//
// Every tween starts from the target's value at the moment it starts (after its delay) and uses
// Ease::Default (OutQuad) unless SetEase says otherwise; see TweenManager.h for frame timing.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

// The scene object whose transform a tween moves: given as the object, its transform, or any
// component on it (`Tweens::Scale(*image, ...)` scales the image's object).
class TransformTarget {
public:
    TransformTarget(GameObject& object) : m_object(&object) {}
    TransformTarget(RectTransform& transform);
    TransformTarget(const Component& component) : m_object(&component.GetGameObject()) {}

    GameObject& GetGameObject() const { return *m_object; }

private:
    GameObject* m_object;
};

// clang-format off
// A component with an alpha in [0, 1] (Image, Text, CanvasGroup).
template <class T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& target, const T& reading, float alpha) {
    { reading.GetAlpha() } -> std::convertible_to<float>;
    target.SetAlpha(alpha);
};

// A component with a volume in [0, 1] (AudioSource).
template <class T>
concept VolumeTarget = std::derived_from<T, Component> && requires(T& target, const T& reading, float volume) {
    { reading.GetVolume() } -> std::convertible_to<float>;
    target.SetVolume(volume);
};
// clang-format on

namespace Tweens {

// --- Transform -------------------------------------------------------------------------------
// Durations in seconds. Positions in canvas units: Move goes by the anchored position (the usual
// way to place UI), MoveLocal by the position in the parent's space, MoveWorld by the world one.
Tween Move(TransformTarget target, Vec2 anchoredPosition, float duration);
Tween MoveBy(TransformTarget target, Vec2 offset, float duration); // Move(...).SetRelative()
Tween MoveX(TransformTarget target, float anchoredX, float duration);
Tween MoveY(TransformTarget target, float anchoredY, float duration);
Tween MoveLocal(TransformTarget target, Vec3 localPosition, float duration);
Tween MoveWorld(TransformTarget target, Vec3 worldPosition, float duration);
Tween Scale(TransformTarget target, Vec3 scale, float duration);
Tween Scale(TransformTarget target, float uniformScale, float duration); // all three axes
// Z rotation in degrees, counter-clockwise. Rotate reaches the angle the short way (350 to 10
// turns +20; a half turn goes counter-clockwise); RotateBy turns by exactly `degrees`, even past a
// full turn. The rotation reads back normalised (RectTransform::GetLocalRotation).
Tween Rotate(TransformTarget target, float degrees, float duration);
Tween RotateBy(TransformTarget target, float degrees, float duration);
// Oscillations about the start value that end exactly on it: `vibrato` swings over the duration,
// `elasticity` in [0, 1] how far they go to the opposite side (0: only towards the punch). The
// curve is PunchCurve (Ease.h), applied to the eased time.
Tween PunchScale(TransformTarget target, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(TransformTarget target, float degrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchPosition(TransformTarget target, Vec2 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// --- Fades -------------------------------------------------------------------------------------
// One float of a component, through plain function pointers; the templates below build them.
Tween FloatProperty(Component& target, TweenManager::FloatGetter getter, TweenManager::FloatSetter setter,
                    float endValue, float duration);

// Alpha of an image, text or canvas group (anything with GetAlpha/SetAlpha); for an audio source
// (GetVolume/SetVolume), its volume. SetFrom sets a start alpha.
template <AlphaTarget T> Tween Fade(T& target, float alpha, float duration)
{
    constexpr TweenManager::FloatGetter get = [](const engine::Object& object) -> float {
        return static_cast<const T&>(object).GetAlpha();
    };
    constexpr TweenManager::FloatSetter set = [](engine::Object& object, float value) {
        static_cast<T&>(object).SetAlpha(value);
    };
    return FloatProperty(target, get, set, alpha, duration);
}
template <VolumeTarget T> Tween FadeVolume(T& target, float volume, float duration)
{
    constexpr TweenManager::FloatGetter get = [](const engine::Object& object) -> float {
        return static_cast<const T&>(object).GetVolume();
    };
    constexpr TweenManager::FloatSetter set = [](engine::Object& object, float value) {
        static_cast<T&>(object).SetVolume(value);
    };
    return FloatProperty(target, get, set, volume, duration);
}
template <VolumeTarget T> Tween Fade(T& target, float volume, float duration) requires(!AlphaTarget<T>)
{
    return FadeVolume(target, volume, duration);
}

// --- Generic and virtual -------------------------------------------------------------------------
// Any value through a getter and a setter. `target` (may be null) is what Kill/Complete by target
// and the destroyed-target check go by; the world is the target's, or the current one.
Tween To(ObjectId target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween To(ObjectId target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
         float duration);
Tween To(ObjectId target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
         float duration);
// A value from `from` to `to`, handed to `onValue` on every update (in the current world).
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue);
// Calls `call` once after `seconds` (in the current world).
Tween DelayedCall(float seconds, std::function<void()> call);
Tween DelayedCall(World& world, float seconds, std::function<void()> call);

// --- Sequences -------------------------------------------------------------------------------------
// An empty sequence (Sequence.h), in the current world or in `world`.
Sequence NewSequence();
Sequence NewSequence(World& world);

// --- By target -----------------------------------------------------------------------------------
// Kill ends the tweens targeting the object's transform (or the component itself, for the
// component overload); with `complete`, or through Complete, each first jumps to its end and
// calls OnComplete. A sequence holding a tween on the target ends as a whole. Return how many
// top-level tweens or sequences ended. The component overload does not touch transform tweens
// started through it: use Kill(component.GetGameObject()) for those.
int Kill(GameObject& target, bool complete = false);
int Kill(RectTransform& target, bool complete = false);
int Kill(const Component& target, bool complete = false);
int Kill(ObjectId target, bool complete = false); // a generic tween's target
int Complete(GameObject& target);
int Complete(RectTransform& target);
int Complete(const Component& target);
int Complete(ObjectId target);
bool IsTweening(GameObject& target);
bool IsTweening(const Component& target);
// In the current world.
int KillById(std::int64_t id, bool complete = false);
int KillById(std::string_view name, bool complete = false);
int KillAll(bool complete = false);

} // namespace Tweens
} // namespace engine
