/*
 * Builds the object trees for a ring formation, a cut and a connection, and a factory that stores
 * these builders to call later. BuildFormationTemplate makes its ripples, slots, hint rings and
 * star first and then links them into one GameRingFormation, using the same index for a slot, its
 * size, its radius and its hint ring. The slot radii come from the factory's ring configuration.
 */
#include "scenes/BoardTemplates.h"

#include <string>

#include "board/GameConnection.h"
#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "board/GameRingInputHandler.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/RippleAnim.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "scenes/EffectsTemplates.h"

namespace {

engine::Image& AddPicture(engine::GameObject& object, std::string sprite)
{
    auto& image = object.AddComponent<engine::Image>(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

const char* SizeName(RingTypes::eRingSize size)
{
    switch (size) {
    case RingTypes::eRingMicro:
        return "micro";
    case RingTypes::eRingSmall:
        return "small";
    case RingTypes::eRingMedium:
        return "medium";
    // eRingBig lands here, as does any value not listed above, so the sprite path never lacks its
    // size part.
    default:
        return "big";
    }
}

// One ring slot: the rotating holder with its pick radius, and the ring picture inside.
GameRingContainer& BuildSlot(engine::World& world, engine::GameObject& formation, int index, float radius)
{
    // The index must be 0 to 3, as this access is not range-checked.
    const RingTypes::eRingSize size = c_eSlotSizes[static_cast<std::size_t>(index)];

    engine::GameObject& slot = world.CreateObject("Slot" + std::to_string(index), &formation);
    // The input handler takes its radius from the slot's width when it is added.
    slot.Transform().SetSizeDelta({2.0f * radius, 2.0f * radius});

    // A fixed size on a point anchor: cuts wrap the picture keeping its world placement.
    engine::GameObject& ringObject = world.CreateObject("Ring", &slot);
    ringObject.Transform().SetSizeDelta({2.0f * radius, 2.0f * radius});
    // Slot 0 gives "ring/big/normal" and slot 3 "ring/micro/normal".
    AddPicture(ringObject, std::string("ring/") + SizeName(size) + "/normal");
    auto& ring = ringObject.AddComponent<GameRing>();
    ring.m_eSize = size;

    auto& input = slot.AddComponent<GameRingInputHandler>();
    auto& container = slot.AddComponent<GameRingContainer>();
    container.m_ring = &ring;
    container.m_ringInput = &input;
    return container;
}

} // namespace

engine::GameObject& BuildFormationTemplate(engine::World& world, engine::GameObject* parent,
                                           const std::array<float, 4>& slotRadii)
{
    engine::GameObject& object = world.CreateObject("RingFormation", parent);
    const float outer = slotRadii[0];
    // A radius becomes a side by doubling: 210 gives a 420 x 420 square, the outer ring's span.
    object.Transform().SetSizeDelta({2.0f * outer, 2.0f * outer});

    // The calls below fix the sibling order: ripples, slots 0 to 3, hint rings 0 to 3, star.
    RippleAnim& ripples = BuildRipples(world, object);
    std::array<GameRingContainer*, 4> slots{};
    for (int i = 0; i < 4; ++i)
        slots[static_cast<std::size_t>(i)] =
            &BuildSlot(world, object, i, slotRadii[static_cast<std::size_t>(i)]);
    std::array<HintRing*, 4> hints{};
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        hints[slot] = &BuildHintRing(world, object, c_eSlotSizes[slot], slotRadii[slot]);
        // BuildHintRing gives all four the same name; the index tells them apart and matches Slot0
        // to Slot3.
        hints[slot]->GetGameObject().SetName("HintRing" + std::to_string(i));
    }
    GameStar& star = BuildStar(world, object);

    // The links are set after AddComponent returns, so GameRingFormation cannot read them while it
    // is being added.
    auto& formation = object.AddComponent<GameRingFormation>();
    for (std::size_t i = 0; i < 4; ++i) {
        formation.m_gameRings[i] = slots[i];
        formation.m_hintRings[i] = hints[i];
    }
    formation.m_star = &star;
    formation.m_rippleAnim = &ripples;
    return object;
}

engine::GameObject& BuildCutTemplate(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject& object = world.CreateObject("Cut", parent);
    object.Transform().SetSizeDelta({0.0f, 0.0f});
    object.AddComponent<GameRingCut>();
    return object;
}

engine::GameObject& BuildConnectionTemplate(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject& bar = world.CreateObject("Connection", parent);
    // With the pivot at x 0 a change of width moves only the far end; the first end stays where
    // the bar is placed.
    bar.Transform().SetPivot({0.0f, 0.5f});
    bar.Transform().SetSizeDelta({100.0f, 10.0f}); // laid out by GameConnection::Initialize
    AddPicture(bar, "connection/bar");

    engine::GameObject& fill = world.CreateObject("Fill", &bar);
    // Both anchors are the same point, so the size delta below is the real size: no width yet and
    // 10 high, whatever length the bar gets.
    fill.Transform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    fill.Transform().SetPivot({0.0f, 0.5f});
    fill.Transform().SetAnchoredPosition({0.0f, 0.0f});
    fill.Transform().SetSizeDelta({0.0f, 10.0f});
    engine::Image& fillPicture = AddPicture(fill, "connection/fill");
    fill.SetActive(false);

    auto& connection = bar.AddComponent<GameConnection>();
    connection.m_animationConnectionImage = &fillPicture;
    return bar;
}

GameRingFactory& AddRingFactory(engine::World& world, engine::GameObject* parent,
                                GameRingConfigContainer ringConfig)
{
    engine::GameObject& object = world.CreateObject("GameRingFactory", parent);
    auto& factory = object.AddComponent<GameRingFactory>();
    factory.m_ringConfigContainer = std::move(ringConfig);
    // Read from the member because ringConfig has just been moved from. The lambda keeps its own
    // copy, so a later change to m_fSlotRadii does not reach the formations this template builds.
    const std::array<float, 4> slotRadii = factory.m_ringConfigContainer.m_fSlotRadii;
    factory.m_formationTemplate = [slotRadii](engine::World& w,
                                              engine::GameObject* p) -> engine::GameObject& {
        return BuildFormationTemplate(w, p, slotRadii);
    };
    factory.m_cutTemplate = BuildCutTemplate;
    factory.m_connectionTemplate = BuildConnectionTemplate;
    return factory;
}
