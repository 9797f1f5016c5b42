/*
 * Tests how the game's factories turn JSON assets into typed values, sprites, sounds, prefabs and
 * reward stages, and how the start-up check reports bad assets. Most tests write an asset into the
 * fixture's folder first and then read it through a factory's static getters. Parameterised suites
 * cover the reward cycle and the broken-file cases. The last group points the data path at the
 * shipped assets instead and checks their content, so a failure there may mean an edited asset and
 * not changed code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "GameTestSupport.h"
#include "board/Level/LevelConfig.h"
#include "engine/core/Prefab.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Game/GameAssetCheck.h"
#include "services/Factory/FactoryAds.h"

using namespace Game;

namespace {

class FactoryTest : public GameTests::GameFixture {};

TEST_F(FactoryTest, FieldsMissingFromTheFileKeepTheTypesDefaults) {
    // One field is given whole, and the range and the colour only in part, to show that defaults
    // apply within a structure as well as to whole fields.
    WriteAsset("FactoryConfig", R"({"_stoneAnimationMoveDuration": 0.5, "_wisdomRange": {"x": 2},
                                    "_stoneBlockedColor": {"r": 0.25, "g": 0.5, "b": 0.75}})");
    EXPECT_FLOAT_EQ(FactoryConfig::stoneAnimationMoveDuration(), 0.5f);
    EXPECT_EQ(FactoryConfig::stoneAnimationMoveEase(), Engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(FactoryConfig::stoneQueueScale(), 60);
    EXPECT_FLOAT_EQ(FactoryConfig::stoneAnimationFocusScale(), 1.2f);
    EXPECT_EQ(FactoryConfig::stoneAnimationFocusEase(), Engine::Ease::OutBack);
    EXPECT_EQ(FactoryConfig::stoneAnimationUnfocusEase(), Engine::Ease::InBack);
    EXPECT_FLOAT_EQ(FactoryConfig::stoneAnimationShuffleDuration(), 0);
    EXPECT_EQ(FactoryConfig::stoneAnimationShuffleEase(), Engine::Ease::Unset);
    // Only x came from the file, so y keeps its default of 15. In the same way the colour below
    // keeps an alpha of 0.
    EXPECT_EQ(FactoryConfig::wisdomRange(), (Engine::Vector2Int{2, 15}));
    EXPECT_EQ(FactoryConfig::stoneBlockedColor(), (Engine::Color{0.25f, 0.5f, 0.75f, 0}));
}

TEST_F(FactoryTest, BoosterPricesAndUnlockLevelsByType) {
    // Only the shuffle price is in the file, so the other prices and the unlock levels below are
    // defaults.
    WriteAsset("FactoryConfig", R"({"_boosterShufflePrice": 350})");
    EXPECT_EQ(FactoryConfig::GetBoosterPrice(BoosterType::Undo), 100);
    EXPECT_EQ(FactoryConfig::GetBoosterPrice(BoosterType::Match), 200);
    EXPECT_EQ(FactoryConfig::GetBoosterPrice(BoosterType::Shuffle), 350);
    EXPECT_EQ(FactoryConfig::GetBoosterUnlockLevel(BoosterType::Undo), 2);
    EXPECT_EQ(FactoryConfig::GetBoosterUnlockLevel(BoosterType::Match), 5);
    EXPECT_EQ(FactoryConfig::GetBoosterUnlockLevel(BoosterType::Shuffle), 4);
    // A value outside the enumeration gives 0 for price and level alike instead of failing.
    EXPECT_EQ(FactoryConfig::GetBoosterPrice(static_cast<BoosterType>(7)), 0);
    EXPECT_EQ(FactoryConfig::GetBoosterUnlockLevel(static_cast<BoosterType>(-1)), 0);
}

TEST_F(FactoryTest, TileSetIconsResolveThroughResourcesAndWrapByGetLoop) {
    const auto& sets = FactorySprite::stoneTilesets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].title(), "B");
    EXPECT_EQ(sets[1].price(), 500);
    ASSERT_EQ(sets[1].icons().size(), 4u);
    EXPECT_TRUE(sets[1].icons()[2]->name().ends_with("icons/b2.svg"));
    EXPECT_FLOAT_EQ(sets[1].icons()[2]->pixelsPerUnit(), StoneTileset::kIconPixels);
    // With four icons, index 6 wraps to 6 - 4 = 2, and -1 wraps backwards to the last one, 3.
    EXPECT_EQ(sets[1].icon(6), sets[1].icons()[2]) << "GetLoop";
    EXPECT_EQ(sets[1].icon(-1), sets[1].icons()[3]);
}

// A set keeps none of its icons: while something shows one it is the same sprite, once nothing
// does the cache may let it go, and asking again loads it afresh.
TEST_F(FactoryTest, TileSetIconsAreKeptOnlyByWhatShowsThem) {
    const auto& sets = FactorySprite::stoneTilesets();
    ASSERT_EQ(sets.size(), 2u);
    std::shared_ptr<Engine::Sprite> shown = sets[1].icon(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(sets[1].icon(1), shown);
    // The returned pointer is a temporary that ends with this statement, so the weak one has
    // expired by the next line unless the set or the cache held on to the sprite.
    std::weak_ptr<Engine::Sprite> gone = sets[1].icon(2);
    EXPECT_TRUE(gone.expired());
    shown.reset();
    auto again = sets[1].icon(1);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->name().ends_with("icons/b1.svg"));
}

TEST_F(FactoryTest, SoundsAreTheSoundConfigurationsTheAssetNames) {
    WriteMatchSound();
    // One name leads to a real configuration and one to nothing. A name that leads nowhere gives
    // null and a log line, while a field left out, as for the collect sound, is simply null.
    WriteAsset("FactoryAudio", R"({"_stoneMatch3": "audio/match", "_uiButtonClick": "audio/gone"})");
    const QorFramework::AudioConfig* match = FactoryAudio::stoneMatch3();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->clip());
    EXPECT_EQ(FactoryAudio::stoneMatch3(), match) << "one configuration per file";
    EXPECT_EQ(FactoryAudio::stoneCollect(), nullptr) << "no sound named";
    EXPECT_EQ(FactoryAudio::uiButtonClick(), nullptr);
    EXPECT_TRUE(Logged("audio/gone"));
}

// Any field of the asset is a sound, so a new one needs no code; one that is not a path is left out.
TEST_F(FactoryTest, ASoundIsAnyFieldOfTheAssetReachedByItsName) {
    WriteMatchSound();
    WriteAsset("FactoryAudio", R"({"_stoneMatch3": "audio/match", "_fanfare": "audio/match", "_broken": 3})");
    // Sounds are asked for without the leading underscore that the field carries in the file.
    ASSERT_NE(FactoryAudio::Sound("fanfare"), nullptr);
    EXPECT_EQ(FactoryAudio::Sound("fanfare"), FactoryAudio::stoneMatch3()) << "the same configuration file";
    EXPECT_EQ(FactoryAudio::Sound("broken"), nullptr);
    EXPECT_EQ(FactoryAudio::Sound("nothing"), nullptr);
    // Counts fields and not distinct files: the two valid fields share one configuration and still
    // make two, while the broken one is left out.
    EXPECT_EQ(FactoryAudio::sounds().size(), 2u);
    EXPECT_TRUE(Logged("field '_broken': expected a string")) << "logged in every build";
}

TEST_F(FactoryTest, AdsReadTheBreakDuration) {
    WriteAsset("FactoryAds", R"({"_breakDuration": 2.5})");
    EXPECT_FLOAT_EQ(FactoryAds::breakDuration(), 2.5f);
}

TEST_F(FactoryTest, PrefabsAreFoundByTheNameTheAssetGives) {
    // Static because the registry returns these very objects, as the address comparisons below
    // show, so they must outlive the test body.
    static const Engine::Prefab popup{"BreakPopup", [] { return Engine::GameObject::New("BreakPopup"); }};
    static const Engine::Prefab stone{"Stone", [] { return Engine::GameObject::New("Stone"); }};
    WriteAsset("FactoryPrefab",
               R"({"_stone": "Stone", "_adsBreakPopup": "BreakPopup", "_gameInit": "Nobody"})");
    FactoryPrefab::Register(popup);
    FactoryPrefab::Register(stone);
    EXPECT_EQ(FactoryPrefab::adsBreakPopup(), &popup);
    EXPECT_EQ(FactoryPrefab::stone(), &stone);
    // The asset names a template that nobody registered, which gives null and a log line. The
    // debug popup has no field in the asset at all and is null too.
    EXPECT_EQ(FactoryPrefab::gameInit(), nullptr);
    EXPECT_TRUE(Logged("no template named 'Nobody'"));
    EXPECT_EQ(FactoryPrefab::debugPopup(), nullptr);
}

// ---- Reward stages -------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    const char* stages;  // the _rewardConfigs array
    // Counted from 0, so the first level of the game is 0.
    int levelIndex;
    int stage;  // -1 for none
    // Position within the stage counted from 1, so it runs up to the stage's completeCount; 0 when
    // there is no stage.
    int progress;
};

// GoogleTest finds this by argument lookup and prints the case name in its output instead of the
// raw bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardStages : public FactoryTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardStages, PlaceALevelInTheCycle) {
    const RewardCase& c = GetParam();
    WriteAsset("FactoryLevel", std::string(R"({"_rewardConfigs": )") + c.stages + "}");
    // A value no case expects, so a call that leaves progress unwritten fails even where 0 is the
    // right answer.
    int progress = -99;
    const LevelRewardConfig* stage = FactoryLevel::GetRewardConfig(c.levelIndex, progress);
    if (c.stage < 0) {
        EXPECT_EQ(stage, nullptr);
        EXPECT_EQ(progress, 0);
        EXPECT_TRUE(Logged("no reward stage has a completeCount above 0"));
        return;
    }
    ASSERT_NE(stage, nullptr);
    // Compares addresses: the result must point into the factory's own list and not at a copy.
    EXPECT_EQ(stage, &FactoryLevel::rewardConfigs()[static_cast<size_t>(c.stage)]);
    EXPECT_EQ(progress, c.progress);
}

// One cycle of these two stages spans 3 + 5 = 8 levels.
constexpr const char* kThreeAndFive =
    R"([{"_completeCount": 3, "_items": [{"_type": 0, "_amount": 50}]}, {"_completeCount": 5}])";
constexpr const char* kTen = R"([{"_completeCount": 10}])";
// The middle stage spans no level, so the cycle is 3 long and index 2 falls to the third stage.
constexpr const char* kWithEmpty = R"([{"_completeCount": 2}, {"_completeCount": 0}, {"_completeCount": 1}])";
constexpr const char* kAllEmpty = R"([{"_completeCount": 0}, {"_completeCount": 0}])";

// The index is first reduced by the cycle length, then by each stage passed. For 8005 with stages
// of 3 and 5, the rest after whole cycles of 8 is 5; taking off the first 3 leaves 2, so it is the
// second stage at progress 3. For 37 with a single stage of 10 the rest is 7, so progress is 8.
// When the counts add up to 0 there is no cycle to reduce by, and the result is no stage.
INSTANTIATE_TEST_SUITE_P(Game, RewardStages,
                         ::testing::Values(RewardCase{"First", kThreeAndFive, 0, 0, 1},
                                           RewardCase{"EndOfFirst", kThreeAndFive, 2, 0, 3},
                                           RewardCase{"StartOfSecond", kThreeAndFive, 3, 1, 1},
                                           RewardCase{"EndOfSecond", kThreeAndFive, 7, 1, 5},
                                           RewardCase{"CycleAgain", kThreeAndFive, 8, 0, 1},
                                           RewardCase{"ManyCyclesOn", kThreeAndFive, 8 * 1000 + 5, 1, 3},
                                           RewardCase{"OneStage", kTen, 37, 0, 8},
                                           RewardCase{"OneStageStart", kTen, 40, 0, 1},
                                           RewardCase{"EmptyStageSkipped", kWithEmpty, 2, 2, 1},
                                           RewardCase{"NoStageSpansALevel", kAllEmpty, 4, -1, 0},
                                           RewardCase{"NoStagesAtAll", "[]", 0, -1, 0}));

TEST_F(FactoryTest, RewardItemsReadTheirTypeAndAmount) {
    WriteAsset("FactoryLevel", std::string(R"({"_rewardConfigs": )") + kThreeAndFive + "}");
    const auto& items = FactoryLevel::rewardConfigs()[0].items();
    ASSERT_EQ(items.size(), 1u);
    // The file stores the type as a number, and 0 reads as Coin.
    EXPECT_EQ(items[0].type(), LevelRewardType::Coin);
    EXPECT_EQ(items[0].amount(), 50);
}

// ---- The start-up check --------------------------------------------------------------------

TEST_F(FactoryTest, StartUpCheckPassesSoundAssets) {
    // The baseline for the cases below: the fixture's own assets raise no problem, so what a case
    // reports comes from the one file it changes.
    EXPECT_TRUE(GameAssetCheck::Run().empty());
}

struct CheckCase {
    const char* name;
    const char* type;
    const char* json;  // null: the file is missing
    const char* problem;
    // The file is a FIFO, which a plain open would wait on for good.
    bool pipe = false;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUpCheck : public FactoryTest, public ::testing::WithParamInterface<CheckCase> {};

// Replaces or removes one asset file, runs the check and expects a single problem. One bad file
// must not set off follow-up reports.
TEST_P(StartUpCheck, NamesTheFileAndWhatIsWrong) {
    const CheckCase& c = GetParam();
    std::string file = std::string("ScriptableObjectSingletons/Game.") + c.type + ".json";
    if (c.json)
        assets.Write(file, c.json);
    else
        assets.Remove(file);
    // The pipe case has null json, so the regular file is already gone here; mkfifo fails if the
    // path still exists.
    if (c.pipe) {
        ASSERT_EQ(::mkfifo((std::filesystem::path(assets.path) / file).c_str(), 0600), 0);
    }
    std::vector<std::string> problems = GameAssetCheck::Run();
    ASSERT_EQ(problems.size(), 1u);
    // The report has to name the asset file even when the fault is in something the file refers
    // to.
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
}

// The first cases break the file itself or leave its lists empty. SoundMissing, LayoutMissing and
// IconMissing are valid JSON that names something absent, so the check has to follow the
// references. In the icon case the first icon exists, so one good entry must not hide a bad one.
INSTANTIATE_TEST_SUITE_P(
    Game, StartUpCheck,
    ::testing::Values(
        CheckCase{"Missing", "FactoryConfig", nullptr, "missing"},
        CheckCase{"NotJson", "FactoryAudio", "{\"_stoneMatch3\": ", "not valid JSON"},
        CheckCase{"NotAnObject", "FactoryAds", "[1, 2]", "expected a JSON object"},
        CheckCase{"NoLayouts", "FactoryLevel", R"({"_configs": []})", "no level layouts"},
        CheckCase{"NoTileSets", "FactorySprite", "{}", "no tile sets"},
        CheckCase{"SoundMissing", "FactoryAudio", R"({"_stoneMatch3": "audio/none"})", "'audio/none'"},
        CheckCase{"LayoutMissing", "FactoryLevel", R"({"_configs": ["levels/none.json"]})",
                  "'levels/none.json' is missing"},
        CheckCase{"IconMissing", "FactorySprite",
                  R"({"_stoneTilesets": [{"_title": "A", "_icons": ["icons/a0", "icons/none"]}]})",
                  "'icons/none' is missing"},
        CheckCase{"Pipe", "FactoryConfig", nullptr, "is a pipe", true}));

// ---- The shipped assets --------------------------------------------------------------------

class ShippedAssets : public GameTests::GameFixture {
protected:
    // Runs after the base fixture's constructor, so this path replaces the one set up there.
    ShippedAssets() { Engine::Application::dataPath(TRIO_SOURCE_ASSETS); }
};

TEST_F(ShippedAssets, LoadCleanAndListSixtyPlayableLayouts) {
    EXPECT_TRUE(GameAssetCheck::Run().empty());
    const auto& configs = FactoryLevel::configs();
    // A lower bound, so layouts can be added without touching this test.
    EXPECT_GE(configs.size(), 60u);
    for (const std::string& path : configs) {
        auto text = Engine::Resources::LoadText(path);
        // Stops the test here, because the text is dereferenced below.
        ASSERT_TRUE(text) << path;
        std::string error;
        EXPECT_TRUE(LevelConfig::ParsePlayable(*text, error)) << path << ": " << error;
    }
    int progress = 0;
    EXPECT_NE(FactoryLevel::GetRewardConfig(0, progress), nullptr);
}

TEST_F(ShippedAssets, ThreeTileSetsOfSixteenIconsTheFirstFree) {
    const auto& sets = FactorySprite::stoneTilesets();
    ASSERT_GE(sets.size(), 3u);
    EXPECT_EQ(sets[0].price(), 0);
    std::set<std::string> titles;
    for (const StoneTileset& set : sets) {
        // The second member of insert's result is false when the title was already in the set,
        // which is how a duplicate shows.
        EXPECT_TRUE(titles.insert(set.title()).second) << "two tile sets titled " << set.title();
        // Every set is held to 16 icons, including any beyond the first three.
        ASSERT_EQ(set.icons().size(), 16u) << set.title();
        for (const auto& icon : set.icons()) EXPECT_TRUE(icon) << set.title();
    }
    EXPECT_GT(sets[1].price(), 0);
    EXPECT_GT(sets[2].price(), 0);
}

TEST_F(ShippedAssets, EverySoundHasAConfigurationWithAClip) {
    for (const QorFramework::AudioConfig* sound :
         {FactoryAudio::uiButtonClick(), FactoryAudio::uiPopupAppear(), FactoryAudio::stoneCollect(),
          FactoryAudio::stoneMatch3()}) {
        // Has to stop the test on null, since the clip is read through this pointer next.
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->clip());
    }
}

TEST_F(ShippedAssets, TheBlockedTintIsDarkerButKeepsTheIconReadable) {
    Engine::Color c = FactoryConfig::stoneBlockedColor();
    // A plain mean of the channels, not a perceptual one. A tint of 0.6, 0.7, 0.8 gives 0.7, which
    // lies between the limits, and its blue exceeds its red.
    float brightness = (c.r + c.g + c.b) / 3;
    EXPECT_LT(brightness, 0.85f);
    EXPECT_GT(brightness, 0.5f);
    EXPECT_GT(c.b, c.r) << "a grey-blue";
    // Alpha and the shuffle duration both default to 0 when the file lacks them, so these two
    // checks prove that the shipped file sets them.
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_GT(FactoryConfig::stoneAnimationShuffleDuration(), 0);
}

}  // namespace
