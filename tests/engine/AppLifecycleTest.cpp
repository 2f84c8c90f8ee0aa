/*
 * Checks how the world delivers application pause, focus and quit notices to components. Recorders
 * attached to objects append "name.notice" to one journal shared by the fixture, so comparing the
 * journal with an expected list checks both who heard a notice and in what order. Two tests also
 * use a recorder's callback to change the world while a notice is still being delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// Writes every lifecycle notice it receives into a shared journal.
class LifecycleRecorder : public Component {
public:
    LifecycleRecorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name))
    {
    }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }
    // Optional hook, run after the notice is written, so the recorder's own entry comes before any
    // effect of the hook.
    std::function<void()> onNotice;

private:
    void Note(const std::string& what)
    {
        m_journal.push_back(m_name + "." + what);
        if (onNotice) onNotice();
    }
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class AppLifecycleTest : public ::testing::Test {
protected:
    LifecycleRecorder& Add(GameObject& object, const std::string& name)
    {
        return object.AddComponent<LifecycleRecorder>(journal, name);
    }

    // Declared before the runtime, so it is destroyed after it: recorders keep a reference to this
    // vector and must not outlive it.
    std::vector<std::string> journal;
    Runtime runtime;
    World& world = runtime.GetWorld();
};

} // namespace

TEST_F(AppLifecycleTest, EveryActiveComponentHearsEachNoticeInTreeOrder)
{
    GameObject& a = world.CreateObject("A");
    GameObject& child = world.CreateObject("Child", &a);
    GameObject& b = world.CreateObject("B");
    Add(a, "a1");
    Add(child, "child");
    // Added after the child's recorder yet expected before it: an object's own components hear a
    // notice before its children do, whatever the order of adding.
    Add(a, "a2").SetUpdateEnabled(false); // idle components still hear the app
    Add(b, "b");

    world.SendApplicationPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.pause", "a2.pause", "child.pause", "b.pause"}));

    journal.clear();
    world.SendApplicationFocus(false);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    world.SendApplicationQuit();
    // Four recorders times four notices make 16 entries, so each notice starts at a multiple of 4
    // and the last entry is b's quit.
    EXPECT_EQ(journal.size(), 16u);
    EXPECT_EQ(journal[0], "a1.blur");
    EXPECT_EQ(journal[4], "a1.resume");
    EXPECT_EQ(journal[8], "a1.focus");
    EXPECT_EQ(journal[15], "b.quit");
}

TEST_F(AppLifecycleTest, InactiveObjectsAndTheirChildrenHearNothing)
{
    GameObject& hidden = world.CreateObject("Hidden");
    GameObject& under = world.CreateObject("Under", &hidden);
    GameObject& shown = world.CreateObject("Shown");
    Add(hidden, "hidden");
    Add(under, "under");
    Add(shown, "shown");
    // Only the parent is switched off; the child stays silent through it.
    hidden.SetActive(false);

    world.SendApplicationPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown.pause"}));
}

TEST_F(AppLifecycleTest, AComponentDestroyedByAnEarlierHandlerIsSkipped)
{
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    LifecycleRecorder& killer = Add(first, "killer");
    Add(second, "victim");
    // The victim is only marked (freed at the end of the frame), yet it is leaving: it hears nothing.
    killer.onNotice = [&] { world.Destroy(second); };

    world.SendApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"killer.quit"}));
}

TEST_F(AppLifecycleTest, AComponentAddedByAHandlerWaitsForTheNextNotice)
{
    GameObject& object = world.CreateObject("Object");
    LifecycleRecorder& adder = Add(object, "adder");
    bool added = false;
    adder.onNotice = [&] {
        // The resume below calls this hook again; without the flag it would add a second "late".
        if (added) return;
        added = true;
        Add(object, "late");
    };

    world.SendApplicationPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder.pause"}));
    world.SendApplicationPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder.pause", "adder.resume", "late.resume"}));
}
