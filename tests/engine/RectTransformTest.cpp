/*
 * Checks how anchors, offsets, pivot, rotation and scale combine into a world placement, and how
 * parent and sibling changes affect it. Each test builds a small tree in a new world, sets local
 * values and compares what the transform reports with numbers worked out by hand. The canvas acts
 * as the parent of root objects, so expected positions start from its middle, (540, 960), unless
 * the anchors are moved.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"

using namespace engine;

namespace {

// Room for float rounding in canvas units, and also used for angles in degrees.
constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    World& world = runtime.GetWorld();
};

} // namespace

TEST_F(RectTransformTest, RootsAreAnchoredInTheCanvas)
{
    GameObject& root = world.CreateObject("root");
    ExpectNear(root.Transform().GetPosition().XY(), {540.0f, 960.0f}, "centre anchor");
    // Both anchors go to the lower-left corner, so the anchored position now counts from (0, 0)
    // and not from the middle.
    root.Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    root.Transform().SetAnchoredPosition({10.0f, 20.0f});
    ExpectNear(root.Transform().GetPosition().XY(), {10.0f, 20.0f}, "lower-left anchor");
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentAndInsetByOffsets)
{
    GameObject& parent = world.CreateObject("parent");
    parent.Transform().SetSizeDelta({400.0f, 200.0f});
    GameObject& child = world.CreateObject("child", &parent);
    child.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors this value is added to the parent's size, so zero makes the child
    // equal to it before the offsets pull the edges in.
    child.Transform().SetSizeDelta({0.0f, 0.0f});
    child.Transform().SetOffsetMin({15.0f, 15.0f});
    child.Transform().SetOffsetMax({-15.0f, -15.0f});
    // 15 comes off each side: 400 - 30 = 370 and 200 - 30 = 170. Equal insets on opposite sides
    // leave the centre in place.
    ExpectNear(child.Transform().GetSize(), {370.0f, 170.0f}, "inset size");
    ExpectNear(child.Transform().GetPosition().XY(), {540.0f, 960.0f}, "still centred");
    ExpectNear(child.Transform().GetOffsetMin(), {15.0f, 15.0f}, "offset min reads back");
    ExpectNear(child.Transform().GetOffsetMax(), {-15.0f, -15.0f}, "offset max reads back");
}

TEST_F(RectTransformTest, PivotDecidesWhereTheRectangleSits)
{
    GameObject& object = world.CreateObject("object");
    object.Transform().SetSizeDelta({200.0f, 100.0f});
    object.Transform().SetPivot({0.0f, 0.0f});
    // The pivot sits on the anchor; the rectangle extends up and right from it.
    EXPECT_TRUE(object.Transform().ContainsWorldPoint({540.0f + 190.0f, 960.0f + 90.0f}));
    // The rectangle covers x from 540 to 740. With a centred pivot it would cover 440 to 640, and
    // both checks would turn out the other way.
    EXPECT_FALSE(object.Transform().ContainsWorldPoint({540.0f - 10.0f, 960.0f}));
}

TEST_F(RectTransformTest, WorldPlacementComposesDownTheTree)
{
    GameObject& parent = world.CreateObject("parent");
    parent.Transform().SetLocalRotation(90.0f);
    parent.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& child = world.CreateObject("child", &parent);
    // The parent doubles this to (20, 0) and its quarter turn makes it (0, 20), which puts the
    // child at (540, 980).
    child.Transform().SetAnchoredPosition({10.0f, 0.0f});
    child.Transform().SetLocalRotation(45.0f);
    // Rotated a quarter turn and doubled: +x of the parent is +y of the world.
    ExpectNear(child.Transform().GetPosition().XY(), {540.0f, 980.0f}, "child position");
    EXPECT_NEAR(child.Transform().GetRotation(), 135.0f, kEps);
    ExpectNear(child.Transform().GetLossyScale(), {2.0f, 2.0f}, "lossy scale");

    // Setting a world position has to undo the parent's turn and scale. The offset (60, 0) turns
    // back to (0, -60) and halves to (0, -30) in the parent's space.
    child.Transform().SetPosition({600.0f, 960.0f, 0.0f});
    ExpectNear(child.Transform().GetPosition().XY(), {600.0f, 960.0f}, "world position set back");
}

TEST_F(RectTransformTest, RotationReadsBackInAFullTurnWithNearFullTurnsAsTinyValues)
{
    struct Case {
        float set;
        float read;
    };
    // Full turns drop out: 370 reads 10 and -10 reads 350. Angles just short of a full turn read
    // as small negatives: 359.99 gives -0.01, but 359.9 stays, so the switch lies between those
    // two.
    for (auto [set, read] : {Case{0.0f, 0.0f},
                             {360.0f, 0.0f},
                             {370.0f, 10.0f},
                             {-10.0f, 350.0f},
                             {-360.0f, 0.0f},
                             {720.5f, 0.5f},
                             {359.5f, 359.5f},
                             {359.9999f, -0.0001f},
                             {359.99f, -0.01f},
                             {359.9f, 359.9f},
                             {-0.0001f, -0.0001f},
                             {3600.0f, 0.0f}}) {
        GameObject& object = world.CreateObject("ring");
        object.Transform().SetLocalRotation(set);
        const float value = object.Transform().GetLocalRotation();
        EXPECT_NEAR(value, read, 1e-4f) << "set " << set;
        EXPECT_LT(value, 360.0f) << "set " << set;
        // Allows the small negative readings while still catching an angle such as -10 that was
        // not brought into range.
        EXPECT_GT(value, -0.05f) << "set " << set;
    }
}

TEST_F(RectTransformTest, TurningUpToAFullTurnReadsNearZero)
{
    // A ring released at 359.7 turns by the 0.3 left to the next section; float sums of such
    // steps land a hair either side of 360 and must read near 0, not near 360.
    struct Case {
        float start;
        float turn;
    };
    // The first four sums and the last one meet at a full turn or at zero, from both directions,
    // with fractions that floats cannot all hold exactly.
    for (auto [start, turn] :
         {Case{359.7f, 0.3f}, {337.5f, 22.5f}, {315.0f, 45.0f}, {0.1f, -0.1f}, {270.3f, 89.7f}}) {
        GameObject& ring = world.CreateObject("ring");
        ring.Transform().SetLocalRotation(start);
        // Adds to the value read back and not to start, so any rounding in the stored angle is
        // part of the sum.
        ring.Transform().SetLocalRotation(ring.Transform().GetLocalRotation() + turn);
        EXPECT_LT(std::fabs(ring.Transform().GetLocalRotation()), 1e-3f) << start << " + " << turn;
    }
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked)
{
    GameObject& a = world.CreateObject("a");
    a.Transform().SetAnchoredPosition({100.0f, 0.0f});
    a.Transform().SetLocalRotation(30.0f);
    GameObject& b = world.CreateObject("b");
    b.Transform().SetAnchoredPosition({-200.0f, 50.0f});
    b.Transform().SetLocalRotation(90.0f);
    b.Transform().SetLocalScale({0.5f, 0.5f, 1.0f});

    GameObject& keepsWorld = world.CreateObject("keepsWorld", &a);
    keepsWorld.Transform().SetAnchoredPosition({20.0f, 10.0f});
    const Vec2 before = keepsWorld.Transform().GetPosition().XY();
    const float rotationBefore = keepsWorld.Transform().GetRotation();
    // The local values are worked out anew. Under b, turned by 90 and halved, a world rotation of
    // 30 needs a local one of -60, and a world scale of 1 needs a local 2.
    keepsWorld.SetParent(&b, true);
    ExpectNear(keepsWorld.Transform().GetPosition().XY(), before, "world position kept");
    EXPECT_NEAR(keepsWorld.Transform().GetRotation(), rotationBefore, kEps);
    ExpectNear(keepsWorld.Transform().GetLossyScale(), {1.0f, 1.0f}, "world scale kept");

    GameObject& keepsLocal = world.CreateObject("keepsLocal", &a);
    keepsLocal.Transform().SetAnchoredPosition({20.0f, 10.0f});
    // Here the local numbers stay as they are, so the object may move in the world with its new
    // parent.
    keepsLocal.SetParent(&b, false);
    ExpectNear(keepsLocal.Transform().GetAnchoredPosition(), {20.0f, 10.0f}, "local position kept");
    EXPECT_EQ(keepsLocal.GetParent(), &b);
    EXPECT_EQ(b.GetChildCount(), 2u);
    // Both children left a for b, so a move must also take the child out of the old parent's list.
    EXPECT_EQ(a.GetChildCount(), 0u);
}

TEST_F(RectTransformTest, SiblingOrderCanBeChangedAndCyclesAreRefused)
{
    GameObject& parent = world.CreateObject("parent");
    GameObject& first = world.CreateObject("first", &parent);
    GameObject& second = world.CreateObject("second", &parent);
    GameObject& third = world.CreateObject("third", &parent);
    // The order becomes third, first, second. Moving first to the end then gives third, second,
    // first, which leaves second at index 1.
    third.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &third);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    first.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(2), &first);
    EXPECT_EQ(second.GetSiblingIndex(), 1);

    // Since first is a child of parent, this would close a loop. The call leaves the tree
    // unchanged, and the lookups below confirm that it can still be walked.
    parent.SetParent(&first);
    EXPECT_EQ(parent.GetParent(), nullptr) << "an object cannot move under its own child";
    EXPECT_EQ(parent.FindChild("second"), &second);
    // A slash steps from an object to its child, and a path with no match gives null.
    EXPECT_EQ(world.FindObject("parent/first"), &first);
    EXPECT_EQ(world.FindObject("parent/missing"), nullptr);
}
