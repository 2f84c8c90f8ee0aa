#pragma once

// Base of components that exist once (the localization service, the routine runner, ...).
// `Instance()` returns the remembered instance while it lives; otherwise the first live component of
// type T in the loaded scenes, which it then remembers; when there is none it logs
// "Instance of <T> not found!" and returns nullptr. `SetInstance` stores a value. A singleton marks
// its object to survive scene changes when it is added; it does not register itself.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace engine {

template <class T> class Singleton : public Component {
public:
    static T* Instance()
    {
        if (T* known = s_instance.Get()) return known;
        World* world = World::Current();
        T* found = world ? world->FindFirstComponent<T>() : nullptr;
        if (!found) {
            Log::Error("Instance of " + TypeName<T>() + " not found!");
            return nullptr;
        }
        s_instance = found;
        return found;
    }
    static void SetInstance(T* instance) { s_instance = instance; }
    static bool HasInstance() { return s_instance.Get() != nullptr; }

protected:
    void OnAttach() override { GetGameObject().MarkSurvivesSceneChange(); }

private:
    static inline WeakRef<T> s_instance;
};

} // namespace engine
