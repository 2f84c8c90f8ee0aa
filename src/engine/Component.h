#pragma once

// Behaviour attached to a scene object. Override the calls you need:
//   Awake()      once, when the component is added (the object may still be under construction);
//   Start()      once, in the first frame after it was added, before its first Update, as soon as its
//                object is active;
//   Update()     every frame while the update switch is on and the object is active in the tree;
//   OnDestroy()  once, before it is freed (its object destroyed, or the component alone); World.h
//                gives the order within a tree and what the call still sees.
// and the app's lifecycle, which the host sends to the components of active objects:
//   OnApplicationFocus(hasFocus), OnApplicationPause(paused) (sent to the background: true; back:
//   false), OnApplicationQuit() (the app is about to close; the last chance to write).
// The update switch starts on; idle components switch it off so a frame does not visit them.
// Routines started by a component stop when it is destroyed.

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class World;
class Time;
class Input;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_owner; }
    RectTransform& Transform() const;
    World& GetWorld() const;
    const Time& GetTime() const;
    Input& GetInput() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The per-frame update switch. Switching during an update takes effect from the next visit.
    void SetUpdateEnabled(bool enabled);
    bool IsUpdateEnabled() const { return m_bUpdateEnabled; }
    bool IsActiveAndEnabled() const;
    // True from the moment `World::Destroy(component)` was asked, or its OnDestroy began, until the
    // component is freed; such a component takes no more pointer calls. (An object's destruction
    // shows on the object.)
    bool IsPendingDestroy() const { return m_bPendingDestroy || m_bDestroyed; }

    // --- Routines --------------------------------------------------------------------------
    // Runs `routine` up to its first wait before returning; it then resumes in the frame phase its
    // wait names, until it finishes, is stopped, or this component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    // Engine-internal hook, run when the component joins its object, before Awake.
    virtual void OnAttach() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* m_owner = nullptr;
    bool m_bUpdateEnabled = true;
    bool m_bStarted = false;
    bool m_bPendingDestroy = false;
    bool m_bDestroyed = false; // OnDestroy has run; the component is about to be freed
    int m_nUpdateSlot = -1;    // index in the world's update list, or -1
};

} // namespace engine
