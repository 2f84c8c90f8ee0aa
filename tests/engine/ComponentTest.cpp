/*
 * Pins down the component lifecycle by letting Recorder components write their calls into a
 * journal and comparing it with the exact expected order. Awake comes at once when a component is
 * added, whereas Start, Update and destruction happen as the runtime steps. Several tests change
 * the world from inside a callback, by switching updates off, adding components or destroying
 * objects, to fix what the running frame still does. Others check weak handles and component
 * lookup across the object tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// Writes every call it receives into a shared journal.
class Recorder : public Component {
public:
    // The journal is kept by reference, so every recorder in a test writes to one list and the
    // order between components shows.
    Recorder(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void Awake() override { m_journal.push_back(m_name + ".Awake"); }
    void Start() override { m_journal.push_back(m_name + ".Start"); }
    void Update() override
    {
        m_journal.push_back(m_name + ".Update");
        // The hook runs after the entry is written, so an update that switches itself off is still
        // in the journal.
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { m_journal.push_back(m_name + ".OnDestroy"); }
    std::function<void(Recorder&)> onUpdate;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class ComponentTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    Runtime runtime;
    World& world = runtime.GetWorld();
};

} // namespace

TEST_F(ComponentTest, CallsComeInLifecycleOrder)
{
    GameObject& object = world.CreateObject("object");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"})) << "Awake runs when added";
    runtime.Step(2);
    world.Destroy(object);
    EXPECT_TRUE(object.IsPendingDestroy());
    runtime.Step();
    // Two steps give two updates. The third comes from the frame in which the object is already
    // pending destruction, and OnDestroy follows at that frame's end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.Update", "a.Update",
                                                 "a.OnDestroy"}));
}

TEST_F(ComponentTest, UpdateSwitchAndInactiveObjectsSkipUpdates)
{
    GameObject& object = world.CreateObject("object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    // Switched off before the first frame, so Start is tested apart from Update.
    recorder.SetUpdateEnabled(false);
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start"})) << "Start runs even when updates are off";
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
    // The child's own switch stays on; it is held back only by its inactive parent.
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
    first.onUpdate = [&](Recorder& self) {
        self.SetUpdateEnabled(false);
        // The second recorder's turn in this pass is still to come. Its missing "b.Update" shows
        // that the switch is read when the turn comes, not when the pass begins.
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
        // Clearing the hook keeps later frames from adding more components.
        self.onUpdate = nullptr;
    };
    runtime.Step();
    EXPECT_EQ(journal.back(), "late.Awake");
    runtime.Step();
    // Pending starts run before the update pass: "late.Start" comes ahead of "a.Update", although
    // the late component updates last.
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
    // A handle to a derived type converts to one of its base, and both must go empty together.
    WeakRef<Component> asBase(recorderRef);

    // Only the parent is destroyed explicitly; the child and its recorder have to follow.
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
    world.Destroy(recorder);
    runtime.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    // One update comes from the frame before Destroy and one from the frame that carries it out.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2) << "it updates until the end of its frame";
}

TEST_F(ComponentTest, OnDestroyMayDestroyOthersAndCreateObjects)
{
    struct Chain : Component {
        WeakRef<GameObject> next;
        void OnDestroy() override
        {
            // The handle may be empty, in which case nothing more is destroyed.
            if (GameObject* other = next.Get()) GetWorld().Destroy(*other);
            GetWorld().CreateObject("left behind");
        }
    };
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    // Only a carries a Chain, so b's own destruction sets off nothing further.
    a.AddComponent<Chain>().next = &b;
    WeakRef<GameObject> bRef(b);
    world.Destroy(a);
    // One step must be enough for both: b is queued while a is being destroyed and still goes in
    // the same frame.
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
    // The search upwards begins with the object itself, so the leaf finds its own recorder before
    // the root's.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &onLeaf);
    EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &onRoot);
    middle.SetActive(false);
    // The leaf's own switch is on, but it lies under the inactive middle and is skipped unless
    // inactive objects are asked for.
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &onLeaf);
    // The leaf's recorder was added first, but it is still under the inactive middle, and the
    // root's is the one found.
    EXPECT_EQ(world.FindFirstComponent<Recorder>(), &onRoot);
}
