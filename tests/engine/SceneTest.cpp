/*
 * Checks which objects die, which survive and when the active scene changes as scenes are loaded.
 * The fixture registers two scenes under build indices 1 and 2, with one root apiece whose marker
 * writes its name to a shared log on destruction. The tests load scenes between frames, from
 * inside an update or asynchronously, advance frames with Step, then read the log and the active
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

class Marker : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnDestroy() override {
        if (log) log->push_back(name() + ".OnDestroy");
    }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine.runtime().RegisterScene(1, "One", [this](Scene& s) {
            auto go = GameObject::New("one");
            go->AddComponent<Marker>()->log = &log;
            s.AddRoot(std::move(go));
        });
        engine.runtime().RegisterScene(2, "Two", [this](Scene& s) {
            auto go = GameObject::New("two");
            go->AddComponent<Marker>()->log = &log;
            s.AddRoot(std::move(go));
        });
    }
    std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
    Testing engine;
};

TEST_F(Scenes, LoadDuringAFrameReplacesTheSceneAtItsEnd) {
    engine.runtime().LoadScene(1);  // between frames: at once
    EXPECT_EQ(engine.runtime().activeScene()->name(), "One");
    std::vector<std::string> changes;
    // The old scene is read while the callback runs: the expected text has it unloaded already,
    // with its name still readable.
    engine.runtime().activeSceneChanged.Add(this, [&](Scene* from, Scene* to) {
        changes.push_back(from->name() + ">" + to->name() + (from->isLoaded() ? " loaded" : " unloaded"));
    });

    auto* loader = GameObject::Create("loader");
    struct LoadOnUpdate : Behaviour {
        void Update() override { Runtime::Get().LoadScene(2); }
    };
    loader->AddComponent<LoadOnUpdate>();
    engine.Step();
    EXPECT_EQ(engine.runtime().activeScene()->name(), "Two");
    EXPECT_EQ(log, (std::vector<std::string>{"one.OnDestroy"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"One>Two unloaded"}));
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
    // The handler refers to the local changes, but the engine lives until the fixture goes, so the
    // handler must be removed before this body returns.
    engine.runtime().activeSceneChanged.RemoveOwner(this);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = engine.runtime().LoadSceneAsync(1);
    op->allowSceneActivation(false);
    engine.Step(3);
    // With activation held back, three frames leave progress resting at 0.9 and the starting scene
    // active.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.runtime().activeScene()->name(), "Test");
    bool completed = false;
    op->completed = [&] { completed = true; };
    op->allowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.runtime().activeScene()->name(), "One");
}

TEST_F(Scenes, PersistentObjectsSurviveLoads) {
    engine.runtime().LoadScene(1);
    GameObject* keeper = GameObject::Create("keeper");
    // The marker makes survival testable: if a load destroyed the keeper, keeper.OnDestroy would
    // join the single entry expected below.
    keeper->AddComponent<Marker>()->log = &log;
    GameObject::Create("kid", keeper->transform());
    engine.runtime().DontDestroyOnLoad(keeper);
    engine.runtime().LoadScene(2);
    Ptr<GameObject> handle = keeper;
    EXPECT_TRUE(handle);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_EQ(keeper->scene(), engine.runtime().persistentScene());
    EXPECT_EQ(keeper->transform()->GetChild(0)->gameObject()->scene(), engine.runtime().persistentScene());
    EXPECT_EQ(log, (std::vector<std::string>{"one.OnDestroy"}));
}

TEST_F(Scenes, StartupHooksRunOnceAfterTheFirstLoad) {
    Runtime& rt = engine.runtime();  // the fixture already loaded its first scene
    int ran = 0;
    rt.AddStartupHook([&] { ++ran; });  // late: runs at once
    EXPECT_EQ(ran, 1);
    rt.LoadScene(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Scenes, UnknownBuildIndexIsLoggedAndIgnored) {
    engine.runtime().LoadScene(9);
    EXPECT_EQ(engine.runtime().activeScene()->name(), "Test");
    // No scene is registered under 9. The async call still returns an operation, already done, so
    // code waiting on it is not left hanging.
    auto op = engine.runtime().LoadSceneAsync(9);
    EXPECT_TRUE(op->isDone());
}

}  // namespace
