/*
 * Checks what a booster button shows and does for each mix of level, stock and coins. Make()
 * writes the saved data and builds the three buttons, then a test taps them, posts events or
 * changes the data and reads the outcome from the badges, the stock and coin values and the
 * fixture's list of fired boosters. The order under test is lock first, then stock, then coins,
 * then a rewarded ad. Undo also needs an enabling event, and a running shuffle holds back all
 * three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/Backend/TestAdsSdk.h"
#include "services/Ads/Backend/TestConsentSdk.h"

namespace {

using Engine::GameObject;
using Game::BoosterButton;
using Game::BoosterType;
using Game::DataBooster;
using Game::DataCurrency;
using Game::DataLevel;
using QorFramework::StaticBus;

// The three booster buttons under the canvas, each with its badges and looks as children.
class BoosterButtonTest : public GameTests::LevelFixture {
protected:
    // Raw pointers into one button's object tree, which the scene owns. They are filled anew by
    // each Make() and dangle once the button is destroyed, until the next Make().
    struct Parts {
        BoosterButton* booster = nullptr;
        Engine::Button* button = nullptr;
        GameObject *count = nullptr, *price = nullptr, *ads = nullptr, *locked = nullptr, *unlocked = nullptr;
        Engine::Text *txtCount = nullptr, *txtPrice = nullptr, *txtLocked = nullptr;
    };

    // Stocks are read by position as undo, match and shuffle without a size check, so pass three.
    // The data is written before the buttons exist, so they start from these values, and one frame
    // is stepped at the end to let them settle.
    void Make(int levelIndex, std::vector<int> stocks, float coins) {
        DataLevel::index(levelIndex);
        DataBooster::undo().value(stocks[0]);
        DataBooster::match().value(stocks[1]);
        DataBooster::shuffle().value(stocks[2]);
        DataCurrency::coin().value(coins);
        for (BoosterType type : {BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle}) {
            Parts& p = parts[static_cast<int>(type)];
            // The build function fills p as a side effect, so parts is complete once Instantiate
            // has returned. The prefab is a local of the loop and is used for this one instance
            // only.
            Engine::Prefab prefab{"Booster", [&p, type] {
                                      auto root = GameObject::New("Booster", true);
                                      p.button = root->AddComponent<Engine::Button>();
                                      p.count = Child<Engine::Text>(*root, "Count")->gameObject();
                                      p.txtCount = p.count->GetComponent<Engine::Text>();
                                      p.price = Child<Engine::Text>(*root, "Price")->gameObject();
                                      p.txtPrice = p.price->GetComponent<Engine::Text>();
                                      p.ads = Child<Engine::CanvasGroup>(*root, "Ads")->gameObject();
                                      p.locked = Child<Engine::Text>(*root, "Locked")->gameObject();
                                      p.txtLocked = p.locked->GetComponent<Engine::Text>();
                                      p.unlocked =
                                          Child<Engine::CanvasGroup>(*root, "Unlocked")->gameObject();
                                      // Added after the children, so that everything handed to it
                                      // below already exists.
                                      p.booster = root->AddComponent<BoosterButton>();
                                      p.booster->type(type);
                                      p.booster->objCount(p.count);
                                      p.booster->objPrice(p.price);
                                      p.booster->objAds(p.ads);
                                      p.booster->objLocked(p.locked);
                                      p.booster->objUnlocked(p.unlocked);
                                      p.booster->txtCount(p.txtCount);
                                      p.booster->txtPrice(p.txtPrice);
                                      p.booster->txtLocked(p.txtLocked);
                                      return root;
                                  }};
            Engine::Instantiate(prefab, canvas->transform());
        }
        engine->Step();
    }
    Parts& Of(BoosterType type) { return parts[static_cast<int>(type)]; }
    // Which badge shows: "count", "price" or "ads".
    std::string Badge(BoosterType type) {
        // The names are joined, so two badges showing at once give a text such as "countprice" and
        // fail a comparison with a single name. No badge gives an empty text.
        Parts& p = Of(type);
        std::string shown;
        if (p.count->activeSelf()) shown += "count";
        if (p.price->activeSelf()) shown += "price";
        if (p.ads->activeSelf()) shown += "ads";
        return shown;
    }
    void Enable(BoosterType type, bool enabled) {
        StaticBus<Game::EventBoosterEnable>::Post(Game::EventBoosterEnable(type, enabled));
    }
    void Tap(BoosterType type) { Click(Of(type).button); }

    // Indexed by the numeric value of BoosterType, which therefore has to stay within 0 to 2 for
    // the three boosters.
    Parts parts[3];
};

TEST_F(BoosterButtonTest, LockedBelowTheUnlockLevelAndTellsWhere) {
    struct Case {
        int levelIndex;
        bool undoLocked, matchLocked, shuffleLocked;
    };
    // The level a player sees is the index plus one. Index 2 is level 3: past undo's level 2, but
    // short of shuffle's 4 and match's 5. Index 3 opens shuffle, index 4 opens match, and index 0
    // is level 1 with everything locked. That case runs last because the label checks after the
    // loop read its locked buttons.
    for (Case c : {Case{2, false, true, true}, Case{3, false, true, false}, Case{4, false, false, false},
                   Case{0, true, true, true}}) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        // Clears the buttons of the previous case. On the first pass nothing has been built, so
        // the pointers are still null.
        for (Parts& p : parts)
            if (p.booster) Engine::Object::DestroyImmediate(p.booster->gameObject());
        Make(c.levelIndex, {1, 1, 1}, 0);
        EXPECT_EQ(Of(BoosterType::Undo).locked->activeSelf(), c.undoLocked);
        EXPECT_EQ(Of(BoosterType::Match).locked->activeSelf(), c.matchLocked);
        EXPECT_EQ(Of(BoosterType::Shuffle).locked->activeSelf(), c.shuffleLocked);
        for (Parts& p : parts) EXPECT_NE(p.locked->activeSelf(), p.unlocked->activeSelf());
    }
    EXPECT_EQ(Of(BoosterType::Match).txtLocked->text(), "Lv 5");
    EXPECT_EQ(Of(BoosterType::Shuffle).txtLocked->text(), "Lv 4");
    EXPECT_EQ(Of(BoosterType::Match).txtPrice->text(), "200");

    Make(2, {4, 4, 4}, 0);
    // A stock of 4 does not get past the lock: the tap gives the notice, fires nothing and uses
    // nothing up.
    Tap(BoosterType::Match);
    EXPECT_EQ(Notice(), "Unlock at level 5");
    EXPECT_TRUE(boosters.empty());
    EXPECT_EQ(DataBooster::match().value(), 4);
}

TEST_F(BoosterButtonTest, UndoFromStockOnlyOnceThereIsAMoveToTakeBack) {
    Make(4, {5, 4, 3}, 0);
    EXPECT_EQ(Badge(BoosterType::Undo), "count");
    EXPECT_EQ(Of(BoosterType::Undo).txtCount->text(), "5");
    Tap(BoosterType::Undo);
    EXPECT_TRUE(boosters.empty()) << "nothing to undo at a level start";
    EXPECT_EQ(DataBooster::undo().value(), 5);

    // The stock alone was not enough for the tap above; this event is what makes the same tap fire
    // and take one from the 5.
    Enable(BoosterType::Undo, true);  // a stone was collected
    Tap(BoosterType::Undo);
    EXPECT_EQ(boosters, (std::vector<BoosterType>{BoosterType::Undo}));
    EXPECT_EQ(DataBooster::undo().value(), 4);
    EXPECT_EQ(Of(BoosterType::Undo).txtCount->text(), "4");

    // A new level starts with nothing to undo again.
    StaticBus<Game::EventLevelStart>::Post();
    Tap(BoosterType::Undo);
    EXPECT_EQ(boosters.size(), 1u);
}

TEST_F(BoosterButtonTest, PaysThePriceWhenTheStockIsEmpty) {
    // With 250 coins match is affordable at 200 and shuffle at 300 is not. Paying leaves 250 - 200
    // = 50, which is below undo's 100 as well, so afterwards the buttons fall back to the ad
    // offer.
    Make(4, {0, 0, 0}, 250);
    EXPECT_EQ(Badge(BoosterType::Match), "price");
    EXPECT_EQ(Badge(BoosterType::Shuffle), "ads") << "300 coins needed";
    Tap(BoosterType::Match);
    EXPECT_EQ(boosters, (std::vector<BoosterType>{BoosterType::Match}));
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 50);
    // The purchase goes straight into firing the booster and does not pass through the stock.
    EXPECT_EQ(DataBooster::match().value(), 0);
    EXPECT_EQ(Badge(BoosterType::Match), "ads");
    EXPECT_EQ(Badge(BoosterType::Undo), "ads");
}

TEST_F(BoosterButtonTest, WithoutStockOrCoinsAskForARewardedAdAndFireNothingWhenNoneIsReady) {
    // One coin short of undo's price of 100, so the ad is the only way left.
    Make(4, {0, 0, 0}, 99);
    Enable(BoosterType::Undo, true);
    EXPECT_EQ(Badge(BoosterType::Undo), "ads");
    // Guards the premise: with an ad ready the tap would take the other path, and the checks below
    // would mean nothing.
    ASSERT_FALSE(Game::AdsHelper::IsRewardReady());
    Tap(BoosterType::Undo);
    EXPECT_TRUE(boosters.empty());
    EXPECT_EQ(DataBooster::undo().value(), 0);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 99);
    EXPECT_EQ(Notice(), "No ads available at the moment, please check your internet connection!");
}

TEST_F(BoosterButtonTest, AWatchedRewardedAdFiresTheBoosterAndLeavesStockAndCoins) {
    // Written before Init so that the ad unit is in place when the ads start up.
    WriteAsset("AdsAdmobConfig", R"({"_rewarded": "r"})");
    auto ads = std::make_shared<Game::TestAdsSdk>();
    auto consent = std::make_shared<Game::TestConsentSdk>();
    Game::AdsAdmob::SetSdk(ads, consent);
    Game::AdsAdmob::Init();
    // Waits for both SDKs to finish their pending work before each step, so that the frame can
    // deliver their answers and the result does not depend on thread timing.
    auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ads->WaitIdle();
            consent->WaitIdle();
            engine->Step();
        }
    };
    settle(10);
    ASSERT_TRUE(Game::AdsHelper::IsRewardReady());

    Make(4, {0, 0, 0}, 99);
    Enable(BoosterType::Undo, true);
    ASSERT_EQ(Badge(BoosterType::Undo), "ads");
    Tap(BoosterType::Undo);
    EXPECT_EQ(ads->shows(Game::AdFormat::Rewarded), 1);
    // Stops as soon as the booster fires. The limit of 60 turns a reward that never arrives into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 60 && boosters.empty(); ++i) settle(1);
    EXPECT_EQ(boosters, (std::vector<BoosterType>{BoosterType::Undo}));
    // The ad pays for this one use: stock and coins are untouched, so the badge offers an ad
    // again.
    EXPECT_EQ(DataBooster::undo().value(), 0);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 99);
    EXPECT_EQ(Badge(BoosterType::Undo), "ads");
    // Nothing may still be on its way to the main thread when the engine goes.
    ads->WaitIdle();
    consent->WaitIdle();
}

TEST_F(BoosterButtonTest, CoinsGainedElsewhereTurnTheAdOfferIntoAPrice) {
    Make(4, {0, 0, 0}, 99);
    EXPECT_EQ(Badge(BoosterType::Undo), "ads");
    // Going from 99 to exactly 100 is enough, so the price comparison includes equality. No frame
    // is stepped, so the badge must follow the coin change directly, while match at 200 still
    // shows the ad.
    DataCurrency::coin().value(100);
    EXPECT_EQ(Badge(BoosterType::Undo), "price");
    EXPECT_EQ(Badge(BoosterType::Match), "ads");
}

TEST_F(BoosterButtonTest, AShuffleInFlightBlocksAllThreeUntilItEnds) {
    Make(4, {2, 2, 2}, 0);
    Enable(BoosterType::Undo, true);
    // For shuffle, disabled means one is running. It blocks undo and match too, although undo was
    // enabled just above and all have stock.
    Enable(BoosterType::Shuffle, false);
    for (BoosterType type : {BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle}) Tap(type);
    EXPECT_TRUE(boosters.empty());
    EXPECT_EQ(DataBooster::undo().value(), 2);
    EXPECT_EQ(DataBooster::match().value(), 2);
    EXPECT_EQ(DataBooster::shuffle().value(), 2);

    // Ending the shuffle restores undo without a new undo event, so the earlier enabling must have
    // been remembered through the block.
    Enable(BoosterType::Shuffle, true);
    for (BoosterType type : {BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle}) Tap(type);
    EXPECT_EQ(boosters,
              (std::vector<BoosterType>{BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle}));

    // Undo stays unavailable through a shuffle when there was nothing to undo before it.
    Enable(BoosterType::Undo, false);
    Enable(BoosterType::Shuffle, false);
    Enable(BoosterType::Shuffle, true);
    Tap(BoosterType::Undo);
    // Still the three from before: the last tap added nothing.
    EXPECT_EQ(boosters.size(), 3u);
}

}  // namespace
