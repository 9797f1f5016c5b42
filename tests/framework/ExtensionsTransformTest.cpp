/*
 * Checks the transform helpers on a real parent and child whose offset and scale make world and
 * local values differ. A table of edits covers the setters, translations and scalings; separate
 * tests cover rotation, sorting, destroying, activating and recursive visits. Objects made through
 * the fixture's Add carry a component that writes their name into a shared list on destruction,
 * which is how a test reads the order. The last test needs no engine, since null must be refused
 * before anything is touched.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Testing.h"
#include "tests/framework/LogCapture.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using X = QorFramework::ExtensionsTransform;

namespace {

// Euler angles read back from a rotation carry more rounding than positions, so the rotation
// checks pass a wider eps of 1e-3.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> out;
    for (Transform* t : ts) out.push_back(t->name());
    return out;
}

// Notes the order in which objects are destroyed.
class DestroyNote : public Engine::Behaviour {
public:
    // Keeps a pointer to a list it does not own; the list has to outlive the objects that carry
    // this component.
    explicit DestroyNote(std::vector<std::string>* log) : _log(log) {}

protected:
    void OnDestroy() override { _log->push_back(name()); }

private:
    std::vector<std::string>* _log;
};

class ExtensionsTransformFixture : public ::testing::Test {
protected:
    // Before the engine, so that objects torn down with it can still note themselves.
    std::vector<std::string> destroyed;
    // Must also stand above parent and child: members are initialised in order of declaration, and
    // their initialisers create objects in this engine.
    Engine::Testing engine;
    // Parent at (10, 0, 0) with scale 2, so world and local values differ; child local (1, 2, 3).
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child", parent)->transform();

    void SetUp() override {
        parent->localPosition({10, 0, 0});
        parent->localScale({2, 2, 2});
        // World position is the parent's offset plus twice the local value: 10 + 2 * 1 = 12, 2 * 2
        // = 4 and 2 * 3 = 6.
        child->localPosition({1, 2, 3});
        child->localScale({2, 3, 4});
    }

    // The returned pointer does not own the object and dangles once that is freed. The fixture's
    // own parent and child are made without the note, so they never appear in destroyed.
    Transform* Add(const std::string& name, Transform* under) {
        GameObject* go = GameObject::Create(name, under);
        go->AddComponent<DestroyNote>(&destroyed);
        return go->transform();
    }
};

// Tells which value of the child an edit is compared with. Scale has a second check, that the
// position did not move.
enum class Space { World, Local, Scale };

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. The expected vector lists the untouched components too,
// which makes a stray change fail.
struct EditCase {
    const char* name;
    std::function<void(Transform*)> edit;
    Space space;
    Vector3 expected;
};

// The fixture is built anew for every row, so edits do not add up and each row can count on the
// start values from SetUp.
class ExtensionsTransformEdits : public ExtensionsTransformFixture,
                                 public ::testing::WithParamInterface<EditCase> {};

TEST_P(ExtensionsTransformEdits, ChangeOnlyTheNamedComponents) {
    const EditCase& c = GetParam();
    // Read before the edit, since afterwards there would be nothing to compare a moved object
    // with.
    Vector3 worldBefore = child->position();
    c.edit(child);
    switch (c.space) {
        case Space::World:
            // A world edit has to be converted through the parent: SetX to 5 means local x (5 -
            // 10) / 2 = -2.5. Writing 5 straight into the local value would put the child at x 20.
            ExpectNear(child->position(), c.expected);
            break;
        case Space::Local:
            // Local edits ignore the parent's scale: TranslateLocalX by 1 takes local x from 1 to
            // 2, although the child moves 2 units in the world.
            ExpectNear(child->localPosition(), c.expected);
            break;
        case Space::Scale:
            ExpectNear(child->localScale(), c.expected);
            ExpectNear(child->position(), worldBefore);
            break;
    }
}

// Expected values follow from the start values: TranslateXY by (1, 2) gives 12 + 1 and 4 + 2,
// ScaleByXZ by (2, 3) gives 2 * 2 and 4 * 3. Calls with several numbers use different ones, so
// swapped arguments fail. The rows ending in Both, and SetScaleUniform, call the overloads that
// take one number for several axes.
INSTANTIATE_TEST_SUITE_P(
    ExtensionsTransform, ExtensionsTransformEdits,
    ::testing::Values(
        // World position starts at (12, 4, 6).
        EditCase{"SetX", [](Transform* t) { X::SetX(t, 5); }, Space::World, {5, 4, 6}},
        EditCase{"SetY", [](Transform* t) { X::SetY(t, 5); }, Space::World, {12, 5, 6}},
        EditCase{"SetZ", [](Transform* t) { X::SetZ(t, 5); }, Space::World, {12, 4, 5}},
        EditCase{"SetXY", [](Transform* t) { X::SetXY(t, 5, 7); }, Space::World, {5, 7, 6}},
        EditCase{"SetXZ", [](Transform* t) { X::SetXZ(t, 5, 7); }, Space::World, {5, 4, 7}},
        EditCase{"SetYZ", [](Transform* t) { X::SetYZ(t, 5, 7); }, Space::World, {12, 5, 7}},
        EditCase{"SetXYZ", [](Transform* t) { X::SetXYZ(t, 5, 7, 9); }, Space::World, {5, 7, 9}},
        EditCase{"TranslateX", [](Transform* t) { X::TranslateX(t, 1); }, Space::World, {13, 4, 6}},
        EditCase{"TranslateY", [](Transform* t) { X::TranslateY(t, 1); }, Space::World, {12, 5, 6}},
        EditCase{"TranslateZ", [](Transform* t) { X::TranslateZ(t, 1); }, Space::World, {12, 4, 7}},
        EditCase{"TranslateXY", [](Transform* t) { X::TranslateXY(t, 1, 2); }, Space::World, {13, 6, 6}},
        EditCase{"TranslateXZ", [](Transform* t) { X::TranslateXZ(t, 1, 2); }, Space::World, {13, 4, 8}},
        EditCase{"TranslateYZ", [](Transform* t) { X::TranslateYZ(t, 1, 2); }, Space::World, {12, 5, 8}},
        EditCase{"TranslateXYZ", [](Transform* t) { X::TranslateXYZ(t, 1, 2, 3); }, Space::World, {13, 6, 9}},
        // Local position starts at (1, 2, 3).
        EditCase{"SetLocalX", [](Transform* t) { X::SetLocalX(t, 5); }, Space::Local, {5, 2, 3}},
        EditCase{"SetLocalY", [](Transform* t) { X::SetLocalY(t, 5); }, Space::Local, {1, 5, 3}},
        EditCase{"SetLocalZ", [](Transform* t) { X::SetLocalZ(t, 5); }, Space::Local, {1, 2, 5}},
        EditCase{"SetLocalXY", [](Transform* t) { X::SetLocalXY(t, 5, 7); }, Space::Local, {5, 7, 3}},
        EditCase{"SetLocalXZ", [](Transform* t) { X::SetLocalXZ(t, 5, 7); }, Space::Local, {5, 2, 7}},
        EditCase{"SetLocalYZ", [](Transform* t) { X::SetLocalYZ(t, 5, 7); }, Space::Local, {1, 5, 7}},
        EditCase{"SetLocalXYZ", [](Transform* t) { X::SetLocalXYZ(t, 5, 7, 9); }, Space::Local, {5, 7, 9}},
        EditCase{"TranslateLocalX", [](Transform* t) { X::TranslateLocalX(t, 1); }, Space::Local, {2, 2, 3}},
        EditCase{"TranslateLocalY", [](Transform* t) { X::TranslateLocalY(t, 1); }, Space::Local, {1, 3, 3}},
        EditCase{"TranslateLocalZ", [](Transform* t) { X::TranslateLocalZ(t, 1); }, Space::Local, {1, 2, 4}},
        EditCase{
            "TranslateLocalXY", [](Transform* t) { X::TranslateLocalXY(t, 1, 2); }, Space::Local, {2, 4, 3}},
        EditCase{
            "TranslateLocalXZ", [](Transform* t) { X::TranslateLocalXZ(t, 1, 2); }, Space::Local, {2, 2, 5}},
        EditCase{
            "TranslateLocalYZ", [](Transform* t) { X::TranslateLocalYZ(t, 1, 2); }, Space::Local, {1, 3, 5}},
        EditCase{"TranslateLocalXYZ",
                 [](Transform* t) { X::TranslateLocalXYZ(t, 1, 2, 3); },
                 Space::Local,
                 {2, 4, 6}},
        // Local scale starts at (2, 3, 4).
        EditCase{"SetScaleX", [](Transform* t) { X::SetScaleX(t, 5); }, Space::Scale, {5, 3, 4}},
        EditCase{"SetScaleY", [](Transform* t) { X::SetScaleY(t, 5); }, Space::Scale, {2, 5, 4}},
        EditCase{"SetScaleZ", [](Transform* t) { X::SetScaleZ(t, 5); }, Space::Scale, {2, 3, 5}},
        EditCase{"SetScaleXY", [](Transform* t) { X::SetScaleXY(t, 5, 6); }, Space::Scale, {5, 6, 4}},
        EditCase{"SetScaleXYBoth", [](Transform* t) { X::SetScaleXY(t, 7); }, Space::Scale, {7, 7, 4}},
        EditCase{"SetScaleXZ", [](Transform* t) { X::SetScaleXZ(t, 5, 6); }, Space::Scale, {5, 3, 6}},
        EditCase{"SetScaleYZ", [](Transform* t) { X::SetScaleYZ(t, 5, 6); }, Space::Scale, {2, 5, 6}},
        EditCase{"SetScale", [](Transform* t) { X::SetScale(t, 5, 6, 7); }, Space::Scale, {5, 6, 7}},
        EditCase{"SetScaleUniform", [](Transform* t) { X::SetScale(t, 9); }, Space::Scale, {9, 9, 9}},
        EditCase{"ScaleByX", [](Transform* t) { X::ScaleByX(t, 2); }, Space::Scale, {4, 3, 4}},
        EditCase{"ScaleByY", [](Transform* t) { X::ScaleByY(t, 2); }, Space::Scale, {2, 6, 4}},
        EditCase{"ScaleByZ", [](Transform* t) { X::ScaleByZ(t, 2); }, Space::Scale, {2, 3, 8}},
        EditCase{"ScaleByXY", [](Transform* t) { X::ScaleByXY(t, 2, 3); }, Space::Scale, {4, 9, 4}},
        EditCase{"ScaleByXYBoth", [](Transform* t) { X::ScaleByXY(t, 2); }, Space::Scale, {4, 6, 4}},
        EditCase{"ScaleByXZ", [](Transform* t) { X::ScaleByXZ(t, 2, 3); }, Space::Scale, {4, 3, 12}},
        EditCase{"ScaleByXZBoth", [](Transform* t) { X::ScaleByXZ(t, 2); }, Space::Scale, {4, 3, 8}},
        EditCase{"ScaleByYZ", [](Transform* t) { X::ScaleByYZ(t, 2, 3); }, Space::Scale, {2, 6, 12}},
        EditCase{"ScaleByYZBoth", [](Transform* t) { X::ScaleByYZ(t, 2); }, Space::Scale, {2, 6, 8}}),
    [](const auto& info) { return info.param.name; });

// With the parent turned by 30 about y and the child by 90 about z, the child's axes differ from
// the world axes of the same name. A helper that turned about a world axis would therefore miss
// the expected directions.
TEST_F(ExtensionsTransformFixture, RotateAroundTurnsAboutTheObjectsOwnAxis) {
    const struct {
        // Each function is paired with the getter of the axis it should turn about, held as a
        // pointer to member.
        void (*rotate)(Transform*, float);
        Vector3 (Transform::*axis)() const;
    } cases[] = {{X::RotateAroundX, &Transform::right},
                 {X::RotateAroundY, &Transform::up},
                 {X::RotateAroundZ, &Transform::forward}};
    for (const auto& c : cases) {
        // Set again in each round, because the round before left the child turned by 40 degrees.
        child->localEulerAngles({0, 0, 90});
        parent->localEulerAngles({0, 30, 0});
        Vector3 axis = (child->*c.axis)();
        Engine::Quaternion turn = Engine::Quaternion::AngleAxis(40, axis);
        // Has to be worked out before the rotate call; afterwards the child's directions are
        // already turned and would be turned twice.
        Vector3 right = turn * child->right(), up = turn * child->up(), forward = turn * child->forward();
        c.rotate(child, 40);
        ExpectNear(child->right(), right);
        ExpectNear(child->up(), up);
        ExpectNear(child->forward(), forward);
    }
}

TEST_F(ExtensionsTransformFixture, SetRotationReplacesOneEulerAngle) {
    parent->localEulerAngles({0, 0, 30});
    child->localEulerAngles({0, 0, 10});
    // Both objects are turned about z alone, so their angles simply add: world 45 under a parent
    // at 30 leaves 15 for the local angle.
    X::SetRotationZ(child, 45);
    EXPECT_NEAR(child->eulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(child->localEulerAngles().z, 15, 1e-3);

    X::SetLocalRotationZ(child, 45);
    // The local setter ignores the parent, so the world angle becomes 30 + 45 = 75.
    EXPECT_NEAR(child->eulerAngles().z, 75, 1e-3);

    // Each further call must keep what the earlier ones set: z stays 45 when x changes, and x
    // stays 20 when y does.
    X::SetLocalRotationX(child, 20);
    ExpectNear(child->localEulerAngles(), {20, 0, 45}, 1e-3f);
    X::SetLocalRotationY(child, 50);
    ExpectNear(child->localEulerAngles(), {20, 50, 45}, 1e-3f);

    // Without a parent the world angles equal the local ones, so the two angles that are not set
    // can be compared as well.
    Transform* root = GameObject::Create("root")->transform();
    root->localEulerAngles({10, 20, 30});
    X::SetRotationX(root, 25);
    ExpectNear(root->eulerAngles(), {25, 20, 30}, 1e-3f);
    X::SetRotationY(root, 60);
    ExpectNear(root->eulerAngles(), {25, 60, 30}, 1e-3f);
}

TEST_F(ExtensionsTransformFixture, SortOrdersChildrenStablyByKey) {
    Transform* box = GameObject::Create("box")->transform();
    for (const char* n : {"c3", "a1", "b2", "d1", "e2"}) Add(n, box);
    // By the digit only: equal digits keep their order.
    X::Sort(box, [](Transform* t) { return t->name()[1]; });
    // a1 was added before d1 and b2 before e2. A sort that is not stable could swap either pair.
    EXPECT_EQ(Names(X::GetChildren(box)), (std::vector<std::string>{"a1", "d1", "b2", "e2", "c3"}));
    // A child's sibling index must match its place in the list after the reordering.
    for (int i = 0; i < box->childCount(); ++i) EXPECT_EQ(box->GetChild(i)->GetSiblingIndex(), i);

    Transform* words = GameObject::Create("words")->transform();
    for (const char* n : {"b", "a", "B", "ab", "A"}) Add(n, words);
    // The order follows character codes, not a dictionary: capitals come before small letters, so
    // B precedes a, and a comes before the longer ab.
    X::SortAlphabetically(words);
    EXPECT_EQ(Names(X::GetChildren(words)), (std::vector<std::string>{"A", "B", "a", "ab", "b"}));
}

TEST_F(ExtensionsTransformFixture, DestroyChildrenGoesFromTheLastToTheFirst) {
    // Both variants must meet the same expectations by the time they return; the list, the child
    // count and the pointers are read before the engine steps.
    for (bool immediate : {false, true}) {
        Transform* box = GameObject::Create("box")->transform();
        // Engine::Ptr turns false when its target is destroyed, so it can still be asked
        // afterwards, which a plain pointer could not.
        std::vector<Engine::Ptr<Transform>> kids;
        for (const char* n : {"one", "two", "three"}) kids.emplace_back(Add(n, box));
        // Hangs under the second child, so its note must fall between two and one: an object is
        // noted before its own children, and a whole subtree before the next sibling.
        Add("grandchild", kids[1].get());
        // Drops the names noted in the first round.
        destroyed.clear();

        if (immediate)
            X::DestroyChildrenImmediate(box);
        else
            X::DestroyChildren(box);
        EXPECT_EQ(destroyed, (std::vector<std::string>{"three", "two", "grandchild", "one"}));
        EXPECT_EQ(box->childCount(), 0);
        for (auto& k : kids) EXPECT_FALSE(k);
        engine.Step();
    }
}

TEST_F(ExtensionsTransformFixture, SetActiveChildrenTouchesOnlyDirectChildren) {
    Transform* a = Add("a", parent);
    Transform* grand = Add("grand", a);
    // Switched off by hand, so it shows whether either call reaches further down: after its parent
    // is switched on again, its own flag must still be false.
    grand->gameObject()->SetActive(false);
    X::SetActiveChildren(parent, false);
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(parent->gameObject()->activeSelf());

    X::SetActiveChildren(parent, true);
    // activeInHierarchy needs the object and its ancestors to be active, so this also shows that
    // the parent was left on.
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    EXPECT_FALSE(grand->gameObject()->activeSelf());
}

TEST_F(ExtensionsTransformFixture, RecursiveActionVisitsDepthFirstParentBeforeChildren) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = Add("a", root);
    Add("a1", a);
    Transform* a2 = Add("a2", a);
    Add("a2x", a2);
    Transform* b = Add("b", root);
    Add("b1", b);

    std::vector<std::string> seen;
    // The start object itself is visited first, then each child with its whole subtree before the
    // next sibling: a2x comes before b.
    X::RecursiveAction(root, [&](Transform* t) { seen.push_back(t->name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "a2", "a2x", "b", "b1"}));

    // Changes made by the action: a destroyed subtree is skipped, a child added on the way is visited.
    seen.clear();
    X::RecursiveAction(root, [&](Transform* t) {
        seen.push_back(t->name());
        // Destroyed during its own visit: a1, a2 and a2x are then left out, but the walk goes on
        // with its sibling b.
        if (t->name() == "a") GameObject::Destroy(t->gameObject());
        // Added while b is being visited and so before its children are walked, which puts it
        // last, after b1.
        if (t->name() == "b") GameObject::Create("late", t);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "b", "b1", "late"}));
}

TEST_F(ExtensionsTransformFixture, TypedRecursiveActionPassesEachObjectsComponentOrNull) {
    std::vector<std::string> seen;
    // Neither parent nor child has the component. The action still runs once for each of them,
    // with null, so an action passed to this form has to check its argument.
    X::RecursiveAction<DestroyNote>(parent,
                                    [&](DestroyNote* note) { seen.push_back(note ? "note" : "none"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "none"}));

    // Now three objects are visited, and only the last one hands over a component.
    Add("noted", child);
    seen.clear();
    X::RecursiveAction<DestroyNote>(parent,
                                    [&](DestroyNote* note) { seen.push_back(note ? note->name() : "none"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "none", "noted"}));
}

TEST(ExtensionsTransform, ANullTransformIsLoggedAndLeftAlone) {
    FrameworkTests::LogCapture log;
    // Each entry makes one call with null, so the log must end up with as many entries as this
    // array. Add new entries with a single logging call, or the count no longer matches.
    const std::function<void()> calls[] = {
        [] { X::SetX(nullptr, 1); },
        [] { X::TranslateLocalXYZ(nullptr, 1, 2, 3); },
        [] { X::ScaleByXY(nullptr, 2); },
        [] { X::RotateAroundZ(nullptr, 5); },
        [] { X::SetLocalRotationY(nullptr, 5); },
        [] { EXPECT_TRUE(X::GetChildren(nullptr).empty()); },
        [] { X::Sort(nullptr, [](Transform* t) { return t->name(); }); },
        [] { X::DestroyChildren(nullptr); },
        [] { X::SetActiveChildren(nullptr, true); },
        [] { X::RecursiveAction(nullptr, [](Transform*) { FAIL(); }); },
    };
    for (const auto& call : calls) call();
    EXPECT_EQ(log.entries.size(), std::size(calls));
    // The message names the function that was called, so a caller can find the bad argument from
    // the log.
    EXPECT_TRUE(log.Contains("ExtensionsTransform::SetX: the transform is null"));
}

}  // namespace
