#pragma once

// Base of components that exist once in each world (the localization service, the routine runner,
// ...). `Instance(world)` returns the instance remembered for that world while it lives; otherwise
// the first live component of type T in that world's scenes, which it then remembers; when there is
// none it logs "Instance of <T> not found!" and returns nullptr. `Instance()` does the same in the
// current world, for code that has no world of its own. `SetInstance` stores a value in the world
// of the instance given. A singleton marks its object to survive scene changes when it is added; it
// does not register itself.
//
// Each world remembers its own instance, so two worlds in one process (the editor and its test
// play, tests side by side) never hand out each other's, and nothing needs forgetting between them.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {

template <class T> class Singleton : public Component {
public:
    static T* Instance(World& world)
    {
        WeakRef<T>& known = s_instance.In(world);
        if (T* instance = known.Get()) return instance;
        T* found = world.FindFirstComponent<T>();
        if (!found) {
            LogNotFound();
            return nullptr;
        }
        known = found;
        return found;
    }
    static T* Instance()
    {
        if (World* world = World::Current()) return Instance(*world);
        LogNotFound();
        return nullptr;
    }
    // Remembers `instance` for its own world; nullptr forgets the current world's.
    static void SetInstance(T* instance)
    {
        if (instance)
            s_instance.In(instance->GetWorld()) = instance;
        else if (World* world = World::Current())
            s_instance.In(*world).Reset();
    }
    // Whether `world` (or the current one) has a live remembered instance; it does not search.
    static bool HasInstance(World& world) { return s_instance.In(world).Get() != nullptr; }
    static bool HasInstance()
    {
        World* world = World::Current();
        return world && HasInstance(*world);
    }

protected:
    void OnAttach() override { GetGameObject().MarkSurvivesSceneChange(); }

private:
    static void LogNotFound() { Log::Error("Instance of " + TypeName<T>() + " not found!"); }

    static inline const WorldLocal<WeakRef<T>> s_instance;
};

} // namespace engine
