#pragma once

// A scene object: a name, an active flag, a rectangle transform, ordered children and components.
//
// Lifetime: created by `World::CreateObject`, owned by its parent (or by the world when it is a
// root), destroyed by `World::Destroy` at the end of the frame together with its children. Links to
// it are `WeakRef<GameObject>` handles, which read as empty once it is gone.
//
// Call order of its components: `Awake` when added; `Start` before the first update of the frame
// after they were added (once the object is active); `Update` every frame while switched on and
// active; `OnDestroy` once, before the object and its children are freed (World::Destroy gives the
// order of a whole tree).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class Component;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *m_world; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    RectTransform& Transform() { return m_transform; }
    const RectTransform& Transform() const { return m_transform; }

    // --- Activity --------------------------------------------------------------------------
    bool IsActiveSelf() const { return m_bActive; }
    // Active itself and every ancestor active. Kept up to date by SetActive and SetParent (down the
    // object's subtree), since the world asks it for every updater every frame.
    bool IsActiveInHierarchy() const { return m_bActiveInHierarchy; }
    void SetActive(bool active);

    // --- Hierarchy -------------------------------------------------------------------------
    GameObject* GetParent() const { return m_parent; }
    // Moves the object under `parent` (nullptr: to the root) as its last child. With
    // `keepWorldPlacement` its world position, rotation and scale stay as they were; otherwise its
    // local values stay. Refuses (with a log line) to make an object its own ancestor.
    //
    // Moves and reorders may come from any call of the world's walks (World.h) but one: once an
    // object's destruction has begun (its tree's OnDestroy calls are running), it keeps its place
    // and nothing moves under it, so that each of the tree's objects is called, and freed, where it
    // was found. SetParent and SetSiblingIndex then log a line and leave the tree as it is. Before
    // that (Destroy asked for, its frame not over), moving a child out of a doomed tree saves it.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    std::size_t GetChildCount() const { return m_children.size(); }
    GameObject* GetChild(std::size_t index) const
    {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    // Position among the siblings (the root list for a root object); later siblings draw on top.
    // Setting it clamps to the list; the others keep their order.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // The descendant at a slash-separated path of names ("Panel/Title"), or nullptr.
    GameObject* FindChild(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // --- Components ------------------------------------------------------------------------
    // Adds a component built with `args`; its `Awake` runs before this returns.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsDetached(*component))
                return typed;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsDetached(*component))
                out.push_back(typed);
    }
    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object; object = object->m_parent)
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // --- Scene changes and destruction -----------------------------------------------------
    // Keeps this root object (with its children) alive through single-scene loads.
    void MarkSurvivesSceneChange();
    bool SurvivesSceneChange() const { return m_bSurvives; }
    // From the moment its destruction was asked for (Destroy, DestroyImmediate), and for every
    // object of a tree from the moment the tree's destruction begins, until it is freed.
    bool IsPendingDestroy() const { return m_bPendingDestroy; }

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    static bool IsDetached(const Component& component);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    // Sets m_bActiveInHierarchy from the own flag and the parent's state, and passes a change on
    // to the children.
    void RefreshActiveInHierarchy();

    World* m_world;
    std::string m_name;
    RectTransform m_transform{*this};
    bool m_bActive = true;
    bool m_bActiveInHierarchy = true; // m_bActive and the parent's m_bActiveInHierarchy (true at the root)
    bool m_bSurvives = false;
    bool m_bPendingDestroy = false;
    bool m_bTearingDown = false; // its tree's OnDestroy calls have begun: it stays where it is
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
