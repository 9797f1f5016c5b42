/*
 * Checks two components that act by themselves over game time: one destroys or deactivates its
 * object after a delay, the other plays sprite frames on a renderer. Both start when their object
 * is enabled, so the fixtures configure them on an inactive object and activate it last. The
 * engine runs in frames of 0.05 s, and expected times are counted in those frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "framework/Runtime/Components/GameObjectAutoDestruct.h"
#include "framework/Runtime/Components/SpriteRendererAnimated.h"

using namespace QorFramework;
using Engine::GameObject;

namespace {

class ComponentsTest : public QorTests::QorFixture {
protected:
    ComponentsTest() : QorFixture(0.05) { engine->runtime().AddSubsystem<Engine::TweenManager>(); }
};

class AutoDestructTest : public ComponentsTest {
protected:
    // The object is inactive while the component is added and set up, because enabling starts the
    // delay; otherwise it could start before the 0.5 s is set. The listener is added before
    // activation too, so no report is missed.
    GameObjectAutoDestruct* Make(bool deactiveOnly) {
        GameObject* go = GameObject::Create("Spark");
        go->SetActive(false);
        auto* auto_ = go->AddComponent<GameObjectAutoDestruct>();
        auto_->delay(0.5f);
        auto_->deactiveOnly(deactiveOnly);
        auto_->eventDestruct.Add(this, [this](GameObject* g) { reported.push_back(g); });
        object = go;
        go->SetActive(true);
        return auto_;
    }
    // Turns empty when the object is destroyed, which is how the tests tell destruction from
    // deactivation.
    Engine::Ptr<GameObject> object;
    // Raw pointers do not turn null on destruction, so after a destroy only their count is
    // checked.
    std::vector<GameObject*> reported;
};

// The second at scale 0 must not count. The checks sit on both sides of the 0.5 s delay, at 0.45 s
// and 0.55 s, so rounding on the exact frame does not matter.
TEST_F(AutoDestructTest, DestroysAfterItsDelayOfGameTime) {
    Make(false);
    Engine::Time::timeScale(0);
    engine->StepSeconds(1);
    EXPECT_TRUE(object);
    Engine::Time::timeScale(1);
    engine->StepSeconds(0.45);
    ASSERT_TRUE(object);
    EXPECT_TRUE(reported.empty());
    engine->StepSeconds(0.1);
    EXPECT_FALSE(object);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(AutoDestructTest, DeactivatesOnlyWhenToldAndStartsOverOnEachEnable) {
    Make(true);
    engine->StepSeconds(0.55);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], object.get());

    // A new enable gets the full delay again: still active after 0.45 s, inactive after 0.55 s,
    // with a second report.
    object->SetActive(true);
    engine->StepSeconds(0.45);
    EXPECT_TRUE(object->activeSelf());
    engine->StepSeconds(0.1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(reported.size(), 2u);
}

// Disabling at 0.3 s reports at once but cancels the destruct. After enabling again the object is
// still there 0.45 s later; had the first 0.3 s been kept, it would have gone after 0.2 s.
TEST_F(AutoDestructTest, DisabledBeforeItsDelayReportsAndNeverDestructs) {
    GameObjectAutoDestruct* auto_ = Make(false);
    engine->StepSeconds(0.3);
    auto_->enabled(false);
    EXPECT_EQ(reported.size(), 1u);
    engine->StepSeconds(1);
    EXPECT_TRUE(object);

    auto_->enabled(true);
    engine->StepSeconds(0.45);
    EXPECT_TRUE(object);
    engine->StepSeconds(0.1);
    EXPECT_FALSE(object);
}

class FakeTexture : public Engine::Texture {
public:
    FakeTexture() : Texture(4, 4, "frame") {}
};

class SpriteRendererAnimatedTest : public ComponentsTest {
protected:
    // The renderer sits on a child, so the animation has to find it below its own object. Four
    // frames at 10 fps make a loop of 0.4 s, or eight engine steps, and a loop count of -1 keeps
    // it going.
    SpriteRendererAnimatedTest() {
        for (int i = 0; i < 4; ++i)
            frames.push_back(
                Engine::Sprite::Create(std::make_shared<FakeTexture>(), {0, 0, 4, 4}, {0.5f, 0.5f}));
        go = GameObject::Create("Flame");
        go->SetActive(false);
        renderer = GameObject::Create("Art", go->transform())->AddComponent<Engine::SpriteRenderer>();
        animated = go->AddComponent<SpriteRendererAnimated>();
        animated->frames(frames);
        animated->fps(10);
        animated->loopCount(-1);
        go->SetActive(true);
    }
    // Compares sprites by pointer and gives the index of the one on the renderer, or -1 when it is
    // none of the frames.
    int Shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (renderer->sprite() == frames[i]) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    GameObject* go = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
    SpriteRendererAnimated* animated = nullptr;
};

TEST_F(SpriteRendererAnimatedTest, ShowsEachFrameForATenthOfASecondAtTenFps) {
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        engine->Step();
        shown.push_back(Shown());
    }
    // The index is the time times 10, rounded down, modulo 4. The first sample is at 0.05 s and
    // gives 0, the second at 0.10 s gives 1, and the eighth at 0.40 s wraps to 0. Frame 0 appears
    // once at the start because time 0 itself is not sampled.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
}

// Five steps reach 0.25 s and index 2. Deactivating leaves that sprite in place, and the next
// enable starts from index 0 instead of going on from 2.
TEST_F(SpriteRendererAnimatedTest, ReenablingStartsAgainAtTheFirstFrame) {
    engine->StepSeconds(0.25);
    ASSERT_EQ(Shown(), 2);
    go->SetActive(false);
    engine->StepSeconds(0.5);
    EXPECT_EQ(Shown(), 2);
    go->SetActive(true);
    engine->Step();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(animated->sequence()->IsPlaying());
}

}  // namespace
