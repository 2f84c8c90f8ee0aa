/*
 * Checks the static CanvasGroup queries, which start at an object and combine the groups on it and
 * on its ancestors. Alpha is multiplied along the way, while the two switches need agreement from
 * every group that counts. Groups are added and changed in place between queries with no frame
 * stepped, so each query must reflect the tree as it stands.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// root > panel > item, each with a group that a test sets up.
class CanvasGroupTest : public ::testing::Test {
protected:
    Runtime runtime;
    World& world = runtime.GetWorld();
    GameObject& root = world.CreateObject("root");
    GameObject& panel = world.CreateObject("panel", &root);
    GameObject& item = world.CreateObject("item", &panel);
};

} // namespace

TEST_F(CanvasGroupTest, EffectiveAlphaIsTheProductUpTheTree)
{
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 1.0f) << "no groups";
    CanvasGroup& rootGroup = root.AddComponent<CanvasGroup>();
    CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
    rootGroup.SetAlpha(0.5f);
    panelGroup.SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel), 0.2f) << "the object's own group counts";
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(root), 0.5f) << "groups below do not";

    CanvasGroup& second = panel.AddComponent<CanvasGroup>();
    second.SetAlpha(0.5f);
    // Root 0.5 times the panel's 0.4 and 0.5 gives 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.1f) << "two groups on one object both count";

    // Only the second group sets the flag, yet the first on the same object still counts: 0.4 *
    // 0.5 = 0.2, without the root's 0.5.
    second.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.2f)
        << "the root's group is ignored from the panel down";

    // The result is again 0.2 but from other factors: the flag goes with the group, so the root's
    // 0.5 counts once more, times the panel's 0.4. No frame is stepped, so this holds as soon as
    // Destroy is called.
    world.Destroy(second);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.2f) << "a group being destroyed no longer counts";

    panelGroup.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(panelGroup.GetAlpha(), 1.0f);
    panelGroup.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.0f);
}

TEST_F(CanvasGroupTest, InteractableAndBlocksRaycastsFailIfAnyGroupOverSaysNo)
{
    CanvasGroup& rootGroup = root.AddComponent<CanvasGroup>();
    CanvasGroup& itemGroup = item.AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::IsInteractable(item));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(item));

    rootGroup.SetInteractable(false);
    rootGroup.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(item));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(item));
    // The panel has no group here and takes its answer from the root.
    EXPECT_FALSE(CanvasGroup::IsInteractable(panel));

    itemGroup.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::IsInteractable(item));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(item));
    EXPECT_FALSE(CanvasGroup::IsInteractable(panel)) << "ignoring parents works from that group down only";
}
