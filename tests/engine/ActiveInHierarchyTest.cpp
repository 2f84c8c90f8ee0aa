#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// The state an object's activity in the hierarchy must have: its own flag and every ancestor's.
bool WalkedUp(const GameObject& object)
{
    for (const GameObject* node = &object; node; node = node->GetParent())
        if (!node->IsActiveSelf()) return false;
    return true;
}

class Journal : public Component {
public:
    Journal(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name))
    {
    }
    void Start() override { m_journal.push_back(m_name + ".Start"); }
    void Update() override
    {
        m_journal.push_back(m_name + ".Update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

} // namespace

// Activity is kept per object rather than walked up on every question, so every way it can change
// must reach the whole subtree: switching any level on or off and moving a subtree between an
// active and an inactive parent.
TEST(ActiveInHierarchy, FollowsEveryChangeDownTheSubtree)
{
    Runtime runtime;
    World& world = runtime.GetWorld();
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b", &a);
    GameObject& c = world.CreateObject("c", &b);
    GameObject& d = world.CreateObject("d", &c);
    GameObject& off = world.CreateObject("off");
    off.SetActive(false);
    GameObject& under = world.CreateObject("under", &off); // made under an inactive parent
    const std::vector<GameObject*> all = {&a, &b, &c, &d, &off, &under};

    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [] {}},
        {"middle off", [&] { b.SetActive(false); }},
        {"leaf off under an inactive middle", [&] { d.SetActive(false); }},
        {"middle on, leaf still off", [&] { b.SetActive(true); }},
        {"leaf on", [&] { d.SetActive(true); }},
        {"subtree moved under an inactive root", [&] { c.SetParent(&off); }},
        {"inactive root switched on", [&] { off.SetActive(true); }},
        {"root off again", [&] { off.SetActive(false); }},
        {"subtree moved to the root", [&] { c.SetParent(nullptr); }},
        {"subtree moved back under b, b off",
         [&] {
             b.SetActive(false);
             c.SetParent(&b, false);
         }},
        {"top off then on",
         [&] {
             a.SetActive(false);
             b.SetActive(true);
             a.SetActive(true);
         }},
        {"inactive object moved under an active one", [&] { off.SetParent(&d); }},
        {"switched on deep down", [&] { off.SetActive(true); }},
    };
    for (const Step& step : steps) {
        step.apply();
        for (const GameObject* object : all)
            EXPECT_EQ(object->IsActiveInHierarchy(), WalkedUp(*object))
                << object->GetName() << " after: " << step.what;
    }
}

// An update that switches objects off or on within the same pass: the later entries see it at
// once, as when every entry looked at its object as it came.
TEST(ActiveInHierarchy, ChangesDuringTheUpdatePassReachLaterEntries)
{
    Runtime runtime;
    World& world = runtime.GetWorld();
    std::vector<std::string> journal;
    GameObject& first = world.CreateObject("first");
    GameObject& holder = world.CreateObject("holder");
    GameObject& second = world.CreateObject("second", &holder);
    GameObject& third = world.CreateObject("third");
    Journal& a = first.AddComponent<Journal>(journal, "a");
    second.AddComponent<Journal>(journal, "b");
    third.AddComponent<Journal>(journal, "c");
    third.SetActive(false);
    runtime.Step(2); // a and b started; c waits for its object
    journal.clear();

    a.onUpdate = [&] {
        holder.SetActive(false);
        third.SetActive(true);
    };
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update"}))
        << "b's parent went off before b's turn; c's Start waits for the next frame";
    journal.clear();

    a.onUpdate = [&] { holder.SetActive(true); };
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "a.Update", "b.Update", "c.Update"}));
    journal.clear();

    a.onUpdate = {};
    runtime.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Update", "b.Update",
                                                 "c.Update"}))
        << "quiet frames run the same entries in the same order";
}

// A component waiting for its object to become active starts once it does, whichever way it does:
// its own flag, an ancestor's, or a move under an active parent, after any number of quiet frames.
TEST(ActiveInHierarchy, WaitingStartRunsOnceTheObjectBecomesActive)
{
    struct Case {
        const char* how;
        int way;
    };
    for (const Case& test :
         {Case{"own flag", 0}, {"parent's flag", 1}, {"moved under an active parent", 2}}) {
        Runtime runtime;
        World& world = runtime.GetWorld();
        std::vector<std::string> journal;
        GameObject& parent = world.CreateObject("parent");
        GameObject& active = world.CreateObject("active");
        GameObject& child = world.CreateObject("child", &parent);
        child.AddComponent<Journal>(journal, "c");
        if (test.way == 0)
            child.SetActive(false);
        else
            parent.SetActive(false);
        runtime.Step(5);
        EXPECT_TRUE(journal.empty()) << test.how;
        if (test.way == 0)
            child.SetActive(true);
        else if (test.way == 1)
            parent.SetActive(true);
        else
            child.SetParent(&active);
        runtime.Step();
        EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update"})) << test.how;
    }
}

// The update list drops switched-off entries after a pass and the rest move up: the frames after
// that still call exactly the entries left, in their order.
TEST(ActiveInHierarchy, UpdatesAfterAnEntryIsSwitchedOffBetweenFrames)
{
    Runtime runtime;
    World& world = runtime.GetWorld();
    std::vector<std::string> journal;
    GameObject& object = world.CreateObject("object");
    Journal& a = object.AddComponent<Journal>(journal, "a");
    object.AddComponent<Journal>(journal, "b");
    object.AddComponent<Journal>(journal, "c");
    runtime.Step(2);
    journal.clear();
    a.SetUpdateEnabled(false);
    runtime.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "c.Update", "b.Update", "c.Update", "b.Update",
                                                 "c.Update"}));
}
