/*
 * Routes free-function calls from game code to the TweenManager of one world, which keeps the
 * tweens and does the work. A scene object, a component or an explicit World leads straight to its
 * own manager. An ObjectId is looked up first and falls back to the current world, and calls that
 * name no object use the current world directly. That last route can find no world, in which case
 * creation returns an empty handle and kills return 0. Shorthands only reshape arguments, packing
 * values into a Vec3 and choosing axes or the relative flag.
 */
#include "engine/Tweens.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {

// Keeps the game object, not the transform, so a tween started through either has the same target
// and a kill through either finds it. The pointer does not own the object.
TransformTarget::TransformTarget(RectTransform& transform) : m_object(&transform.GetGameObject()) {}

namespace Tweens {

namespace {

TweenManager& ManagerOf(const TransformTarget& target)
{
    return target.GetGameObject().GetWorld().Tweens();
}

// Null when no world is current, after logging an error, so callers must test the result before
// using it.
TweenManager* CurrentManager()
{
    World* world = World::Current();
    if (!world) {
        Log::Error("No world to run a tween in; tween ignored");
        return nullptr;
    }
    return &world->Tweens();
}

// The world of whatever `target` names, else the current one.
TweenManager* ManagerOf(ObjectId target)
{
    // The id may be null, name a destroyed object, or name something that is neither a game object
    // nor a component. All of these fall through to the current world, which lets generic tweens
    // run without a target.
    if (Object* object = ObjectRegistry::Global().Find(target)) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) return &gameObject->GetWorld().Tweens();
        if (auto* component = dynamic_cast<Component*>(object)) return &component->GetWorld().Tweens();
    }
    return CurrentManager();
}

Tween TransformTween(TransformTarget target, TweenProperty property, Vec3 value, float duration,
                     std::uint8_t axes = kTweenAxesAll)
{
    return ManagerOf(target).CreateTransform(target.GetGameObject(), property, value, duration, axes);
}

Tween Punch(TransformTarget target, TweenProperty property, Vec3 punch, float duration, int vibrato,
            float elasticity)
{
    return ManagerOf(target).CreatePunch(target.GetGameObject(), property, punch, duration, vibrato,
                                         elasticity);
}

} // namespace

// --- Transform ---

Tween Move(TransformTarget target, Vec2 anchoredPosition, float duration)
{
    return TransformTween(target, TweenProperty::AnchoredPosition, Vec3(anchoredPosition, 0.0f), duration);
}

Tween MoveBy(TransformTarget target, Vec2 offset, float duration)
{
    // The offset travels as if it were an end value, and SetRelative makes it a change from the
    // start. From (100, 20), an offset of (30, 0) ends at (130, 20).
    return Move(target, offset, duration).SetRelative();
}

Tween MoveX(TransformTarget target, float anchoredX, float duration)
{
    // The zeros for y and z are placeholders that the axis mask keeps from being written. MoveX
    // and MoveY can therefore run on one object together, each with its own duration.
    return TransformTween(target, TweenProperty::AnchoredPosition, {anchoredX, 0.0f, 0.0f}, duration,
                          kTweenAxisX);
}

Tween MoveY(TransformTarget target, float anchoredY, float duration)
{
    return TransformTween(target, TweenProperty::AnchoredPosition, {0.0f, anchoredY, 0.0f}, duration,
                          kTweenAxisY);
}

Tween MoveLocal(TransformTarget target, Vec3 localPosition, float duration)
{
    return TransformTween(target, TweenProperty::LocalPosition, localPosition, duration);
}

Tween MoveWorld(TransformTarget target, Vec3 worldPosition, float duration)
{
    return TransformTween(target, TweenProperty::WorldPosition, worldPosition, duration);
}

Tween Scale(TransformTarget target, Vec3 scale, float duration)
{
    return TransformTween(target, TweenProperty::LocalScale, scale, duration);
}

Tween Scale(TransformTarget target, float uniformScale, float duration)
{
    // The explicit Vec3 selects the other overload; passing the float on would call this function
    // again. Z is scaled as well.
    return Scale(target, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween Rotate(TransformTarget target, float degrees, float duration)
{
    // The angle goes in x, where LocalRotation expects it. The turn takes the shortest way: from
    // 0, a target of 270 turns 90 degrees clockwise.
    return TransformTween(target, TweenProperty::LocalRotation, {degrees, 0.0f, 0.0f}, duration);
}

Tween RotateBy(TransformTarget target, float degrees, float duration)
{
    // Being relative, this turns by the full amount: 270 goes 270 degrees counter-clockwise, and
    // 720 makes two turns.
    return Rotate(target, degrees, duration).SetRelative();
}

Tween PunchScale(TransformTarget target, Vec3 punch, float duration, int vibrato, float elasticity)
{
    // The punch is a displacement around the current scale, not a scale to reach: with 0.2 on an
    // object at 1, the scale swings about 1 and finishes at 1.
    return Punch(target, TweenProperty::LocalScale, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(TransformTarget target, float degrees, float duration, int vibrato, float elasticity)
{
    return Punch(target, TweenProperty::LocalRotation, {degrees, 0.0f, 0.0f}, duration, vibrato, elasticity);
}

Tween PunchPosition(TransformTarget target, Vec2 punch, float duration, int vibrato, float elasticity)
{
    return Punch(target, TweenProperty::AnchoredPosition, Vec3(punch, 0.0f), duration, vibrato, elasticity);
}

// --- Fades ---

Tween FloatProperty(Component& target, TweenManager::FloatGetter getter, TweenManager::FloatSetter setter,
                    float endValue, float duration)
{
    return target.GetWorld().Tweens().CreateProperty(target, getter, setter, endValue, duration);
}

// --- Generic and virtual ---

Tween To(ObjectId target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration)
{
    TweenManager* manager = ManagerOf(target);
    if (!manager) return {};
    std::function<Vec3()> get;
    // An empty getter must stay empty so the manager reads it as zero. Wrapped in the lambda it
    // would look set, and calling it would throw std::bad_function_call.
    if (getter) get = [getter = std::move(getter)] { return Vec3{getter(), 0.0f, 0.0f}; };
    std::function<void(Vec3)> set;
    if (setter) set = [setter = std::move(setter)](Vec3 value) { setter(value.x); };
    return manager->CreateCustom(target, std::move(get), std::move(set), {endValue, 0.0f, 0.0f}, duration);
}

Tween To(ObjectId target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
         float duration)
{
    TweenManager* manager = ManagerOf(target);
    if (!manager) return {};
    std::function<Vec3()> get;
    if (getter) get = [getter = std::move(getter)] { return Vec3(getter(), 0.0f); };
    std::function<void(Vec3)> set;
    // Only x and y reach the caller's setter; the z added to fit the manager's Vec3 form is
    // dropped here.
    if (setter) set = [setter = std::move(setter)](Vec3 value) { setter(value.XY()); };
    return manager->CreateCustom(target, std::move(get), std::move(set), Vec3(endValue, 0.0f), duration);
}

Tween To(ObjectId target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
         float duration)
{
    TweenManager* manager = ManagerOf(target);
    if (!manager) return {};
    return manager->CreateCustom(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    TweenManager* manager = CurrentManager();
    return manager ? manager->CreateVirtual(from, to, duration, std::move(onValue)) : Tween{};
}

Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue)
{
    return world.Tweens().CreateVirtual(from, to, duration, std::move(onValue));
}

Tween DelayedCall(float seconds, std::function<void()> call)
{
    TweenManager* manager = CurrentManager();
    // Without a current world the callback is discarded and never runs.
    return manager ? manager->CreateDelayedCall(seconds, std::move(call)) : Tween{};
}

Tween DelayedCall(World& world, float seconds, std::function<void()> call)
{
    return world.Tweens().CreateDelayedCall(seconds, std::move(call));
}

// --- Sequences ---

Sequence NewSequence()
{
    TweenManager* manager = CurrentManager();
    return manager ? manager->CreateSequence() : Sequence{};
}

Sequence NewSequence(World& world)
{
    return world.Tweens().CreateSequence();
}

// --- By target ---

int Kill(GameObject& target, bool complete)
{
    return target.GetWorld().Tweens().Kill(target.GetId(), complete);
}

int Kill(RectTransform& target, bool complete)
{
    return Kill(target.GetGameObject(), complete);
}

int Kill(const Component& target, bool complete)
{
    // Passes the component's own id, since fades target the component and not its game object.
    return target.GetWorld().Tweens().Kill(target.GetId(), complete);
}

int Kill(ObjectId target, bool complete)
{
    TweenManager* manager = ManagerOf(target);
    return manager ? manager->Kill(target, complete) : 0;
}

int Complete(GameObject& target)
{
    // Completing is a kill that first jumps to the end, so callbacks can run before this returns.
    return Kill(target, true);
}

int Complete(RectTransform& target)
{
    return Kill(target, true);
}

int Complete(const Component& target)
{
    return Kill(target, true);
}

int Complete(ObjectId target)
{
    return Kill(target, true);
}

bool IsTweening(GameObject& target)
{
    return target.GetWorld().Tweens().IsTweening(target.GetId());
}

bool IsTweening(const Component& target)
{
    return target.GetWorld().Tweens().IsTweening(target.GetId());
}

int KillById(std::int64_t id, bool complete)
{
    // An id names no object, so only the current world is searched; tweens with the same id in
    // another world keep running.
    TweenManager* manager = CurrentManager();
    return manager ? manager->KillById(id, complete) : 0;
}

int KillById(std::string_view name, bool complete)
{
    TweenManager* manager = CurrentManager();
    return manager ? manager->KillById(name, complete) : 0;
}

int KillAll(bool complete)
{
    TweenManager* manager = CurrentManager();
    return manager ? manager->KillAll(complete) : 0;
}

} // namespace Tweens
} // namespace engine
