/*
 * Sends simulated pointer input through the Runtime to a Button on a panel and counts the clicks
 * that reach its listener. The tests change what surrounds the button, such as a canvas group, a
 * second pointer handler or a draggable parent, and check whether a press still ends as a click.
 * The click counter belongs to the fixture and adds up within a test, so each expectation is a
 * running total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// A press animation next to the button, as the game's own button base sits.
class PressAnimation : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The journal is held by reference and must exist whenever pointer calls can arrive.
    explicit PressAnimation(std::vector<std::string>& journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData&) override { m_journal.push_back("anim.Down"); }
    void OnPointerUp(PointerEventData&) override { m_journal.push_back("anim.Up"); }

private:
    std::vector<std::string>& m_journal;
};

class DragPanel : public Component, public IDragHandler {
public:
    void OnDrag(PointerEventData&) override { ++drags; }
    int drags = 0;
};

class ButtonTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers below, so panel, object and button already exist
    // here.
    ButtonTest()
    {
        panel.Transform().SetSizeDelta({600.0f, 600.0f});
        object.AddComponent<Image>();
        button.onClick.Add([this] { ++clicks; });
    }

    Runtime runtime;
    World& world = runtime.GetWorld();
    GameObject& panel = world.CreateObject("panel");
    GameObject& object = world.CreateObject("button", &panel);
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    const Vec2 centre{540.0f, 960.0f};
};

} // namespace

TEST_F(ButtonTest, ClicksOnlyWhileItAndItsGroupsAreInteractable)
{
    runtime.Tap(centre);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    runtime.Tap(centre);
    EXPECT_EQ(clicks, 1) << "the button's own switch";
    button.SetInteractable(true);

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    runtime.Tap(centre);
    EXPECT_EQ(clicks, 1) << "a group over it that is not interactable";
    group.SetInteractable(true);

    runtime.Press(centre);
    // The release point is 400 to the right, more than half the panel's width of 600. A click
    // needs the release to land on the button as well.
    runtime.Release(centre + Vec2{400.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "released away from it";
}

TEST_F(ButtonTest, PressedWhileHeldAndSharesTheCallsWithItsNeighbours)
{
    // This local is gone before the fixture's world is torn down. PressAnimation writes only on
    // pointer calls, so teardown does not touch it.
    std::vector<std::string> journal;
    object.AddComponent<PressAnimation>(journal);
    runtime.Press(centre);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(journal, (std::vector<std::string>{"anim.Down"})) << "the button does not swallow the down";
    runtime.Release(centre + Vec2{400.0f, 0.0f});
    EXPECT_FALSE(button.IsPressed());
    // The up call goes to the object that was pressed, even though the pointer has left it;
    // otherwise the animation would stay down.
    EXPECT_EQ(journal, (std::vector<std::string>{"anim.Down", "anim.Up"}));

    button.SetInteractable(false);
    runtime.Press(centre);
    EXPECT_FALSE(button.IsPressed()) << "a button that cannot click is not pressed";
    runtime.Release();
}

TEST_F(ButtonTest, WobbleStillClicksButADragOfItsPanelDoesNot)
{
    runtime.Drag(centre, centre + Vec2{30.0f, 0.0f}, 3);
    EXPECT_EQ(clicks, 1) << "nothing to drag: moving while held is still a click";

    // The button has no drag handler of its own, so the drag is offered to its parent.
    DragPanel& drag = panel.AddComponent<DragPanel>();
    panel.AddComponent<Image>();
    runtime.Drag(centre, centre + Vec2{30.0f, 0.0f}, 3);
    // Three moves of 10 pixels reach 10, 20 and 30. The first does not exceed the threshold, so
    // two drags arrive.
    EXPECT_EQ(drag.drags, 2) << "the drag goes to the panel, from the first move past 10 pixels";
    EXPECT_EQ(clicks, 1) << "and the button does not click";
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton)
{
    // The fixture's counting listener was added first and has already run when this one destroys
    // the button.
    button.onClick.Add([this] { world.Destroy(object); });
    runtime.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.FindObject("panel/button"), nullptr);
    runtime.Tap(centre);
    EXPECT_EQ(clicks, 1);
}
