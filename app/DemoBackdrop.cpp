#include "DemoBackdrop.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr int kTwinkles = 36;

void Stretch(engine::RectTransform& rect)
{
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

} // namespace

DemoBackdrop& DemoBackdrop::Build(engine::World& world)
{
    engine::GameObject& root = world.CreateObject("Backdrop");
    Stretch(root.Transform());
    root.AddComponent<engine::Image>("background/space").SetRaycastTarget(false);
    auto& backdrop = root.AddComponent<DemoBackdrop>();

    for (int i = 0; i < kTwinkles; ++i) {
        engine::GameObject& star = world.CreateObject("Twinkle", &root);
        const engine::Vec2 at{engine::Random::Value(), engine::Random::Value()};
        star.Transform().SetAnchors(at, at);
        const float size = engine::Random::Range(14.0f, 34.0f);
        star.Transform().SetSizeDelta({size, size});
        star.Transform().SetLocalRotation(engine::Random::Range(0.0f, 45.0f));
        auto& image = star.AddComponent<engine::Image>("background/twinkle");
        image.SetRaycastTarget(false);
        Twinkle twinkle;
        twinkle.image = &image;
        twinkle.phase = engine::Random::Range(0.0f, 6.2831853f);
        twinkle.speed = engine::Random::Range(0.6f, 2.2f);
        twinkle.base = engine::Random::Range(0.35f, 0.8f);
        backdrop.m_twinkles.push_back(twinkle);
    }
    return backdrop;
}

void DemoBackdrop::Update()
{
    const auto t = static_cast<float>(GetTime().TimeSinceStart());
    for (const Twinkle& twinkle : m_twinkles)
        if (engine::Image* image = twinkle.image.Get())
            image->SetAlpha(twinkle.base * (0.55f + 0.45f * std::sin(twinkle.phase + twinkle.speed * t)));
}
