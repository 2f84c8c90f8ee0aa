/*
 * Checks how single and multiple listeners behave when they are replaced, cleared, added or
 * removed, including from inside a running call, and that a reference argument carries a
 * listener's change back to the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Callback.h"
#include "engine/Tuple.h"

using namespace engine;

TEST(Callback, HoldsOneListenerThatRegistrationReplaces)
{
    Callback<int> callback;
    callback.Invoke(1); // nothing registered: nothing happens
    int seen = 0;
    callback = [&](int v) { seen = v; };
    callback = [&](int v) { seen = v * 10; };
    callback(2);
    EXPECT_EQ(seen, 20);
    callback = [&](int v) {
        seen = v;
        callback.Clear(); // a listener may clear itself while it runs
    };
    callback(3);
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(callback.IsSet());
}

TEST(Multicast, ListenersMayAddAndRemoveThemselvesWhileRaised)
{
    Multicast<> event;
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference and reads the id only
    // when raised, after the later Add has filled it in.
    ListenerId second = 0;
    const ListenerId first = event.Add([&] {
        calls.push_back(1);
        event.Remove(second);                   // removes a later one: it is skipped now
        event.Add([&] { calls.push_back(3); }); // added now: called from the next raise
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // Without this, the next raise would run the first listener again and add another listener;
    // now only the one that pushes 3 remains.
    event.Remove(first);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Multicast, RemovesEveryListenerOfAnOwner)
{
    Multicast<int> event;
    int a = 0, b = 0;
    // Both owners hold 0, so only their addresses tell them apart.
    const int ownerA = 0, ownerB = 0;
    event.Add([&](int v) { a += v; }, &ownerA);
    event.Add([&](int v) { a += v; }, &ownerA);
    event.Add([&](int v) { b += v; }, &ownerB);
    event.RemoveOwner(&ownerA);
    event(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
}

TEST(Tuple, ReceiverChangesTheValueInPlace)
{
    Tuple<int, float> args(3, 10.0f);
    // The reference parameter makes the listener's subtraction reach args: 10 - 2.5 = 7.5.
    Callback<Tuple<int, float>&> notice;
    notice = [](Tuple<int, float>& pair) { pair.second -= 2.5f; };
    notice(args);
    EXPECT_EQ(args.first, 3);
    EXPECT_FLOAT_EQ(args.second, 7.5f);
}
