#pragma once

// STUB: the UI helper replaces this file with the real pointer routing.
#include "engine/Input.h"

namespace engine {
class World;
class PointerRouter {
public:
    explicit PointerRouter(World& world) : m_world(world) {}
    // Routes one applied pointer event (screen pixels, y up) to the scene.
    void Route(const PointerEvent& event) { (void)event; }

private:
    World& m_world;
};
} // namespace engine
