/*
 * Checks how game objects are created from a template and how the helpers act on their components,
 * layers and children. The fixture supplies a template with one marker component and one child,
 * plus a parent that is moved and scaled so that local and world positions differ. Creation is
 * covered by a parameterised test in which each case supplies its own call and expected placement.
 * The remaining tests build on a created copy, and null objects are checked through the log.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsGameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"
#include "tests/framework/LogCapture.h"

using Engine::GameObject;
using Engine::Prefab;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using X = QorFramework::ExtensionsGameObject;

namespace {

// Two empty component types, so that a lookup or removal by type can be seen to pick one and spare
// the other.
class Marker : public Engine::Behaviour {};
class Other : public Engine::Behaviour {};

// Compares by component with a tolerance, since positions that pass through a parent's scale and
// rotation pick up rounding error.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class ExtensionsGameObjectFixture : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine is up before the parent below is
    // created, and it is destroyed after the other members.
    Engine::Testing engine;
    Prefab tile{"Tile", [] {
                    auto go = GameObject::New("Tile");
                    go->AddComponent<Marker>();
                    go->transform()->localPosition({1, 2, 0});
                    go->transform()->AddChild(GameObject::New("Face"));
                    return go;
                }};
    Transform* parent = GameObject::Create("parent")->transform();

    void SetUp() override {
        // Under this parent the template's local position (1, 2, 0) lands at 10 + 2 * 1 = 12 and 2
        // * 2 = 4 in the world.
        parent->localPosition({10, 0, 0});
        parent->localScale({2, 2, 2});
    }
};

// One way of creating a copy, with the placement it should give. The call receives template and
// parent as arguments because the cases are built before any fixture exists. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits or underscores.
struct CreateCase {
    const char* name;
    std::function<GameObject*(const Prefab&, Transform*)> create;
    bool underParent;
    Vector3 world;
    float worldZAngle;
};

class ExtensionsGameObjectCreate : public ExtensionsGameObjectFixture,
                                   public ::testing::WithParamInterface<CreateCase> {};

TEST_P(ExtensionsGameObjectCreate, MakesALiveCopyOfTheTemplate) {
    const CreateCase& c = GetParam();
    GameObject* copy = c.create(tile, parent);
    // Fatal on purpose: the checks below dereference the copy.
    ASSERT_NE(copy, nullptr);
    // The copy points back to the very template object it came from, compared by address.
    EXPECT_EQ(copy->prefab(), &tile);
    EXPECT_TRUE(copy->isLive());
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->parent(), c.underParent ? parent : nullptr);
    ExpectNear(copy->transform()->position(), c.world);
    EXPECT_NEAR(copy->transform()->eulerAngles().z, c.worldZAngle, 1e-3);
}

// Kept at namespace scope so that the lambdas below can use it without a capture.
const Quaternion kQuarterTurn = Quaternion::Euler(0, 0, 90);

// With a parent alone, the template's position is read as local and becomes (12, 4, 0); with the
// extra true it stays at (1, 2, 0) in the world. A position and rotation given explicitly are
// world values, so adding a parent changes neither (5, 5, 0) nor the 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    ExtensionsGameObject, ExtensionsGameObjectCreate,
    ::testing::Values(
        CreateCase{"Template", [](const Prefab& p, Transform*) { return X::Create(p); }, false, {1, 2, 0}, 0},
        CreateCase{"WithParent",
                   [](const Prefab& p, Transform* parent) { return X::Create(p, parent); },
                   true,
                   {12, 4, 0},
                   0},
        CreateCase{"WithParentKeepingWorld",
                   [](const Prefab& p, Transform* parent) { return X::Create(p, parent, true); },
                   true,
                   {1, 2, 0},
                   0},
        CreateCase{"AtPositionAndRotation",
                   [](const Prefab& p, Transform*) {
                       return X::Create(p, Vector3{5, 5, 0}, kQuarterTurn);
                   },
                   false,
                   {5, 5, 0},
                   90},
        CreateCase{"AtPositionAndRotationUnderParent",
                   [](const Prefab& p, Transform* parent) {
                       return X::Create(p, Vector3{5, 5, 0}, kQuarterTurn, parent);
                   },
                   true,
                   {5, 5, 0},
                   90}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExtensionsGameObjectFixture, TypedCreateGivesTheRootComponent) {
    Marker* marker = X::Create<Marker>(tile, parent);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), parent);
    // The template carries no such component, so the typed form gives null.
    EXPECT_EQ(X::Create<Other>(tile), nullptr);

    FrameworkTests::LogCapture log;
    // A template without a builder function cannot produce an object; the typed form must pass
    // that on as null and leave something in the log.
    Prefab empty{"Empty", nullptr};
    EXPECT_EQ(X::Create<Marker>(empty, Vector3{}, Quaternion::identity()), nullptr);
    EXPECT_FALSE(log.entries.empty());
}

TEST_F(ExtensionsGameObjectFixture, RemoveComponentDestroysOnlyThatType) {
    GameObject* go = X::Create(tile);
    go->AddComponent<Other>();
    // This handle turns false once its component is destroyed, so it shows destruction and not
    // merely detachment from the object. A raw pointer could not be tested afterwards.
    Engine::Ptr<Marker> marker(go->GetComponent<Marker>());
    X::RemoveComponent<Marker>(go);
    EXPECT_FALSE(marker);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_NE(go->GetComponent<Other>(), nullptr);
    X::RemoveComponent<Marker>(go);  // none left: nothing happens
    EXPECT_NE(go->GetComponent<Other>(), nullptr);
}

TEST_F(ExtensionsGameObjectFixture, SetLayerRecursivelyReachesInactiveDescendants) {
    GameObject* go = X::Create(tile, parent);
    // The chain is root, Face, hidden, deep. Switching off the third link shows that the walk does
    // not stop at an inactive object, and the parent's layer shows that it never goes upwards.
    GameObject* hidden = GameObject::Create("hidden", go->transform()->GetChild(0));
    hidden->SetActive(false);
    GameObject* deep = GameObject::Create("deep", hidden->transform());
    X::SetLayerRecursively(go, 8);
    for (GameObject* o : {go, go->transform()->GetChild(0)->gameObject(), hidden, deep})
        EXPECT_EQ(o->layer(), 8);
    EXPECT_EQ(parent->gameObject()->layer(), 0);
}

TEST_F(ExtensionsGameObjectFixture, ChildHelpersActOnTheTransformsChildren) {
    GameObject* go = X::Create(tile);
    // Becomes child 1, after the Face that the template made, so the checks cover a built-in child
    // and a later one.
    GameObject::Create("second", go->transform());
    X::SetActiveChildren(go, false);
    EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(go->transform()->GetChild(1)->gameObject()->activeSelf());
    // The count must already be 0 when the call returns, with no frame run in between.
    X::DestroyChildren(go);
    EXPECT_EQ(go->transform()->childCount(), 0);

    GameObject::Create("third", go->transform());
    X::DestroyChildrenImmediate(go);
    EXPECT_EQ(go->transform()->childCount(), 0);
    // The object itself stays active, although its children were switched off and destroyed.
    EXPECT_TRUE(go->activeSelf());
}

TEST(ExtensionsGameObject, ANullObjectIsLoggedAndLeftAlone) {
    FrameworkTests::LogCapture log;
    X::RemoveComponent<Marker>(nullptr);
    X::DestroyChildren(nullptr);
    X::DestroyChildrenImmediate(nullptr);
    X::SetActiveChildren(nullptr, false);
    X::SetLayerRecursively(nullptr, 3);
    // One entry for each of the five calls.
    EXPECT_EQ(log.entries.size(), 5u);
    EXPECT_TRUE(log.Contains("ExtensionsGameObject::SetLayerRecursively: the game object is null"));
}

}  // namespace
