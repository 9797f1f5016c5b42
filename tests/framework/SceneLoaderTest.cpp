/*
 * Drives scene transitions frame by frame and checks when the screen is covered, when the scene
 * changes and when the loader goes idle. A test writes the factory's JSON settings, asks for a
 * load or a reload, and then steps the engine while it watches the loader's state go from FadeIn
 * through Loading and FadeOut to Idle. Where the settings lead to no usable loader, the scene has
 * to change at once instead. The settings must be written before the load, and the template
 * registered under the name they give.
 */
#include <gtest/gtest.h>

#include <string>

#include "PresentFixture.h"
#include "QorTempFolder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Core/QorFactory.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoader.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"
#include "framework/Runtime/Ultilities/Scene/UIButtonLoadScene.h"
#include "framework/Runtime/Ultilities/Scene/UIButtonReloadScene.h"

using namespace QorFramework;
using Engine::GameObject;
using State = SceneLoader::State;

namespace {

// A transition template: the loader on the root, a cover whose CanvasGroup alpha the two clips
// of `clipLength` seconds drive.
Engine::Prefab TransitionTemplate(std::string name, float clipLength, bool withFadeOut = true) {
    // The builder is called after this function has returned, so it captures the arguments by
    // value.
    return {name, [name, clipLength, withFadeOut] {
                auto root = GameObject::New(name);
                root->AddComponent<SceneLoader>();
                auto cover = GameObject::New("Cover", true);
                auto* group = cover->AddComponent<Engine::CanvasGroup>();
                group->alpha(0);
                auto* animator = cover->AddComponent<Engine::Animator>();
                // Unscaled time keeps the clips running when a test sets timeScale to 0.
                animator->updateMode(Engine::AnimatorUpdateMode::UnscaledTime);
                Engine::Ptr<Engine::CanvasGroup> faded(group);
                animator->AddClip({"FadeIn", clipLength, false, [faded](float t) {
                                       if (faded) faded->alpha(t);
                                   }});
                if (withFadeOut)
                    animator->AddClip({"FadeOut", clipLength, false, [faded](float t) {
                                           if (faded) faded->alpha(1 - t);
                                       }});
                root->transform()->AddChild(std::move(cover));
                return root;
            }};
}

class SceneLoaderTest : public QorTests::PresentFixture {
protected:
    // The data path has to point at the temporary folder before a test loads, since the factory
    // settings are read from there. Scenes 1 and 2 each make a marker named after their index, by
    // which a test can tell which one was built.
    SceneLoaderTest() {
        Engine::Application::dataPath(assets.path().string());
        for (int index : {1, 2})
            engine->runtime().RegisterScene(index, "Scene" + std::to_string(index), [index](Engine::Scene&) {
                GameObject::Create("Marker" + std::to_string(index));
            });
        Engine::PrefabRegistry::Register(transition);
    }
    ~SceneLoaderTest() override {
        // Torn down here and not left to the base class, so that the engine's teardown still finds
        // the template registered and the members of this class alive; base destructors run after
        // both are gone.
        engine.reset();
        Engine::PrefabRegistry::Unregister(transition);
        Engine::Application::dataPath("");
    }

    // Takes the members of a JSON object without the braces; an empty argument writes an empty
    // object, which leaves the settings at their defaults.
    void WriteFactory(const std::string& fields) {
        assets.Write("ScriptableObjectSingletons/QorFramework.QorFactory.json", "{" + fields + "}");
    }

    int ActiveIndex() { return engine->runtime().activeScene()->buildIndex(); }
    // Without a loader this is -1, which no alpha expected here equals. The true argument includes
    // inactive objects, which matters once the loader has gone idle and hidden itself.
    float Cover() {
        SceneLoader* loader = SceneLoaderHelper::instance();
        return loader ? loader->GetComponentInChildren<Engine::CanvasGroup>(true)->alpha() : -1;
    }

    QorTests::QorTempFolder assets;
    Engine::Prefab transition = TransitionTemplate("Transition", 1);
};

TEST_F(SceneLoaderTest, ATransitionCoversLoadsAndUncoversOnUnscaledTime) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    Engine::Time::timeScale(0);
    SceneLoaderHelper::Load(1);
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_TRUE(loader->gameObject()->activeSelf());

    // Covered after the 0.2 s fade-in; the scene may activate after 0.1 s more.
    const int loadAt = FramesFor(0.3);
    Step(FramesFor(0.2) + 1);
    EXPECT_FLOAT_EQ(Cover(), 1);
    // With the frames above this makes loadAt - 1 in total, the last frame on which the old scene
    // must still be active; the single step after it reaches loadAt and switches.
    Step(loadAt - FramesFor(0.2) - 2);
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_EQ(ActiveIndex(), 0);
    Step();
    EXPECT_EQ(loader->state(), State::Loading);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(engine->runtime().activeScene()->GetRootGameObjects().at(0)->name(), "Marker1");

    // The loader survived the load; the next frame sees the scene active and uncovers.
    Step();
    ASSERT_EQ(SceneLoaderHelper::instance(), loader);
    EXPECT_EQ(loader->state(), State::FadeOut);
    EXPECT_FLOAT_EQ(Cover(), 1);
    // The whole fade-out plays: it counts from the frame after the one that started it.
    EXPECT_EQ(FramesUntil([&] { return loader->state() == State::Idle; }), FramesFor(0.2));
    EXPECT_FALSE(loader->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Cover(), 0);

    // It works again from Idle.
    SceneLoaderHelper::Load(2);
    EXPECT_EQ(loader->state(), State::FadeIn);
    // The sum is loadAt frames up to Loading, one more for the loader to see the active scene, and
    // then the fade-out.
    EXPECT_EQ(FramesUntil([&] { return loader->state() == State::Idle; }, 200), loadAt + 1 + FramesFor(0.2));
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(SceneLoaderTest, TheClipsPlayAtTheSpeedThatFitsTheConfiguredDurations) {
    struct Case {
        const char* fields;
        float fadeInSpeed, fadeOutSpeed;
    };
    // The speed is clip length over duration. With 1 s clips, 0.5 s gives 2 and 0.25 s gives 4;
    // the 5 without settings matches a default of 0.2 s.
    for (Case c :
         {Case{"", 5, 5},
          Case{R"(, "_sceneLoaderFadeInDuration": 0.5, "_sceneLoaderFadeOutDuration": 0.25)", 2, 4}}) {
        SCOPED_TRACE(c.fields);
        // Drops what the previous case loaded, so that the newly written settings are read.
        QorStatics::ResetAll();
        WriteFactory(std::string(R"("_sceneLoaderPrefab": "Transition")") + c.fields);
        SceneLoaderHelper::Load(1);
        SceneLoader* loader = SceneLoaderHelper::instance();
        ASSERT_NE(loader, nullptr);
        EXPECT_FLOAT_EQ(loader->fadeInAnimSpeed(), c.fadeInSpeed);
        EXPECT_FLOAT_EQ(loader->fadeOutAnimSpeed(), c.fadeOutSpeed);
        Engine::Object::Destroy(loader->gameObject());
        Step();
    }
}

TEST_F(SceneLoaderTest, ASecondLoadDuringATransitionIsDropped) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    GameObject* caller = GameObject::Create("Caller");
    // Asks for two scenes within one Update, so the second request meets a transition that has
    // just begun; sceneIndex staying at 1 shows that it was dropped and did not replace the first.
    struct Twice : Engine::Behaviour {
        void Update() override {
            if (done) return;
            done = true;
            SceneLoaderHelper::Load(1);
            SceneLoaderHelper::Load(2);
        }
        bool done = false;
    };
    caller->AddComponent<Twice>();
    Step();
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneIndex(), 1);
    // Made during a frame: its first frame comes after the Load and must not hide it.
    Step(2);
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    FramesUntil([&] { return loader->state() == State::Idle; });
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(SceneLoaderTest, ASlowLoadKeepsTheScreenCoveredUntilTheSceneIsActive) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    // Holds the activation back after the loader has allowed it, as a scene still loading would.
    struct SlowLoad : Engine::Behaviour {
        // In each frame that finds the loader in Loading, this takes the permission back again, so
        // holding alone decides how long the load stays open.
        void LateUpdate() override {
            SceneLoader* loader = SceneLoaderHelper::instance();
            if (holding && loader && loader->state() == State::Loading)
                loader->sceneAsync()->allowSceneActivation(false);
        }
        bool holding = true;
    };
    auto* slow = GameObject::Create("SlowLoad")->AddComponent<SlowLoad>();
    SceneLoaderHelper::Load(1);
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(FramesUntil([&] { return loader->state() == State::Loading; }), -1);
    Step(40);
    EXPECT_EQ(loader->state(), State::Loading);
    EXPECT_FLOAT_EQ(Cover(), 1);
    EXPECT_EQ(ActiveIndex(), 0);

    // holding is cleared first; otherwise the next LateUpdate would forbid the activation again.
    slow->holding = false;
    loader->sceneAsync()->allowSceneActivation(true);
    Step();
    EXPECT_EQ(ActiveIndex(), 1);
    // The scene becomes active during this step while the loader still reports Loading; it notices
    // on the next frame, and only then uncovers.
    EXPECT_EQ(loader->state(), State::Loading);
    Step();
    EXPECT_EQ(loader->state(), State::FadeOut);
}

TEST_F(SceneLoaderTest, ReloadGoesBackToTheActiveScene) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    Engine::Scene* first = engine->runtime().activeScene();
    ASSERT_EQ(first->buildIndex(), 0);
    SceneLoaderHelper::Reload();
    SceneLoader* loader = SceneLoaderHelper::instance();
    EXPECT_EQ(loader->sceneIndex(), 0);
    FramesUntil([&] { return loader->state() == State::Idle; });
    EXPECT_EQ(ActiveIndex(), 0);
    // Both scenes have index 0, so the index cannot show a reload; the pointer does, and the old
    // one is only compared, not followed.
    EXPECT_NE(engine->runtime().activeScene(), first);
}

TEST_F(SceneLoaderTest, WithoutATemplateScenesLoadAtOnce) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    for (Case c : {Case{"", nullptr},
                   Case{R"("_sceneLoaderPrefab": "Nowhere")", "no template is registered as 'Nowhere'"}}) {
        SCOPED_TRACE(c.fields);
        QorStatics::ResetAll();
        WriteFactory(c.fields);
        SceneLoaderHelper::Load(1);
        // No Step has run since the Load, so the scene changed within the call itself.
        EXPECT_EQ(ActiveIndex(), 1);
        EXPECT_EQ(SceneLoaderHelper::instance(), nullptr);
        SceneLoaderHelper::Reload();
        EXPECT_EQ(ActiveIndex(), 1);
        EXPECT_EQ(Engine::FindObjectOfType<SceneLoader>(true), nullptr);
        if (c.logged) {
            ExpectLogged(c.logged);
        }
        // Goes back to scene 0, so that the next case's check for index 1 proves a new load.
        SceneLoaderHelper::Load(0);
    }
}

TEST_F(SceneLoaderTest, ATemplateWithoutALoaderIsLoggedAndTheSceneLoadsAtOnce) {
    Engine::Prefab plain{"Plain", [] { return GameObject::New("Plain"); }};
    Engine::PrefabRegistry::Register(plain);
    WriteFactory(R"("_sceneLoaderPrefab": "Plain")");
    // The name resolves here, but the object carries no loader, so the load has to happen directly
    // and say so in the log.
    SceneLoaderHelper::Load(1);
    EXPECT_EQ(ActiveIndex(), 1);
    ExpectLogged("has no SceneLoader");
    Engine::PrefabRegistry::Unregister(plain);
}

TEST_F(SceneLoaderTest, AMissingClipLeavesItsSpeedAtZeroAndTheTimingAsItIs) {
    Engine::Prefab noFadeOut = TransitionTemplate("NoFadeOut", 1, false);
    Engine::PrefabRegistry::Register(noFadeOut);
    WriteFactory(R"("_sceneLoaderPrefab": "NoFadeOut")");
    SceneLoaderHelper::Load(1);
    SceneLoader* loader = SceneLoaderHelper::instance();
    EXPECT_FLOAT_EQ(loader->fadeOutAnimSpeed(), 0);
    // The same frame total as with both clips: the steps follow the configured durations, not the
    // clips, so a missing clip shifts nothing.
    EXPECT_EQ(FramesUntil([&] { return loader->state() == State::Idle; }), FramesFor(0.3) + 1 + FramesFor(0.2));
    Engine::PrefabRegistry::Unregister(noFadeOut);
}

TEST_F(SceneLoaderTest, ALoaderPlacedInASceneHidesOnItsFirstFrameUntilItsFirstLoad) {
    WriteFactory("");
    GameObject* placed = Engine::Instantiate(transition);
    auto* loader = placed->GetComponent<SceneLoader>();
    Step();
    EXPECT_FALSE(placed->activeSelf());
    EXPECT_EQ(loader->state(), State::Idle);

    // It is not kept across loads, so it goes back to the scene it is in.
    loader->Reload();
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_FLOAT_EQ(loader->fadeInAnimSpeed(), 5);
}

TEST_F(SceneLoaderTest, DestroyingTheLoaderCancelsItsPendingCall) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    SceneLoaderHelper::Load(1);
    Step(3);
    Engine::Object::Destroy(SceneLoaderHelper::instance()->gameObject());
    // Steps past the moment, 0.3 s in, at which the load would have been allowed; scene 0 still
    // being active shows that the pending call went with the loader.
    Step(FramesFor(0.3) + 5);
    EXPECT_EQ(SceneLoaderHelper::instance(), nullptr);
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(SceneLoaderTest, TheButtonsStartTransitions) {
    WriteFactory(R"("_sceneLoaderPrefab": "Transition")");
    // Offsets count from the parent's centre: with the centre at (540, 960), x = -200 puts a
    // button at 340 and x = 200 at 740, the points tapped below.
    auto button = [&](const char* name, Engine::Vector2 at) {
        GameObject* go = GameObject::Create(name, canvas->transform(), true);
        go->rectTransform()->anchoredPosition(at);
        go->AddComponent<Engine::Image>();
        go->AddComponent<Engine::Button>();
        return go;
    };
    button("Load", {-200, 0})->AddComponent<UIButtonLoadScene>()->sceneIndex(2);
    Tap({340, 960});
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneIndex(), 2);
    FramesUntil([&] { return loader->state() == State::Idle; });
    EXPECT_EQ(ActiveIndex(), 2);

    // The load replaced the scene and its canvas, so the second button needs a new one.
    canvas = MakeCanvas("Canvas");
    button("Reload", {200, 0})->AddComponent<UIButtonReloadScene>();
    Engine::Scene* before = engine->runtime().activeScene();
    Tap({740, 960});
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_EQ(loader->sceneIndex(), 2);
    FramesUntil([&] { return loader->state() == State::Idle; });
    EXPECT_NE(engine->runtime().activeScene(), before);
    EXPECT_EQ(ActiveIndex(), 2);
}

}  // namespace
