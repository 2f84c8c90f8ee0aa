#include "engine/Singleton.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

class Keeper : public Singleton<Keeper> {};

} // namespace

// Two games in one process, stepped in turn: each world remembers its own instance, so the world
// being stepped never gets the other's, setting one world's leaves the other's alone, and a world
// whose instance is gone finds none while the other world still has one.
TEST(Singleton, EachWorldHandsOutItsOwnInstance)
{
    Runtime first;
    Runtime second;
    Keeper& firstKeeper = first.GetWorld().CreateObject("keeper").AddComponent<Keeper>();
    Keeper& secondKeeper = second.GetWorld().CreateObject("keeper").AddComponent<Keeper>();
    Keeper& spare = second.GetWorld().CreateObject("spare").AddComponent<Keeper>();

    first.Step();
    EXPECT_EQ(Keeper::Instance(), &firstKeeper);
    second.Step();
    EXPECT_EQ(Keeper::Instance(), &secondKeeper) << "found in its own world, not remembered from the other";
    Keeper::SetInstance(&spare);
    first.Step();
    EXPECT_EQ(Keeper::Instance(), &firstKeeper);
    EXPECT_EQ(Keeper::Instance(second.GetWorld()), &spare);

    first.GetWorld().Destroy(firstKeeper.GetGameObject());
    first.Step();
    LogCapture capture;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("Instance of Keeper not found!")) << capture.Dump();
    EXPECT_FALSE(Keeper::HasInstance());
    EXPECT_TRUE(Keeper::HasInstance(second.GetWorld()));
    EXPECT_EQ(Keeper::Instance(second.GetWorld()), &spare);
}
