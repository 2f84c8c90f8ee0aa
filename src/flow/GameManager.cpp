/*
 * Keeps a weak reference per world to its flow controller and registers the same object as that
 * world's GameHub. Awake claims an empty slot, OnDestroy gives it up, and GetInstance searches the
 * object tree when the slot reads empty.
 */
#include "flow/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace {
// Each world has its own flow controller.
const engine::WorldLocal<engine::WeakRef<GameManager>> s_instance;
} // namespace

GameManager* GameManager::GetInstance()
{
    if (GameManager* instance = s_instance.Get().Get()) return instance;
    if (engine::World* world = engine::World::Current())
        if (GameManager* found = world->FindFirstComponent<GameManager>()) {
            s_instance.In(*world) = found;
            GameHub::Register(*world, found);
            return found;
        }
    engine::Log::Error("Instance of GameManager not found!");
    return nullptr;
}

void GameManager::SetInstance(GameManager* instance)
{
    if (instance) {
        s_instance.In(instance->GetWorld()) = instance;
        GameHub::Register(instance->GetWorld(), instance);
    } else if (engine::World* world = engine::World::Current()) {
        // Read before the reset below empties the slot; a hub that has since been replaced by
        // another object stays registered.
        if (GameManager* old = s_instance.In(*world).Get(); old && GameHub::Of(*world) == old)
            GameHub::Register(*world, nullptr);
        s_instance.In(*world).Reset();
    }
}

void GameManager::Awake()
{
    engine::World& world = GetWorld();
    // The first to wake keeps the slot; a later one leaves it alone but still survives scene
    // changes.
    if (!s_instance.In(world)) {
        s_instance.In(world) = this;
        GameHub::Register(world, this);
    }
    GetGameObject().MarkSurvivesSceneChange();
}

void GameManager::OnDestroy()
{
    engine::World& world = GetWorld();
    // Both checks let a second manager go without unregistering the one in use.
    if (s_instance.In(world).Get() == this) s_instance.In(world).Reset();
    if (GameHub::Of(world) == this) GameHub::Register(world, nullptr);
}
