/*
 * Checks the prefab pools: PoolPrefabGlobal keeps one pool for each template, and a
 * PoolPrefabConfig sets how many copies are made at the start, how many may be parked and whether
 * they survive a scene change. The tests take and release copies and watch a counter in the
 * templates, which tells a reused copy from a new one. Configurations without a template and ones
 * read from JSON are covered too, and the last test uses ObjectPool directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QorFixture.h"
#include "QorTempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "framework/Runtime/Patterns/Pool/ObjectPool.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefab.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabItem.h"

using namespace QorFramework;
using Engine::GameObject;

namespace {

// Templates and configurations outlive the engine, as they do in the game.
struct Templates {
    // Counts the runs of both makers below, so it grows only when a copy is really built. The
    // makers capture this, so the struct has to stay where it is.
    int made = 0;
    Engine::Prefab coin{"Coin", [this] {
                            ++made;
                            return GameObject::New("Coin");
                        }};
    Engine::Prefab gem{"Gem", [this] {
                           ++made;
                           auto go = GameObject::New("Gem");
                           // keptGems is declared further down, but only its address is taken, and
                           // the maker does not run until the whole struct is built.
                           go->AddComponent<PoolPrefabItem>()->config(&keptGems);
                           return go;
                       }};
    // The arguments follow the fields of the JSON form: template, survive scene changes, copies at
    // the start, capacity, maximum parked.
    PoolPrefabConfig threeCoins{&coin, false, 3, 10, 1000};
    PoolPrefabConfig twoAtMost{&coin, false, 0, 10, 2};
    PoolPrefabConfig noneKept{&coin, false, 0, 10, 0};
    PoolPrefabConfig keptGems{&gem, true, 0, 10, 1000};
    PoolPrefabConfig noTemplate{nullptr};
};

// Templates is the first base, so it is built before the fixture's engine and destroyed after it.
// Swapping the bases would leave pools in the engine pointing at dead templates during teardown.
class PoolPrefabTest : public Templates, public QorTests::QorFixture {
protected:
    PoolPrefabTest() {
        engine->runtime().RegisterScene(1, "Next", [](Engine::Scene&) {});
    }
    void ChangeScene() { engine->runtime().LoadScene(1); }
};

TEST_F(PoolPrefabTest, ConfiguredPoolParksItsPrewarmedCopiesAndCreatesOnlyPastThem) {
    PoolPrefab* pool = PoolPrefabGlobal::GetPool(threeCoins);
    ASSERT_NE(pool, nullptr);
    // Asking for the pool is enough to run the prewarm; nothing has been taken yet.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->countInactive(), 3);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(PoolPrefabGlobal::Get(threeCoins));
    EXPECT_EQ(made, 3);
    for (GameObject* go : taken) {
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(go->transform()->parent(), nullptr);
    }
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_NE(taken[1], taken[2]);
    // The three parked copies are all out, so this one has to be built and the counter goes from 3
    // to 4.
    GameObject* fourth = PoolPrefabGlobal::Get(threeCoins);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(pool->countInactive(), 0);
    EXPECT_EQ(pool->countActive(), 4);
    EXPECT_TRUE(fourth->activeSelf());
}

TEST_F(PoolPrefabTest, GetTakesTheMostRecentlyParkedCopyAsItWasLeft) {
    GameObject* a = PoolPrefabGlobal::Get(coin);
    GameObject* b = PoolPrefabGlobal::Get(coin);
    GameObject* parent = GameObject::Create("Parent");
    // Moved and given a parent before the release, to show that the pool resets neither. Callers
    // that need a clean position have to set it themselves after Get.
    b->transform()->SetParent(parent->transform(), false);
    b->transform()->localPosition({4, 5, 0});
    // The pool works as a stack: a goes in first and b on top of it, so b comes out first.
    PoolPrefabGlobal::Release(coin, a);
    PoolPrefabGlobal::Release(coin, b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    EXPECT_EQ(PoolPrefabGlobal::Get(coin), b);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->localPosition(), (Engine::Vector3{4, 5, 0}));
    EXPECT_EQ(PoolPrefabGlobal::Get(coin), a);
    EXPECT_EQ(made, 2);
}

// Names a configuration by pointer to member, since the table is built without a fixture and the
// object exists only within a test. The last field is the number of copies expected to be parked.
struct MaximumCase {
    const char* name;
    PoolPrefabConfig Templates::*config;
    int parked;
};

void PrintTo(const MaximumCase& c, std::ostream* os) {
    *os << c.name;
}

class PoolMaximum : public PoolPrefabTest, public ::testing::WithParamInterface<MaximumCase> {};

TEST_P(PoolMaximum, ReleaseBeyondItDeactivatesTheCopyButDoesNotParkIt) {
    const MaximumCase& c = GetParam();
    PoolPrefab* pool = PoolPrefabGlobal::GetPool(this->*c.config);
    // All three are taken before the first release; otherwise the pool would hand the same copy
    // out again.
    GameObject* copies[3] = {pool->Get(), pool->Get(), pool->Get()};
    for (GameObject* go : copies) pool->Release(go);
    // With a maximum of 2 the first two are parked and the third is turned away; with 0 all three
    // are.
    EXPECT_EQ(pool->countInactive(), c.parked);
    for (GameObject* go : copies) {
        // A copy that was turned away is not destroyed, only switched off.
        ASSERT_TRUE(go->IsAlive());
        EXPECT_FALSE(go->activeSelf());
    }
    // The parked ones come back last in, first out; then only new copies.
    for (int i = c.parked - 1; i >= 0; --i) EXPECT_EQ(pool->Get(), copies[i]);
    GameObject* fresh = pool->Get();
    // A surplus copy is lost to the pool for good, so even an inactive one must not come back
    // here.
    for (GameObject* go : copies) EXPECT_NE(fresh, go);
}

INSTANTIATE_TEST_SUITE_P(Framework, PoolMaximum,
                         ::testing::Values(MaximumCase{"TwoAtMost", &Templates::twoAtMost, 2},
                                           MaximumCase{"NoneKept", &Templates::noneKept, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolPrefabTest, TwoConfigurationsOfOneTemplateShareTheFirstMadePool) {
    PoolPrefab* first = PoolPrefabGlobal::GetPool(twoAtMost);
    // A pool belongs to the template, not to the configuration. Whoever asks first decides:
    // threeCoins gets the existing pool with its maximum of 2.
    EXPECT_EQ(PoolPrefabGlobal::GetPool(threeCoins), first);
    EXPECT_EQ(PoolPrefabGlobal::GetPool(coin), first);
    EXPECT_EQ(first->config(), &twoAtMost);
    EXPECT_EQ(made, 0);  // the second configuration's prewarm never ran
}

TEST_F(PoolPrefabTest, ConstructMakesPoolsInOrderAndSkipsTemplatesAlreadyPooled) {
    // The second entry repeats the coin template, and the third and fourth have nothing to pool.
    // None of them may stop the walk before it reaches keptGems.
    std::vector<const PoolPrefabConfig*> configs{&threeCoins, &twoAtMost, nullptr, &noTemplate, &keptGems};
    PoolPrefabGlobal::Construct(configs);
    EXPECT_EQ(PoolPrefabGlobal::GetPool(coin)->config(), &threeCoins);
    EXPECT_EQ(PoolPrefabGlobal::GetPool(gem)->config(), &keptGems);
    // All three come from threeCoins; keptGems makes nothing at the start.
    EXPECT_EQ(made, 3);
}

TEST_F(PoolPrefabTest, SceneChangeEmptiesScenePoolsAndParksKeptCopiesAgain) {
    // The coins are held by Engine::Ptr because the scene change destroys them. The gems must
    // survive it, so plain pointers do.
    Engine::Ptr<GameObject> coinOut = PoolPrefabGlobal::Get(coin);
    Engine::Ptr<GameObject> coinParked = PoolPrefabGlobal::Get(coin);
    PoolPrefabGlobal::Release(coin, coinParked.get());
    GameObject* gemOut = PoolPrefabGlobal::Get(keptGems);
    GameObject* gemParked = PoolPrefabGlobal::Get(keptGems);
    PoolPrefabGlobal::Release(keptGems, gemParked);
    engine->Step();

    ChangeScene();

    // Coins go with their scene whether they were out or parked, and the pool must forget the
    // parked one, or it would hand out a dead object.
    EXPECT_FALSE(coinOut);
    EXPECT_FALSE(coinParked);
    EXPECT_EQ(PoolPrefabGlobal::GetPool(coin)->countInactive(), 0);
    PoolPrefab* gems = PoolPrefabGlobal::GetPool(keptGems);
    // The gem still in use is parked by the scene change and joins the one released before: 1 + 1
    // = 2.
    EXPECT_EQ(gems->countInactive(), 2);
    ASSERT_TRUE(gemOut->IsAlive());
    ASSERT_TRUE(gemParked->IsAlive());
    EXPECT_FALSE(gemOut->activeSelf());
    EXPECT_EQ(gemOut->scene(), engine->runtime().persistentScene());

    const int madeBefore = made;
    // Parked last, so it comes out first; neither call builds a new gem.
    EXPECT_EQ(PoolPrefabGlobal::Get(keptGems), gemOut);
    EXPECT_EQ(PoolPrefabGlobal::Get(keptGems), gemParked);
    EXPECT_EQ(made, madeBefore);
    // The emptied coin pool goes on working and puts its new copy into the scene that is active
    // now.
    GameObject* freshCoin = PoolPrefabGlobal::Get(coin);
    EXPECT_TRUE(freshCoin->IsAlive());
    EXPECT_EQ(freshCoin->scene(), engine->runtime().activeScene());
}

TEST_F(PoolPrefabTest, DestroyedCopiesAreNeitherHandedOutNorCalledOnSceneChange) {
    GameObject* parkedGem = PoolPrefabGlobal::Get(keptGems);
    GameObject* activeGem = PoolPrefabGlobal::Get(keptGems);
    PoolPrefabGlobal::Release(keptGems, parkedGem);
    // One gem dies while parked and one while in use, so both ways of losing a copy are covered.
    Engine::Object::Destroy(parkedGem);
    Engine::Object::Destroy(activeGem);
    engine->Step();

    ChangeScene();

    GameObject* next = PoolPrefabGlobal::Get(keptGems);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_TRUE(next->activeSelf());
    // The two destroyed gems and their one replacement.
    EXPECT_EQ(made, 3);
}

TEST_F(PoolPrefabTest, ConfigurationWithoutTemplateGivesNothing) {
    EXPECT_EQ(PoolPrefabGlobal::GetPool(noTemplate), nullptr);
    EXPECT_EQ(PoolPrefabGlobal::Get(noTemplate), nullptr);
    // With no pool to go to, the release must simply return.
    PoolPrefabGlobal::Release(noTemplate, GameObject::Create("Stray"));
#ifdef QOR_DEVELOPMENT
    // The message is expected only in builds that define QOR_DEVELOPMENT.
    EXPECT_TRUE(Logged("without a template"));
#endif
}

TEST_F(PoolPrefabTest, ConfigurationFileNamesItsTemplateByName) {
    QorTests::QorTempFolder assets;
    assets.Write("pools/coins.json", R"({"_prefab": "Coin", "_dontDestroyOnLoad": true, "_spawnAtStart": 2,
                                         "_spawnCapacity": 4, "_spawnCapacityMax": 6})");
    assets.Write("pools/ghost.json", R"({"_prefab": "Ghost"})");
    Engine::Application::dataPath(assets.path().string());
    // Comes before Load because the name is looked up there. Ghost is never registered, so its
    // configuration loads with a null template.
    Engine::PrefabRegistry::Register(coin);
    const PoolPrefabConfig* config = PoolPrefabConfig::Load("pools/coins");
    const PoolPrefabConfig* ghost = PoolPrefabConfig::Load("pools/ghost");
    // The registration and the path are shared state. They are undone before the first ASSERT,
    // which leaves the test at once on failure and would pass them on to later tests.
    Engine::PrefabRegistry::Unregister(coin);
    Engine::Application::dataPath("");
    ASSERT_NE(config, nullptr);
    // The data path is already cleared, so the second load must return the object kept from the
    // first.
    EXPECT_EQ(PoolPrefabConfig::Load("pools/coins"), config);
    EXPECT_EQ(config->prefab(), &coin);
    EXPECT_TRUE(config->dontDestroyOnLoad());
    EXPECT_EQ(config->spawnAtStart(), 2);
    EXPECT_EQ(config->spawnCapacity(), 4);
    EXPECT_EQ(config->spawnCapacityMax(), 6);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->prefab(), nullptr);
    // A field missing from the JSON takes its default, here 1000.
    EXPECT_EQ(ghost->spawnCapacityMax(), 1000);
    EXPECT_EQ(PoolPrefabGlobal::Get(*ghost), nullptr);
#ifdef QOR_DEVELOPMENT
    EXPECT_TRUE(Logged("'Ghost'"));
#endif
    GameObject* copy = PoolPrefabGlobal::Get(*config);
    // The file sets _dontDestroyOnLoad, so its copies live in the persistent scene.
    EXPECT_EQ(copy->scene(), engine->runtime().persistentScene());
    // Both were made at the start; Get took one of them and built no third.
    EXPECT_EQ(made, 2);
}

TEST(ObjectPool, CollectionCheckRefusesASecondReleaseOfOneObject) {
    Engine::Testing engine;
    int released = 0;
    // The lambda that counts is the release callback, and true switches the collection check on.
    ObjectPool<GameObject> pool([] { return GameObject::Create("Item"); }, nullptr,
                                [&released](GameObject*) { ++released; }, nullptr, true, 2, 10);
    GameObject* item = pool.Get();
    pool.Release(item);
    // Without the check the item would be parked twice and then handed to two users at once. The
    // refused call must not run the release callback either.
    pool.Release(item);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.Get(), item);
    // The item is out and was parked only once, so a second object has to be made, which brings
    // countAll to 2.
    EXPECT_NE(pool.Get(), item);
    EXPECT_EQ(pool.countAll(), 2);
}

}  // namespace
