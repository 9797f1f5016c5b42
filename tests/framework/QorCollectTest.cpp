/*
 * Runs the collect effect end to end on a stepped engine: a configuration parsed from JSON
 * releases item copies, each item plays its steps and reports a landing to a destination.
 * QorCollectHelper::Spawn finds the destination enabled for that configuration, announces the
 * amount to it and builds the effect beside it, so a test makes its Config first, then its
 * Destination, then spawns. The destination's events fill begun, shares and ended, the spawn
 * callback counts completed, and the template notes release times, which the tests compare after
 * stepping a known time. Separate tests check the spawn count table and the reading of steps
 * without an effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "QorUiFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Ptr.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollect.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestinationHelper.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectHelper.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMovePath.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMoveStraight.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionScale.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAudio.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepInterval.h"

using namespace QorFramework;
using Engine::GameObject;
using Engine::Vector3;
using nlohmann::json;

namespace {

// The item template, registered by name as the game's content does; it counts its copies and
// notes when each one was made.
struct CollectTemplates {
    // Config names the prefab "TestCoin" in its JSON, so this registration must be in place before
    // a configuration is parsed.
    CollectTemplates() { Engine::PrefabRegistry::Register(coin); }
    ~CollectTemplates() { Engine::PrefabRegistry::Unregister(coin); }

    std::vector<double> releasedAt;
    // The callback runs once per copy, so the size of releasedAt is the number of items released
    // so far and each entry is the engine time of that release. It captures this, so the object
    // must stay where it was built.
    Engine::Prefab coin{"TestCoin", [this] {
                            releasedAt.push_back(Engine::Time::timeAsDouble());
                            auto go = GameObject::New("Coin", true);
                            go->rectTransform()->sizeDelta({40, 40});
                            go->AddComponent<QorCollectItem>();
                            return go;
                        }};
    // Owns the parsed configurations, since destinations and Spawn get raw pointers to them. Each
    // is held by unique_ptr, so those pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<QorCollectConfig>> configs;
};

// Position i is (10(i+1), -5(i+1)): (10, -5), (20, -10), up to (100, -50) for ten. No two are
// equal, so a test can tell which sample an item took.
json SamplePositions(int count) {
    json positions = json::array();
    for (int i = 0; i < count; ++i) positions.push_back({{"x", 10 * (i + 1)}, {"y", -5 * (i + 1)}});
    return positions;
}

// The order of the bases matters: CollectTemplates is built first and destroyed last, so the
// prefab and the configurations outlive the fixture that holds the engine and its objects.
class QorCollectTest : public CollectTemplates, public QorTests::QorUiFixture {
protected:
    // A frame is 0.05 s, and the durations and waits below are chosen against it: StepSeconds(0.1)
    // is two frames.
    QorCollectTest() : QorUiFixture(0.05) {
        engine->runtime().AddSubsystem<Engine::AudioSystem>(Engine::AudioSystem::Backend::Silent);
        // Destinations are placed under this bar, and an effect becomes a child of its
        // destination's parent, so the bar's child count shows which effects are still alive.
        bar = Place("Bar", canvas->transform(), {0, 1700, 1080, 200});
        // World positions below are meant on the laid-out screen.
        engine->Step();
    }

    // A config with one item per unit of amount (up to 100) and the given steps.
    const QorCollectConfig* Config(json steps, float spawnDuration = 0.5f, int samples = 10) {
        // With both tables {1, 100} the interpolation returns the amount itself: amount 3 gives 3
        // items. The braces become a JSON object because each entry is a pair that starts with a
        // string.
        json j = {{"_spawnPrefab", "TestCoin"},
                  {"_spawnDuration", spawnDuration},
                  {"_spawnSamplePositions", SamplePositions(samples)},
                  {"_spawnCountInput", {1, 100}},
                  {"_spawnCountOutput", {1, 100}},
                  {"_steps", std::move(steps)}};
        // The last part of the path given to Parse, "coin", becomes the name of the effect's
        // object.
        configs.push_back(QorCollectConfig::Parse(j, "tests/coin"));
        return configs.back().get();
    }
    static json Fly(float duration) {
        // json::array keeps the single step inside a list, which is the form "_steps" takes.
        // Journey 1 is the return flight to the destination.
        return json::array(
            {{{"type", "QorCollectStepActionMoveStraight"}, {"_journey", 1}, {"_duration", duration}}});
    }

    QorCollectDestination* Destination(const char* name, const QorCollectConfig* config,
                                       Vector3 at = {900, 1800, 0}) {
        GameObject* go = Place(name, bar->transform(), {0, 0, 80, 80});
        go->transform()->position(at);
        // The object is inactive while the component is added, so the configuration and listeners
        // are in place before it is enabled. A destination is looked up by configuration from the
        // moment it is enabled, and the latest one enabled wins, so the order of Destination calls
        // matters to a test.
        go->SetActive(false);
        auto* d = go->AddComponent<QorCollectDestination>();
        d->config(config);
        d->eventReturnBegin.Add(this, [this](int amount) { begun.push_back(amount); });
        d->eventReturn.Add(this, [this](float share) { shares.push_back(share); });
        d->eventReturnEnd.Add(this, [this] { ++ended; });
        go->SetActive(true);
        return d;
    }

    GameObject* bar = nullptr;
    std::vector<int> begun;
    std::vector<float> shares;
    int ended = 0;
    int completed = 0;
};

struct SpawnCountCase {
    const char* name;
    std::vector<int> input;
    std::vector<int> output;
    int amount;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of raw bytes. It must stay in the namespace of SpawnCountCase.
void PrintTo(const SpawnCountCase& c, std::ostream* os) {
    *os << c.name;
}

class SpawnCount : public ::testing::TestWithParam<SpawnCountCase> {};

TEST_P(SpawnCount, InterpolatesTheTable) {
    const SpawnCountCase& c = GetParam();
    // Only the two tables are given: a configuration without a prefab or steps still parses, so
    // the count can be checked alone.
    auto config =
        QorCollectConfig::Parse({{"_spawnCountInput", c.input}, {"_spawnCountOutput", c.output}}, "t");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetSpawnCount(c.amount), c.expected);
}

// Between two inputs the count is interpolated and rounded, with halves going to the even number.
// Amount 50 lies 40/90 of the way from 10 to 100, so 5 + 15 * 40/90 = 11.67 gives 12; amount 4
// gives 1 + 4 * 3/9 = 2.33, so 2. The half cases are 0.5, which gives 0, and 1.5, which gives 2.
// Past the last input the last output holds, amounts below one and empty tables give 0, and equal
// inputs must not divide by zero.
INSTANTIATE_TEST_SUITE_P(
    QorCollectConfig, SpawnCount,
    ::testing::Values(SpawnCountCase{"One", {1, 10, 100}, {1, 5, 20}, 1, 1},
                      SpawnCountCase{"Fifty", {1, 10, 100}, {1, 5, 20}, 50, 12},
                      SpawnCountCase{"AtTheLastInput", {1, 10, 100}, {1, 5, 20}, 100, 20},
                      SpawnCountCase{"PastTheTable", {1, 10, 100}, {1, 5, 20}, 500, 20},
                      SpawnCountCase{"BetweenFirstTwo", {1, 10, 100}, {1, 5, 20}, 4, 2},
                      SpawnCountCase{"BelowOne", {1, 10, 100}, {1, 5, 20}, 0, 0},
                      SpawnCountCase{"Negative", {1, 10, 100}, {1, 5, 20}, -3, 0},
                      SpawnCountCase{"EmptyInput", {}, {1, 5}, 5, 0},
                      SpawnCountCase{"EmptyOutput", {1, 5}, {}, 5, 0},
                      SpawnCountCase{"HalfRoundsDownToEven", {1, 3}, {0, 1}, 2, 0},
                      SpawnCountCase{"HalfRoundsUpToEven", {1, 3}, {1, 2}, 2, 2},
                      SpawnCountCase{"FlatInputGivesTheOutput", {5, 5}, {2, 9}, 5, 2},
                      SpawnCountCase{"ShortOutputIsClamped", {1, 10, 100}, {3, 6}, 500, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCollectTest, ItemsAreReleasedEvenlyOverTheSpawnDuration) {
    const QorCollectConfig* config = Config(Fly(2));
    Destination("Counter", config);
    const double spawnedAt = Engine::Time::timeAsDouble();
    // The flight takes 2 s and only 1 s is stepped below, so no item can land and completed must
    // still be 0 at the end.
    QorCollect* effect = QorCollectHelper::Spawn(config, 3, {100, 100, 0}, [this] { ++completed; });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->gameObject()->name(), "coin");
    EXPECT_EQ(effect->transform()->parent(), bar->transform());
    EXPECT_EQ(effect->transform()->GetSiblingIndex(), bar->transform()->childCount() - 1);
    // The amount is announced inside Spawn, before any frame runs.
    EXPECT_EQ(begun, (std::vector<int>{3}));
    engine->StepSeconds(1);
    ASSERT_EQ(releasedAt.size(), 3u);
    // The first goes in the first frame, the others when the release sequence reaches them.
    EXPECT_NEAR(releasedAt[0] - spawnedAt, 0.05, 1e-6);
    // Three items over 0.5 s leave two gaps of 0.25 s. The last item goes exactly at the end of
    // the duration, not one gap before it.
    EXPECT_NEAR(releasedAt[1] - spawnedAt, 0.25, 1e-6);
    EXPECT_NEAR(releasedAt[2] - spawnedAt, 0.5, 1e-6);
    EXPECT_EQ(completed, 0);
}

TEST_F(QorCollectTest, SamplePositionsAreUsedInTurnAndRepeated) {
    // A single long interval keeps the items alive without moving them, so their local positions
    // are still the ones they were released at.
    const QorCollectConfig* config =
        Config(json::array({{{"type", "QorCollectStepInterval"}, {"_duration", 5}}}), 0.5f, 10);
    Destination("Counter", config);
    QorCollect* effect = QorCollectHelper::Spawn(config, 12, {0, 0, 0});
    // 0.6 s is past the 0.5 s release, so all twelve items are out. Items 10 and 11 wrap round to
    // samples 0 and 1.
    engine->StepSeconds(0.6);
    Engine::Transform* t = effect->transform();
    ASSERT_EQ(t->childCount(), 12);
    const std::vector<Vector3>& positions = config->spawnPositions();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(t->GetChild(i)->localPosition(), positions[static_cast<size_t>(i % 10)]) << "item " << i;
    }
}

// The destination keeps one pair of counters for all running effects: each spawn adds to the
// expected landings, each landing reports count / expected, and both return to zero when they
// meet.
TEST_F(QorCollectTest, OverlappingEffectsShareOneCountAndOnlyTheLastLandingIsWhole) {
    const QorCollectConfig* config = Config(Fly(0.3f), 0.3f);
    QorCollectDestination* d = Destination("Counter", config);
    QorCollectHelper::Spawn(config, 4, {100, 100, 0}, [this] { ++completed; });
    engine->StepSeconds(0.1);
    // The second spawn comes 0.1 s in, before the first 0.3 s flight can end. The first landing
    // therefore already counts against 8 and reports 1/8, not 1/4.
    QorCollectHelper::Spawn(config, 4, {200, 100, 0}, [this] { ++completed; });
    EXPECT_EQ(d->returnExpect(), 8);
    engine->StepSeconds(2);

    EXPECT_EQ(begun, (std::vector<int>{4, 4}));
    ASSERT_EQ(shares.size(), 8u);
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(shares[static_cast<size_t>(i)], (i + 1) / 8.0f) << "landing " << i;
    EXPECT_FLOAT_EQ(shares[7], 1.0f);
    EXPECT_EQ(d->returnExpect(), 0);
    EXPECT_EQ(d->returnCount(), 0);
    // The shares run over both effects, but the end event and the completion callback come once
    // per effect.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(bar->transform()->childCount(), 1);  // the effects are gone, the counter stays
}

TEST_F(QorCollectTest, ItemsLandOnTheDestinationAfterTheirFlight) {
    const QorCollectConfig* config = Config(Fly(0.3f), 0.5f);
    QorCollectDestination* d = Destination("Counter", config, {900, 1800, 0});
    GameObject* target = Place("Icon", d->transform(), {0, 0, 10, 10});
    target->transform()->position({950, 1850, 0});
    d->target(target->transform());
    QorCollect* effect = QorCollectHelper::Spawn(config, 1, {100, 100, 0});
    // A landed item is destroyed, so the test holds it through Ptr, which turns false when its
    // object is gone; a raw pointer would dangle.
    Engine::Ptr<QorCollectItem> item;
    engine->Step();
    ASSERT_EQ(effect->transform()->childCount(), 1);
    item = effect->transform()->GetChild(0)->gameObject()->GetComponent<QorCollectItem>();
    EXPECT_EQ(item->destination(), d);
    // The item appeared in the first frame, so 0.2 s later it is still inside its 0.3 s flight and
    // nothing has landed. The 0.15 s stepped below takes it past the end.
    engine->StepSeconds(0.2);
    ASSERT_TRUE(item);
    EXPECT_TRUE(shares.empty());
    const Vector3 p = item->transform()->position();
    EXPECT_GT(p.x, 100);
    EXPECT_LT(p.x, 950);
    engine->StepSeconds(0.15);
    EXPECT_FALSE(item);
    EXPECT_EQ(shares, (std::vector<float>{1.0f}));
}

TEST_F(QorCollectTest, TheLatestEnabledDestinationOfAConfigurationIsTheTarget) {
    const QorCollectConfig* config = Config(Fly(0.1f));
    const QorCollectConfig* other = Config(Fly(0.1f));
    QorCollectDestination* a = Destination("A", config);
    QorCollectDestination* b = Destination("B", config);
    QorCollectDestination* elsewhere = Destination("Elsewhere", other);
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), b);
    EXPECT_EQ(QorCollectDestinationHelper::Get(other), elsewhere);

    // Enabled destinations behave like a stack for each configuration: disabling the top one
    // brings back the one below, and enabling it again puts it on top.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), a);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), b);

    // A destination going away under a newer one leaves the newer one in charge.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), b);
    // A is still disabled here, so nothing is left for this configuration. No frame runs between
    // Destroy and the lookup, so a destroyed destination must drop out at once.
    Engine::Object::Destroy(b->gameObject());
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), nullptr);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(QorCollectDestinationHelper::Get(config), a);
}

TEST_F(QorCollectTest, WithoutDestinationNothingIsShownAndItCompletesAtOnce) {
    const QorCollectConfig* config = Config(Fly(0.1f));
    // The callback runs inside Spawn, so a caller waiting for the effect to finish is not left
    // hanging when there is no destination or no configuration. Callers must accept a null result
    // and a callback that fires before Spawn returns.
    EXPECT_EQ(QorCollectHelper::Spawn(config, 5, {}, [this] { ++completed; }), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(QorCollectHelper::Spawn(nullptr, 5, {}, [this] { ++completed; }), nullptr);
    EXPECT_EQ(completed, 2);
    engine->StepSeconds(1);
    EXPECT_TRUE(releasedAt.empty());
}

TEST_F(QorCollectTest, ADestinationDestroyedMidFlightLetsTheEffectEndWithoutLandings) {
    const QorCollectConfig* config = Config(Fly(0.5f), 0.5f);
    QorCollectDestination* d = Destination("Counter", config);
    Engine::Ptr<QorCollect> effect =
        QorCollectHelper::Spawn(config, 3, {100, 100, 0}, [this] { ++completed; });
    // Three items over 0.5 s go at the start, at 0.25 s and at 0.5 s, so only the first is in
    // flight when the destination is destroyed.
    engine->StepSeconds(0.1);
    ASSERT_EQ(releasedAt.size(), 1u);
    d->transform()->SetParent(canvas->transform());
    Engine::Object::Destroy(d->gameObject());
    engine->StepSeconds(1.5);
    // The remaining items are still released and the effect finishes and removes itself. Only the
    // destination's events stay silent; the completion callback still runs once.
    EXPECT_EQ(releasedAt.size(), 3u);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(effect);
}

TEST_F(QorCollectTest, AnAmountBelowOneBeginsAndEndsWithoutItems) {
    const QorCollectConfig* config = Config(Fly(0.1f));
    Destination("Counter", config);
    // Zero is a valid spawn, unlike a missing destination: an effect is created, begin and end are
    // both reported, and the effect is gone within three frames.
    Engine::Ptr<QorCollect> effect = QorCollectHelper::Spawn(config, 0, {}, [this] { ++completed; });
    EXPECT_EQ(begun, (std::vector<int>{0}));
    engine->Step(3);
    EXPECT_TRUE(releasedAt.empty());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(effect);
}

TEST_F(QorCollectTest, ALandingNobodyAnnouncedIsWhole) {
    QorCollectDestination* d = Destination("Counter", Config(Fly(0.1f)));
    // With nothing expected, a landing reports a whole share and leaves the counters alone. If it
    // were counted, the next batch would not start at 1/2.
    d->Return();
    // The first argument is the amount passed to listeners, the second the number of landings to
    // expect. The two landings below report 1/2 and 2/2, then the counters reset.
    d->ReturnBegin(7, 2);
    d->Return();
    d->Return();
    EXPECT_EQ(shares, (std::vector<float>{1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(begun, (std::vector<int>{7}));
    EXPECT_EQ(d->returnExpect(), 0);
}

TEST_F(QorCollectTest, SpawnMoveStartsAtTheCentreAndEndsAtTheSamplePosition) {
    const QorCollectConfig* config =
        Config(json::array({{{"type", "QorCollectStepActionMoveStraight"},
                             {"_journey", 0},
                             {"_startAtCenter", true},
                             {"_duration", 0.2}},
                            {{"type", "QorCollectStepInterval"}, {"_duration", 1}}}));
    Destination("Counter", config);
    QorCollect* effect = QorCollectHelper::Spawn(config, 1, {300, 300, 0});
    engine->Step();
    ASSERT_EQ(effect->transform()->childCount(), 1);
    Engine::Transform* item = effect->transform()->GetChild(0);
    // The item is created in this frame and its move has not advanced yet, so it sits exactly at
    // the centre.
    EXPECT_EQ(item->localPosition(), (Vector3{}));
    engine->StepSeconds(0.1);
    EXPECT_GT(item->localPosition().x, 0.0f);
    EXPECT_LT(item->localPosition().x, 10.0f);
    // In total 0.25 s has passed since the release, more than the 0.2 s move, so the position must
    // equal sample 0, (10, -5), with no remainder.
    engine->StepSeconds(0.15);
    EXPECT_EQ(item->localPosition(), config->spawnPositions()[0]);
}

TEST_F(QorCollectTest, PathReturnArrivesAtTheDestinationThroughItsControlPoints) {
    const QorCollectConfig* config =
        Config(json::array({{{"type", "QorCollectStepActionMovePath"},
                             {"_journey", 1},
                             {"_pathType", 2},
                             {"_duration", 0.4},
                             {"_points", {{{"x", 0}, {"y", 1}}, {{"x", 1}, {"y", 1}}}}},
                            {{"type", "QorCollectStepInterval"}, {"_duration", 1}}}));
    QorCollectDestination* d = Destination("Counter", config, {900, 1800, 0});
    QorCollect* effect = QorCollectHelper::Spawn(config, 1, {100, 100, 0});
    engine->Step();
    Engine::Transform* item = effect->transform()->GetChild(0);
    const Vector3 start = item->position();
    engine->StepSeconds(0.2);
    // Both control points sit level with the destination, so half-way is far above the line.
    const Vector3 mid = item->position();
    // Height of the straight line from start to destination at the item's current x. For a start
    // at (110, 95) and mid.x at 505 it is 95 + 1705 * 395/790 = 947.5, so the item must be above
    // 1047.5.
    const float lineY =
        start.y + (d->position().y - start.y) * (mid.x - start.x) / (d->position().x - start.x);
    EXPECT_GT(mid.y, lineY + 100);
    engine->StepSeconds(0.25);
    EXPECT_NEAR(item->position().x, d->position().x, 1e-2f);
    EXPECT_NEAR(item->position().y, d->position().y, 1e-2f);
}

TEST_F(QorCollectTest, AudioAndScaleStepsRunAtTheirPlaceInTheItemsSequence) {
    // The scale runs from 0 to 0.2 s. The first audio step is inserted at 0.1 s and adds no time
    // at the end, while the second is appended and so plays at 0.2 s.
    const QorCollectConfig* config =
        Config(json::array({{{"type", "QorCollectStepActionScale"},
                             {"_duration", 0.2},
                             {"_value", {{"x", 2}, {"y", 2}, {"z", 1}}}},
                            {{"type", "QorCollectStepAudio"},
                             {"_isInserted", true},
                             {"_insertTime", 0.1},
                             {"_audio", "audio/configs/stone_collect"}},
                            {{"type", "QorCollectStepAudio"}, {"_audio", "audio/configs/stone_match"}}}));
    ASSERT_EQ(config->steps().size(), 3u);
    Destination("Counter", config);
    QorCollect* effect = QorCollectHelper::Spawn(config, 1, {});
    engine->Step();
    Engine::Transform* item = effect->transform()->GetChild(0);
    // The manager does not exist until the first audio step plays, so this also shows that no
    // sound starts early.
    EXPECT_EQ(AudioManager::hasInstance(), false);
    engine->StepSeconds(0.1);
    ASSERT_TRUE(AudioManager::hasInstance());
    EXPECT_EQ(AudioManager::instance()->countActive(), 1);
    // Half of the 0.2 s has passed, so the scale is half-way from 1 to 2.
    EXPECT_NEAR(item->localScale().x, 1.5f, 1e-3f);
    engine->StepSeconds(0.1);
    EXPECT_EQ(AudioManager::instance()->countActive(), 2);
    // An item lands when its sequence ends, even if none of its steps moves it to the destination.
    EXPECT_EQ(shares, (std::vector<float>{1.0f}));
}

TEST_F(QorCollectTest, ShippedCoinEffectFliesItsItemsToTheCounter) {
    Engine::Prefab coinItem{"CollectCoin", [] {
                                auto go = GameObject::New("CollectCoin", true);
                                go->AddComponent<QorCollectItem>();
                                return go;
                            }};
    // The prefab is needed by name only while the configuration loads. The configuration keeps a
    // pointer to it, so coinItem must stay alive while items are spawned, even after it is
    // unregistered.
    Engine::PrefabRegistry::Register(coinItem);
    const QorCollectConfig* config = QorCollectConfig::Load("collect/coin");
    Engine::PrefabRegistry::Unregister(coinItem);
    ASSERT_NE(config, nullptr);
    // Loaded configurations are cached, and the name with or without its extension leads to the
    // same object. Destinations are matched by configuration, so the pointer must be the same.
    EXPECT_EQ(QorCollectConfig::Load("collect/coin.json"), config);
    EXPECT_EQ(config->spawnPrefab(), &coinItem);
    EXPECT_EQ(config->steps().size(), 5u);
    EXPECT_TRUE(logged.empty());
    // The authored positions are the generator's, rounded to a tenth.
    auto generated = QorCollectConfig::MakeSamplePositions(10, config->spawnSampleRadius());
    ASSERT_EQ(config->spawnPositions().size(), generated.size());
    // Rounding to a tenth shifts each axis by at most 0.05, so a position is off by at most 0.05 *
    // sqrt(2) = 0.071, within the 0.1 allowed.
    for (size_t i = 0; i < generated.size(); ++i)
        EXPECT_LT((config->spawnPositions()[i] - generated[i]).magnitude(), 0.1f) << "position " << i;

    QorCollectDestination* d = Destination("CoinBar", config);
    QorCollectHelper::Spawn(config, 50, {540, 600, 0}, [this] { ++completed; });
    engine->StepSeconds(3);
    EXPECT_EQ(begun, (std::vector<int>{50}));
    // The number of items comes from the configuration's table: an amount of 50 shows 7 items,
    // while the begin event still carries the full 50.
    ASSERT_EQ(shares.size(), 7u);
    EXPECT_FLOAT_EQ(shares.back(), 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(d->returnExpect(), 0);
}

// Parsing needs no canvas or destination, so the plain engine fixture is enough.
class QorCollectStepsTest : public QorTests::QorFixture {};

// A bad value in a known step costs only that value: journey 9 reads as Spawn and ease 99 as
// Linear. An entry that cannot be matched to a step is dropped: an unknown type, no type, or the
// bare 7. Nine entries thus leave six steps, in their order.
TEST_F(QorCollectStepsTest, ReadFromJsonWithTheirNamesAndBadValuesLogged) {
    auto config = QorCollectConfig::Parse(
        {{"_steps",
          {{{"type", "QorCollectStepActionMoveStraight"}, {"_journey", 1}, {"_ease", 27}, {"_addType", 1}},
           {{"type", "QorCollectStepActionMoveStraight"}, {"_journey", 9}, {"_ease", 99}},
           {{"type", "QorCollectStepActionMovePath"}, {"_pathType", 2}, {"_points", json::array()}},
           {{"type", "QorCollectStepActionScale"}, {"_loopTime", 2}, {"_loopType", 1}},
           {{"type", "QorCollectStepAudio"}},
           {{"type", "QorCollectStepInterval"}, {"_duration", 0.5}},
           {{"type", "Teleport"}},
           {{"_duration", 1}},
           7}}},
        "tests/steps");
    ASSERT_NE(config, nullptr);
    const auto& steps = config->steps();
    ASSERT_EQ(steps.size(), 6u);
    std::vector<std::string> names;
    for (const auto& s : steps) names.push_back(s->displayName());
    EXPECT_EQ(names, (std::vector<std::string>{"Move Straight (Return)", "Move Straight (Spawn)", "Move Path",
                                               "QorCollectStepActionScale", "Audio", "Interval"}));
    auto* first = dynamic_cast<const QorCollectStepActionMoveStraight*>(steps[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ease(), Engine::Ease::OutBack);
    EXPECT_EQ(first->addType(), QorCollectStep::AddType::Join);
    // The duration was left out of the JSON, so this is the default of one second.
    EXPECT_FLOAT_EQ(first->duration(), 1);
    auto* second = dynamic_cast<const QorCollectStepActionMoveStraight*>(steps[1].get());
    EXPECT_EQ(second->ease(), Engine::Ease::Linear);
    auto* scale = dynamic_cast<const QorCollectStepActionScale*>(steps[3].get());
    EXPECT_EQ(scale->loopTime(), 2);
    EXPECT_EQ(scale->loopType(), Engine::LoopType::Yoyo);
    EXPECT_EQ(scale->value(), (Vector3{1, 1, 1}));
    // A step with no audio named is kept, with a null audio.
    EXPECT_EQ(dynamic_cast<const QorCollectStepAudio*>(steps[4].get())->audio(), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<const QorCollectStepInterval*>(steps[5].get())->duration(), 0.5f);
#ifdef QOR_DEVELOPMENT
    // The messages are checked only when QOR_DEVELOPMENT is defined; the fallback values above are
    // checked in every build.
    for (const char* problem :
         {"'_journey'", "'_ease'", "two control points", "'Teleport'", "\"type\"", "an object"})
        EXPECT_TRUE(Logged(problem)) << problem;
#endif
}

}  // namespace
