/*
 * Checks how transforms combine through their parents and how the hierarchy keeps its order. The
 * fixture builds one parent with one child, and the tests set local or world values on one side
 * and read them back on the other, re-parent, reorder siblings, or swap the parent's transform for
 * a rect transform. A last test follows the order of scene roots through destroys, moves and
 * re-parenting.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformFixture : public ::testing::Test {
protected:
    // Members initialise in declaration order: the engine has to exist before any object is
    // created, and the parent before the child that takes it.
    Testing engine;
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child", parent)->transform();
};

TEST_F(TransformFixture, WorldValuesComposeThroughTheParent) {
    parent->localPosition({10, 0, 0});
    parent->localEulerAngles({0, 0, 90});
    parent->localScale({2, 2, 1});
    child->localPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the
    // parent's (10, 0).
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});

    child->position({10, 4, 0});
    // The world setter runs the same chain backwards: (10, 4) less (10, 0) is (0, 4), turned back
    // is (4, 0), halved is (2, 0).
    ExpectNear(child->localPosition(), {2, 0, 0});
    child->lossyScale({1, 1, 1});
    ExpectNear(child->localScale(), {0.5f, 0.5f, 1});
}

TEST_F(TransformFixture, MovingTheParentMovesCachedChildren) {
    child->localPosition({0, 1, 0});
    // Reading the position here, before the parent moves, gives a cached value the chance to go
    // stale; the next check would then catch it.
    ExpectNear(child->position(), {0, 1, 0});
    parent->position({5, 5, 0});
    ExpectNear(child->position(), {5, 6, 0});
    Transform* grandchild = GameObject::Create("gc", child)->transform();
    ExpectNear(grandchild->position(), {5, 6, 0});
    parent->localScale({3, 3, 3});
    // The child's offset of 1 is now scaled by 3, so y is 5 + 3; the grandchild sits at the
    // child's origin.
    ExpectNear(grandchild->position(), {5, 8, 0});
}

TEST_F(TransformFixture, SetParentKeepsWorldOrLocalValues) {
    parent->localPosition({10, 0, 0});
    parent->localScale({2, 2, 2});
    Transform* other = GameObject::Create("other")->transform();
    other->localPosition({1, 1, 0});

    // Keeping world values means rewriting the local ones: (1, 1) under a parent at (10, 0) with
    // scale 2 becomes (-4.5, 0.5).
    other->SetParent(parent, true);
    ExpectNear(other->position(), {1, 1, 0});
    ExpectNear(other->lossyScale(), {1, 1, 1});
    EXPECT_EQ(other->parent(), parent);

    other->SetParent(nullptr, false);
    ExpectNear(other->localPosition(), other->position());
    // Only parent and other are roots, since child hangs under parent.
    EXPECT_EQ(engine.scene().rootCount(), 2);
}

TEST_F(TransformFixture, RefusesToParentUnderItsOwnDescendant) {
    // Accepting this would close a loop in the hierarchy, so the call leaves both links as they
    // were.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformFixture, SiblingOrder) {
    Transform* b = GameObject::Create("b", parent)->transform();
    Transform* c = GameObject::Create("c", parent)->transform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The order goes from child, b, c to c, child, b, and the next move makes it b, c, child.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(parent->GetChild(1), child);
    b->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), b);
    child->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), child);
    EXPECT_EQ(parent->Find("c"), c);
    EXPECT_EQ(parent->Find("nope"), nullptr);
    GameObject::Create("deep", c);
    EXPECT_NE(parent->Find("c/deep"), nullptr);
}

TEST_F(TransformFixture, EulerAnglesReadBackAsSetAndWrapOtherwise) {
    child->localEulerAngles({0, 0, 720});
    // Angles set directly come back unwrapped, while angles derived from a rotation are wrapped,
    // so -90 reads as 270 below.
    EXPECT_FLOAT_EQ(child->localEulerAngles().z, 720);
    child->localRotation(Quaternion::Euler(0, 0, -90));
    EXPECT_NEAR(child->localEulerAngles().z, 270, 1e-3);
}

TEST_F(TransformFixture, RectTransformReplacesThePlainOneAndKeepsTheHierarchy) {
    // Fetched first because adding the rect transform destroys the old one, after which parent no
    // longer points at a live object.
    GameObject* go = parent->gameObject();
    parent->localPosition({3, 0, 0});
    Ptr<Transform> old = parent;
    auto* rect = go->AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), static_cast<Transform*>(rect));
    EXPECT_EQ(rect->childCount(), 1);
    EXPECT_EQ(child->parent(), rect);
    ExpectNear(child->position(), {3, 0, 0});
}

}  // namespace

namespace {

TEST(SceneRoots, OrderHoldsThroughDestroysAndMoves) {
    Testing engine;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 6; ++i)
        roots.push_back(GameObject::Create(std::string("r").append(std::to_string(i))));
    Object::Destroy(roots[1]);
    Object::Destroy(roots[3]);
    EXPECT_EQ(engine.scene().rootCount(), 4);
    // Destroyed roots leave the order without a frame being stepped: r0, r2, r4, r5 remain, so r4
    // is at 2.
    EXPECT_EQ(roots[4]->transform()->GetSiblingIndex(), 2);
    roots[5]->transform()->SetAsFirstSibling();
    GameObject* added = GameObject::Create("added");
    std::vector<std::string> names;
    for (GameObject* go : engine.scene().GetRootGameObjects()) names.push_back(go->name());
    EXPECT_EQ(names, (std::vector<std::string>{"r5", "r0", "r2", "r4", "added"}));
    EXPECT_EQ(added->transform()->GetSiblingIndex(), 4);
    roots[0]->transform()->SetParent(roots[2]->transform());
    EXPECT_EQ(engine.scene().rootCount(), 4);
    roots[0]->transform()->SetParent(nullptr);
    // Leaving the roots and returning loses the old place: r0 is appended after r5, r2, r4 and
    // added.
    EXPECT_EQ(roots[0]->transform()->GetSiblingIndex(), 4);
}

}  // namespace
