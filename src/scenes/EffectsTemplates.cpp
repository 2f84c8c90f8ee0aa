#include "scenes/EffectsTemplates.h"

#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/RippleAnim.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"

namespace {

engine::Image& AddPicture(engine::GameObject& object, const char* sprite)
{
    auto& image = object.AddComponent<engine::Image>(sprite);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

GameStar& BuildStar(engine::World& world, engine::GameObject& parent)
{
    engine::GameObject& star = world.CreateObject("Star", &parent);
    star.Transform().SetSizeDelta({c_fStarSize, c_fStarSize});
    AddPicture(star, "star/unlit");

    engine::GameObject& glow = world.CreateObject("Glow", &star);
    glow.Transform().SetSizeDelta({c_fStarGlowSize, c_fStarGlowSize});
    engine::Image& glowPicture = AddPicture(glow, "star/glow");
    glow.SetActive(false);

    auto& component = star.AddComponent<GameStar>();
    component.m_glow = &glowPicture;
    return component;
}

RippleAnim& BuildRipples(engine::World& world, engine::GameObject& parent)
{
    engine::GameObject& holder = world.CreateObject("Ripples", &parent);
    holder.Transform().SetSizeDelta({0.0f, 0.0f});
    auto& ripples = holder.AddComponent<RippleAnim>();
    ripples.m_rippleTemplate.m_sprite = "ripple";
    ripples.m_rippleTemplate.m_size = {c_fRippleSize, c_fRippleSize};
    ripples.m_fMaxRippleScale = c_fMaxRippleScale;
    return ripples;
}

HintRing& BuildHintRing(engine::World& world, engine::GameObject& parent, RingTypes::eRingSize size,
                        float radius)
{
    engine::GameObject& holder = world.CreateObject("HintRing", &parent);
    holder.Transform().SetSizeDelta({2.0f * radius, 2.0f * radius});

    // The picture's sprite and tint come with the ring type when a level loads.
    engine::GameObject& ring = world.CreateObject("Ring", &holder);
    // A fixed size on a point anchor, not stretched: cuts wrap the picture by reparenting it with
    // its world placement kept, and a stretched picture would take the cut's size instead.
    ring.Transform().SetSizeDelta({2.0f * radius, 2.0f * radius});
    auto& picture = ring.AddComponent<engine::Image>();
    picture.SetRaycastTarget(false);

    auto& hint = holder.AddComponent<HintRing>();
    hint.m_actualRing = &ring;
    hint.m_eSize = size;
    holder.SetActive(false);
    return hint;
}
