/*
 * Places box colliders in a small scene and checks which one a point or a ray picks. Most tests
 * build their boxes with the fixture's helper, then ask for the name found at a point or inspect
 * the ray hit directly. A parameterised table covers size, offset, rotation and scale, and the
 * remaining tests cover parents, enabling, layers, depth order and ray length. The layer names are
 * shared static state, so the fixture resets them after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/Testing.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class Picking : public ::testing::Test {
protected:
    // Layer names are set through static calls, so a name given in one test would still resolve in
    // the next without this reset. It runs before the engine member is destroyed.
    void TearDown() override { LayerMask::ResetLayerNames(); }

    // Builds an object with one box collider. The parent is attached at creation and the position
    // is set afterwards, so a caller that wants a local position under a parent has to set it
    // again on the result. Roll is in degrees, and the default 1 x 1 box reaches 0.5 to each side
    // of its centre.
    BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size = {1, 1}, float roll = 0,
                       Vector3 scale = {1, 1, 1}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->position(position);
        go->transform()->rotation(Quaternion::Euler(0, 0, roll));
        go->transform()->localScale(scale);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size(size);
        return box;
    }

    // A miss becomes "-", so a failed expectation prints a readable name and a null collider is
    // never dereferenced.
    static std::string NameAt(Vector2 p, int mask = Physics2D::AllLayers) {
        BoxCollider2D* hit = Physics2D::OverlapPoint(p, mask);
        return hit ? hit->gameObject()->name() : "-";
    }

    Testing engine;
};

struct PointCase {
    const char* name;
    Vector2 size, offset;
    float roll;
    Vector3 scale;
    // Both sets are relative to the object's position, not to the centre of the box after its
    // offset.
    Vector2 inside[2], outside[2];
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PointCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointQueries : public Picking, public ::testing::WithParamInterface<PointCase> {};

// The box sits at (10, 5) so every case also exercises the translation.
TEST_P(PointQueries, FollowPositionRotationScaleAndOffset) {
    const PointCase& c = GetParam();
    BoxCollider2D* box = Box("box", {10, 5, 0}, c.size, c.roll, c.scale);
    // The offset is in local space, so scale and rotation act on it too. In OffsetScaledTurned,
    // (1, 0) doubles to (2, 0) and turns by 180 degrees to (-2, 0); the box then spans x from -3
    // to -1, which holds (-2.9, 0.9) but not the object's own origin.
    box->offset(c.offset);
    const Vector2 at{10, 5};
    for (Vector2 p : c.inside) {
        EXPECT_EQ(Physics2D::OverlapPoint(at + p), box) << "inside " << p.x << "," << p.y;
        // A zero direction turns the ray into a point test: it hits at its own start with distance
        // 0.
        RaycastHit2D hit = Physics2D::Raycast(at + p, Vector2::zero());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.point(), at + p);
        EXPECT_EQ(hit.distance(), 0);
    }
    for (Vector2 p : c.outside) {
        EXPECT_EQ(Physics2D::OverlapPoint(at + p), nullptr) << "outside " << p.x << "," << p.y;
        EXPECT_FALSE(box->OverlapPoint(at + p));
    }
}

using P = PointCase;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PointQueries,
    ::testing::Values(
        // name, size, offset, roll, scale, points inside, points outside
        P{"Unit", {1, 1}, {}, 0, {1, 1, 1}, {{0, 0}, {.5f, -.5f}}, {{.51f, 0}, {0, -.6f}}},
        P{"Sized", {3, 1}, {}, 0, {1, 1, 1}, {{1.4f, .4f}, {-1.4f, 0}}, {{1.6f, 0}, {0, .6f}}},
        // A diamond: reaches 0.707 along the axes, but not the unrotated box's corners.
        P{"Rotated45", {1, 1}, {}, 45, {1, 1, 1}, {{.69f, 0}, {0, -.69f}}, {{.45f, .45f}, {-.45f, -.45f}}},
        P{"Scaled", {1, 1}, {}, 0, {4, .5f, 1}, {{1.9f, 0}, {0, .2f}}, {{2.1f, 0}, {0, .3f}}},
        P{"RotatedAndScaled", {1, 1}, {}, 90, {4, 1, 1}, {{0, 1.9f}, {.4f, -1.9f}}, {{1, 0}, {0, 2.1f}}},
        P{"Offset", {1, 1}, {2, 0}, 0, {1, 1, 1}, {{2, 0}, {2.4f, .4f}}, {{0, 0}, {1.4f, 0}}},
        P{"OffsetScaledTurned", {1, 1}, {1, 0}, 180, {2, 2, 1}, {{-2, 0}, {-2.9f, .9f}}, {{2, 0}, {0, 0}}},
        P{"NegativeScale", {1, 1}, {1, 0}, 0, {-1, 1, 1}, {{-1, 0}, {-1.4f, .4f}}, {{1, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Picking, ParentRotationAndScaleCarryToTheChild) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->rotation(Quaternion::Euler(0, 0, 90));
    // The local position (1, 0) is doubled to (2, 0) and then turned by 90 degrees to (0, 2). The
    // last check at (2, 0) would hit if the parent's rotation were left out.
    parent->transform()->localScale({2, 2, 1});
    BoxCollider2D* child = Box("child", {}, {1, 1}, 0, {1, 1, 1}, parent->transform());
    child->transform()->localPosition({1, 0, 0});  // world (0, 2), a 2 x 2 box
    EXPECT_EQ(NameAt({0, 2}), "child");
    EXPECT_EQ(NameAt({0.9f, 2.9f}), "child");
    EXPECT_EQ(NameAt({1.1f, 2}), "-");
    EXPECT_EQ(NameAt({2, 0}), "-");
}

TEST_F(Picking, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    BoxCollider2D* box = Box("box", {});
    GameObject* parent = GameObject::Create("parent");
    BoxCollider2D* child = Box("child", {5, 0, 0}, {1, 1}, 0, {1, 1, 1}, parent->transform());

    // Two ways of switching off are mixed on purpose: one collider is disabled itself, the other
    // only has an inactive parent.
    box->enabled(false);
    parent->SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "-");
    EXPECT_EQ(NameAt({5, 0}), "-");
    // The ray runs along y = 0 from x = -5 to 15 and so crosses both boxes.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, Vector2::right(), 20));

    box->enabled(true);
    parent->SetActive(true);
    EXPECT_EQ(NameAt({0, 0}), "box");
    EXPECT_EQ(NameAt({5, 0}), "child");

    Object::Destroy(child->gameObject());
    // No frame is stepped in between, so a destroyed object has to drop out of queries at once.
    EXPECT_EQ(NameAt({5, 0}), "-");
    // A zero x scale leaves the box without width, and it is missed even at its exact centre.
    Box("zero-size", {8, 0, 0}, {1, 1}, 0, {0, 1, 1});
    EXPECT_EQ(NameAt({8, 0}), "-");
}

TEST_F(Picking, LayerMasksSelectByTheObjectsLayer) {
    BoxCollider2D* stone = Box("stone", {});
    stone->gameObject()->layer(8);
    // The board keeps layer 0 and lies one unit behind the stone, so it is found only when the
    // mask leaves the stone out.
    BoxCollider2D* board = Box("board", {0, 0, 1});
    EXPECT_EQ(NameAt({0, 0}, LayerMask::GetMask({8})), "stone");
    EXPECT_EQ(NameAt({0, 0}, LayerMask::GetMask({0})), "board");
    EXPECT_EQ(NameAt({0, 0}, LayerMask::GetMask({1, 2})), "-");
    EXPECT_EQ(NameAt({0, 0}), "stone");  // all layers: nearest the camera
    // Layer 31 lands on the sign bit of an int mask, which makes the mask negative; a check such
    // as mask > 0 would lose it.
    board->gameObject()->layer(31);
    EXPECT_EQ(NameAt({0, 0}, LayerMask::GetMask({31})), "board");

    LayerMask::SetLayerName(8, "Stone");
    EXPECT_EQ(LayerMask::NameToLayer("Stone"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask({std::string("Stone"), std::string("Default")}), (1 << 8) | 1);
    LayerMask mask = LayerMask::GetMask({std::string("Stone")});
    EXPECT_EQ(NameAt({0, 0}, mask), "stone");
}

TEST_F(Picking, BadLayersAreLoggedAndLeftOut) {
    std::vector<std::string> warnings;
    // The sink captures the local vector by reference, so the previous sink has to be back before
    // the test returns. The checks in between are EXPECT, not ASSERT, so that the restoring line
    // is reached.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });
    EXPECT_EQ(LayerMask::GetMask({3, 32, -1}), 1 << 3);
    EXPECT_EQ(LayerMask::GetMask({std::string("Missing")}), 0);
    LayerMask::SetLayerName(40, "Far");
    EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
    Log::SetSink(previous);
    // The count matches the four bad entries handed in: layers 32 and -1, the unknown name, and
    // layer 40.
    EXPECT_EQ(warnings.size(), 4u);

    BoxCollider2D* odd = Box("odd", {});
    odd->gameObject()->layer(40);  // no such layer: no mask holds it
    // Even the default mask of all layers does not find it.
    EXPECT_EQ(NameAt({0, 0}), "-");
}

TEST_F(Picking, PointQueriesPreferTheSmallestZThenTheLatestEnabled) {
    BoxCollider2D* back = Box("back", {0, 0, 2});
    BoxCollider2D* front = Box("front", {0, 0, -1});
    Box("middle", {0, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "front");
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}).size(), 3u);
    // Disabling the front box leaves z = 0 and z = 2, so the smaller one, "middle", takes over.
    front->enabled(false);
    EXPECT_EQ(NameAt({0, 0}), "middle");

    back->transform()->position({0, 0, 0});  // now level with "middle", but older
    EXPECT_EQ(NameAt({0, 0}), "middle");
    // Enabling again renews the box's place in the order, which is what breaks the tie at equal z.
    back->enabled(false);
    back->enabled(true);
    EXPECT_EQ(NameAt({0, 0}), "back");
    std::vector<std::string> order;
    // The full list has to follow the same order as the single query, best candidate first.
    for (BoxCollider2D* c : Physics2D::OverlapPointAll({0, 0})) order.push_back(c->gameObject()->name());
    EXPECT_THAT(order, ElementsAre("back", "middle"));
}

TEST_F(Picking, RaysHitTheNearestBoxAlongThemWithinTheirLength) {
    Box("far", {6, 0, 0});
    Box("near", {2, 0, 5});  // farther from a camera, but first along the ray
    RaycastHit2D hit = Physics2D::Raycast({-1, 0}, {3, 0}, 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "near");
    // "near" begins at x = 1.5, which is 2.5 from the start. The direction has length 3, so
    // distances are in world units, not in multiples of the direction.
    EXPECT_NEAR(hit.distance(), 2.5f, 1e-5f);
    EXPECT_NEAR(hit.point().x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.normal().x, -1, 1e-5f);
    EXPECT_EQ(hit.transform(), hit.collider()->transform());

    // 2.4 ends just short of the edge at 2.5. The next two rays point away from the boxes and pass
    // above their half height of 0.5.
    EXPECT_FALSE(Physics2D::Raycast({-1, 0}, Vector2::right(), 2.4f));
    EXPECT_FALSE(Physics2D::Raycast({-1, 0}, Vector2::left(), 100));
    EXPECT_FALSE(Physics2D::Raycast({-1, 0.6f}, Vector2::right(), 100));

    std::vector<std::string> all;
    for (const RaycastHit2D& h : Physics2D::RaycastAll({-1, 0}, Vector2::right(), 100))
        all.push_back(h.collider()->gameObject()->name());
    // "far" was created first and has the smaller z, yet only the distance along the ray decides
    // here.
    EXPECT_THAT(all, ElementsAre("near", "far"));

    // Starting inside a box hits it at once.
    hit = Physics2D::Raycast({6.2f, 0.1f}, Vector2::left(), 100);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "far");
    EXPECT_EQ(hit.distance(), 0);
    EXPECT_EQ(hit.point(), (Vector2{6.2f, 0.1f}));
    // No length makes it a point test whatever the direction.
    EXPECT_FALSE(Physics2D::Raycast({-1, 0}, Vector2::right(), 0));
    EXPECT_TRUE(Physics2D::Raycast({2, 0}, Vector2::right(), 0));
}

TEST_F(Picking, RaysMeetRotatedAndScaledBoxesOnTheirTrueOutline) {
    Box("diamond", {0, 0, 0}, {1, 1}, 45);
    RaycastHit2D hit = Physics2D::Raycast({-3, 0}, Vector2::right());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point().x, -0.70711f, 1e-4f);
    EXPECT_NEAR(hit.normal().x, -0.70711f, 1e-4f);
    // The ray meets the corner where two edges join, so either edge's normal is right and the sign
    // of y is left open.
    EXPECT_NEAR(std::fabs(hit.normal().y), 0.70711f, 1e-4f);
    // Above the unrotated box but still on the diamond's slope.
    hit = Physics2D::Raycast({-3, 0.6f}, Vector2::right());
    ASSERT_TRUE(hit);
    // On the slope |x| + |y| = 0.70711, so y = 0.6 gives x = -0.10711. At y = 0.72 the ray passes
    // over the tip.
    EXPECT_NEAR(hit.point().x, -0.10711f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({-3, 0.72f}, Vector2::right()));

    Box("plank", {0, 10, 0}, {1, 1}, 90, {6, 1, 1});  // tall: 1 wide, 6 high
    // Starting at y = 0.8 clears the diamond's tip at 0.707. The plank spans y from 7 to 13, so
    // its lower edge is 6.2 away.
    hit = Physics2D::Raycast({0, 0.8f}, Vector2::up(), 20, LayerMask::GetMask({0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "plank");
    EXPECT_NEAR(hit.distance(), 6.2f, 1e-4f);
    EXPECT_NEAR(hit.normal().y, -1, 1e-5f);
    EXPECT_TRUE(Physics2D::Raycast({-5, 12.9f}, Vector2::right(), 10));
    // The left edge lies at x = -0.5, 4.5 from the start, so a length of 4.4 falls short.
    EXPECT_FALSE(Physics2D::Raycast({-5, 10}, Vector2::right(), 4.4f));
}

}  // namespace
