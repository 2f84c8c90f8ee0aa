/*
 * Turns chained calls on a sequence handle into steps of a timeline that the TweenManager holds.
 * The building calls find the manager by the serial in m_ref and pass it the handle with a tween,
 * a callback or an interval. If no manager is found they do nothing and still return the handle,
 * so a chain never breaks. The settings calls forward to Tween and return a Sequence, which keeps
 * the building calls available later in the chain.
 */
#include "engine/Sequence.h"

#include "engine/TweenManager.h"

namespace engine {

// The 0.0f fills the time parameter, which only the Insert calls set from an argument. The
// trailing {} is an empty callback, as this step carries a tween.
Sequence Sequence::Append(Tween tween) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Append, 0.0f, tween.Ref(), {});
    return *this;
}

Sequence Sequence::Join(Tween tween) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Join, 0.0f, tween.Ref(), {});
    return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Insert, seconds, tween.Ref(), {});
    return *this;
}

Sequence Sequence::Prepend(Tween tween) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Prepend, 0.0f, tween.Ref(), {});
    return *this;
}

// The last argument of AddInterval picks the end: false appends, true prepends.
Sequence Sequence::AppendInterval(float seconds) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddInterval(m_ref, seconds, false);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const
{
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddInterval(m_ref, seconds, true);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const
{
    // An empty std::function throws when called, so it is dropped here and adds no step.
    if (!callback) return *this;
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Append, 0.0f, {}, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const
{
    if (!callback) return *this;
    if (TweenManager* manager = TweenManager::FromSerial(m_ref.manager))
        manager->AddStep(m_ref, TweenManager::Placement::Insert, seconds, {}, std::move(callback));
    return *this;
}

// Returning Tween's own result would lose the Sequence type, and Append could not follow.
Sequence Sequence::SetDelay(float seconds) const
{
    Tween::SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetLoops(int count, LoopType type) const
{
    Tween::SetLoops(count, type);
    return *this;
}

Sequence Sequence::SetUnscaledTime(bool unscaled) const
{
    Tween::SetUnscaledTime(unscaled);
    return *this;
}

Sequence Sequence::SetId(std::int64_t id) const
{
    Tween::SetId(id);
    return *this;
}

Sequence Sequence::SetId(std::string_view name) const
{
    Tween::SetId(name);
    return *this;
}

Sequence Sequence::SetLink(const Object& owner) const
{
    Tween::SetLink(owner);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const
{
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence Sequence::OnUpdate(std::function<void()> callback) const
{
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence Sequence::OnKill(std::function<void()> callback) const
{
    Tween::OnKill(std::move(callback));
    return *this;
}

} // namespace engine
