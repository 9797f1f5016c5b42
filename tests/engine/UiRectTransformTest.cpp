/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a rect, a
 * local position and world corners, and how writes to derived values lead back to those inputs.
 * RectFixture builds an engine, a 400 x 200 parent and a child; the table tests feed rows of
 * settings through the child and compare results worked out by hand. Further tests cover lazy
 * layout after a resize, reparenting, and rects that have no rect parent. Expected numbers rest on
 * the parent's centre pivot unless a test changes it, so its local space runs from (-200, -100) to
 * (200, 100).
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Testing.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// The first argument's type picks the overload, which lets callers write the expected value as a
// braced list. The default tolerance of 0.001 absorbs float rounding on coordinates in the
// hundreds.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectNear(Rect a, Rect b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

// A 400 x 200 parent at the origin, and a child to place in it.
class RectFixture : public ::testing::Test {
protected:
    // Passing true as the third argument gives the new object a RectTransform from the start, so
    // the pointer can be used at once. A null parent makes a root.
    RectTransform* MakeRect(const char* name, Transform* parent) {
        return GameObject::Create(name, parent, true)->rectTransform();
    }

    // Must stay the first member: the initializers below create game objects, and members are
    // initialized in declaration order, so the engine has to exist before them.
    Testing engine;
    RectTransform* parent = MakeRect("parent", nullptr);
    RectTransform* child = MakeRect("child", parent);

    // The parent has no rect above it, so its size delta is its whole size: 400 x 200, whatever
    // its anchors are.
    void SetUp() override { parent->sizeDelta({400, 200}); }
};

// One row of the layout table: the inputs written to parent and child, then the two results
// expected. The rows are filled by position, so the field order matters.
struct LayoutCase {
    const char* name;
    Vector2 parentPivot;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the child's own pivot, not from the parent: a 50 x 30 child with pivot (0, 1)
    // has the rect {0, -30, 50, 30} wherever it is placed.
    Rect rect;
    // Where the child's pivot lands in the parent's space, whose origin is the parent's pivot.
    Vector2 local;
    // googletest finds this by argument-dependent lookup and prints the case name on a failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// RectFixture derives from the plain Test class, so WithParamInterface is mixed in to supply
// GetParam().
class RectLayoutTable : public RectFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Two rules are under test. The size is the anchor span times the parent's size, plus the size
// delta. The local position is a reference point plus the anchored position, where the reference
// point lies between the two anchors at the fraction given by the child's pivot.
TEST_P(RectLayoutTable, RectAndLocalPositionFollowAnchorsAndPivots) {
    const LayoutCase& c = GetParam();
    // Moves the origin of the parent's local space without changing its size: with pivot (0, 0)
    // the parent's rect runs from (0, 0) to (400, 200), and its centre becomes (200, 100).
    parent->pivot(c.parentPivot);
    child->anchorMin(c.anchorMin);
    child->anchorMax(c.anchorMax);
    child->pivot(c.pivot);
    child->sizeDelta(c.sizeDelta);
    child->anchoredPosition(c.anchoredPosition);

    // No UpdateLayouts() comes before these reads, so the getters themselves have to deliver
    // values that match the writes above.
    ExpectNear(child->rect(), c.rect);
    ExpectNear(Vector2(child->localPosition()), c.local);
    // The anchored position is an input and must read back as written, even after the layout has
    // used it to work out the local position.
    ExpectNear(child->anchoredPosition(), c.anchoredPosition);
}

// HorizontalBandPivotRight, traced: the anchors span the full width, so the width is 400 - 100 =
// 300, while the height is the bare 40. Pivot (1, 0) puts the rect at x = -300, y = 0. Its
// reference point is the right anchor at mid-height, (200, 0), and adding (5, 5) gives (205, 5).
// The lambda turns each case name into the test's suffix, so names must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTable,
                         ::testing::Values(LayoutCase{"Centered",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 100},
                                                      {0, 0},
                                                      {-50, -50, 100, 100},
                                                      {0, 0}},
                                           LayoutCase{"Stretched",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, -100, 400, 200},
                                                      {0, 0}},
                                           LayoutCase{"StretchedInset",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-20, -10},
                                                      {3, 4},
                                                      {-190, -95, 380, 190},
                                                      {3, 4}},
                                           LayoutCase{"TopLeftCorner",
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {50, 30},
                                                      {10, -20},
                                                      {0, -30, 50, 30},
                                                      {-190, 80}},
                                           LayoutCase{"HorizontalBandPivotRight",
                                                      {0.5f, 0.5f},
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {1, 0},
                                                      {-100, 40},
                                                      {5, 5},
                                                      {-300, 0, 300, 40},
                                                      {205, 5}},
                                           LayoutCase{"ParentPivotBottomLeft",
                                                      {0, 0},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {10, 10},
                                                      {1, 2},
                                                      {-5, -5, 10, 10},
                                                      {201, 102}},
                                           LayoutCase{"ParentPivotTopRightStretched",
                                                      {1, 1},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 400, 200},
                                                      {-400, -200}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One rectangle described twice. The offsets are the distances of its lower-left and upper-right
// corners from the matching anchors; the size delta is offsetMax - offsetMin, and the anchored
// position is offsetMin + pivot * sizeDelta.
struct OffsetCase {
    const char* name;
    Vector2 pivot;
    Vector2 offsetMin, offsetMax;
    Vector2 sizeDelta, anchoredPosition;
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class RectOffsetTable : public RectFixture, public ::testing::WithParamInterface<OffsetCase> {};

// Converts in both directions: offsets to size delta and anchored position, then that pair back to
// offsets. The world corners give a third check that doesn't depend on either conversion.
TEST_P(RectOffsetTable, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    const OffsetCase& c = GetParam();
    child->anchorMin({0, 0});
    child->anchorMax({1, 1});
    child->pivot(c.pivot);
    // Writing one offset has to leave the opposite corner where it is. If the offsetMax write
    // moved the lower-left corner, the offsetMin read-back below would fail.
    child->offsetMin(c.offsetMin);
    child->offsetMax(c.offsetMax);

    ExpectNear(child->sizeDelta(), c.sizeDelta);
    ExpectNear(child->anchoredPosition(), c.anchoredPosition);
    ExpectNear(child->offsetMin(), c.offsetMin);
    ExpectNear(child->offsetMax(), c.offsetMax);
    // The corners sit at the parent's corners moved by the offsets.
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. The parent sits unrotated and
    // unscaled at the origin, so world coordinates equal its local ones here.
    ExpectNear(corners[0], {-200 + c.offsetMin.x, -100 + c.offsetMin.y, 0});
    ExpectNear(corners[2], {200 + c.offsetMax.x, 100 + c.offsetMax.y, 0});

    // Writing the derived pair back gives the same offsets.
    child->sizeDelta({0, 0});
    // Zeroing both values first makes the next two writes real changes. Without it they would
    // repeat what is already stored and the round trip would prove nothing.
    child->anchoredPosition({0, 0});
    child->sizeDelta(c.sizeDelta);
    child->anchoredPosition(c.anchoredPosition);
    ExpectNear(child->offsetMin(), c.offsetMin);
    ExpectNear(child->offsetMax(), c.offsetMax);
}

// Inset, traced: the size delta is (-30 - 10, -40 - 20) = (-40, -60), and half of it added to (10,
// 20) gives the anchored position (-10, -10). With pivot (0, 0) nothing is added and it stays (10,
// 20). Outset uses pivot (1, 0.25), so a mix-up of the axes would show: (-5 + 10, -5 + 5) = (5,
// 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectOffsetTable,
    ::testing::Values(OffsetCase{"Zero", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                      OffsetCase{"Inset", {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-40, -60}, {-10, -10}},
                      OffsetCase{"InsetPivotBottomLeft", {0, 0}, {10, 20}, {-30, -40}, {-40, -60}, {10, 20}},
                      OffsetCase{"Outset", {1, 0.25f}, {-5, -5}, {5, 15}, {10, 20}, {5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale differs per axis and the turn is a quarter, so applying the parent's scale, rotation
// and translation in a wrong order would give other corners.
TEST_F(RectFixture, WorldCornersFollowParentScaleAndRotation) {
    parent->localPosition({100, 50, 0});
    parent->localScale({2, 3, 1});
    parent->localEulerAngles({0, 0, 90});
    child->sizeDelta({20, 10});
    child->anchoredPosition({5, 0});

    // Local corners relative to the pivot; the parent scales, then turns a quarter to the left.
    Vector3 local[4];
    child->GetLocalCorners(local);
    // Local corners leave out the anchored position: the shift of 5 appears just in the world
    // corners, where x runs from -5 to 15 before the parent's transform.
    ExpectNear(local[0], {-10, -5, 0});
    ExpectNear(local[2], {10, 5, 0});

    Vector3 world[4];
    child->GetWorldCorners(world);
    // Parent-space corner (x, y) -> scaled (2x, 3y) -> rotated (-3y, 2x) -> moved (+100, +50).
    auto expected = [](float x, float y) { return Vector3{100 - 3 * y, 50 + 2 * x, 0}; };
    // The corners go lower left, upper left, upper right, lower right. Corner 0, traced: (-5, -5)
    // is scaled to (-10, -15), turned to (15, -10) and moved to (115, 40).
    ExpectNear(world[0], expected(-5, -5));
    ExpectNear(world[1], expected(-5, 5));
    ExpectNear(world[2], expected(15, 5));
    ExpectNear(world[3], expected(15, -5));
}

// Follows the stale count through a resize: zero after an update, above zero once the parent
// changes, zero again after the next update.
TEST_F(RectFixture, ResizingTheParentRelaysOutItsSubtree) {
    child->anchorMin({1, 1});
    child->anchorMax({1, 1});
    child->pivot({1, 1});
    child->sizeDelta({40, 20});
    RectTransform* grandchild = MakeRect("grandchild", child);
    grandchild->anchorMin({0, 0});
    grandchild->anchorMax({1, 1});
    grandchild->sizeDelta({0, 0});
    // Clears what the setup made stale, so that the count checked after the resize comes from the
    // resize alone.
    RectTransform::UpdateLayouts();
    EXPECT_EQ(RectTransform::staleCount(), 0);

    parent->sizeDelta({600, 300});
    EXPECT_GT(RectTransform::staleCount(), 0);
    RectTransform::UpdateLayouts();
    EXPECT_EQ(RectTransform::staleCount(), 0);

    // The child stays in the top-right corner and the grandchild still fills it.
    ExpectNear(Vector2(child->localPosition()), {300, 150});
    // The child's pivot is its top-right corner at (300, 150) and it measures 40 x 20, so its
    // centre, where the grandchild's pivot sits, is (280, 140).
    ExpectNear(grandchild->position(), {280, 140, 0});
    ExpectNear(grandchild->rect(), {-20, -10, 40, 20});

    // Writing values a rectangle already has changes nothing.
    parent->sizeDelta({600, 300});
    child->anchoredPosition(child->anchoredPosition());
    EXPECT_EQ(RectTransform::staleCount(), 0);
}

// UpdateLayouts() is left out on purpose: the parent's resize has to reach the grandchild through
// the child by the read alone.
TEST_F(RectFixture, ReadingTheRectLaysOutStaleAncestorsFirst) {
    child->anchorMin({0, 0});
    child->anchorMax({1, 1});
    child->sizeDelta({0, 0});
    RectTransform* grandchild = MakeRect("grandchild", child);
    grandchild->anchorMin({0, 0});
    grandchild->anchorMax({0.5f, 1});
    grandchild->sizeDelta({0, 0});

    parent->sizeDelta({1000, 100});
    // The child fills the 1000 x 100 parent and the grandchild takes its left half, so it is 500
    // wide and its centre lies at x = -250. The world corners therefore run from x = -500 to 0.
    ExpectNear(grandchild->rect(), {-250, -50, 500, 100});
    Vector3 corners[4];
    grandchild->GetWorldCorners(corners);
    ExpectNear(corners[0], {-500, -50, 0});
    ExpectNear(corners[2], {0, 50, 0});
}

// A local position is stored as an offset from the anchor point, so the two properties are two
// views of one place: (150, -60) - (200, -100) = (-50, 40). The z value passes through unchanged.
TEST_F(RectFixture, WritingLocalPositionMovesTheAnchoredPosition) {
    child->anchorMin({1, 0});
    child->anchorMax({1, 0});
    child->localPosition({150, -60, 7});
    // The anchor point is the parent's bottom-right corner (200, -100).
    ExpectNear(child->anchoredPosition(), {-50, 40});
    ExpectNear(child->anchoredPosition3D(), {-50, 40, 7});

    // A later resize keeps the child at that offset from its anchor.
    parent->sizeDelta({600, 200});
    RectTransform::UpdateLayouts();
    ExpectNear(child->localPosition(), {250, -60, 7});

    // The world-position setter goes through localPosition too.
    child->position({0, 0, 7});
    ExpectNear(child->anchoredPosition(), {-300, 100});
    child->anchoredPosition3D({1, 2, 3});
    ExpectNear(child->localPosition(), {301, -98, 3});
}

// The inset is the gap between the named parent edge and the child's matching edge; the size
// applies along that edge's axis, and the other axis is left alone.
struct EdgeCase {
    const char* name;
    RectTransform::Edge edge;
    float inset, size;
    Rect rectInParent;  // in the parent's local space
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class RectEdgeTable : public RectFixture, public ::testing::WithParamInterface<EdgeCase> {};

// The pivot is off centre on both axes, so a setter that ignored it would put the rect in the
// wrong place.
TEST_P(RectEdgeTable, InsetAndSizeFromAnEdge) {
    const EdgeCase& c = GetParam();
    child->pivot({0.25f, 0.75f});
    child->sizeDelta({30, 30});
    child->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Two opposite corners are enough to rebuild the rect because nothing is rotated, and world
    // space equals the parent's space.
    ExpectNear(Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y), c.rectInParent);
}

// Right, traced: the right edge is 200 - 10 = 190, so the left one is 190 - 50 = 140. The
// untouched vertical axis keeps its size of 30 around the parent's centre, and pivot 0.75 puts the
// bottom at -0.75 * 30 = -22.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectEdgeTable,
    ::testing::Values(EdgeCase{"Left", RectTransform::Edge::Left, 10, 50, {-190, -22.5f, 50, 30}},
                      EdgeCase{"Right", RectTransform::Edge::Right, 10, 50, {140, -22.5f, 50, 30}},
                      EdgeCase{"Bottom", RectTransform::Edge::Bottom, 5, 20, {-7.5f, -95, 30, 20}},
                      EdgeCase{"Top", RectTransform::Edge::Top, 5, 20, {-7.5f, 75, 30, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// The anchors already supply part of the size, so the setter has to store the difference: 300 -
// 0.5 * 400 = 100 across and 50 - 200 = -150 down. A negative size delta is valid and means
// smaller than the anchor span.
TEST_F(RectFixture, SizeWithCurrentAnchorsKeepsTheAnchors) {
    child->anchorMin({0.25f, 0});
    child->anchorMax({0.75f, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    ExpectNear(child->sizeDelta(), {100, -150});
    ExpectNear(child->rect().size(), {300, 50});
    ExpectNear(child->anchorMin(), {0.25f, 0});
    ExpectNear(child->anchorMax(), {0.75f, 1});
}

// Covers both modes of SetParent, first with the flag false, then with it true, on a child
// anchored to the lower-left corner.
TEST_F(RectFixture, ReparentingKeepsAnchoredOrWorldPosition) {
    RectTransform* other = MakeRect("other", nullptr);
    other->sizeDelta({100, 100});
    other->localPosition({1000, 0, 0});
    child->anchorMin({0, 0});
    child->anchorMax({0, 0});
    child->anchoredPosition({10, 10});

    // Keeping local values: the child keeps its anchored position in the new parent.
    child->SetParent(other, false);
    RectTransform::UpdateLayouts();
    ExpectNear(child->anchoredPosition(), {10, 10});
    // The new parent is 100 x 100 around (1000, 0), so its lower-left corner is (950, -50); adding
    // the kept (10, 10) gives (960, -40).
    ExpectNear(child->position(), {1000 - 50 + 10, -50 + 10, 0});

    // Keeping the world position: the anchored position is measured in the new parent.
    child->SetParent(parent, true);
    RectTransform::UpdateLayouts();
    ExpectNear(child->position(), {960, -40, 0});
    // The old parent's lower-left corner is (-200, -100), and subtracting it from the unchanged
    // world position leaves (1160, 60).
    ExpectNear(child->anchoredPosition(), {960 + 200, -40 + 100});
}

// Stretching anchors have nothing to stretch over under a plain Transform, so they add no size and
// no offset. The anchored position counts from the parent's origin: (5, 5) + (1, 2) = (6, 7).
TEST(RectTransformStandalone, WithoutARectParentTheSizeIsTheSizeDelta) {
    Testing engine;
    Transform* plain = GameObject::Create("plain")->transform();
    plain->localPosition({5, 5, 0});
    RectTransform* rt = GameObject::Create("ui", plain, true)->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->pivot({0, 0});
    rt->sizeDelta({30, 40});
    rt->anchoredPosition({1, 2});
    ExpectNear(rt->rect(), {0, 0, 30, 40});
    ExpectNear(rt->position(), {6, 7, 0});
}

// A RectTransform can be added to an object made with a plain transform. It takes that transform's
// place and must carry over the local position and the children.
TEST(RectTransformStandalone, SwappingInARectTransformKeepsPlaceAndChildren) {
    Testing engine;
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->localPosition({3, 4, 5});
    GameObject* kid = GameObject::Create("kid", holder->transform(), true);
    kid->rectTransform()->anchoredPosition({7, 0});

    RectTransform* rt = holder->AddComponent<RectTransform>();
    // ASSERT rather than EXPECT: the checks that follow read through rt and mean nothing if the
    // holder uses another transform.
    ASSERT_EQ(holder->rectTransform(), rt);
    ExpectNear(rt->localPosition(), {3, 4, 5});
    // With no rect parent the anchor point is the origin, so the anchored position equals the
    // local one, z included.
    ExpectNear(rt->anchoredPosition3D(), {3, 4, 5});
    ASSERT_EQ(rt->childCount(), 1);
    RectTransform::UpdateLayouts();
    // Now measured in the holder's 100 x 100 rect, whose centre is the default anchor.
    ExpectNear(kid->transform()->position(), {10, 4, 5});
}

}  // namespace
