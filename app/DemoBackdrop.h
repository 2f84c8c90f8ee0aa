#pragma once

// The deep-space backdrop of the demo board: the gradient picture over the whole canvas and a few
// dozen stars that twinkle. A stand-in until the game's own animated background lands.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class World;
} // namespace engine

class DemoBackdrop : public engine::Component {
public:
    // Builds the backdrop as a root object stretched over the canvas (first, so it is drawn first).
    static DemoBackdrop& Build(engine::World& world);

protected:
    void Update() override;

private:
    struct Twinkle {
        engine::WeakRef<engine::Image> image;
        float phase = 0.0f; // radians
        float speed = 1.0f; // radians per second
        float base = 0.5f;  // mean alpha
    };
    std::vector<Twinkle> m_twinkles;
};
