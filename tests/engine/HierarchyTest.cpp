/*
 * Checks that moving and destroying objects keeps the world's tree, placements and component calls
 * consistent. Probe components journal their calls and run hooks from inside them, so a test can
 * reparent or destroy while the world is still going through its calls. The first group moves
 * objects between frames and compares placement, sibling order and tree shape. The second arms a
 * hook, starts a walk such as a frame's updates, an app notice or a teardown, and then reads the
 * journal and the handles: who was called, in what order, and whether freeing waited for the walk
 * to end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/PointerEvents.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes its calls into a shared journal as "name.Call"; a hook per call lets a test act from
// inside it.
class Probe : public Component, public IPointerDownHandler {
public:
    using Hook = std::function<void(Probe&)>;

    Probe(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool) override { Note("Pause", onPause); }
    void OnPointerDown(PointerEventData&) override { Note("Down", onDown); }
    // Resumes in the routine phase of the next frame.
    Routine WaitAFrame()
    {
        co_await NextFrame();
        Note("Routine", onRoutine);
    }

    Hook onStart, onUpdate, onDestroy, onPause, onDown, onRoutine;

private:
    void Note(const char* call, const Hook& hook)
    {
        // Journaled before the hook runs, so a call the hook sets off comes after it: a victim
        // that destroys its holder from its own OnDestroy reads victim, then holder.
        m_journal.push_back(m_name + "." + call);
        if (hook) hook(*this);
    }
    Journal& m_journal;
    std::string m_name;
};

// The names of the journal's entries for one call, in order.
Journal CallsOf(const Journal& journal, const std::string& call)
{
    Journal names;
    // The dot is part of the suffix, so a call name has to match whole. "bc.Update" asked for
    // "Update" gives "bc".
    const std::string suffix = "." + call;
    for (const std::string& entry : journal)
        if (entry.ends_with(suffix)) names.push_back(entry.substr(0, entry.size() - suffix.size()));
    return names;
}

// The tree as text: "a(b,c(d)),e" for roots a and e.
std::string Shape(const GameObject& object)
{
    // Recurses depth first in sibling order. An object without children is its bare name;
    // otherwise a comma goes before every child but the first.
    std::string text = object.GetName();
    if (object.GetChildCount() == 0) return text;
    text += "(";
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        text += (i ? "," : "") + Shape(*object.GetChild(i));
    return text + ")";
}

// Joins the roots in list order; a world without roots gives an empty text.
std::string Shape(const World& world)
{
    std::string text;
    for (const auto& root : world.Roots())
        text += (text.empty() ? "" : ",") + Shape(*root);
    return text;
}

// How far apart two angles are, in degrees, the short way round.
float AngleApart(float a, float b)
{
    // The remainder may be the long way round: 359 and 1 give 358, and the smaller of 358 and 360
    // - 358 is 2.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class HierarchyTest : public ::testing::Test {
protected:
    Probe& AddProbe(GameObject& object) { return object.AddComponent<Probe>(journal, object.GetName()); }
    GameObject& Placed(const std::string& name, GameObject* parent, Vec2 position, float degrees, float scale)
    {
        GameObject& object = world.CreateObject(name, parent);
        object.Transform().SetAnchoredPosition(position);
        object.Transform().SetLocalRotation(degrees);
        // One scale for both x and y: with uneven scales, turned parents would shear their
        // children, and no local scale could then restore the world scale exactly.
        object.Transform().SetLocalScale({scale, scale, 1.0f});
        return object;
    }
    void DestroyEveryRoot()
    {
        // Destroying a root changes the list being read, so handles are copied out first. One that
        // has emptied in the meantime is passed over.
        std::vector<WeakRef<GameObject>> roots;
        for (const auto& root : world.Roots())
            roots.emplace_back(root.get());
        for (const auto& root : roots)
            if (root) world.DestroyImmediate(*root);
    }

    Journal journal; // outlives the world, whose teardown still writes to it
    Runtime runtime;
    World& world = runtime.GetWorld();
};

} // namespace

// --- Moves between frames ----------------------------------------------------------------------

TEST_F(HierarchyTest, ReparentingKeepsTheWorldOrTheLocalPlacementAsAsked)
{
    // Parents turned and scaled differently, one of them two levels deep.
    GameObject& left = Placed("left", nullptr, {-200.0f, 100.0f}, 30.0f, 2.0f);
    GameObject& right = Placed("right", nullptr, {150.0f, -300.0f}, 250.0f, 0.5f);
    GameObject& inner = Placed("inner", &right, {40.0f, 0.0f}, 45.0f, 1.5f);
    // Null stands for the root. Leaving out moves to the same place, the three give six pairs,
    // each tried in both modes.
    GameObject* const places[] = {nullptr, &left, &inner};
    auto nameOf = [](const GameObject* place) { return place ? place->GetName() : std::string("the root"); };

    for (GameObject* from : places)
        for (GameObject* to : places) {
            if (from == to) continue;
            for (const bool keepWorld : {true, false}) {
                const std::string what = "from " + nameOf(from) + " to " + nameOf(to) +
                                         (keepWorld ? ", keeping world" : ", keeping local");
                GameObject& moved = Placed("moved", from, {30.0f, -20.0f}, 10.0f, 1.2f);
                const RectTransform& t = moved.Transform();
                // t is a reference and follows the move; these three are copies and hold the
                // placement from before it.
                const Vec2 worldPosition = t.GetPosition().XY();
                const float worldRotation = t.GetRotation();
                const Vec2 worldScale = t.GetLossyScale();

                moved.SetParent(to, keepWorld);
                ASSERT_EQ(moved.GetParent(), to) << what;

                if (keepWorld) {
                    // Positions run into the hundreds, so float error is larger there than in
                    // scales of a few units; hence 1e-2 here and 1e-4 for the scales.
                    EXPECT_NEAR(t.GetPosition().x, worldPosition.x, 1e-2f) << what;
                    EXPECT_NEAR(t.GetPosition().y, worldPosition.y, 1e-2f) << what;
                    EXPECT_LT(AngleApart(t.GetRotation(), worldRotation), 1e-2f) << what;
                    EXPECT_NEAR(t.GetLossyScale().x, worldScale.x, 1e-4f) << what;
                    EXPECT_NEAR(t.GetLossyScale().y, worldScale.y, 1e-4f) << what;
                } else {
                    // Placed as a twin made there with the same local values.
                    GameObject& twin = Placed("twin", to, {30.0f, -20.0f}, 10.0f, 1.2f);
                    EXPECT_NEAR(t.GetPosition().x, twin.Transform().GetPosition().x, 1e-2f) << what;
                    EXPECT_NEAR(t.GetPosition().y, twin.Transform().GetPosition().y, 1e-2f) << what;
                    EXPECT_LT(AngleApart(t.GetRotation(), twin.Transform().GetRotation()), 1e-2f) << what;
                    EXPECT_NEAR(t.GetLossyScale().x, twin.Transform().GetLossyScale().x, 1e-4f) << what;
                    world.DestroyImmediate(twin);
                }
                world.DestroyImmediate(moved);
            }
        }
}

TEST_F(HierarchyTest, ASiblingIndexMoveShiftsOnlyWhatLiesBetween)
{
    struct Case {
        const char* who;
        std::function<void(GameObject&)> move;
        const char* order;
    };
    // The index is the place in the finished list: moving a to 2 takes it out of abcd, leaving
    // bcd, and puts it back as bcad. An index below 0 counts as first and one past the end as
    // last; a move to an object's own place changes nothing.
    const Case cases[] = {
        {"a", [](GameObject& o) { o.SetSiblingIndex(2); }, "bcad"},
        {"d", [](GameObject& o) { o.SetSiblingIndex(0); }, "dabc"},
        {"c", [](GameObject& o) { o.SetSiblingIndex(1); }, "acbd"},
        {"b", [](GameObject& o) { o.SetSiblingIndex(1); }, "abcd"},
        {"b", [](GameObject& o) { o.SetSiblingIndex(-5); }, "bacd"},
        {"b", [](GameObject& o) { o.SetSiblingIndex(99); }, "acdb"},
        {"c", [](GameObject& o) { o.SetAsFirstSibling(); }, "cabd"},
        {"a", [](GameObject& o) { o.SetAsLastSibling(); }, "bcda"},
    };
    // The same rules for children and for the root list.
    for (const bool atRoot : {false, true}) {
        for (const Case& c : cases) {
            GameObject* parent = atRoot ? nullptr : &world.CreateObject("p");
            std::vector<GameObject*> made;
            for (const char* name : {"a", "b", "c", "d"})
                made.push_back(&world.CreateObject(name, parent));
            GameObject& mover = **std::find_if(made.begin(), made.end(),
                                               [&](GameObject* o) { return o->GetName() == c.who; });
            c.move(mover);
            std::string order;
            for (std::size_t i = 0; i < 4; ++i) {
                const GameObject* at = atRoot ? world.Roots()[i].get() : parent->GetChild(i);
                order += at->GetName();
                // The object's own idea of its index must agree with its place in the list, for
                // the shifted siblings as well as for the mover.
                EXPECT_EQ(at->GetSiblingIndex(), static_cast<int>(i));
            }
            EXPECT_EQ(order, c.order) << c.who << (atRoot ? " among roots" : " among children");
            for (GameObject* object : made)
                world.DestroyImmediate(*object);
            if (parent) world.DestroyImmediate(*parent);
            // Leftover roots would shift the root indices of the next case, so stop here if any
            // remain.
            ASSERT_TRUE(world.Roots().empty());
        }
    }
}

TEST_F(HierarchyTest, MovingUnderItselfOrADescendantIsRefusedAndLeavesTheTreeAsItWas)
{
    // top(a(b(c)),s)
    GameObject& top = world.CreateObject("top");
    GameObject& a = world.CreateObject("a", &top);
    GameObject& b = world.CreateObject("b", &a);
    GameObject& c = world.CreateObject("c", &b);
    GameObject& s = world.CreateObject("s", &top);
    const std::string before = Shape(world);
    ASSERT_EQ(before, "top(a(b(c)),s)");

    struct Case {
        GameObject* mover;
        GameObject* under;
    };
    // Itself, a child, a grandchild, then the root under its deepest object: each of these moves
    // would close a loop and cut the branch off from the roots.
    for (const auto [mover, under] : {Case{&a, &a}, {&a, &b}, {&a, &c}, {&top, &c}, {&b, &c}}) {
        // A new capture per case, so an earlier refusal can't stand in for a missing one.
        LogCapture capture;
        mover->SetParent(under);
        EXPECT_EQ(Shape(world), before) << mover->GetName() << " under " << under->GetName();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetParent of '" + mover->GetName() + "' refused"))
            << capture.Dump();
    }

    // Up the tree, and into a sibling's branch, are fine.
    c.SetParent(&top);
    b.SetParent(&s);
    EXPECT_EQ(Shape(world), "top(a,s(b),c)");
    EXPECT_TRUE(c.IsDescendantOf(top));
    EXPECT_FALSE(b.IsDescendantOf(a));
}

TEST_F(HierarchyTest, AnObjectMovedAcrossRootsLivesAndDiesWithItsNewTree)
{
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    GameObject& holder = world.CreateObject("holder", &second);
    GameObject& moved = world.CreateObject("moved", &first);
    world.CreateObject("leaf", &moved);
    AddProbe(moved);
    runtime.Step();

    moved.SetParent(&holder);
    ASSERT_NE(moved.FindChild("leaf"), nullptr);
    EXPECT_EQ(world.FindObject("second/holder/moved/leaf"), moved.FindChild("leaf"));
    EXPECT_EQ(world.FindObject("first/moved"), nullptr);
    moved.SetParent(nullptr);
    EXPECT_EQ(Shape(world), "first,second(holder),moved(leaf)") << "a new root goes last";
    moved.SetParent(&holder);

    journal.clear();
    world.Destroy(first);
    runtime.Step();
    EXPECT_EQ(journal, (Journal{"moved.Update"})) << "the old tree goes without it";
    world.Destroy(second);
    runtime.Step();
    // The journal also holds the updates of the last two frames, so only the OnDestroy entries are
    // compared.
    EXPECT_EQ(CallsOf(journal, "OnDestroy"), (Journal{"moved"}));
    EXPECT_TRUE(world.Roots().empty());
}

// --- Moves and destruction during the world's walks --------------------------------------------

TEST_F(HierarchyTest, MovesDuringUpdatesAndNoticesLeaveEveryComponentCalledOnce)
{
    struct Case {
        const char* move;
        std::function<void(GameObject& a, GameObject& b, GameObject& bc, GameObject& c)> apply;
    };
    const Case cases[] = {
        {"a later root becomes the first", [](auto&, auto&, auto&, GameObject& c) { c.SetAsFirstSibling(); }},
        {"a later root moves under an earlier one",
         [](GameObject& a, auto&, auto&, GameObject& c) { c.SetParent(&a); }},
        {"the caller moves under a later root",
         [](GameObject& a, auto&, auto&, GameObject& c) { a.SetParent(&c); }},
        {"the caller goes last", [](GameObject& a, auto&, auto&, auto&) { a.SetAsLastSibling(); }},
        {"a child becomes a root", [](auto&, auto&, GameObject& bc, auto&) { bc.SetParent(nullptr); }},
    };
    // The Update pass goes by the order components were added; the notice by the tree as it stood
    // when the notice began. Both happen to be a, b, bc, c here.
    const Journal everyone{"a", "b", "bc", "c"};
    struct Walk {
        const char* name;
        const char* call;
        std::function<void()> run;
    };
    const Walk walks[] = {
        {"Update", "Update", [this] { runtime.Step(); }},
        {"a notice", "Pause", [this] { world.SendApplicationPause(true); }},
    };
    for (const Walk& walk : walks)
        for (const Case& c : cases) {
            GameObject& a = world.CreateObject("a");
            GameObject& b = world.CreateObject("b");
            GameObject& bc = world.CreateObject("bc", &b);
            GameObject& cc = world.CreateObject("c");
            // a's probe is added first and a is the first root, so in both walks the move happens
            // at the first call, with b, bc and c still to be reached. A walk that went by live
            // positions could then skip one of them or call it twice.
            Probe& first = AddProbe(a);
            for (GameObject* object : {&b, &bc, &cc})
                AddProbe(*object);
            runtime.Step(); // Start
            bool moved = false;
            // The flag lies outside the lambda, so the copies held by the two hooks share it and
            // the move is made once.
            auto move = [&](Probe&) {
                if (!std::exchange(moved, true)) c.apply(a, b, bc, cc);
            };
            first.onUpdate = move;
            first.onPause = move;
            journal.clear();
            walk.run();
            EXPECT_EQ(CallsOf(journal, walk.call), everyone) << walk.name << ": " << c.move;
            EXPECT_TRUE(moved);
            // The moves have changed which objects are roots, so the current list is cleared
            // rather than a, b and c by name: after the move under c, for instance, a is no longer
            // a root.
            DestroyEveryRoot();
            ASSERT_TRUE(world.Roots().empty());
        }
}

TEST_F(HierarchyTest, AMoveInsideOnDestroyNeverMakesASiblingMissItsCall)
{
    // parent(A,B,C) is destroyed; one of the calls moves something. The tree's objects keep their
    // places while its calls run, and nothing from outside joins it.
    struct Case {
        const char* what;
        const char* caller;
        std::function<void(GameObject& a, GameObject& b, GameObject& c, GameObject& elsewhere)> move;
    };
    const Case cases[] = {
        {"a child moves itself to the root", "A",
         [](GameObject& a, auto&, auto&, auto&) { a.SetParent(nullptr); }},
        {"a child moves itself under a live object", "A",
         [](GameObject& a, auto&, auto&, GameObject& e) { a.SetParent(&e, false); }},
        {"a child moves an earlier sibling out", "B",
         [](GameObject& a, auto&, auto&, auto&) { a.SetParent(nullptr); }},
        {"a child goes last", "A", [](GameObject& a, auto&, auto&, auto&) { a.SetAsLastSibling(); }},
        {"a child puts a later sibling first", "A",
         [](auto&, GameObject& b, auto&, auto&) { b.SetAsFirstSibling(); }},
        {"a child moves a later sibling under an earlier one", "B",
         [](GameObject& a, auto&, GameObject& c, auto&) { c.SetParent(&a); }},
        {"a live object is moved into the tree", "B",
         [](auto&, GameObject& b, auto&, GameObject& e) { e.SetParent(&b); }},
    };
    for (const Case& c : cases) {
        GameObject& parent = world.CreateObject("parent");
        GameObject& a = world.CreateObject("A", &parent);
        GameObject& b = world.CreateObject("B", &parent);
        GameObject& cc = world.CreateObject("C", &parent);
        GameObject& elsewhere = world.CreateObject("elsewhere");
        const std::vector<WeakRef<GameObject>> doomed{&parent, &a, &b, &cc};
        for (GameObject* object : {&parent, &a, &b, &cc, &elsewhere})
            AddProbe(*object);
        // Found by name, so a case can say who makes the move: with B as the caller, A's call is
        // over and C's is still to come.
        GameObject& caller = *parent.FindChild(c.caller);
        caller.GetComponent<Probe>()->onDestroy = [&](Probe&) { c.move(a, b, cc, elsewhere); };

        journal.clear();
        LogCapture capture;
        world.Destroy(parent);
        runtime.Step();

        // elsewhere has a probe too, so this also shows that a live object hears no OnDestroy when
        // it is offered as a new parent or moved towards the tree.
        EXPECT_EQ(CallsOf(journal, "OnDestroy"), (Journal{"parent", "A", "B", "C"})) << c.what;
        for (const auto& ref : doomed)
            EXPECT_FALSE(ref) << c.what << ": the whole tree is freed";
        EXPECT_EQ(Shape(world), "elsewhere") << c.what;
        // Each case asks for one move that must be turned down, so a log without the word means
        // the move was let through or dropped in silence.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused")) << c.what << "\n" << capture.Dump();
        journal.clear();
        runtime.Step();
        EXPECT_EQ(journal, (Journal{"elsewhere.Update"})) << c.what << ": the live object goes on";
        world.DestroyImmediate(elsewhere);
    }
}

// One Update asks for the end of doomed, then takes saved out and puts joiner in. Who is destroyed
// is settled by the tree as it stands at the end of the frame: saved lives on, and joiner goes
// although Destroy was not called on it.
TEST_F(HierarchyTest, BeforeItsTeardownADoomedTreeCanStillLoseOrGainChildren)
{
    GameObject& doomed = world.CreateObject("doomed");
    GameObject& saved = world.CreateObject("saved", &doomed);
    GameObject& joiner = world.CreateObject("joiner");
    AddProbe(doomed);
    AddProbe(saved).onUpdate = [&](Probe&) {
        // Destruction is only asked for; the frame goes on with the tree in place.
        world.Destroy(doomed);
        saved.SetParent(nullptr);
        joiner.SetParent(&doomed);
    };
    AddProbe(joiner);
    runtime.Step();
    EXPECT_EQ(CallsOf(journal, "OnDestroy"), (Journal{"doomed", "joiner"}));
    EXPECT_EQ(Shape(world), "saved");
}

// kid is called between parent and sibling, so the sibling's Update comes after Destroy was asked
// for. OnDestroy then goes through the tree in one piece, parent first.
TEST_F(HierarchyTest, DestroyingAParentDuringAChildsUpdateWaitsForTheEndOfTheFrame)
{
    GameObject& parent = world.CreateObject("parent");
    GameObject& kid = world.CreateObject("kid", &parent);
    GameObject& sibling = world.CreateObject("sibling", &parent);
    AddProbe(parent);
    AddProbe(kid).onUpdate = [&](Probe&) { world.Destroy(parent); };
    AddProbe(sibling);
    const WeakRef<GameObject> parentRef(parent);
    runtime.Step();
    EXPECT_EQ(CallsOf(journal, "Update"), (Journal{"parent", "kid", "sibling"})) << "updates go on";
    EXPECT_EQ(CallsOf(journal, "OnDestroy"), (Journal{"parent", "kid", "sibling"}));
    EXPECT_FALSE(parentRef);
}

TEST_F(HierarchyTest, DestroyImmediateFromInsideAWalkWaitsUntilTheWalkIsOver)
{
    // victim's component destroys its own parent, and with it itself, from inside each walk. It must
    // not be freed while its own call runs, and it must be gone once the walk is over.
    struct Case {
        const char* walk;
        std::function<void(Probe& victim, Probe::Hook hook)> arm;
        std::function<void()> run;
        // The order for a teardown that starts at the holder. The last case gives its own: there
        // victim alone is being destroyed, and holder is asked for from inside victim's call, so
        // victim comes first.
        Journal order = {"holder", "victim"};
    };
    const Vec2 centre{540.0f, 960.0f};
    const Case cases[] = {
        {"Start", [](Probe& v, Probe::Hook h) { v.onStart = std::move(h); }, [this] { runtime.Step(); }},
        {"Update", [](Probe& v, Probe::Hook h) { v.onUpdate = std::move(h); }, [this] { runtime.Step(); }},
        {"pointer routing", [](Probe& v, Probe::Hook h) { v.onDown = std::move(h); },
         [this, centre] {
             // The press goes to the point where victim was placed, so that it is routed to
             // victim's probe. Releasing leaves the pointer up for the cases that follow.
             runtime.Press(centre);
             runtime.Release();
         }},
        {"a routine",
         [](Probe& v, Probe::Hook h) {
             // The routine is started while arming and waits a frame, so the Step in run is what
             // resumes it and calls the hook.
             v.onRoutine = std::move(h);
             v.StartRoutine(v.WaitAFrame());
         },
         [this] { runtime.Step(); }},
        {"an app notice between frames", [](Probe& v, Probe::Hook h) { v.onPause = std::move(h); },
         [this] { world.SendApplicationPause(true); }},
        {"its own OnDestroy",
         [](Probe& v, Probe::Hook h) { v.onDestroy = std::move(h); },
         [this] { world.DestroyImmediate(*world.FindObject("holder/victim")); },
         {"victim", "holder"}},
    };
    for (const Case& c : cases) {
        GameObject& holder = world.CreateObject("holder");
        GameObject& victim = world.CreateObject("victim", &holder);
        victim.Transform().SetPosition(Vec3(centre));
        victim.AddComponent<Image>();
        AddProbe(holder);
        Probe& probe = AddProbe(victim);
        const WeakRef<GameObject> holderRef(holder);
        bool selfLive = false;
        bool holderLive = false;
        bool holderPending = false;
        // The three flags are read in the hook, right after the request, while the walk is still
        // on. The checks on them come after run has returned, when the holder's handle must
        // already be empty.
        c.arm(probe, [&](Probe& self) {
            if (!holderRef) return;
            world.DestroyImmediate(*holderRef);
            selfLive = WeakRef<Probe>(self) && self.GetGameObject().GetName() == "victim";
            holderLive = static_cast<bool>(holderRef);
            holderPending = holderRef && holderRef->IsPendingDestroy();
        });
        journal.clear();
        c.run();
        EXPECT_TRUE(selfLive) << c.walk << ": the caller is not freed under its own call";
        EXPECT_TRUE(holderLive) << c.walk;
        EXPECT_TRUE(holderPending) << c.walk;
        EXPECT_FALSE(holderRef) << c.walk << ": gone once the walk is over";
        EXPECT_EQ(CallsOf(journal, "OnDestroy"), c.order) << c.walk;
        ASSERT_TRUE(world.Roots().empty()) << c.walk;
    }
}

// The order within a frame matters here: updates, then the freeing they asked for, then the
// routines. A routine resumed in the same frame must already find the handle empty.
TEST_F(HierarchyTest, DestroyImmediateInAnUpdateIsDoneBeforeTheRoutinesOfThatFrame)
{
    GameObject& doomed = world.CreateObject("doomed");
    Probe& watcher = AddProbe(world.CreateObject("watcher"));
    const WeakRef<GameObject> doomedRef(doomed);
    runtime.Step();
    // The hook uses the plain reference, so it may run once: a further Step would call it with a
    // freed object.
    watcher.onUpdate = [&](Probe&) { world.DestroyImmediate(doomed); };
    bool goneForTheRoutine = false;
    watcher.onRoutine = [&](Probe&) { goneForTheRoutine = !doomedRef; };
    // Started between the two frames, so the wait ends in the routine phase of the second, the
    // frame whose Update destroys doomed.
    watcher.StartRoutine(watcher.WaitAFrame());
    runtime.Step();
    EXPECT_TRUE(goneForTheRoutine);
}

TEST_F(HierarchyTest, ASceneLoadAskedForByANoticeBetweenFramesWaitsForTheNoticeToReachEveryone)
{
    bool built = false;
    world.Scenes().Register(1, "next", [&](World& w) {
        built = true;
        w.CreateObject("next");
    });
    // LoadScene answers true for a load it has accepted but not yet carried out. Swapping at once
    // would free the first object under its own call and keep the second from hearing the notice.
    AddProbe(world.CreateObject("first")).onPause = [&](Probe&) {
        EXPECT_TRUE(world.Scenes().LoadScene(1));
        EXPECT_FALSE(built) << "not in the middle of the notice";
    };
    AddProbe(world.CreateObject("second"));
    world.SendApplicationPause(true);
    EXPECT_EQ(CallsOf(journal, "Pause"), (Journal{"first", "second"}));
    EXPECT_TRUE(built) << "done as the notice ends";
    // No Step was needed: the new scene is in place when SendApplicationPause returns, and the two
    // old roots are gone from the shape.
    EXPECT_EQ(Shape(world), "next");
    EXPECT_EQ(world.Scenes().GetActiveSceneName(), "next");
}
