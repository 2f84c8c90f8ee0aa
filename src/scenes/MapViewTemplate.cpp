#include "scenes/MapViewTemplate.h"

#include "board/MapView.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {
// Size of the pointing hand, canvas units.
constexpr engine::Vec2 kHandSize{160.0f, 160.0f};

void Stretch(engine::RectTransform& rect)
{
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}
} // namespace

MapView& CreateMapView(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject& board = world.CreateObject("MapView", parent);
    Stretch(board.Transform());
    // The board's area: drawn fully transparent, it only catches presses.
    auto& area = board.AddComponent<engine::Image>();
    area.SetAlpha(0.0f);
    area.SetRaycastTarget(true);

    engine::GameObject& root = world.CreateObject("Root", &board);
    Stretch(root.Transform());

    auto& view = board.AddComponent<MapView>();
    view.m_transform = &root;
    view.m_handTemplate = [](engine::GameObject& handParent) {
        return &CreateTutorialHand(handParent.GetWorld(), handParent);
    };
    return view;
}

engine::GameObject& CreateTutorialHand(engine::World& world, engine::GameObject& parent)
{
    engine::GameObject& hand = world.CreateObject("TutorialHand", &parent);
    hand.Transform().SetSize(kHandSize);
    // The fingertip sits at the pivot, so the hand points at where it is placed.
    hand.Transform().SetPivot({0.3f, 1.0f});
    auto& image = hand.AddComponent<engine::Image>("tutorial/hand");
    image.SetRaycastTarget(false);
    return hand;
}
