#include "engine/World.h"

#include <algorithm>
#include <utility>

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

// OnDestroy calls that keep adding to the tree they are tearing down get this many passes; what
// they add after that is freed without the call.
constexpr int kMostTeardownPasses = 8;

// Queues are swapped out before they are worked through (their calls may queue more) for a spare
// buffer, and the buffer is kept for next time: once grown, they allocate nothing in a frame.
template <class T> std::vector<T> TakeAll(std::vector<T>& queue, std::vector<T>& spare)
{
    std::vector<T> taken = std::move(spare);
    taken.clear();
    taken.swap(queue);
    return taken;
}

template <class T> void KeepSpare(std::vector<T>& taken, std::vector<T>& spare)
{
    taken.clear();
    if (taken.capacity() > spare.capacity()) spare = std::move(taken);
}
} // namespace

// Counts one walk. The outermost one, as it ends, runs what waited for it.
struct World::WalkScope {
    explicit WalkScope(World& world) : m_world(world) { ++m_world.m_nWalkDepth; }
    ~WalkScope()
    {
        if (--m_world.m_nWalkDepth == 0) m_world.RunAfterWalk();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    World& m_world;
};

World::World()
{
    static std::uint64_t s_nLastSerial = 0; // worlds are made on the main thread
    m_nSerial = ++s_nLastSerial;
    LiveWorlds().push_back(this);
}

World::~World()
{
    // Every component hears OnDestroy while the whole world is still in place, those of roots made
    // by OnDestroy calls too; then everything is freed.
    m_bClosing = true;
    std::vector<WeakRef<GameObject>> roots;
    for (int pass = 0;; ++pass) {
        roots.clear();
        for (const auto& root : m_roots)
            if (!root->m_bTearingDown) roots.emplace_back(root.get());
        if (roots.empty()) break;
        if (pass == kMostTeardownPasses) {
            Log::Error("The world's OnDestroy calls kept making root objects; the last ones are freed "
                       "without OnDestroy");
            break;
        }
        for (const auto& ref : roots)
            if (GameObject* root = ref.Get()) CallOnDestroy(*root);
    }
    m_roots.clear();
    m_routines.StopAll();
    std::erase(LiveWorlds(), this);
}

World::LocalSlot* World::FindLocal(const void* key) const
{
    const auto found = m_locals.find(key);
    return found == m_locals.end() ? nullptr : found->second.get();
}

World::LocalSlot& World::AddLocal(const void* key, std::unique_ptr<LocalSlot> slot)
{
    return *m_locals.insert_or_assign(key, std::move(slot)).first->second;
}

World* World::Current()
{
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

void World::MakeCurrent()
{
    auto& worlds = LiveWorlds();
    // Erasing before appending keeps a single entry per world, so the destructor leaves no stale
    // pointer behind.
    std::erase(worlds, this);
    worlds.push_back(this);
}

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    if (parent && &parent->GetWorld() != this) {
        Log::Error("Parent " + parent->GetName() + " of " + name +
                   " belongs to another world; created at the root");
        parent = nullptr;
    }
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
    ref.RefreshActiveInHierarchy();
    return ref;
}

// "Canvas/Panel/Title" looks for a root named "Canvas" and asks it for "Panel/Title". Root names
// may repeat: when one root lacks the rest of the path, the next root of that name is tried.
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
    for (const auto& component : object.Components())
        out.emplace_back(component.get());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const GameObject* child = object.GetChild(i)) CollectActive(*child, out);
}

} // namespace

std::vector<WeakRef<Component>> World::ActiveComponents() const
{
    std::vector<WeakRef<Component>> components;
    for (const auto& root : m_roots)
        CollectActive(*root, components);
    return components;
}

namespace {

// Destroyed, or about to be with its object or one of the object's parents.
bool IsGoingAway(const Component& component)
{
    if (component.IsPendingDestroy()) return true;
    // Destroy marks only the object it is given, so a doomed parent shows up only by walking up
    // the chain.
    for (const GameObject* object = &component.GetGameObject(); object; object = object->GetParent())
        if (object->IsPendingDestroy()) return true;
    return false;
}

} // namespace

template <class Call> void World::SendToActiveComponents(Call call)
{
    const WalkScope walk(*this);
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
    // ScreenToCanvas divides by the scale, so zero or a negative value falls back to 1.
    m_fCanvasScale = scale > 0.0f ? scale : 1.0f;
}

void World::Destroy(GameObject& object)
{
    if (&object.GetWorld() != this || object.m_bPendingDestroy) return;
    // The flag keeps a second request from queueing the object again. Until the queue is flushed
    // the object stays in the tree.
    object.m_bPendingDestroy = true;
    m_destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component)
{
    if (component.m_bPendingDestroy || component.m_bDestroyed) return;
    component.m_bPendingDestroy = true;
    m_destroyComponents.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object)
{
    if (&object.GetWorld() != this || object.m_bTearingDown) return;
    if (m_nWalkDepth > 0) {
        // The caller may be one of the object's own components, still running, or the walk may hold
        // the object; it goes as soon as the walk is over.
        object.m_bPendingDestroy = true;
        m_destroyAfterWalk.emplace_back(&object);
        return;
    }
    DestroyTree(object);
}

void World::SetUpdating(Component& component, bool enabled)
{
    if (enabled && component.m_nUpdateSlot < 0) {
        component.m_nUpdateSlot = static_cast<int>(m_updaters.size());
        m_updaters.push_back(&component);
        ++m_nRunGeneration;
    } else if (!enabled && component.m_nUpdateSlot >= 0) {
        m_updaters[static_cast<std::size_t>(component.m_nUpdateSlot)] = nullptr;
        component.m_nUpdateSlot = -1;
        m_bUpdatersDirty = true;
        ++m_nRunGeneration;
    }
}

void World::ScheduleStart(Component& component)
{
    m_pendingStart.push_back({WeakRef<Component>(&component), 0});
    m_bStartsSettled = false;
}

void World::BeginFrame(float realDeltaSeconds)
{
    m_bInFrame = true;
    m_time.AdvanceFrame(realDeltaSeconds);
    {
        const WalkScope walk(*this);
        for (const PointerEvent& event : m_input.BeginFrame())
            if (m_input.Apply(event)) m_pointer.Route(event);
    }
    RunComponentUpdates();
    {
        // Routines are their components' own code: one that destroys its owner's object at once
        // must not free the frame it is running in.
        const WalkScope walk(*this);
        m_routines.ResumeFrameAndTimeWaits();
    }
    m_tweens.Update(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
}

void World::EndFrame()
{
    {
        const WalkScope walk(*this);
        m_routines.ResumeEndOfFrameWaits();
    }
    FlushDestroyQueue();
    m_scenes.PerformPendingLoad();
    m_bInFrame = false;
}

void World::RunComponentUpdates()
{
    {
        const WalkScope walk(*this);
        RunStartsAndUpdates();
    }
    if (m_bUpdatersDirty) {
        std::erase(m_updaters, nullptr);
        for (std::size_t i = 0; i < m_updaters.size(); ++i)
            m_updaters[i]->m_nUpdateSlot = static_cast<int>(i);
        m_bUpdatersDirty = false;
        ++m_nRunGeneration; // the entries have moved
    }
}

void World::RunStartsAndUpdates()
{
    // Start: components added before this frame, once their object is active. Those added during
    // these calls wait for the next frame.
    // One whose object was found inactive, with nothing changed since, still waits: it keeps its
    // place without being looked at.
    const std::uint64_t startGeneration = m_nRunGeneration;
    const bool settled = m_bStartsSettled && m_nStartsSettledAt == startGeneration;
    m_bStartsSettled = true;
    m_startScratch.clear();
    if (!settled) m_startScratch.swap(m_pendingStart); // else every one still waits, in its place
    for (const PendingStart& entry : m_startScratch) {
        if (entry.waitingSince == m_nRunGeneration) {
            m_pendingStart.push_back(entry);
            continue;
        }
        Component* component = entry.component.Get();
        if (!component || component->m_bDestroyed || component->m_bStarted) continue;
        if (!component->GetGameObject().IsActiveInHierarchy()) {
            m_pendingStart.push_back({entry.component, m_nRunGeneration});
            continue;
        }
        component->m_bStarted = true;
        ++m_nRunGeneration;
        component->Start();
    }
    m_bStartsSettled = m_bStartsSettled && m_nRunGeneration == startGeneration;
    m_nStartsSettledAt = startGeneration;

    // Update: only entries present when the pass began; removal during the pass nulls an entry.
    // The list is flat, so moving objects about in the tree cannot disturb it. The entries known to
    // run are called straight away until a call changes what runs; from there every entry is
    // looked at as it comes.
    const std::size_t count = m_updaters.size();
    if (m_nRunnableGeneration != m_nRunGeneration) RebuildRunnable(count);
    const std::uint64_t generation = m_nRunGeneration;
    std::size_t resumeAt = count;
    for (std::size_t r = 0; r < m_runnable.size(); ++r) {
        const std::size_t slot = m_runnable[r];
        m_updaters[slot]->Update();
        if (m_nRunGeneration != generation) {
            resumeAt = slot + 1;
            break;
        }
    }
    for (std::size_t i = resumeAt; i < count; ++i) {
        Component* component = m_updaters[i];
        if (!component || !component->m_bStarted || component->m_bDestroyed) continue;
        if (!component->GetGameObject().IsActiveInHierarchy()) continue;
        component->Update();
    }
}

void World::RebuildRunnable(std::size_t count)
{
    m_runnable.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Component* component = m_updaters[i];
        if (component && component->m_bStarted && !component->m_bDestroyed &&
            component->GetGameObject().IsActiveInHierarchy())
            m_runnable.push_back(i);
    }
    m_nRunnableGeneration = m_nRunGeneration;
}

void World::RunAfterWalk()
{
    // The loop below picks up what its own walks leave; a closing world frees everything anyway.
    if (m_bRunningAfterWalk || m_bClosing) return;
    m_bRunningAfterWalk = true;
    for (;;) {
        if (!m_destroyAfterWalk.empty()) {
            std::vector<WeakRef<GameObject>> objects = TakeAll(m_destroyAfterWalk, m_flushObjects);
            for (const auto& ref : objects)
                if (GameObject* object = ref.Get()) DestroyTree(*object);
            KeepSpare(objects, m_flushObjects);
        } else if (!m_bInFrame && m_scenes.IsLoadPending()) {
            m_scenes.PerformPendingLoad(); // during a frame it waits for the frame's end
        } else {
            break;
        }
    }
    m_bRunningAfterWalk = false;
}

// Runs before OnDestroy. The component must leave m_updaters, which holds raw pointers, before it
// is freed, and its routines must not resume afterwards.
void World::RetireComponent(Component& component)
{
    component.m_bDestroyed = true;
    SetUpdating(component, false);
    component.m_bUpdateEnabled = false;
    m_routines.StopAllOf(component.GetId());
}

void World::CollectTree(GameObject& object)
{
    object.m_bTearingDown = true;
    object.m_bPendingDestroy = true;
    m_teardown.push_back({WeakRef<GameObject>(&object), object.m_components.size()});
    for (const auto& child : object.m_children)
        CollectTree(*child);
}

void World::CallOnDestroy(GameObject& top)
{
    // The tree is listed (parents first, siblings in order) before the first call, and its objects
    // cannot move while their calls run (GameObject::SetParent refuses), so no call can make
    // another object miss its turn. What the calls add is heard in a further pass. Nested
    // teardowns list theirs on top of this one's and take them off again.
    const WalkScope walk(*this);
    const WeakRef<GameObject> handle(&top);
    const std::size_t begin = m_teardown.size();
    for (int pass = 0;; ++pass) {
        GameObject* root = handle.Get();
        if (!root) break;
        m_teardown.resize(begin);
        CollectTree(*root);
        const std::size_t end = m_teardown.size();
        bool called = false;
        for (std::size_t i = begin; i < end; ++i) {
            for (std::size_t c = 0; c < m_teardown[i].components; ++c) {
                GameObject* object = m_teardown[i].object.Get();
                if (!object || c >= object->m_components.size()) break;
                Component& component = *object->m_components[c];
                if (component.m_bDestroyed) continue;
                RetireComponent(component);
                component.OnDestroy();
                called = true;
            }
        }
        if (!called) break;
        if (pass + 1 == kMostTeardownPasses) {
            const GameObject* still = handle.Get();
            Log::Error("OnDestroy calls under '" + (still ? still->GetName() : std::string("?")) +
                       "' kept adding to it; the last additions are freed without OnDestroy");
            break;
        }
    }
    m_teardown.resize(begin);
}

void World::DestroyTree(GameObject& object)
{
    if (object.m_bTearingDown) return; // a teardown further up the calls frees it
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
    const WeakRef<Component> handle(&component);
    if (!component.m_bDestroyed) {
        const WalkScope walk(*this);
        RetireComponent(component);
        component.OnDestroy();
    }
    Component* alive = handle.Get(); // what waited for the call may have taken its object
    if (!alive) return;
    auto& list = alive->GetGameObject().m_components;
    auto it = std::find_if(list.begin(), list.end(), [alive](const auto& p) { return p.get() == alive; });
    if (it != list.end()) list.erase(it);
}

void World::FlushDestroyQueue()
{
    // OnDestroy may ask for more destruction; keep going until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<WeakRef<Component>> components = TakeAll(m_destroyComponents, m_flushComponents);
        for (const auto& ref : components)
            if (Component* component = ref.Get()) DestroyComponentNow(*component);
        KeepSpare(components, m_flushComponents);
        std::vector<WeakRef<GameObject>> objects = TakeAll(m_destroyObjects, m_flushObjects);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get()) DestroyTree(*object);
        KeepSpare(objects, m_flushObjects);
    }
}

void World::DestroyNonSurvivors()
{
    // Clears earlier requests first, so the survivor check sees only roots that remain. The roots
    // to go are then gathered as handles, because destroying one changes m_roots, and the last
    // flush handles whatever their OnDestroy calls queued.
    FlushDestroyQueue();
    std::vector<WeakRef<GameObject>> doomed;
    for (const auto& root : m_roots)
        if (!root->SurvivesSceneChange()) doomed.emplace_back(root.get());
    for (const auto& ref : doomed)
        if (GameObject* object = ref.Get()) DestroyTree(*object);
    FlushDestroyQueue();
}

} // namespace engine
