/*
 * Turns a cut by adding to its local rotation, so repeated calls add up, and reads its angle in
 * world space.
 */
#include "board/GameRingCut.h"

#include "engine/RectTransform.h"

void GameRingCut::InitializeWithRotation(float fZRotation)
{
    Transform().SetLocalRotation(Transform().GetLocalRotation() + fZRotation);
}

void GameRingCut::RotateTo(float fZRotation)
{
    Transform().SetLocalRotation(Transform().GetLocalRotation() + fZRotation);
}

float GameRingCut::GetRotation() const
{
    return Transform().GetRotation();
}
