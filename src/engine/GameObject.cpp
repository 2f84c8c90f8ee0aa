/*
 * Keeps the tree of scene objects consistent while objects are switched, moved and reordered, and
 * joins components to them. An object sits in one owning list, its parent's children or the
 * world's roots, and m_parent decides which, so the two must change together. The active state is
 * cached per object and pushed down the subtree when a flag or a parent changes.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

// Children go first, then components, so a component's destructor never sees half its children.
GameObject::~GameObject()
{
    m_children.clear();
    m_components.clear();
}

void GameObject::SetActive(bool active)
{
    if (active == m_bActive) return;
    m_bActive = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    // Reads the parent's cached state, so a parent has to store its own before visiting its
    // children; switching on a child of an inactive object changes nothing here yet.
    const bool activeInHierarchy = m_bActive && (!m_parent || m_parent->m_bActiveInHierarchy);
    if (activeInHierarchy == m_bActiveInHierarchy) return; // nothing below changes either
    m_bActiveInHierarchy = activeInHierarchy;
    ++m_world->m_nRunGeneration; // which updaters run, and which Start calls may, has changed
    for (const auto& child : m_children)
        child->RefreshActiveInHierarchy();
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const
{
    for (const GameObject* object = m_parent; object; object = object->m_parent)
        if (object == &ancestor) return true;
    return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList()
{
    return m_parent ? m_parent->m_children : m_world->m_roots;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement)
{
    if (parent == m_parent) return;
    if (parent && &parent->GetWorld() != m_world) {
        Log::Error("SetParent of '" + m_name + "' refused: '" + parent->m_name +
                   "' belongs to another world");
        return;
    }
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("SetParent of '" + m_name + "' refused: '" + parent->m_name +
                   "' is the object itself or one of its descendants");
        return;
    }
    if (m_bTearingDown) {
        Log::Error("SetParent of '" + m_name + "' refused: it is being destroyed");
        return;
    }
    if (parent && parent->m_bTearingDown) {
        Log::Error("SetParent of '" + m_name + "' refused: its new parent '" + parent->m_name +
                   "' is being destroyed");
        return;
    }
    const Affine2 world = m_transform.LocalToWorld();

    // The old list is fetched before m_parent changes, because SiblingList follows m_parent.
    // Ownership is then moved out before the erase, which would otherwise free this object.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_parent = parent;
    SiblingList().push_back(std::move(self));
    RefreshActiveInHierarchy();

    if (keepWorldPlacement) {
        // Solves parentToWorld * local = world using the map saved before the move: with plain
        // translations, world x 130 under a parent at x 100 gives local x 30.
        const Affine2 parentToWorld = parent ? parent->Transform().LocalToWorld() : Affine2{};
        m_transform.SetFromParentMap(parentToWorld.Inverse() * world);
    }
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = SiblingList();
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (current < 0 || current == target) return;
    if (m_bTearingDown) {
        Log::Error("SetSiblingIndex of '" + m_name + "' refused: it is being destroyed");
        return;
    }
    // Rotating only the span between the two places keeps the others in order: in A B C D, moving
    // index 1 to 3 gives A C D B, and 3 to 1 gives A D B C.
    auto first = list.begin();
    if (current < target)
        std::rotate(first + current, first + current + 1, first + target + 1);
    else
        std::rotate(first + target, first + current, first + current + 1);
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    // Consumes one name per pass: "Panel/Title" matches Panel, then Title. Only the first child
    // with a matching name is followed, without backtracking to a namesake. An empty path never
    // leaves this object and so gives nullptr.
    const GameObject* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->m_children)
            if (child->m_name == segment) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

void GameObject::MarkSurvivesSceneChange()
{
    if (m_parent) Log::Warning(m_name + " is not a root object; it survives scene changes only as a root");
    m_bSurvives = true;
}

bool GameObject::IsDetached(const Component& component)
{
    return component.m_bDestroyed;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    // The owner comes first because the steps below reach the world through it. The reference
    // outlives the move, as only the pointer changes hands. Awake runs last, so it already finds
    // the component in the object's list.
    ref.m_owner = this;
    m_components.push_back(std::move(component));
    if (ref.m_bUpdateEnabled) m_world->SetUpdating(ref, true);
    m_world->ScheduleStart(ref);
    ref.OnAttach();
    ref.Awake();
}

} // namespace engine
