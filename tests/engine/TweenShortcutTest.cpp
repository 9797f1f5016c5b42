/*
 * Runs each tween shortcut on a small scene and reads the animated property back half-way and at
 * the end. A table entry supplies one function that starts the shortcut and one that reads the
 * result, so a single test body serves transforms, paths, rectangles, colours and alphas. Simple
 * component classes defined here take the place of UI ones in the table, and separate checks cover
 * the engine's own components and the death of a tween with its target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// Stand-ins with the accessors of the UI and render components the shortcuts are written for.
class FakeGraphic : public Component {
public:
    Color color() const { return _color; }
    void color(Color c) { _color = c; }
    float fillAmount() const { return _fill; }
    void fillAmount(float f) { _fill = f; }

private:
    Color _color = Color::white();
    float _fill = 1;
};

class FakeGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void alpha(float a) { _alpha = a; }

private:
    float _alpha = 1;
};

class FakeRect : public Component {
public:
    Vector2 anchoredPosition() const { return _anchored; }
    // Writes x and y but keeps z, so a 2D tween leaves the depth alone.
    void anchoredPosition(Vector2 v) { _anchored = Vector3{v.x, v.y, _anchored.z}; }
    Vector3 anchoredPosition3D() const { return _anchored; }
    void anchoredPosition3D(Vector3 v) { _anchored = v; }
    Vector2 sizeDelta() const { return _size; }
    void sizeDelta(Vector2 v) { _size = v; }

private:
    Vector3 _anchored{10, 20, 0};
    Vector2 _size{100, 100};
};

// The pointers are not owned here and are good for one test, as each test has its own engine.
struct Scene {
    Transform* parent;
    Transform* child;  // at local (1, 0, 0) under a parent at (10, 0, 0)
    FakeGraphic* graphic;
    FakeGroup* group;
    FakeRect* rect;
};

using Reading = std::vector<float>;
// Flattens a reading into floats, so that one comparison loop serves vectors, colours and single
// numbers.
std::vector<float> Of(Vector2 v) {
    return {v.x, v.y};
}
std::vector<float> Of(Vector3 v) {
    return {v.x, v.y, v.z};
}
std::vector<float> Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// make starts a shortcut lasting one second; half and end are the readings expected after 0.5 s
// and 1 s. Both need the same length as the result of read, since the test compares them index by
// index.
struct ShortcutCase {
    const char* name;
    std::function<std::shared_ptr<Tween>(Scene&)> make;
    std::function<Reading(Scene&)> read;
    Reading half, end;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

class Shortcuts : public TweenFixture, public ::testing::WithParamInterface<ShortcutCase> {};

// The shortcuts have to pick up their start from this scene: world position (11, 0, 0), local (1,
// 0, 0), scale (1, 2, 1). The parent stands off the origin so that mixing up world and local space
// shows in the numbers.
TEST_P(Shortcuts, TweenTheirPropertyFromWhereItStands) {
    Scene s{};
    s.parent = GameObject::Create("parent")->transform();
    s.parent->position({10, 0, 0});
    GameObject* go = GameObject::Create("child", s.parent);
    s.child = go->transform();
    s.child->localPosition({1, 0, 0});
    s.child->localScale({1, 2, 1});
    s.graphic = go->AddComponent<FakeGraphic>();
    s.group = go->AddComponent<FakeGroup>();
    s.rect = go->AddComponent<FakeRect>();

    auto t = GetParam().make(s);
    // Set before the first frame, so that the reading after four frames is the plain midpoint,
    // which a curved ease would miss.
    t->SetEase(Ease::Linear);
    Step(4);
    Reading half = GetParam().read(s);
    Step(4);
    Reading end = GetParam().read(s);
    ASSERT_EQ(half.size(), GetParam().half.size());
    for (size_t i = 0; i < half.size(); ++i) {
        EXPECT_NEAR(half[i], GetParam().half[i], 2e-3) << "half way, component " << i;
        EXPECT_NEAR(end[i], GetParam().end[i], 2e-3) << "at the end, component " << i;
    }
    EXPECT_FALSE(t->IsActive());
}

// The readings include components a shortcut must not touch: MoveX keeps y and z, Fade keeps red,
// green and blue. FillAmount with From runs from the given 0 back to the 1 the graphic had, hence
// 0.5 and then 1.
INSTANTIATE_TEST_SUITE_P(
    Engine, Shortcuts,
    ::testing::Values(
        ShortcutCase{"Move",
                     [](Scene& s) {
                         return Tweens::Move(s.child, {15, 4, 0}, 1);
                     },
                     [](Scene& s) { return Of(s.child->position()); },
                     {13, 2, 0},
                     {15, 4, 0}},
        ShortcutCase{"MoveX",
                     [](Scene& s) { return Tweens::MoveX(s.child, 13, 1); },
                     [](Scene& s) { return Of(s.child->position()); },
                     {12, 0, 0},
                     {13, 0, 0}},
        ShortcutCase{"MoveY",
                     [](Scene& s) { return Tweens::MoveY(s.child, -2, 1); },
                     [](Scene& s) { return Of(s.child->position()); },
                     {11, -1, 0},
                     {11, -2, 0}},
        ShortcutCase{"LocalMove",
                     [](Scene& s) {
                         // Measured in the parent's space, the start is (1, 0, 0), so the parent's
                         // position has no part in the result.
                         return Tweens::LocalMove(s.child, {3, 2, 0}, 1);
                     },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {2, 1, 0},
                     {3, 2, 0}},
        ShortcutCase{"LocalMoveY",
                     [](Scene& s) { return Tweens::LocalMoveY(s.child, 4, 1); },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {1, 2, 0},
                     {1, 4, 0}},
        ShortcutCase{"MoveSnapping",
                     [](Scene& s) {
                         // Snapping rounds every written value, not just the last: the midpoint
                         // (1.5, 0.3) becomes (2, 0), and 0.6 ends as 1.
                         return Tweens::LocalMove(s.child, {2, 0.6f, 0}, 1, true);
                     },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {2, 0, 0},
                     {2, 1, 0}},
        ShortcutCase{"ScaleUniform",
                     [](Scene& s) { return Tweens::Scale(s.child, 3, 1); },
                     [](Scene& s) { return Of(s.child->localScale()); },
                     {2, 2.5f, 2},
                     {3, 3, 3}},
        ShortcutCase{"ScaleX",
                     [](Scene& s) { return Tweens::ScaleX(s.child, 0, 1); },
                     [](Scene& s) { return Of(s.child->localScale()); },
                     {0.5f, 2, 1},
                     {0, 2, 1}},
        ShortcutCase{"RotateShortest",
                     [](Scene& s) {
                         // With no mode given the turn takes the short way: 270 lies at -90 from
                         // 0, so half-way is -45, which the world angle reports as 315.
                         return Tweens::Rotate(s.child, {0, 0, 270}, 1);
                     },
                     [](Scene& s) { return Reading{s.child->eulerAngles().z}; },
                     {315},
                     {270}},
        ShortcutCase{"LocalRotateShortest",
                     [](Scene& s) {
                         // The local angle reads back signed, so the same short turn gives -45 and
                         // -90 instead of 315 and 270.
                         return Tweens::LocalRotate(s.child, {0, 0, 270}, 1, RotateMode::Shortest);
                     },
                     [](Scene& s) { return Reading{s.child->localEulerAngles().z}; },
                     {-45},
                     {-90}},
        ShortcutCase{"LocalRotateBeyond360",
                     [](Scene& s) {
                         // Full turns are kept: 720 is two rounds with 360 half-way, where the
                         // short way would not move at all.
                         return Tweens::LocalRotate(s.child, {0, 0, 720}, 1, RotateMode::Beyond360);
                     },
                     [](Scene& s) { return Reading{s.child->localEulerAngles().z}; },
                     {360},
                     {720}},
        ShortcutCase{"LocalRotateRelative",
                     [](Scene& s) {
                         // A relative turn adds its angle as given and does not shorten it, so 270
                         // passes through 135, not -45.
                         return Tweens::LocalRotate(s.child, {0, 0, 270}, 1)->SetRelative();
                     },
                     [](Scene& s) { return Reading{s.child->localEulerAngles().z}; },
                     {135},
                     {270}},
        ShortcutCase{"PathLinear",
                     [](Scene& s) {
                         // The path starts at the current position, which is not in the list. Its
                         // two legs, up to (1, 2, 0) and across to (3, 2, 0), are both 2 long, so
                         // half the time ends at the corner.
                         return Tweens::LocalPath(s.child, {{1, 2, 0}, {3, 2, 0}}, 1);
                     },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {1, 2, 0},
                     {3, 2, 0}},
        ShortcutCase{"PathCatmullRom",
                     [](Scene& s) {
                         // The curve passes through its waypoints, and the points are symmetric
                         // about x = 2, so the middle one is reached at half time.
                         return Tweens::LocalPath(s.child, {{2, 1, 0}, {3, 0, 0}}, 1, PathType::CatmullRom);
                     },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {2, 1, 0},
                     {3, 0, 0}},
        // One segment to (3, 0, 0) with controls above both ends: half way is (2, 1.5, 0).
        ShortcutCase{"PathCubicBezier",
                     [](Scene& s) {
                         // The end point comes first, then the two controls. With weights 1, 3, 3,
                         // 1 over 8, x is (1 + 3 + 9 + 3) / 8 = 2 and y is (0 + 6 + 6 + 0) / 8 =
                         // 1.5.
                         return Tweens::LocalPath(s.child, {{3, 0, 0}, {1, 2, 0}, {3, 2, 0}}, 1,
                                                  PathType::CubicBezier);
                     },
                     [](Scene& s) { return Of(s.child->localPosition()); },
                     {2, 1.5f, 0},
                     {3, 0, 0}},
        ShortcutCase{"PathWorldRelative",
                     [](Scene& s) {
                         // Each point is an offset from the start (11, 0, 0), not from the point
                         // before; added leg by leg, the end would be (13, 4, 0).
                         return Tweens::Path(s.child, {{0, 2, 0}, {2, 2, 0}}, 1)->SetRelative();
                     },
                     [](Scene& s) { return Of(s.child->position()); },
                     {11, 2, 0},
                     {13, 2, 0}},
        ShortcutCase{"AnchorPos",
                     [](Scene& s) {
                         return Tweens::AnchorPos(s.rect, {110, 70}, 1);
                     },
                     [](Scene& s) { return Of(s.rect->anchoredPosition()); },
                     {60, 45},
                     {110, 70}},
        ShortcutCase{"AnchorPosY",
                     [](Scene& s) { return Tweens::AnchorPosY(s.rect, 0, 1); },
                     [](Scene& s) { return Of(s.rect->anchoredPosition()); },
                     {10, 10},
                     {10, 0}},
        ShortcutCase{"AnchorPos3D",
                     [](Scene& s) {
                         return Tweens::AnchorPos3D(s.rect, {10, 20, -8}, 1);
                     },
                     [](Scene& s) { return Of(s.rect->anchoredPosition3D()); },
                     {10, 20, -4},
                     {10, 20, -8}},
        ShortcutCase{"SizeDelta",
                     [](Scene& s) {
                         return Tweens::SizeDelta(s.rect, {200, 50}, 1);
                     },
                     [](Scene& s) { return Of(s.rect->sizeDelta()); },
                     {150, 75},
                     {200, 50}},
        ShortcutCase{"ToColor",
                     [](Scene& s) {
                         return Tweens::ToColor(s.graphic, Color{0, 0, 1, 0.5f}, 1);
                     },
                     [](Scene& s) { return Of(s.graphic->color()); },
                     {0.5f, 0.5f, 1, 0.75f},
                     {0, 0, 1, 0.5f}},
        ShortcutCase{"FadeColor",
                     [](Scene& s) { return Tweens::Fade(s.graphic, 0, 1); },
                     [](Scene& s) { return Of(s.graphic->color()); },
                     {1, 1, 1, 0.5f},
                     {1, 1, 1, 0}},
        ShortcutCase{"FadeGroup",
                     [](Scene& s) { return Tweens::Fade(s.group, 0.2f, 1); },
                     [](Scene& s) { return Reading{s.group->alpha()}; },
                     {0.6f},
                     {0.2f}},
        ShortcutCase{"FillAmount",
                     [](Scene& s) { return Tweens::FillAmount(s.graphic, 0, 1)->From(); },
                     [](Scene& s) { return Reading{s.graphic->fillAmount()}; },
                     {0.5f},
                     {1}}),
    [](const auto& info) { return std::string(info.param.name); });

using ShortcutTest = TweenFixture;

static_assert(TweenTargets::HasAnchoredPosition<RectTransform> &&
              TweenTargets::HasAnchoredPosition3D<RectTransform> &&
              TweenTargets::HasSizeDelta<RectTransform>);
static_assert(TweenTargets::HasColor<SpriteRenderer> && TweenTargets::HasColor<Image> &&
              TweenTargets::HasColor<Text>);
static_assert(TweenTargets::HasAlpha<CanvasGroup> && TweenTargets::HasFillAmount<Image>);

// Five tweens run side by side, two of them on the same RectTransform. All last 0.5 s, so four
// frames finish them, and as only the ends are compared, the ease can stay at its default.
TEST_F(ShortcutTest, WorkOnTheEnginesOwnUiComponents) {
    GameObject* go = GameObject::Create("panel", nullptr, true);
    RectTransform* rect = go->rectTransform();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    rect->anchoredPosition({0, -200});
    Tweens::AnchorPosY(rect, 0, 0.5f);
    Tweens::SizeDelta(rect, {300, 40}, 0.5f);
    Tweens::Fade(group, 0, 0.5f);
    Tweens::FillAmount(image, 0.25f, 0.5f);
    Tweens::ToColor(image, Color::red(), 0.5f);
    Step(4);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-4);
    EXPECT_NEAR(rect->sizeDelta().x, 300, 1e-3);
    EXPECT_NEAR(group->alpha(), 0, 1e-5);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-5);
    EXPECT_EQ(image->color(), Color::red());
}

// The shortcut makes the component its tween's target, which is what IsTweening looks up and what
// ties their lives together. Destroying the game object takes the component along, and the tween
// ends without another callback.
TEST_F(ShortcutTest, ShortcutsDieWithTheirTarget) {
    GameObject* go = GameObject::Create("graphic");
    auto* graphic = go->AddComponent<FakeGraphic>();
    auto fade = Tweens::Fade(graphic, 0, 1)->OnUpdate(Record("update"));
    Step();
    EXPECT_TRUE(Tweens::IsTweening(graphic));
    // Drops the update event of the first frame, so the log has to stay empty from here on.
    TakeEvents();
    Object::Destroy(go);
    Step(2);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_TRUE(events.empty());
}

}  // namespace
