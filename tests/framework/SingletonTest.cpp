/*
 * Checks two ways of keeping one instance per type: a plain object made on first read and
 * replaceable through SetInstance, and an engine component that is found or created on demand. The
 * component tests share one engine from the fixture, with a second, empty scene registered so that
 * a scene load can be forced. They follow the registered component through scene loads,
 * duplicates, destruction and quitting. The quit state outlasts ordinary reads, so the reset test
 * drops the engine and resets the statics before it starts over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QorFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Components/MonoSingleton.h"
#include "framework/Runtime/Patterns/Singleton/Singleton.h"

using namespace QorFramework;
using Engine::GameObject;

namespace {

// The default constructor is private, so the lazy instance can be made by the befriended base but
// not by the tests. The int constructor is public because std::make_unique has to call it.
class Counter : public Singleton<Counter> {
    friend class Singleton<Counter>;
    Counter() { ++made; }

public:
    explicit Counter(int start) : count(start) { ++made; }
    static inline int made = 0;
    int count = 0;
};

class SingletonTest : public QorTests::QorFixture {};

TEST_F(SingletonTest, MadeOnceOnFirstReadAndReplacedBySetInstance) {
    // made is static and keeps its total between runs in one process, so a repeated run would fail
    // the counts below without this.
    Counter::made = 0;
    Counter* first = Counter::instance();
    first->count = 3;
    EXPECT_EQ(Counter::instance(), first);
    EXPECT_EQ(Counter::made, 1);

    Counter::SetInstance(std::make_unique<Counter>(9));
    EXPECT_EQ(Counter::instance()->count, 9);
    Counter::SetInstance(nullptr);
    EXPECT_EQ(Counter::instance()->count, 0);  // emptied, so the next read makes a new one
    // Three constructions: the lazy one, the Counter(9) handed in, and the lazy one after the
    // null.
    EXPECT_EQ(Counter::made, 3);
}

class Manager : public MonoSingleton<Manager> {
public:
    static constexpr std::string_view FullName = "Tests.Manager";
    int awakes = 0;

protected:
    void Awake() override {
        // An override replaces the base version, so the base Awake has to be called by hand.
        MonoSingleton<Manager>::Awake();
        ++awakes;
    }
};

class Local : public MonoSingleton<Local> {
public:
    static constexpr std::string_view FullName = "Tests.Local";

protected:
    // With false the object stays in the active scene and goes when that scene does. Manager keeps
    // the base answer and survives the load.
    bool _dontDestroyOnLoad() const override { return false; }
};

class Companion : public Engine::Behaviour {};

class MonoSingletonTest : public QorTests::QorFixture {
protected:
    MonoSingletonTest() {
        // The scene builder adds nothing, so a Manager found after the load must have survived it
        // or been made since.
        engine->runtime().RegisterScene(1, "Next", [](Engine::Scene&) {});
    }
    void LoadNext() {
        engine->runtime().LoadScene(1);
        engine->Step();
    }
};

TEST_F(MonoSingletonTest, FirstReadCreatesANamedObjectThatSurvivesSceneLoads) {
    EXPECT_FALSE(Manager::hasInstance());
    Manager* m = Manager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Tests.Manager");
    EXPECT_EQ(m->awakes, 1);
    EXPECT_TRUE(Manager::hasInstance());
    LoadNext();
    EXPECT_EQ(Manager::instance(), m);
    EXPECT_TRUE(m->IsAlive());
    // A count of one also shows that the read after the load did not quietly make a second object.
    EXPECT_EQ(Engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(MonoSingletonTest, AnExistingComponentIsFoundInsteadOfMade) {
    auto* go = GameObject::Create("authored");
    Manager* placed = go->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), placed);
    EXPECT_EQ(placed->gameObject()->name(), "authored");
}

TEST_F(MonoSingletonTest, ADuplicateGoesWithItsWholeObject) {
    Manager* first = Manager::instance();
    auto* go = GameObject::Create("second");
    // Both handles are tested after their object may be gone, which a raw pointer could not
    // answer. They read false before any engine step has run.
    Engine::Ptr<Companion> companion = go->AddComponent<Companion>();
    Engine::Ptr<Manager> duplicate = go->AddComponent<Manager>();
    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(companion);
    EXPECT_EQ(Manager::instance(), first);
    // Losing a duplicate must not set the destroyed flag, since the registered instance is still
    // alive.
    EXPECT_FALSE(Manager::isDestroyed());
    engine->Step();
    EXPECT_EQ(Engine::FindObjectsOfType<Manager>().size(), 1u);
}

struct StateCase {
    const char* name;
    // What happens to the registered instance.
    void (*act)(Engine::Runtime&, Manager*);
    // Expected isDestroyed() after act. It is true in both cases, so newOneRegisters is what tells
    // them apart.
    bool destroyedFlag;
    // Whether a new component coming to life afterwards is registered.
    bool newOneRegisters;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class MonoSingletonStates : public MonoSingletonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MonoSingletonStates, InstanceYieldsNothingAfterwards) {
    const StateCase& c = GetParam();
    Manager* m = Manager::instance();
    c.act(engine->runtime(), m);
    EXPECT_EQ(Manager::instance(), nullptr);
    EXPECT_FALSE(Manager::hasInstance());
    EXPECT_EQ(Manager::isDestroyed(), c.destroyedFlag);

    // A component added by hand takes the place again after a destruction, but after a quit
    // instance() stays null even with a live one present.
    Manager* fresh = GameObject::Create("fresh")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), c.newOneRegisters ? fresh : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    MonoSingleton, MonoSingletonStates,
    ::testing::Values(
        StateCase{"Destroyed", [](Engine::Runtime&, Manager* m) { Engine::Object::Destroy(m->gameObject()); },
                  true, true},
        // The component is still there, but the quit notification reached it.
        StateCase{"Quitting", [](Engine::Runtime& rt, Manager*) { rt.DeliverQuit(); }, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonoSingletonTest, ADuplicateThatComesToLifeLaterAlsoGoes) {
    Manager* first = Manager::instance();
    auto* go = GameObject::Create("inactive");
    // Inactive first, so AddComponent does not wake the component and the duplicate check is put
    // off.
    go->SetActive(false);
    go->AddComponent<Manager>();
    go->SetActive(true);  // comes to life now, and goes
    engine->Step();
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_FALSE(Manager::isDestroyed());
}

TEST_F(MonoSingletonTest, OneThatOptsOutOfKeepingGoesWithItsScene) {
    Local* local = Local::instance();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->gameObject()->scene(), engine->runtime().activeScene());
    LoadNext();
    EXPECT_TRUE(Local::isDestroyed());
    EXPECT_EQ(Local::instance(), nullptr);
}

TEST_F(MonoSingletonTest, ResetStartsTheTypeOverInProcess) {
    Manager::instance();
    engine->runtime().DeliverQuit();
    ASSERT_EQ(Manager::instance(), nullptr);
    // The order matters: the old engine goes first, then the statics, and the new engine starts
    // with no trace of the quit.
    engine.reset();
    QorStatics::ResetAll();
    engine = std::make_unique<Engine::Testing>();
    EXPECT_NE(Manager::instance(), nullptr);
}

class Cached : public MonoCached {};

TEST_F(MonoSingletonTest, MonoCachedRefetchesAReplacedTransform) {
    auto* go = GameObject::Create("cached");
    auto* c = go->AddComponent<Cached>();
    EXPECT_EQ(c->gameObjectCached(), go);
    Engine::Transform* plain = c->transformCached();
    EXPECT_EQ(plain, go->transform());
    go->AddComponent<Engine::RectTransform>();
    // plain is compared as an address and not dereferenced, because the RectTransform has taken
    // the place of the transform it pointed to.
    EXPECT_NE(c->transformCached(), plain);
    EXPECT_EQ(c->transformCached(), go->transform());
}

}  // namespace
