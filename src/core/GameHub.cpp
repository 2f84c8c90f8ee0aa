/*
 * Keeps one hub pointer per world, null until a hub is registered for it.
 */
#include "core/GameHub.h"

#include "engine/WorldLocal.h"

namespace {
const engine::WorldLocal<GameHub*> s_hub{nullptr};
} // namespace

GameHub* GameHub::Of(engine::World& world)
{
    return s_hub.In(world);
}

void GameHub::Register(engine::World& world, GameHub* hub)
{
    s_hub.In(world) = hub;
}
