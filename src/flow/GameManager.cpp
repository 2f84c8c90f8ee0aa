/*
 * Tracks the shared manager through a weak reference that Awake fills if empty, lookup refills
 * from the current world and OnDestroy clears.
 */
#include "flow/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
engine::WeakRef<GameManager> s_instance;
} // namespace

GameManager* GameManager::GetInstance()
{
    if (GameManager* instance = s_instance.Get()) return instance;
    if (engine::World* world = engine::World::Current())
        if (GameManager* found = world->FindFirstComponent<GameManager>()) {
            s_instance = found;
            return found;
        }
    engine::Log::Error("Instance of GameManager not found!");
    return nullptr;
}

void GameManager::SetInstance(GameManager* instance) { s_instance = instance; }

void GameManager::Awake()
{
    // A manager registered earlier keeps its place.
    if (!s_instance) s_instance = this;
    GetGameObject().MarkSurvivesSceneChange();
}

void GameManager::OnDestroy()
{
    // Destroying a duplicate must leave the registered one reachable.
    if (s_instance.Get() == this) s_instance.Reset();
}
