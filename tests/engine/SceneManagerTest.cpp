/*
 * Pins how scenes replace each other, when a load takes effect, and how a `Singleton` is found.
 * The fixture registers three small scenes whose builders create named objects, so a test sees
 * which scene is present by looking those names up. A load asked for between frames happens at
 * once, one asked for during a frame waits until its end, and `loaded` records the index of each
 * finished load.
 */
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"

using namespace engine;

namespace {

class Keeper : public Singleton<Keeper> {};

class SceneManagerTest : public ::testing::Test {
protected:
    // The indices 0, 2 and 5 leave gaps, so an index cannot be confused with a position in the
    // list of scenes.
    SceneManagerTest()
    {
        world.Scenes().Register(0, "splash", [](World& w) { w.CreateObject("splash root"); });
        world.Scenes().Register(2, "start", [](World& w) {
            w.CreateObject("start root");
            w.CreateObject("manager").AddComponent<Keeper>();
        });
        world.Scenes().Register(5, "game", [](World& w) { w.CreateObject("board"); });
        world.Scenes().sceneLoaded.Add([this](int index) { loaded.push_back(index); });
    }
    Runtime runtime;
    World& world = runtime.GetWorld();
    std::vector<int> loaded;
};

} // namespace

TEST_F(SceneManagerTest, LoadingReplacesTheTreeButKeepsSurvivors)
{
    // -1 stands for no active scene before the first load.
    EXPECT_EQ(world.Scenes().GetActiveSceneIndex(), -1);
    ASSERT_TRUE(world.Scenes().LoadScene(2));
    EXPECT_EQ(world.Scenes().GetActiveSceneIndex(), 2);
    EXPECT_EQ(world.Scenes().GetActiveSceneName(), "start");
    ASSERT_NE(world.FindObject("manager"), nullptr);
    EXPECT_TRUE(world.FindObject("manager")->SurvivesSceneChange()) << "singletons survive scene changes";

    // Loading by name leads to the same result as loading by index: the active index becomes 5.
    ASSERT_TRUE(world.Scenes().LoadScene("game"));
    EXPECT_EQ(world.FindObject("start root"), nullptr);
    EXPECT_NE(world.FindObject("manager"), nullptr);
    EXPECT_NE(world.FindObject("board"), nullptr);
    EXPECT_EQ(world.Scenes().GetActiveSceneIndex(), 5);
    EXPECT_EQ(loaded, (std::vector<int>{2, 5}));
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd)
{
    // No frame is running, so the splash scene is in place before the loader is created.
    world.Scenes().LoadScene(0);
    struct Loader : Component {
        void Update() override
        {
            GetWorld().Scenes().LoadScene(5);
            // The old root must still be found right after the request, since objects may be in
            // use until the frame ends.
            sawOldSceneAfterAsking = GetWorld().FindObject("splash root") != nullptr;
            // Limits the loader to a single request, however many frames are stepped.
            SetUpdateEnabled(false);
        }
        bool sawOldSceneAfterAsking = false;
    };
    GameObject& host = world.CreateObject("host");
    // Without this mark the load would remove the host, and `loader` would dangle when it is read
    // after the step.
    host.MarkSurvivesSceneChange();
    Loader& loader = host.AddComponent<Loader>();
    runtime.Step();
    EXPECT_TRUE(loader.sawOldSceneAfterAsking);
    EXPECT_EQ(world.FindObject("splash root"), nullptr);
    EXPECT_NE(world.FindObject("board"), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{0, 5}));
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndIgnored)
{
    LogCapture capture;
    world.Scenes().LoadScene(2);
    EXPECT_FALSE(world.Scenes().LoadScene(9));
    EXPECT_FALSE(world.Scenes().LoadScene("nowhere"));
    // A refused load leaves the active scene and its objects as they were, and logs one error for
    // each request.
    EXPECT_EQ(world.Scenes().GetActiveSceneIndex(), 2);
    EXPECT_NE(world.FindObject("start root"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 2u);
}

TEST(Singleton, FindsTheLiveInstanceAndLogsWhenThereIsNone)
{
    Runtime runtime;
    LogCapture capture;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("Instance of Keeper not found!"));

    GameObject& object = runtime.GetWorld().CreateObject("keeper");
    // Adding the component is enough for `Instance` to find it; no separate registration is made.
    Keeper& keeper = object.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &keeper);
    runtime.GetWorld().Destroy(object);
    // The destruction is carried out by the step, so the lookup comes after it.
    runtime.Step();
    EXPECT_EQ(Keeper::Instance(), nullptr) << "a destroyed instance is not handed out";
}
