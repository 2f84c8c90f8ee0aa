/*
 * Turns a cut, and translates the nest of cuts around a picture into gap angles on that picture's
 * Image. RotateTo walks inward through the child chain to find the picture, then ShowGaps walks
 * back outward through the parents, so turning one cut rewrites the gaps of the whole nest.
 */
#include "board/GameRingCut.h"

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

void GameRingCut::InitializeWithRotation(float fZRotation)
{
    Transform().SetLocalRotation(Transform().GetLocalRotation() + fZRotation);
}

void GameRingCut::RotateTo(float fZRotation)
{
    Transform().SetLocalRotation(Transform().GetLocalRotation() + fZRotation);
    if (engine::GameObject* picture = WrappedPicture()) ShowGaps(*picture);
}

float GameRingCut::GetRotation() const
{
    return Transform().GetRotation();
}

engine::GameObject* GameRingCut::WrappedPicture() const
{
    // A cut holds one child: the next cut inside it, or the picture.
    engine::GameObject* inner = GetGameObject().GetChildCount() > 0 ? GetGameObject().GetChild(0) : nullptr;
    while (inner && inner->GetComponent<GameRingCut>())
        inner = inner->GetChildCount() > 0 ? inner->GetChild(0) : nullptr;
    return inner;
}

void GameRingCut::ShowGaps(engine::GameObject& picture)
{
    engine::Image* image = picture.GetComponent<engine::Image>();
    if (!image) return;
    std::vector<engine::BandGap> gaps;
    const float pictureRotation = picture.Transform().LocalToWorld().RotationDegrees();
    for (const engine::GameObject* parent = picture.GetParent(); parent; parent = parent->GetParent()) {
        if (!parent->GetComponent<GameRingCut>()) break;
        // A cut's gap is centred on its up direction (local +y).
        const float cutRotation = parent->Transform().LocalToWorld().RotationDegrees();
        // Subtracting the picture's world angle puts the gap in the picture's own frame: a cut at
        // world 30 around a picture at world 10 gives 30 + 90 - 10 = 110 degrees.
        gaps.push_back({cutRotation + 90.0f - pictureRotation, c_fGapDegrees});
    }
    image->SetGaps(std::move(gaps));
}
