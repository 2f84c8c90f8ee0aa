/*
 * Checks when a component hears Awake, Start, Update and OnDestroy, and what handles and lookups
 * report around destruction. Recorder components append their calls to one journal owned by the
 * fixture; a test builds a small tree, drives it with Step, Destroy or DestroyImmediate, and
 * compares the journal with the expected sequence. Hooks on a Recorder run from inside Update and
 * OnDestroy, so a test can switch, add or destroy things while the world is in the middle of its
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// Writes every call it receives into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name))
    {
    }
    void Awake() override { m_journal.push_back(m_name + ".Awake"); }
    void Start() override { m_journal.push_back(m_name + ".Start"); }
    void Update() override
    {
        // The entry goes in before the hook runs, so whatever the hook sets off is journaled after
        // it: an Update that adds "late" reads "a.Update", "late.Awake".
        m_journal.push_back(m_name + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override
    {
        m_journal.push_back(m_name + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// The OnDestroy entries of a journal, in order.
std::vector<std::string> OnDestroyCalls(const std::vector<std::string>& journal)
{
    std::vector<std::string> calls;
    // The suffix is 10 characters long, so "r1.OnDestroy" with its 12 leaves "r1"; other entries
    // are skipped.
    for (const std::string& entry : journal)
        if (entry.ends_with(".OnDestroy")) calls.push_back(entry.substr(0, entry.size() - 10));
    return calls;
}

class ComponentTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    Runtime runtime;
    // Refers into runtime, so it must stay declared after it: members are initialised in the order
    // of declaration.
    World& world = runtime.GetWorld();
};

} // namespace

TEST_F(ComponentTest, CallsComeInLifecycleOrder)
{
    GameObject& object = world.CreateObject("object");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"})) << "Awake runs when added";
    // Start comes in the first frame, ahead of that frame's own Update, so two frames give one
    // Start and two Updates.
    runtime.Step(2);
    // Only marks the object. The next frame still updates it before OnDestroy comes, which makes
    // the third Update in the list.
    world.Destroy(object);
    EXPECT_TRUE(object.IsPendingDestroy());
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.Update", "a.Update",
                                                 "a.OnDestroy"}));
}

TEST_F(ComponentTest, UpdateSwitchAndInactiveObjectsSkipUpdates)
{
    GameObject& object = world.CreateObject("object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    recorder.SetUpdateEnabled(false);
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start"}))
        << "Start runs even when updates are off";
    // Updates are back on before the object goes inactive, so the inactive state alone must hold
    // Update back; the journal stays at Awake and Start.
    recorder.SetUpdateEnabled(true);
    object.SetActive(false);
    runtime.Step();
    EXPECT_EQ(journal.size(), 2u) << "an inactive object is not updated";
    object.SetActive(true);
    runtime.Step();
    EXPECT_EQ(journal.back(), "a.Update");
}

TEST_F(ComponentTest, StartWaitsUntilTheObjectIsActive)
{
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child itself is left active; its parent's state is what holds Start back for three
    // frames. Awake does not wait, as it runs when the component is added.
    GameObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    runtime.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake"}));
    parent.SetActive(true);
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.Start", "c.Update"}));
}

TEST_F(ComponentTest, SwitchingOffDuringTheUpdatePassIsSafe)
{
    GameObject& object = world.CreateObject("object");
    Recorder& first = object.AddComponent<Recorder>(journal, "a");
    Recorder& second = object.AddComponent<Recorder>(journal, "b");
    // Runs inside a's Update, with b's turn in the same pass still to come. The pass has to notice
    // the switch before it reaches b, or a b.Update would appear in the first frame.
    first.onUpdate = [&](Recorder& self) {
        self.SetUpdateEnabled(false);
        second.SetUpdateEnabled(false);
    };
    runtime.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update"}));
}

TEST_F(ComponentTest, ComponentsAddedDuringAFrameStartInTheNextOne)
{
    GameObject& object = world.CreateObject("object");
    Recorder& adder = object.AddComponent<Recorder>(journal, "a");
    adder.onUpdate = [&](Recorder& self) {
        self.GetGameObject().AddComponent<Recorder>(journal, "late");
        self.onUpdate = nullptr;
    };
    runtime.Step();
    EXPECT_EQ(journal.back(), "late.Awake");
    // The second frame runs the pending Start before the updates, hence late.Start ahead of
    // a.Update; late then takes its turn after a, which was added earlier.
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "late.Awake", "late.Start",
                                                 "a.Update", "late.Update"}));
}

TEST_F(ComponentTest, HandlesReadEmptyOnceTheTargetIsDestroyed)
{
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
    WeakRef<GameObject> parentRef(parent);
    WeakRef<GameObject> childRef(child);
    WeakRef<Recorder> recorderRef(recorder);
    WeakRef<Component> asBase(recorderRef);

    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    runtime.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(journal.back(), "c.OnDestroy");

    // A new object may reuse the slot; the old handle must not see it.
    GameObject& newcomer = world.CreateObject("newcomer");
    EXPECT_FALSE(childRef);
    EXPECT_EQ(WeakRef<GameObject>(newcomer).Get(), &newcomer);
}

TEST_F(ComponentTest, DestroyingOnlyAComponentKeepsItsObject)
{
    GameObject& object = world.CreateObject("object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    WeakRef<Recorder> ref(recorder);
    runtime.Step();
    // One Update is behind it and the coming frame gives one more before the removal, so the count
    // is 2. The object stays and merely stops finding a Recorder.
    world.Destroy(recorder);
    runtime.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2)
        << "it updates until the end of its frame";
}

// One OnDestroy asks for the end of an unrelated root and creates a new one. The same Step must
// finish the first, asked for during teardown, and leave the second alive.
TEST_F(ComponentTest, OnDestroyMayDestroyOthersAndCreateObjects)
{
    struct Chain : Component {
        WeakRef<GameObject> next;
        void OnDestroy() override
        {
            if (GameObject* other = next.Get()) GetWorld().Destroy(*other);
            GetWorld().CreateObject("left behind");
        }
    };
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    a.AddComponent<Chain>().next = &b;
    WeakRef<GameObject> bRef(b);
    world.Destroy(a);
    runtime.Step();
    EXPECT_FALSE(bRef);
    EXPECT_NE(world.FindObject("left behind"), nullptr);
}

TEST_F(ComponentTest, GetComponentLooksInChildrenAndParents)
{
    GameObject& root = world.CreateObject("root");
    GameObject& middle = world.CreateObject("middle", &root);
    GameObject& leaf = world.CreateObject("leaf", &middle);
    Recorder& onLeaf = leaf.AddComponent<Recorder>(journal, "leaf");
    Recorder& onRoot = root.AddComponent<Recorder>(journal, "root");
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), &onLeaf);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &onLeaf);
    EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &onRoot);
    middle.SetActive(false);
    // With middle inactive, the leaf below it no longer counts as active either, so the plain
    // search finds nothing; passing true takes inactive objects in as well.
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &onLeaf);
    // The root's Recorder was added after the leaf's, yet it is the one returned, so the search
    // does not go by the order of adding.
    EXPECT_EQ(world.FindFirstComponent<Recorder>(), &onRoot);
}

namespace {

// root [r1, r2]
//   a [a1]
//     x [x1]
//   b [b1]
GameObject& BuildOrderTree(World& world, std::vector<std::string>& journal)
{
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root);
    GameObject& b = world.CreateObject("b", &root);
    // x is created after b but stands before it in the tree, so the order of creating objects
    // can't pass for tree order either.
    GameObject& x = world.CreateObject("x", &a);
    // Components added out of tree order, to tell the order of adding from the order of the tree.
    b.AddComponent<Recorder>(journal, "b1");
    x.AddComponent<Recorder>(journal, "x1");
    root.AddComponent<Recorder>(journal, "r1");
    a.AddComponent<Recorder>(journal, "a1");
    root.AddComponent<Recorder>(journal, "r2");
    return root;
}

} // namespace

TEST_F(ComponentTest, EveryWayOfDestroyingCallsOnDestroyParentsFirstInTreeOrder)
{
    // Parent before children, and a's whole branch before b. The order of adding would be b1, x1,
    // r1, a1, r2.
    const std::vector<std::string> expected{"r1", "r2", "a1", "x1", "b1"};
    struct Case {
        const char* way;
        std::function<void(GameObject& root)> destroy;
    };
    world.Scenes().Register(3, "next", [](World&) {});
    const Case cases[] = {
        {"Destroy, then the frame ends",
         [this](GameObject& root) {
             world.Destroy(root);
             runtime.Step();
         }},
        {"DestroyImmediate", [this](GameObject& root) { world.DestroyImmediate(root); }},
        {"a scene change", [this](GameObject&) { world.Scenes().LoadScene(3); }},
    };
    for (const Case& c : cases) {
        journal.clear();
        GameObject& root = BuildOrderTree(world, journal);
        const WeakRef<GameObject> rootRef(root);
        c.destroy(root);
        EXPECT_EQ(OnDestroyCalls(journal), expected) << c.way;
        EXPECT_FALSE(rootRef) << c.way;
    }

    journal.clear();
    {
        World own;
        BuildOrderTree(own, journal);
    }
    EXPECT_EQ(OnDestroyCalls(journal), expected) << "the world's end";
}

TEST_F(ComponentTest, DuringOnDestroyTheWholeTreeIsStillThereAndReadsPending)
{
    GameObject& root = BuildOrderTree(world, journal);
    // Handles in the order of the tree, so the positions in the text below stand for root, a, x,
    // b, and then for r1, r2, a1, x1, b1.
    const std::vector<WeakRef<GameObject>> objects{&root, root.FindChild("a"), root.FindChild("a/x"),
                                                   root.FindChild("b")};
    std::vector<WeakRef<Component>> components;
    for (const auto& object : objects)
        for (const auto& component : object->Components())
            components.emplace_back(component.get());
    // Per call: each object (P pending, L live and not pending, - gone), each component (+ live,
    // - gone), and whether the root and b still find a Recorder.
    std::vector<std::string> seen;
    auto look = [&](Recorder& self) {
        EXPECT_TRUE(self.IsPendingDestroy());
        std::string what;
        for (const auto& object : objects)
            what += !object ? "-" : object->IsPendingDestroy() ? "P" : "L";
        what += " ";
        for (const auto& component : components)
            what += component ? "+" : "-";
        what += objects[0]->GetComponent<Recorder>() ? " root finds" : " root none";
        what += objects[3]->GetComponent<Recorder>() ? ", b finds" : ", b none";
        seen.push_back(what);
    };
    // Everything BuildOrderTree adds is a Recorder, which is what makes the static_cast valid.
    for (const auto& component : components)
        static_cast<Recorder*>(component.Get())->onDestroy = look;
    world.Destroy(root);
    runtime.Step();
    // GetComponent stops finding a component once its OnDestroy has begun: r1 still finds r2.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "PPPP +++++ root finds, b finds", // r1
                        "PPPP +++++ root none, b finds",  // r2
                        "PPPP +++++ root none, b finds",  // a1
                        "PPPP +++++ root none, b finds",  // x1
                        "PPPP +++++ root none, b none",   // b1
                    }));
    for (const auto& component : components)
        EXPECT_FALSE(component) << "freed once every call has run";
}

// The parent's call is over and the child's is running when new components arrive. They too must
// hear OnDestroy before they are freed, so a further pass picks them up, parent first again: late
// on parent, then born below child.
TEST_F(ComponentTest, WhatOnDestroyCallsAddToTheTreeHearsOnDestroyAfterThem)
{
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    parent.AddComponent<Recorder>(journal, "p");
    Recorder& c = child.AddComponent<Recorder>(journal, "c");
    WeakRef<GameObject> made;
    c.onDestroy = [&](Recorder&) {
        // On an object whose calls are over, and a new child of one being destroyed.
        parent.AddComponent<Recorder>(journal, "late");
        GameObject& born = world.CreateObject("born", &child);
        born.AddComponent<Recorder>(journal, "born");
        made = born;
    };
    world.DestroyImmediate(parent);
    EXPECT_EQ(OnDestroyCalls(journal), (std::vector<std::string>{"p", "c", "late", "born"}));
    EXPECT_FALSE(made);
    EXPECT_TRUE(world.Roots().empty());
}

// Each OnDestroy adds another component that will need one, so teardown would go on for ever. The
// test wants it cut off, with the object gone and an error naming it; the bounds on count leave
// the exact limit open.
TEST_F(ComponentTest, OnDestroyThatKeepsAddingToItsTreeStopsWithALogLine)
{
    struct Breeder : Component {
        int* count = nullptr;
        void OnDestroy() override
        {
            ++*count;
            // count is filled in after AddComponent returns, which works because the new
            // component's OnDestroy comes in a later pass and not inside the add.
            GetGameObject().AddComponent<Breeder>().count = count;
        }
    };
    int count = 0;
    GameObject& object = world.CreateObject("breeding");
    object.AddComponent<Breeder>().count = &count;
    LogCapture capture;
    world.DestroyImmediate(object);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_GT(count, 1) << "additions get a further pass";
    EXPECT_LT(count, 100);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'breeding' kept adding")) << capture.Dump();
}

TEST_F(ComponentTest, TheWorldsEndHearsRootsItsOnDestroyCallsMakeAndLoadsNoScene)
{
    LogCapture capture;
    bool built = false;
    {
        World own;
        own.Scenes().Register(1, "next", [&](World&) { built = true; });
        Recorder& first = own.CreateObject("first").AddComponent<Recorder>(journal, "first");
        own.CreateObject("second").AddComponent<Recorder>(journal, "second");
        // Runs while the world is ending and going through its roots. The new roots lengthen that
        // list in the meantime; second must still get its call, and the last new root, the one
        // with a Recorder, must get its own afterwards.
        first.onDestroy = [&](Recorder& self) {
            World& w = self.GetWorld();
            for (int i = 0; i < 8; ++i)
                w.CreateObject("made"); // enough to move the root list
            w.CreateObject("made").AddComponent<Recorder>(journal, "made");
            // A scene built now would fill a world that is ending, so the load is turned down with
            // false and an error that names the scene.
            EXPECT_FALSE(w.Scenes().LoadScene(1));
        };
    }
    EXPECT_EQ(OnDestroyCalls(journal), (std::vector<std::string>{"first", "second", "made"}));
    EXPECT_FALSE(built);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'next' not loaded")) << capture.Dump();
}
