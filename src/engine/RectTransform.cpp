/*
 * Works out size, position and rotation on request from the stored anchors, pivot, offsets, angle
 * and scale. Nothing is cached here, so each read climbs the parents to the root and picks up a
 * changed ancestor or canvas size at once. The position and size setters run the same formulas
 * backwards against the parent as it is at that moment, so set anchors, pivot and parent first.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

float RectTransform::NormalizeDegrees(float degrees)
{
    return engine::NormalizeDegrees(degrees);
}

void RectTransform::GetParentRect(Vec2& parentMin, Vec2& parentSize) const
{
    // Local space starts at the pivot, so a centred parent 200 wide has its left edge at -100; a
    // root measures from the canvas corner at 0.
    if (const GameObject* parent = m_owner->GetParent()) {
        parentSize = parent->Transform().GetSize();
        parentMin = parent->Transform().GetRectMin();
    } else {
        parentSize = m_owner->GetWorld().GetCanvasSize();
        parentMin = {};
    }
}

Vec2 RectTransform::AnchorReference(Vec2 parentMin, Vec2 parentSize) const
{
    // The pivot picks the point between the anchors: for anchors 0 and 1 with pivot 0.5, it is the
    // middle of the parent.
    const Vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin).Scaled(m_pivot);
    return parentMin + parentSize.Scaled(anchor);
}

Vec2 RectTransform::GetOffsetMin() const
{
    return m_anchoredPosition - m_sizeDelta.Scaled(m_pivot);
}

Vec2 RectTransform::GetOffsetMax() const
{
    return m_anchoredPosition + m_sizeDelta.Scaled(Vec2{1.0f, 1.0f} - m_pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset)
{
    const Vec2 change = offset - GetOffsetMin();
    m_sizeDelta -= change;
    // Keeps the opposite corner still. With pivot 0.5, size 100 and position 0, moving the lower
    // edge from -50 to -70 gives size 120 and position -10, so the upper edge stays at 50.
    m_anchoredPosition += change.Scaled(Vec2{1.0f, 1.0f} - m_pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset)
{
    const Vec2 change = offset - GetOffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += change.Scaled(m_pivot);
}

Vec2 RectTransform::GetSize() const
{
    Vec2 parentMin, parentSize;
    GetParentRect(parentMin, parentSize);
    return parentSize.Scaled(m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(Vec2 size)
{
    Vec2 parentMin, parentSize;
    GetParentRect(parentMin, parentSize);
    // May go negative: a size of 150 stretched across a parent of 200 stores -50.
    m_sizeDelta = size - parentSize.Scaled(m_anchorMax - m_anchorMin);
}

Vec3 RectTransform::GetLocalPosition() const
{
    Vec2 parentMin, parentSize;
    GetParentRect(parentMin, parentSize);
    return Vec3(AnchorReference(parentMin, parentSize) + m_anchoredPosition, m_fPositionZ);
}

void RectTransform::SetLocalPosition(Vec3 position)
{
    Vec2 parentMin, parentSize;
    GetParentRect(parentMin, parentSize);
    m_anchoredPosition = position.XY() - AnchorReference(parentMin, parentSize);
    m_fPositionZ = position.z;
}

Affine2 RectTransform::LocalToParent() const
{
    return Affine2::FromTRS(GetLocalPosition().XY(), m_fRotation, {m_scale.x, m_scale.y});
}

Affine2 RectTransform::LocalToWorld() const
{
    const GameObject* parent = m_owner->GetParent();
    return parent ? parent->Transform().LocalToWorld() * LocalToParent() : LocalToParent();
}

Vec3 RectTransform::GetPosition() const
{
    const GameObject* parent = m_owner->GetParent();
    const Vec2 local = GetLocalPosition().XY();
    return Vec3(parent ? parent->Transform().LocalToWorld().Apply(local) : local, m_fPositionZ);
}

void RectTransform::SetPosition(Vec3 worldPosition)
{
    const GameObject* parent = m_owner->GetParent();
    const Vec2 local =
        parent ? parent->Transform().WorldToLocal().Apply(worldPosition.XY()) : worldPosition.XY();
    SetLocalPosition(Vec3(local, worldPosition.z));
}

float RectTransform::GetRotation() const
{
    float sum = 0.0f;
    // Adds the stored angles, so 350 under a parent at 20 reads as 10.
    for (const GameObject* object = m_owner; object; object = object->GetParent())
        sum += object->Transform().m_fRotation;
    return NormalizeDegrees(sum);
}

void RectTransform::SetRotation(float worldDegrees)
{
    const GameObject* parent = m_owner->GetParent();
    SetLocalRotation(worldDegrees - (parent ? parent->Transform().GetRotation() : 0.0f));
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const
{
    const Affine2 toWorld = LocalToWorld();
    // A zero scale leaves no inverse to take.
    if (std::fabs(toWorld.Determinant()) < 1e-12f) return false; // collapsed to nothing
    const Vec2 local = toWorld.Inverse().Apply(world);
    const Vec2 min = GetRectMin();
    const Vec2 size = GetSize();
    // Edges count as inside; a negative size contains nothing.
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x && local.y <= min.y + size.y;
}

void RectTransform::SetFromParentMap(const Affine2& map)
{
    const Vec2 scale = map.ScaleXY();
    m_scale = {scale.x, scale.y, m_scale.z};
    SetLocalRotation(map.RotationDegrees());
    // Solved against the current parent's rectangle, so the object must already hang under its new
    // parent.
    SetLocalPosition(Vec3(map.Translation(), m_fPositionZ));
}

} // namespace engine
