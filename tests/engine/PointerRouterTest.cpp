/*
 * Feeds presses, moves and releases to the pointer router and checks which handlers are called and
 * in what order. Most tests place boxes in the fixture's world, attach recorders that write into
 * one shared journal, send input through the runtime and compare the journal with an expected
 * list; HitName instead asks the router for the object under a point without pressing. The press
 * picks the objects that the later up, click and drag calls concern, so the order of input calls
 * matters in each test. The journal keeps growing until a test clears it, and an expected list
 * covers everything since then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/PointerEvents.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Takes every pointer call and writes it into a shared journal as "name.Call"; a hook per call lets
// a test act from inside it (destroy, deactivate, load a scene).
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    using Hook = std::function<void(Recorder&, PointerEventData&)>;

    // The journal is held by reference and shared between recorders, which is what makes the order
    // of calls across different objects visible.
    Recorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name))
    {
    }

    void OnPointerDown(PointerEventData& data) override { Note("Down", onDown, data); }
    void OnPointerUp(PointerEventData& data) override { Note("Up", onUp, data); }
    void OnPointerClick(PointerEventData& data) override { Note("Click", onClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Note("BeginDrag", onBeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Note("Drag", onDrag, data); }
    void OnEndDrag(PointerEventData& data) override { Note("EndDrag", onEndDrag, data); }

    // Hooks start empty, and an empty one is skipped. A test sets them after the recorder is
    // attached, and they run inside the router's own call.
    Hook onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;
    PointerEventData last; // a copy of the data of the latest call

private:
    // The entry is written first and the hook runs last, so a call is on record even when its hook
    // destroys or deactivates the object.
    void Note(const char* call, const Hook& hook, PointerEventData& data)
    {
        m_journal.push_back(m_name + "." + call);
        // Copied before the hook runs, so what a hook changes in data does not show up in last.
        last = data;
        if (hook) hook(*this, data);
    }
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// Only presses and releases: no click or drag interfaces.
class PressOnly : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Entries from this class start with "press" whatever the object is called, so a test can tell
    // them from a recorder on the same object.
    explicit PressOnly(std::vector<std::string>& journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData&) override { m_journal.push_back("press.Down"); }
    void OnPointerUp(PointerEventData&) override { m_journal.push_back("press.Up"); }

private:
    std::vector<std::string>& m_journal;
};

// Each test gets its own fixture, and with it a new runtime, world and journal.
class PointerRouterTest : public ::testing::Test {
protected:
    // An object with an Image centred at `centre` (canvas units), `size` wide and high.
    GameObject& Box(const std::string& name, Vec2 centre, Vec2 size = {100.0f, 100.0f},
                    GameObject* parent = nullptr)
    {
        GameObject& object = world.CreateObject(name, parent);
        object.Transform().SetSizeDelta(size);
        // The position is set in world space after the parent is known, so a child box is placed
        // in canvas units too and not relative to its parent.
        object.Transform().SetPosition(Vec3(centre));
        // The image is what catches the pointer. An object created without one, such as a bare
        // parent, is not hit itself.
        object.AddComponent<Image>();
        return object;
    }
    // The recorder takes the object's name, so an entry such as "box.Down" names the object that
    // heard the call.
    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(journal, object.GetName()); }
    // Turns a null hit into the word "nothing", so one string comparison covers both outcomes and
    // a failure prints readable names.
    std::string HitName(Vec2 canvasPoint)
    {
        GameObject* hit = world.Pointer().Raycast(canvasPoint);
        return hit ? hit->GetName() : "nothing";
    }
    using Journal = std::vector<std::string>;

    // Declared before world, which is bound to it. Members are destroyed in reverse order, so the
    // journal goes before the runtime: a component must not write to it while being torn down.
    Runtime runtime;
    World& world = runtime.GetWorld();
    Journal journal;
    // The middle of the 1080 x 1920 canvas.
    const Vec2 centre{540.0f, 960.0f};
};

} // namespace

TEST_F(PointerRouterTest, TopmostIsDrawnLast)
{
    GameObject& firstRoot = Box("firstRoot", centre, {400.0f, 400.0f});
    GameObject& lower = Box("lower", centre, {100.0f, 100.0f}, &firstRoot);
    // Measured from the centre, lower covers x from -50 to 50 and upper from 0 to 100. They share
    // x = 25, while x = -25 belongs to lower alone and x = -150 only to firstRoot, which reaches
    // 200 to each side.
    Box("upper", centre + Vec2{50.0f, 0.0f}, {100.0f, 100.0f}, &firstRoot);
    // Covers y from 100 to 200 above the centre, still within firstRoot, so the two roots compete
    // at y = 150.
    Box("secondRoot", centre + Vec2{0.0f, 150.0f}, {100.0f, 100.0f});

    EXPECT_EQ(HitName(centre + Vec2{25.0f, 0.0f}), "upper") << "the later sibling draws over the earlier";
    EXPECT_EQ(HitName(centre + Vec2{-25.0f, 0.0f}), "lower") << "only the earlier sibling is there";
    EXPECT_EQ(HitName(centre + Vec2{-150.0f, 0.0f}), "firstRoot") << "a parent is under its children";
    EXPECT_EQ(HitName(centre + Vec2{0.0f, 150.0f}), "secondRoot") << "a later root is over an earlier one";
    EXPECT_EQ(HitName({5.0f, 5.0f}), "nothing");

    lower.SetAsLastSibling();
    EXPECT_EQ(HitName(centre + Vec2{25.0f, 0.0f}), "lower") << "sibling order is read at press time";

    Record(lower);
    // The parent can hear calls too, so the journal also shows that it gets none when its child
    // handles them.
    Record(firstRoot);
    runtime.Tap(centre + Vec2{25.0f, 0.0f});
    EXPECT_EQ(journal, (Journal{"lower.Down", "lower.Up", "lower.Click"})) << "through the real input path";
}

TEST_F(PointerRouterTest, WhatDoesNotCatchLetsThePressFallThrough)
{
    GameObject& below = Box("below", centre, {300.0f, 300.0f});
    GameObject& cover = Box("cover", centre);
    // True only when the larger box behind is hit. A hit on any other object, or on nothing at
    // all, counts as not falling through.
    auto fallsThrough = [&] { return HitName(centre) == "below"; };
    ASSERT_FALSE(fallsThrough());

    cover.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(fallsThrough()) << "raycastTarget off";
    // Each switch is turned back before the next one is tried, so every check has a single cause.
    cover.GetComponent<Image>()->SetRaycastTarget(true);

    cover.GetComponent<Image>()->SetAlpha(0.0f);
    EXPECT_FALSE(fallsThrough()) << "a transparent image still catches";

    // Created after cover, so as a later root it lies on top and would win the hit if it caught at
    // all.
    GameObject& label = world.CreateObject("label");
    label.Transform().SetPosition(Vec3(centre));
    Text& text = label.AddComponent<Text>("Play");
    EXPECT_EQ(HitName(centre), "cover") << "a text does not catch by default";
    text.SetRaycastTarget(true);
    EXPECT_EQ(HitName(centre), "label");
    world.DestroyImmediate(label);

    cover.SetActive(false);
    EXPECT_TRUE(fallsThrough()) << "inactive";
    cover.SetActive(true);

    GameObject& holder = world.CreateObject("holder");
    holder.SetActive(false);
    // The cover stays active itself; only its parent is off. The hit test has to look at the whole
    // chain of parents.
    cover.SetParent(&holder);
    EXPECT_TRUE(fallsThrough()) << "under an inactive parent";
    holder.SetActive(true);
    EXPECT_FALSE(fallsThrough());

    CanvasGroup& group = holder.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_TRUE(fallsThrough()) << "under a group that does not block raycasts";
    // The holder's group still lets raycasts through. The cover's own group cuts that influence
    // off, and its own setting lets the cover catch.
    CanvasGroup& own = cover.AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_FALSE(fallsThrough()) << "a group ignoring its parents catches again";
    // Takes the cover away together with its holder, leaving only the box below for the last
    // check.
    world.DestroyImmediate(holder);

    Record(below);
    GameObject& doomed = Box("doomed", centre);
    Record(doomed);
    // This only marks the object, unlike DestroyImmediate above. Its recorder would write
    // "doomed.Down" if the press still reached it.
    world.Destroy(doomed);
    runtime.Press(centre);
    EXPECT_EQ(journal, (Journal{"below.Down"})) << "an object waiting to be destroyed no longer catches";
}

TEST_F(PointerRouterTest, RotatedAndScaledRectanglesHitAsDrawn)
{
    // A 300 x 40 bar turned a quarter, under a parent that doubles everything.
    GameObject& parent = world.CreateObject("parent");
    parent.Transform().SetPosition(Vec3(centre));
    parent.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& bar = Box("bar", centre, {300.0f, 40.0f}, &parent);
    // Turned, the long side runs along y. With the doubling the bar reaches 150 * 2 = 300 above
    // and below the centre and 20 * 2 = 40 to each side, so 290 and 35 hit while 310 and 45 miss.
    bar.Transform().SetLocalRotation(90.0f);

    struct Case {
        Vec2 offset;
        bool hits;
    };
    for (auto [offset, hits] : {Case{{0.0f, 0.0f}, true},
                                {{0.0f, 290.0f}, true},   // along the turned bar, doubled: 300 tall
                                {{0.0f, 310.0f}, false},  // past its end
                                {{35.0f, 0.0f}, true},    // across it, doubled: 80 wide
                                {{45.0f, 0.0f}, false},   // beside it
                                {{150.0f, 0.0f}, false}}) // where the unturned bar would be
        EXPECT_EQ(HitName(centre + offset) == "bar", hits) << "at offset " << offset.x << ", " << offset.y;

    // Placed 600 below the centre, clear of the bar that ends at 300, so nothing else can answer
    // for it.
    GameObject& flat = Box("flat", centre + Vec2{0.0f, -600.0f});
    // A zero scale has no inverse, so the point cannot be brought into the rectangle's own space.
    // The result has to be a miss.
    flat.Transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_EQ(HitName(centre + Vec2{0.0f, -600.0f}), "nothing") << "a rectangle scaled to nothing";
}

TEST_F(PointerRouterTest, ScreenPixelsAreConvertedByTheCanvasScale)
{
    // A canvas unit is now half a screen pixel wide. The box covers 150 to 250 in canvas units,
    // and screen (100, 100) becomes canvas (200, 200), its middle.
    world.SetCanvas(World::kReferenceCanvas, 0.5f); // 540 x 960 screen pixels
    Recorder& box = Record(Box("box", {200.0f, 200.0f}));
    runtime.Press({200.0f, 200.0f});
    EXPECT_TRUE(journal.empty()) << "screen (200, 200) is canvas (400, 400)";
    // Ends the press that hit nothing, so that the next one starts fresh.
    runtime.Release();
    runtime.Press({100.0f, 100.0f});
    EXPECT_EQ(journal, (Journal{"box.Down"}));
    // The conversion is for the hit test alone; the event data keeps the pixels that came in.
    EXPECT_EQ(box.last.position, (Vec2{100.0f, 100.0f})) << "handlers read screen pixels";
    EXPECT_EQ(box.last.pressPosition, (Vec2{100.0f, 100.0f}));
}

TEST_F(PointerRouterTest, CallsBubbleToTheNearestHandlerUpTheTree)
{
    GameObject& grandparent = Box("grandparent", centre, {400.0f, 400.0f});
    GameObject& parent = Box("parent", centre, {300.0f, 300.0f}, &grandparent);
    GameObject& child = Box("child", centre, {100.0f, 100.0f}, &parent);
    // The child has no handler while both of its ancestors do, so the search has a nearer and a
    // farther one to choose from.
    Record(grandparent);
    Recorder& handler = Record(parent);

    runtime.Press(centre);
    EXPECT_EQ(journal, (Journal{"parent.Down"})) << "only the nearest handler, not every ancestor";
    // The data names two objects: pointerPress is the one whose handler took the press,
    // rawPointerPress the one that was actually hit.
    EXPECT_EQ(handler.last.pointerPress.Get(), &parent);
    EXPECT_EQ(handler.last.rawPointerPress.Get(), &child);
    // The pointer is still over the child. Its nearest click handler is the parent, the same as at
    // the press, so the click goes through.
    runtime.Release();
    EXPECT_EQ(journal, (Journal{"parent.Down", "parent.Up", "parent.Click"}));
}

TEST_F(PointerRouterTest, EveryHandlerOfTheObjectHearsTheCallInComponentOrder)
{
    GameObject& box = Box("box", centre);
    Recorder& first = box.AddComponent<Recorder>(journal, "first");
    Recorder& second = box.AddComponent<Recorder>(journal, "second");
    // Added last, so it hears down and up after both recorders. It has no click interface and is
    // passed over for the click.
    box.AddComponent<PressOnly>(journal);

    runtime.Tap(centre);
    EXPECT_EQ(journal, (Journal{"first.Down", "second.Down", "press.Down", "first.Up", "second.Up",
                                "press.Up", "first.Click", "second.Click"}));

    journal.clear();
    // Destroys the component, not the object, while the down call is still going round. The router
    // has to check each handler just before calling it, and the remaining ones must still get
    // their turn.
    first.onDown = [&](Recorder&, PointerEventData&) { world.Destroy(second); };
    runtime.Tap(centre);
    EXPECT_EQ(journal, (Journal{"first.Down", "press.Down", "first.Up", "press.Up", "first.Click"}))
        << "a component destroyed by an earlier handler hears nothing more";
}

TEST_F(PointerRouterTest, UpGoesToThePressedObjectWhereverThePointerLifts)
{
    GameObject& pressed = Box("pressed", centre);
    Record(pressed);
    Record(Box("other", centre + Vec2{300.0f, 0.0f}));

    runtime.Press(centre);
    // Lifts over a box that has an up handler as well. That box stays silent because it never took
    // the press.
    runtime.Release(centre + Vec2{300.0f, 0.0f});
    EXPECT_EQ(journal, (Journal{"pressed.Down", "pressed.Up"})) << "no click: released over another object";

    // With no down handler anywhere, the up goes to the nearest up handler from the press hit.
    journal.clear();
    GameObject& upOnlyParent = world.CreateObject("upOnlyParent");
    // This box catches the press but handles nothing, and its parent has a handler but no image.
    // The up must therefore be found by climbing from the hit object.
    GameObject& plain = Box("plain", centre + Vec2{0.0f, -300.0f}, {100.0f, 100.0f}, &upOnlyParent);
    struct UpOnly : Component, IPointerUpHandler {
        explicit UpOnly(Journal& j) : journal(j) {}
        void OnPointerUp(PointerEventData&) override { journal.push_back("upOnly.Up"); }
        Journal& journal;
    };
    upOnlyParent.AddComponent<UpOnly>(journal);
    runtime.Press(plain.Transform().GetPosition().XY());
    // Released over empty canvas: the target of the up was settled by the press.
    runtime.Release({5.0f, 5.0f});
    EXPECT_EQ(journal, (Journal{"upOnly.Up"}));
}

TEST_F(PointerRouterTest, ClickOnlyWhenReleasedOverTheClickedObjectOrItsChildren)
{
    GameObject& button = Box("button", centre, {200.0f, 200.0f});
    // Covers 25 to 75 from the centre on both axes, so the press at the centre hits the button and
    // the release at (50, 50) hits the icon. The icon has no handler, and climbing from it leads
    // back to the button.
    Box("icon", centre + Vec2{50.0f, 50.0f}, {50.0f, 50.0f}, &button);
    Box("neighbour", centre + Vec2{300.0f, 0.0f});
    Record(button);

    struct Case {
        const char* where;
        Vec2 release;
        bool clicks;
    };
    for (auto [where, release, clicks] : {Case{"on itself", centre + Vec2{-50.0f, 0.0f}, true},
                                          {"on its child", centre + Vec2{50.0f, 50.0f}, true},
                                          {"on a neighbour", centre + Vec2{300.0f, 0.0f}, false},
                                          {"on nothing", {5.0f, 5.0f}, false}}) {
        // The cases share one journal, so without this each would also see the entries of the case
        // before.
        journal.clear();
        runtime.Press(centre);
        runtime.Release(release); // lifts there without moving first
        const Journal expected = clicks ? Journal{"button.Down", "button.Up", "button.Click"}
                                        : Journal{"button.Down", "button.Up"};
        EXPECT_EQ(journal, expected) << "released " << where;
    }
}

TEST_F(PointerRouterTest, AnUpHandlerMaySwallowTheClickButNotRedirectThePress)
{
    Recorder& box = Record(Box("box", centre));
    // Clears the field in the event data only. The up still arrives, so the router does not rely
    // on the handler's version of who was pressed.
    box.onDown = [](Recorder&, PointerEventData& data) { data.pointerPress.Reset(); };
    // The flag is read again after the up handlers have run, which makes this the last moment to
    // cancel the click.
    box.onUp = [](Recorder&, PointerEventData& data) { data.eligibleForClick = false; };
    runtime.Tap(centre);
    EXPECT_EQ(journal, (Journal{"box.Down", "box.Up"})) << "the up still came; the click was swallowed";
}

TEST_F(PointerRouterTest, DragBeginsOnlyPastTheThresholdAndCancelsTheClick)
{
    // Wide enough that the pointer stays over the box all the time, so the click is lost to the
    // drag and not to leaving the object.
    Recorder& box = Record(Box("box", centre, {400.0f, 400.0f}));
    runtime.Press(centre);
    runtime.MoveTo(centre + Vec2{6.0f, 8.0f}); // exactly 10 pixels: not past it
    EXPECT_EQ(journal, (Journal{"box.Down"}));
    // The distance is measured from the press: the root of 36 + 81 is about 10.8, past 10, where
    // the move before gave exactly the root of 36 + 64 = 10.
    runtime.MoveTo(centre + Vec2{6.0f, 9.0f});
    EXPECT_EQ(journal, (Journal{"box.Down", "box.BeginDrag", "box.Drag"}))
        << "the move that begins also drags";
    EXPECT_TRUE(box.last.dragging);
    EXPECT_EQ(box.last.pointerDrag.Get(), &box.GetGameObject());
    // The delta counts from the previous move, (6, 8) to (6, 9), not from the press position.
    EXPECT_EQ(box.last.delta, (Vec2{0.0f, 1.0f}));
    runtime.MoveTo(centre + Vec2{40.0f, 9.0f});
    runtime.Release();
    EXPECT_EQ(journal,
              (Journal{"box.Down", "box.BeginDrag", "box.Drag", "box.Drag", "box.Up", "box.EndDrag"}))
        << "released over the object after a drag: no click";
    EXPECT_FALSE(world.Pointer().IsPressed());

    journal.clear();
    // The new threshold applies to the next press. The whole path of 40 pixels stays below 50, so
    // no drag begins and the click survives.
    world.Pointer().SetDragThreshold(50.0f);
    runtime.Drag(centre, centre + Vec2{40.0f, 0.0f}, 4);
    EXPECT_EQ(journal, (Journal{"box.Down", "box.Up", "box.Click"}))
        << "within a larger threshold it is a tap";
}

TEST_F(PointerRouterTest, DragGoesToTheNearestDragHandlerEvenAboveThePressHandler)
{
    GameObject& panel = Box("panel", centre, {600.0f, 600.0f});
    GameObject& item = Box("item", centre, {100.0f, 100.0f}, &panel);
    Record(panel);
    // The item takes down and up but has no drag interface, so the search for a drag handler goes
    // on to the panel. The two targets are found separately and may differ.
    item.AddComponent<PressOnly>(journal);
    runtime.Drag(centre, centre + Vec2{0.0f, 100.0f}, 2);
    EXPECT_EQ(journal, (Journal{"press.Down", "panel.BeginDrag", "panel.Drag", "panel.Drag", "press.Up",
                                "panel.EndDrag"}))
        << "the item takes the press, the panel the drag; the panel hears no up it never had the down of";
}

TEST_F(PointerRouterTest, HandlersThatDestroyTheirObjectEndThePressQuietly)
{
    // Destroys whichever object the recorder sits on, so one hook serves all three parts of this
    // test.
    const Recorder::Hook destroyOwnObject = [&](Recorder& self, PointerEventData&) {
        world.Destroy(self.GetGameObject());
    };
    Record(Box("box", centre)).onDown = destroyOwnObject;
    runtime.Press(centre);
    runtime.Release();
    EXPECT_EQ(journal, (Journal{"box.Down"})) << "up and click go nowhere once the object is gone";

    // Down and up in one frame: the object is still there, waiting to be destroyed.
    journal.clear();
    Recorder& same = Record(Box("same", centre));
    same.onDown = destroyOwnObject;
    // Both events are queued and handled in the single step below. The up therefore meets an
    // object that is marked but not yet removed, and the mark alone must silence it.
    world.GetInput().PushPointer(PointerPhase::Down, centre);
    world.GetInput().PushPointer(PointerPhase::Up, centre);
    runtime.Step();
    EXPECT_EQ(journal, (Journal{"same.Down"}));

    journal.clear();
    Recorder& onUp = Record(Box("onUp", centre));
    onUp.onUp = destroyOwnObject;
    // One move of 50 pixels starts the drag, so an end of drag is due after the up. The up handler
    // destroys the object in between.
    runtime.Drag(centre, centre + Vec2{50.0f, 0.0f}, 1);
    EXPECT_EQ(journal, (Journal{"onUp.Down", "onUp.BeginDrag", "onUp.Drag", "onUp.Up"}))
        << "no end of drag for an object destroyed by its up";
    // The press is over even though its last call could not be delivered.
    EXPECT_FALSE(world.Pointer().IsPressed());
}

TEST_F(PointerRouterTest, HandlersMayDeactivateReparentOrLoadScenes)
{
    GameObject& holder = world.CreateObject("holder");
    GameObject& box = Box("box", centre, {100.0f, 100.0f}, &holder);
    Recorder& recorder = Record(box);

    // Switches off the parent and not the box, so the router has to judge the pressed object by
    // its whole chain of parents.
    recorder.onDown = [&](Recorder&, PointerEventData&) { holder.SetActive(false); };
    runtime.Tap(centre);
    EXPECT_EQ(journal, (Journal{"box.Down"})) << "an inactive object hears nothing more";
    holder.SetActive(true);

    journal.clear();
    // The press holds on to the object itself and not to its place in the tree, so a new parent
    // between down and up changes nothing.
    recorder.onDown = [&](Recorder& self, PointerEventData&) { self.GetGameObject().SetParent(nullptr); };
    runtime.Tap(centre);
    EXPECT_EQ(journal, (Journal{"box.Down", "box.Up", "box.Click"})) << "moving keeps the press";

    journal.clear();
    world.Scenes().Register(1, "Next", [&](World& w) { w.CreateObject("next"); });
    // Replaces the scene from inside the down call. The release then finds no pressed object, and
    // the lookup at the end shows that the new scene was really built.
    recorder.onDown = [&](Recorder&, PointerEventData&) { world.Scenes().LoadScene(1); };
    runtime.Press(centre);
    runtime.Release();
    EXPECT_EQ(journal, (Journal{"box.Down"})) << "the scene that held the pressed object is gone";
    EXPECT_NE(world.FindObject("next"), nullptr);
}

TEST_F(PointerRouterTest, PressOverNothingCallsNobodyAndInputStillKnows)
{
    Record(Box("box", centre));
    // A press without a target still counts as a press, so router and input agree that the pointer
    // is held.
    runtime.Press({5.0f, 5.0f});
    EXPECT_TRUE(world.GetInput().IsPointerHeld());
    EXPECT_TRUE(world.Pointer().IsPressed());
    // The drag target is picked at the press as well, so this long move does not start a drag on
    // the box.
    runtime.MoveTo(centre);
    runtime.Release();
    EXPECT_TRUE(journal.empty()) << "sliding onto an object after the press does not press it";
}

TEST_F(PointerRouterTest, MultiTouchNeverLeavesAPressHanging)
{
    Record(Box("first", centre));
    Record(Box("second", centre + Vec2{300.0f, 0.0f}));
    Input& input = world.GetInput();
    input.SetMultiTouchEnabled(true);
    // Finger 1 goes down and up while finger 0 is still held, and all four events are handled in
    // one step.
    input.PushPointer(PointerPhase::Down, centre, 0);
    input.PushPointer(PointerPhase::Down, centre + Vec2{300.0f, 0.0f}, 1);
    input.PushPointer(PointerPhase::Up, centre + Vec2{300.0f, 0.0f}, 1);
    input.PushPointer(PointerPhase::Up, centre, 0);
    runtime.Step();
    EXPECT_EQ(journal, (Journal{"first.Down", "first.Up"})) << "the second down is no press of its own";
    EXPECT_EQ(world.Pointer().IsPressed(), input.IsPointerHeld());
    // A normal tap on the other box shows that no leftover of the two-finger sequence blocks or
    // distorts the next press.
    runtime.Tap(centre + Vec2{300.0f, 0.0f});
    EXPECT_EQ(journal, (Journal{"first.Down", "first.Up", "second.Down", "second.Up", "second.Click"}));
}

TEST_F(PointerRouterTest, RoutingFromInsideAHandlerIsRefused)
{
    Recorder& box = Record(Box("box", centre));
    // Tries to lift the pointer while the down call is still running. A nested up would call
    // handlers in the middle of the outer round, so the router reports an error and drops the
    // event.
    box.onDown = [&](Recorder&, PointerEventData&) { world.Pointer().Route({PointerPhase::Up, 0, centre}); };
    LogCapture capture;
    runtime.Press(centre);
    EXPECT_EQ(journal, (Journal{"box.Down"}));
    EXPECT_TRUE(world.Pointer().IsPressed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routed from inside a pointer call")) << capture.Dump();
    // The refused event left the press as it was: the real release still brings both up and click.
    runtime.Release();
    EXPECT_EQ(journal, (Journal{"box.Down", "box.Up", "box.Click"}));
}
