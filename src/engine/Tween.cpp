/*
 * Implements a handle that holds no tween itself, just a reference that is looked up again on each
 * call. When the lookup finds no live record, a setter changes nothing and a query gives false or
 * 0. Setters write into the record and return the same handle for chaining; the manager reads
 * those fields later, when it plays the tween. Ending goes through the manager instead, because it
 * can run callbacks and retire a whole sequence.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TweenManager.h"
#include "engine/TweenRecord.h"

namespace engine {

bool Tween::IsActive() const
{
    return TweenManager::Lookup(m_ref) != nullptr;
}

bool Tween::IsPlaying() const
{
    if (!TweenManager::Lookup(m_ref)) return false;
    TweenManager* manager = TweenManager::FromSerial(m_ref.manager);
    // Pause refuses owned tweens, so the flag that counts is the one on the outermost sequence.
    return !manager->At(manager->RootOf(m_ref.index)).paused;
}

float Tween::Duration(bool includeLoops) const
{
    const TweenRecord* record = TweenManager::Lookup(m_ref);
    if (!record) return 0.0f;
    const double one = record->IsSequence() ? record->length : static_cast<double>(record->duration);
    if (!includeLoops) return static_cast<float>(one);
    // An endless loop of zero length still takes no time, hence 0 and not infinity. For finite
    // counts, 0.5 s played 3 times gives 1.5.
    if (record->loops < 0) return one > 0.0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return static_cast<float>(one * record->loops);
}

int Tween::CompletedLoops() const
{
    const TweenRecord* record = TweenManager::Lookup(m_ref);
    if (!record || record->IsOwned() || record->phase == TweenPhase::Before) return 0;
    if (record->IsSequence()) return static_cast<int>(record->loop);
    if (record->duration <= 0.0f) return 0;
    // With a delay of 0.2, a duration of 0.5 and 1.4 elapsed this is floor(1.2 / 0.5) = 2. The
    // clamp below holds it to the loop count and keeps the cast within int.
    const double loops = std::floor((record->elapsed - record->delay) / record->duration);
    const double most =
        record->loops < 0 ? static_cast<double>(std::numeric_limits<int>::max()) : record->loops;
    return static_cast<int>(std::clamp(loops, 0.0, most));
}

Tween Tween::SetEase(Ease ease) const
{
    return SetEase(ease, kDefaultOvershoot, 0.0f);
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude) const
{
    return SetEase(ease, overshootOrAmplitude, 0.0f);
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) {
        record->ease = ease;
        record->overshoot = overshootOrAmplitude;
        record->period = period;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) {
        // The sequence added the child's span to its length when it joined, so a later delay would
        // no longer fit the timeline.
        if (record->IsOwned())
            Log::Warning("The delay of a tween inside a sequence is fixed; change ignored");
        else
            record->delay = ClampSeconds(seconds);
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) {
        if (record->IsOwned()) {
            Log::Warning("The loops of a tween inside a sequence are fixed; change ignored");
        } else {
            record->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            record->loopType = type;
        }
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const
{
    // Read when the start value is captured; a change after that waits until a sequence makes the
    // tween capture again.
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) record->relative = relative;
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const
{
    // Update reads this from top-level records; a child runs on the clock of its sequence.
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) record->unscaled = unscaled;
    return *this;
}

Tween Tween::SetFrom(float value) const
{
    return SetFrom(Vec3{value, 0.0f, 0.0f});
}

Tween Tween::SetFrom(Vec2 value) const
{
    return SetFrom(Vec3(value, 0.0f));
}

Tween Tween::SetFrom(Vec3 value) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) {
        record->hasFrom = true;
        record->from = value;
    }
    return *this;
}

Tween Tween::SetId(std::int64_t id) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) {
        record->hasId = true;
        record->id = id;
    }
    return *this;
}

Tween Tween::SetId(std::string_view name) const
{
    return SetId(TweenManager::IdOf(name));
}

Tween Tween::SetLink(const Object& owner) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref)) record->link = owner.GetId();
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref))
        record->onComplete = MakeTweenCallback(std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref))
        record->onUpdate = MakeTweenCallback(std::move(callback));
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref))
        record->onKill = MakeTweenCallback(std::move(callback));
    return *this;
}

void Tween::Pause() const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref); record && !record->IsOwned())
        record->paused = true;
}

void Tween::Play() const
{
    if (TweenRecord* record = TweenManager::Lookup(m_ref); record && !record->IsOwned())
        record->paused = false;
}

void Tween::Kill(bool complete) const
{
    // Needs the manager, not the record: KillHandle checks the generation itself and refuses a
    // tween owned by a sequence.
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager)) manager->KillHandle(m_ref, complete);
}

void Tween::Complete() const
{
    Kill(true);
}

} // namespace engine
