#pragma once

// The placement of a scene object inside its parent's rectangle.
//
// A rectangle is anchored to its parent: `anchorMin`/`anchorMax` are fractions of the parent's
// rectangle (equal for a point anchor, apart for a stretched one); `anchoredPosition` is the offset
// of this rectangle's pivot from the anchor reference point; `sizeDelta` is the size minus the
// stretched span; `pivot` is the fraction of this rectangle about which it rotates and scales.
// A root object's parent rectangle is the canvas, whose lower-left corner is the world origin.
// Rotation is about Z in degrees, counter-clockwise. Local scale has three components for the
// game's sake; only x and y affect placement.

#include "engine/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : m_owner(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    // --- Anchoring -------------------------------------------------------------------------
    Vec2 GetAnchorMin() const { return m_anchorMin; }
    Vec2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max)
    {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vec2 GetPivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }
    Vec2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { m_anchoredPosition = position; }
    Vec2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 size) { m_sizeDelta = size; }
    // Edges relative to the anchors: lower-left and upper-right corners.
    Vec2 GetOffsetMin() const;
    Vec2 GetOffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle's size in its own units (the stretched span plus `sizeDelta`).
    Vec2 GetSize() const;
    // Sets the size for the current anchors (changes `sizeDelta`).
    void SetSize(Vec2 size);
    // Lower-left corner of the rectangle relative to the pivot, in local units.
    Vec2 GetRectMin() const { return -GetSize().Scaled(m_pivot); }

    // --- Local placement -------------------------------------------------------------------
    // The pivot's position in the parent's space (origin at the parent's pivot); z is kept for the
    // game's sake and does not affect drawing.
    Vec3 GetLocalPosition() const;
    void SetLocalPosition(Vec3 position);
    // Z rotation in [0, 360); an angle a rounding error short of a full turn reads as a tiny
    // negative number instead of one just below 360, because release snapping compares with 0.
    float GetLocalRotation() const { return m_fRotation; }
    void SetLocalRotation(float degrees) { m_fRotation = NormalizeDegrees(degrees); }
    Vec3 GetLocalScale() const { return m_scale; }
    void SetLocalScale(Vec3 scale) { m_scale = scale; }

    // --- World placement -------------------------------------------------------------------
    // The map from this rectangle's local space (origin at its pivot) to the world (canvas units).
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    // The map from this rectangle's local space to its parent's space.
    Affine2 LocalToParent() const;
    Vec3 GetPosition() const;
    void SetPosition(Vec3 worldPosition);
    // World Z rotation, read back like the local one.
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    // World scale along the object's own axes.
    Vec2 GetLossyScale() const { return LocalToWorld().ScaleXY(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    // Whether a world point lies inside the rectangle (rotated and scaled as drawn).
    bool ContainsWorldPoint(Vec2 world) const;

    // Folds any angle into [0, 360) with the near-360 rule above.
    static float NormalizeDegrees(float degrees);

    // The parent's rectangle (size and lower-left corner in the parent's local space); the canvas
    // for a root object.
    void GetParentRect(Vec2& parentMin, Vec2& parentSize) const;
    // Sets local placement from a map into the parent's space (used when reparenting keeps the
    // world placement). Skew from non-uniform scale under rotation is dropped.
    void SetFromParentMap(const Affine2& map);

private:
    Vec2 AnchorReference(Vec2 parentMin, Vec2 parentSize) const;

    GameObject* m_owner;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0f, 100.0f};
    float m_fPositionZ = 0.0f;
    float m_fRotation = 0.0f;
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
};

} // namespace engine
