#include "engine/World.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Live worlds, the current one last. Main thread only.
std::vector<World*>& LiveWorlds()
{
    static std::vector<World*> worlds;
    return worlds;
}
} // namespace

World::World() { LiveWorlds().push_back(this); }

World::~World()
{
    // Every component hears OnDestroy while the whole world is still in place; then free.
    for (const auto& root : m_roots) CallOnDestroy(*root);
    m_roots.clear();
    m_routines.StopAll();
    std::erase(LiveWorlds(), this);
}

World::LocalSlot& World::LocalFor(const void* key, const std::function<std::unique_ptr<LocalSlot>()>& make)
{
    auto found = m_locals.find(key);
    if (found == m_locals.end()) found = m_locals.emplace(key, make()).first;
    return *found->second;
}

World* World::Current()
{
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

void World::MakeCurrent()
{
    auto& worlds = LiveWorlds();
    std::erase(worlds, this);
    worlds.push_back(this);
}

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    if (parent && &parent->GetWorld() != this) {
        Log::Error("Parent " + parent->GetName() + " of " + name + " belongs to another world; created at the root");
        parent = nullptr;
    }
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
    return ref;
}

GameObject* World::FindObject(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->GetName() != rootName || root->IsPendingDestroy()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {

void CollectActive(const GameObject& object, std::vector<WeakRef<Component>>& out)
{
    if (!object.IsActiveSelf()) return;
    for (const auto& component : object.Components()) out.emplace_back(component.get());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const GameObject* child = object.GetChild(i)) CollectActive(*child, out);
}

} // namespace

std::vector<WeakRef<Component>> World::ActiveComponents() const
{
    std::vector<WeakRef<Component>> components;
    for (const auto& root : m_roots) CollectActive(*root, components);
    return components;
}

namespace {

// Destroyed, or about to be with its object or one of the object's parents.
bool IsGoingAway(const Component& component)
{
    if (component.IsPendingDestroy()) return true;
    for (const GameObject* object = &component.GetGameObject(); object; object = object->GetParent())
        if (object->IsPendingDestroy()) return true;
    return false;
}

} // namespace

template <class Call> void World::SendToActiveComponents(Call call)
{
    for (const WeakRef<Component>& handle : ActiveComponents())
        if (Component* component = handle.Get(); component && !IsGoingAway(*component)) call(*component);
}

void World::SendApplicationFocus(bool hasFocus)
{
    SendToActiveComponents([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused)
{
    SendToActiveComponents([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendApplicationQuit()
{
    SendToActiveComponents([](Component& component) { component.OnApplicationQuit(); });
}

void World::SetCanvas(Vec2 size, float scale)
{
    m_canvasSize = size;
    m_fCanvasScale = scale > 0.0f ? scale : 1.0f;
}

void World::Destroy(GameObject& object)
{
    if (&object.GetWorld() != this || object.m_bPendingDestroy) return;
    object.m_bPendingDestroy = true;
    m_destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component)
{
    if (component.m_bPendingDestroy || component.m_bDestroyed) return;
    component.m_bPendingDestroy = true;
    m_destroyComponents.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyTree(object); }

void World::SetUpdating(Component& component, bool enabled)
{
    if (enabled && component.m_nUpdateSlot < 0) {
        component.m_nUpdateSlot = static_cast<int>(m_updaters.size());
        m_updaters.push_back(&component);
    } else if (!enabled && component.m_nUpdateSlot >= 0) {
        m_updaters[static_cast<std::size_t>(component.m_nUpdateSlot)] = nullptr;
        component.m_nUpdateSlot = -1;
        m_bUpdatersDirty = true;
    }
}

void World::ScheduleStart(Component& component) { m_pendingStart.emplace_back(&component); }

void World::BeginFrame(float realDeltaSeconds)
{
    m_bInFrame = true;
    m_time.AdvanceFrame(realDeltaSeconds);
    for (const PointerEvent& event : m_input.BeginFrame())
        if (m_input.Apply(event)) m_pointer.Route(event);
    RunComponentUpdates();
    m_routines.ResumeFrameAndTimeWaits();
    m_tweens.Update(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
}

void World::EndFrame()
{
    m_routines.ResumeEndOfFrameWaits();
    FlushDestroyQueue();
    m_scenes.PerformPendingLoad();
    m_bInFrame = false;
}

void World::RunComponentUpdates()
{
    // Start: components added before this frame, once their object is active. Those added during
    // these calls wait for the next frame.
    m_startScratch.clear();
    m_startScratch.swap(m_pendingStart);
    for (const WeakRef<Component>& ref : m_startScratch) {
        Component* component = ref.Get();
        if (!component || component->m_bDestroyed || component->m_bStarted) continue;
        if (!component->GetGameObject().IsActiveInHierarchy()) {
            m_pendingStart.push_back(ref);
            continue;
        }
        component->m_bStarted = true;
        component->Start();
    }

    // Update: only entries present when the pass began; removal during the pass nulls an entry.
    ++m_nUpdateDepth;
    const std::size_t count = m_updaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_updaters[i];
        if (!component || !component->m_bStarted || component->m_bDestroyed) continue;
        if (!component->GetGameObject().IsActiveInHierarchy()) continue;
        component->Update();
    }
    --m_nUpdateDepth;

    if (m_bUpdatersDirty) {
        std::erase(m_updaters, nullptr);
        for (std::size_t i = 0; i < m_updaters.size(); ++i) m_updaters[i]->m_nUpdateSlot = static_cast<int>(i);
        m_bUpdatersDirty = false;
    }
}

void World::RetireComponent(Component& component)
{
    component.m_bDestroyed = true;
    SetUpdating(component, false);
    component.m_bUpdateEnabled = false;
    m_routines.StopAllOf(component.GetId());
}

void World::CallOnDestroy(GameObject& object)
{
    object.m_bPendingDestroy = true;
    // Index loops: OnDestroy may add components or children; those are freed without the call.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (component.m_bDestroyed) continue;
        RetireComponent(component);
        component.OnDestroy();
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) CallOnDestroy(*object.m_children[i]);
}

void World::DestroyTree(GameObject& object)
{
    const WeakRef<GameObject> handle(&object);
    CallOnDestroy(object);
    GameObject* alive = handle.Get();
    if (!alive) return; // an OnDestroy already freed it
    auto& list = alive->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [alive](const auto& p) { return p.get() == alive; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

void World::DestroyComponentNow(Component& component)
{
    GameObject& owner = component.GetGameObject();
    if (!component.m_bDestroyed) {
        RetireComponent(component);
        component.OnDestroy();
    }
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void World::FlushDestroyQueue()
{
    // OnDestroy may ask for more destruction; keep going until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<WeakRef<Component>> components;
        components.swap(m_destroyComponents);
        for (const auto& ref : components)
            if (Component* component = ref.Get()) DestroyComponentNow(*component);
        std::vector<WeakRef<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get()) DestroyTree(*object);
    }
}

void World::DestroyNonSurvivors()
{
    FlushDestroyQueue();
    std::vector<WeakRef<GameObject>> doomed;
    for (const auto& root : m_roots)
        if (!root->SurvivesSceneChange()) doomed.emplace_back(root.get());
    for (const auto& ref : doomed)
        if (GameObject* object = ref.Get()) DestroyTree(*object);
    FlushDestroyQueue();
}

} // namespace engine
