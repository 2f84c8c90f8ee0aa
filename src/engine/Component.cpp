/*
 * Forwards a component's requests to its object and, through it, to the world, where its routines
 * are filed under the component's id.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

// The owner is null until GameObject::Attach sets it, so a constructor cannot use this or the
// accessors below.
RectTransform& Component::Transform() const
{
    return m_owner->Transform();
}
World& Component::GetWorld() const
{
    return m_owner->GetWorld();
}
const Time& Component::GetTime() const
{
    return m_owner->GetWorld().GetTime();
}
Input& Component::GetInput() const
{
    return m_owner->GetWorld().GetInput();
}

void Component::SetUpdateEnabled(bool enabled)
{
    m_bUpdateEnabled = enabled;
    // In a constructor there is no owner yet, so only the flag is recorded; Attach reads it later
    // and registers the component then.
    if (m_owner && !m_bDestroyed) m_owner->GetWorld().SetUpdating(*this, enabled);
}

bool Component::IsActiveAndEnabled() const
{
    return m_bUpdateEnabled && !m_bDestroyed && m_owner && m_owner->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (m_bDestroyed) return {}; // a dying component starts nothing; the routine is freed here
    return GetWorld().Routines().Start(std::move(routine), GetId());
}

void Component::StopRoutine(RoutineHandle& handle)
{
    GetWorld().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines()
{
    GetWorld().Routines().StopAllOf(GetId());
}

} // namespace engine
