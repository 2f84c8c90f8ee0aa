#pragma once

// The engine's world: every live scene object, the clock, input, routines, tweens and scenes.
//
// Frame order (the app and the headless runtime run the same):
//   BeginFrame(dt):  1. input events (pointer routing)   2. Start, then Update of components
//                    3. routines waiting a frame or time  4. tweens
//   (the app renders here)
//   EndFrame():      5. end-of-frame routines  6. deferred destruction  7. a pending scene load
// Destruction asked for during a frame (`Destroy`) is deferred to step 6, so nothing is freed while
// it is being walked; handles to a destroyed object read as empty afterwards.
//
// Walks: the Start and Update passes, pointer routing, the routines resumed in steps 3 and 5, the
// app's notices and the OnDestroy calls of a destruction call components while the world goes
// through its objects. Inside any of them `DestroyImmediate` waits until the outermost walk is over,
// so no component is freed while its own code runs, and a scene load asked for between frames waits
// for that too (during a frame it waits for step 7). Tween callbacks are not a walk (the tweens
// re-read their targets): from there DestroyImmediate frees at once, so not the caller's own object.
// Moving and reordering objects is allowed in every walk but a destruction's (GameObject.h says what
// is refused then): Update visits a flat list, and the other walks take their targets as handles
// before the first call.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerRouter.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"

namespace engine {

class World {
public:
    // The reference canvas in canvas units (portrait).
    static constexpr Vec2 kReferenceCanvas{1080.0f, 1920.0f};

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently made current (the newest live one by default). Lookups that have no
    // object to start from (singletons) go through it.
    static World* Current();
    void MakeCurrent();

    // --- Objects ---------------------------------------------------------------------------
    // Creates an active object under `parent` (nullptr: at the root) as its last child, with a
    // point anchor at the parent's centre, size 100 x 100, pivot at its centre.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame (asked for between frames: at
    // the end of the next one). Until then it reads IsPendingDestroy: pointer calls and the app's
    // notices pass over it and its children, their updates go on.
    //
    // Destroy order, the same for every way an object goes (Destroy, DestroyImmediate, a scene
    // change, the world's own end): the tree as it stands when its destruction begins, parents
    // before children, siblings first to last, each object's components in the order they were
    // added, each hearing OnDestroy once; then anything added to the tree by those calls, in the
    // same order. Only then is the tree freed. During those calls every object of the tree reads
    // IsPendingDestroy, handles to all of it still read as live, and a component whose OnDestroy
    // has begun is no longer found by GetComponent and takes no more calls (nor routines).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now, or, asked for during a walk (above), as soon as the outermost walk is over;
    // meanwhile it reads as given to `Destroy`.
    void DestroyImmediate(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    // The first live component of type T in tree order (active or not), or nullptr.
    template <class T> T* FindFirstComponent() const
    {
        for (const auto& root : m_roots)
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    GameObject* FindObject(std::string_view path) const;

    // --- Services --------------------------------------------------------------------------
    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    RoutineScheduler& Routines() { return m_routines; }
    TweenManager& Tweens() { return m_tweens; }
    SceneManager& Scenes() { return m_scenes; }
    PointerRouter& Pointer() { return m_pointer; }

    // The canvas: its size in canvas units and the screen pixels per canvas unit.
    Vec2 GetCanvasSize() const { return m_canvasSize; }
    float GetCanvasScale() const { return m_fCanvasScale; }
    void SetCanvas(Vec2 size, float scale);
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / m_fCanvasScale; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * m_fCanvasScale; }

    // --- Frame -----------------------------------------------------------------------------
    void BeginFrame(float realDeltaSeconds);
    void EndFrame();
    bool IsInFrame() const { return m_bInFrame; }

    // --- App lifecycle -----------------------------------------------------------------------
    // The host's notices, handed to every component of every active object in tree order (parents
    // before children), whether its update switch is on or not. A component destroyed by an earlier
    // one's handler (or leaving with its object) is skipped; components added meanwhile wait for
    // the next notice.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- Per-world values (WorldLocal) -------------------------------------------------------
    struct LocalSlot {
        virtual ~LocalSlot() = default;
    };
    // The slot of `key` in this world, made by `make` on first use. Slots live as long as the world,
    // until after every object's OnDestroy, so teardown code may still read them.
    // nullptr when `key` has no slot yet.
    LocalSlot* FindLocal(const void* key) const;
    LocalSlot& AddLocal(const void* key, std::unique_ptr<LocalSlot> slot);
    // A number no other world of this process has had, so a cache keyed on it never mistakes a new
    // world for a destroyed one at the same address.
    std::uint64_t Serial() const { return m_nSerial; }

    // Used by components when their update switch changes.
    void SetUpdating(Component& component, bool enabled);
    void ScheduleStart(Component& component);

private:
    friend class GameObject;
    friend class SceneManager;
    struct WalkScope; // counts a walk; the outermost one runs what waited for it as it ends

    void RunComponentUpdates();
    void RunStartsAndUpdates();
    void RebuildRunnable(std::size_t count);
    // Every component of the active objects, in tree order, as handles.
    std::vector<WeakRef<Component>> ActiveComponents() const;
    template <class Call> void SendToActiveComponents(Call call);
    void FlushDestroyQueue();
    void RunAfterWalk();
    void DestroyTree(GameObject& object);
    void CallOnDestroy(GameObject& object);
    void CollectTree(GameObject& object);
    void RetireComponent(Component& component);
    void DestroyComponentNow(Component& component);
    // Destroys every root not marked to survive (scene change).
    void DestroyNonSurvivors();

    // First, so it goes last: OnDestroy calls of the objects may still read per-world values.
    std::unordered_map<const void*, std::unique_ptr<LocalSlot>> m_locals;
    std::uint64_t m_nSerial = 0;
    Time m_time;
    Input m_input;
    RoutineScheduler m_routines{m_time};
    TweenManager m_tweens;
    SceneManager m_scenes{*this};
    PointerRouter m_pointer{*this};
    Vec2 m_canvasSize = kReferenceCanvas;
    float m_fCanvasScale = 1.0f;

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_updaters; // nullptr marks a removed entry, compacted after updates
    bool m_bUpdatersDirty = false;
    // Bumped by whatever changes which updaters run or which waiting Start calls may run: an
    // object's activity in the hierarchy, an update switch, a Start call.
    std::uint64_t m_nRunGeneration = 1;
    // Positions in m_updaters of the entries that run (started, not destroyed, object active in the
    // hierarchy), in order, as of m_nRunnableGeneration; most frames change none of it.
    std::vector<std::size_t> m_runnable;
    std::uint64_t m_nRunnableGeneration = 0;
    struct PendingStart {
        WeakRef<Component> component;
        // The generation at which its object was last found inactive (0: never looked at); while
        // nothing has changed since, it is still waiting.
        std::uint64_t waitingSince = 0;
    };
    std::vector<PendingStart> m_pendingStart;
    // Every entry of m_pendingStart was found waiting at m_nStartsSettledAt, and none was added.
    bool m_bStartsSettled = false;
    std::uint64_t m_nStartsSettledAt = 0;
    std::vector<PendingStart> m_startScratch;
    std::vector<WeakRef<GameObject>> m_destroyObjects;
    std::vector<WeakRef<Component>> m_destroyComponents;
    std::vector<WeakRef<GameObject>> m_flushObjects; // the queues' spare buffers, so flushing reuses memory
    std::vector<WeakRef<Component>> m_flushComponents;
    std::vector<WeakRef<GameObject>> m_destroyAfterWalk; // DestroyImmediate asked for during a walk
    struct TeardownEntry {
        WeakRef<GameObject> object;
        std::size_t components = 0; // how many it had when listed: the ones added later wait a pass
    };
    std::vector<TeardownEntry> m_teardown; // trees whose OnDestroy calls run, nested ones on top
    bool m_bInFrame = false;
    int m_nWalkDepth = 0;
    bool m_bRunningAfterWalk = false;
    bool m_bClosing = false; // the destructor runs: no scene is loaded, nothing waits for a walk
    World* m_previousCurrent = nullptr;
};

} // namespace engine
