/*
 * Drives the ad flow, from consent through loading, showing and reloading, against a fake ad
 * network and a fake consent form whose answers each test scripts. A test sets those answers
 * first, because Start already asks for consent and loads, then moves the clock with Settle, Run
 * or RunTo and reads the counters the fakes keep. Calls on AdsAdmob show an ad directly, while the
 * interstitial and app open calls on AdsHelper also apply the pacing limits and the skip flag.
 * Checks that something did not happen come after enough simulated time for it to have happened.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "services/Ads/AdsHelper.h"
#include "services/Data/DataAds.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"

namespace {

using namespace AdsTests;
using Game::AdsAdmob;
using Game::AdsHelper;
using Game::DataAds;

// Adds an absolute clock target, since the pacing limits count from start-up and not from the last
// step. RunTo reads unscaled time, so it also ends while the time scale is zero, and it does
// nothing if the time has already passed.
class Ads : public AdsFixture {
protected:
    // Steps until the clock reads at least `t` seconds since start-up.
    void RunTo(double t) {
        while (Engine::Time::unscaledTimeAsDouble() < t) Settle(1);
    }
};

// ---- Start-up and consent ------------------------------------------------------------------

TEST_F(Ads, StartUpAsksConsentThenStartsTheNetworkThenLoadsInOrder) {
    Start();
    EXPECT_TRUE(ads->pauseWhileFullScreen());
    EXPECT_EQ(consent->updates(), 1);
    EXPECT_EQ(consent->forms(), 1);
    EXPECT_EQ(ads->initializeCalls(), 1);
    EXPECT_EQ(ads->order(),
              (std::vector<AdFormat>{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}));
    EXPECT_EQ(ads->lastUnit(AdFormat::Rewarded), "r");
    // The fake fills loads unless told otherwise, so an ad is ready as soon as Start returns.
    EXPECT_TRUE(AdsHelper::IsRewardReady());
    // Once per run.
    AdsAdmob::Init();
    Settle();
    EXPECT_EQ(consent->updates(), 1);
}

TEST_F(Ads, NothingLoadsBeforeTheNetworkHasStarted) {
    // Leaves the initialize call open until AnswerInitialize, so the test can look at the state
    // between the request and its completion.
    ads->initializeAnswers(false);
    AdsAdmob::Init();
    Settle();
    EXPECT_EQ(ads->initializeCalls(), 1);
    EXPECT_TRUE(ads->order().empty());
    ads->AnswerInitialize();
    Settle();
    EXPECT_EQ(ads->order().size(), 4u);
}

// The first three flags script the consent form, the last two say what must follow. Those two are
// separate because an error path loads ads without an initialize call: UpdateError expects
// initializes false and loads true.
struct ConsentCase {
    const char* name;
    bool updateFails;
    bool formFails;
    bool canRequestAds;
    bool initializes;
    bool loads;
};

// GoogleTest finds this through the argument's namespace and prints the case name on a failure. It
// has to stay in the same namespace as the struct.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentPaths : public Ads, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPaths, DecideWhetherAndHowAdsLoad) {
    const ConsentCase& c = GetParam();
    if (c.updateFails) consent->updateError(Game::FormError{1, "offline"});
    if (c.formFails) consent->formError(Game::FormError{2, "form failed"});
    consent->canRequestAds(c.canRequestAds);
    Start();
    // Thirty seconds outlast both retry pauses, 5 and 10 seconds, so a stray second load would
    // show in the counts.
    Run(30);
    // A failed update ends the sequence before the form is requested. A failed form was still
    // requested, so it counts as one.
    EXPECT_EQ(consent->forms(), c.updateFails ? 0 : 1);
    EXPECT_EQ(ads->initializeCalls(), c.initializes ? 1 : 0);
    EXPECT_EQ(ads->loads(AdFormat::Interstitial), c.loads ? 1 : 0);
    EXPECT_EQ(ads->banner().created, c.loads ? 1 : 0);
    EXPECT_EQ(AdsHelper::IsRewardReady(), c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Game, ConsentPaths,
    ::testing::Values(ConsentCase{"Given", false, false, true, true, true},
                      // Errors load anyway, without the form or the explicit start-up.
                      ConsentCase{"UpdateError", true, false, false, false, true},
                      ConsentCase{"FormError", false, true, false, false, true},
                      ConsentCase{"AdsNotAllowed", false, false, false, false, false}));

TEST_F(Ads, WithoutABackEndNothingHappensAndItIsLogged) {
    AdsAdmob::SetSdk(nullptr, nullptr);
    AdsAdmob::Init();
    Settle();
    EXPECT_TRUE(DevLogged("no ad network"));
    // The caller's callback must run even with no network behind it, or a game flow that waits for
    // the ad to close would never go on.
    bool called = false;
    AdsAdmob::ShowInterstitial([&] { called = true; });
    EXPECT_TRUE(called);
}

// ---- Loads and reloads ---------------------------------------------------------------------

TEST_F(Ads, AnEmptyUnitNeverLoadsAndItsShowsCompleteAtOnce) {
    Units(R"("_banner": "", "_interstitial": "", "_rewarded": "", "_appOpen": "")");
    Start();
    Run(20);
    EXPECT_TRUE(ads->order().empty());
    EXPECT_FALSE(ads->banner().exists);
    bool closed = false;
    // The optional tells a callback that never ran from one that ran with false.
    std::optional<bool> reward;
    AdsAdmob::ShowInterstitial([&] { closed = true; });
    AdsAdmob::ShowRewarded([&](bool r) { reward = r; });
    AdsAdmob::ShowAppOpen();
    AdsAdmob::ShowBanner(Game::AdPosition::Bottom);
    EXPECT_TRUE(closed);
    EXPECT_EQ(reward, false);
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 0);
}

TEST_F(Ads, FailedLoadsRetryAfterFiveAndTenSecondsThenGiveUp) {
    Units(R"("_rewarded": "r")");
    // Holds every answer back, so the test picks the moment each load fails.
    ads->autoAnswer(false);
    Start();
    // The time the failure is on the main thread.
    auto fail = [&] {
        // The answer has to be handed over and then taken in by a frame of the game before the
        // time is read, because the retry pause is measured from there.
        ads->AnswerLoad(AdFormat::Rewarded, Answer::Error);
        ads->WaitIdle();
        engine->Step();
        return Engine::Time::unscaledTimeAsDouble();
    };
    ASSERT_EQ(ads->loads(AdFormat::Rewarded), 1);
    double failed = fail();
    // Each pause is bracketed: no new load just before 5 seconds, one just after. The 0.25 on the
    // far side leaves room for frame steps.
    RunTo(failed + 4.95);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 1);
    RunTo(failed + 5.25);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 2);
    failed = fail();
    RunTo(failed + 9.95);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 2);
    RunTo(failed + 10.25);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 3);
    fail();
    // Three attempts are the limit. A minute is far longer than either pause, so a fourth would be
    // seen.
    Run(60);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 3);
    EXPECT_FALSE(AdsHelper::IsRewardReady());
}

TEST_F(Ads, ASuccessResetsTheAttemptsAndNoFillCountsAsAFailure) {
    Units(R"("_interstitial": "i")");
    // The loads fall at the start, about 5 seconds later and about 10 seconds after that, so all
    // three fit in the 20 seconds run below.
    ads->QueueAnswer(AdFormat::Interstitial, Answer::NoFill);
    ads->QueueAnswer(AdFormat::Interstitial, Answer::NoFill);
    ads->QueueAnswer(AdFormat::Interstitial, Answer::Fill);
    Start();
    Run(20);
    EXPECT_EQ(ads->loads(AdFormat::Interstitial), 3);
    // Two failures again after the success: the counter began anew, so a third try follows.
    ads->standingAnswer(Answer::Error);
    ads->autoClose(true);
    AdsAdmob::ShowInterstitial();
    Run(20);
    EXPECT_EQ(ads->loads(AdFormat::Interstitial), 6);
}

TEST_F(Ads, AnAnswerFromTheNetworkAfterAResetIsDropped) {
    Units(R"("_rewarded": "r")");
    ads->autoAnswer(false);
    Start();
    ASSERT_EQ(ads->pendingLoads(AdFormat::Rewarded), 1);
    // The reset comes while a load is still open. Its late answer belongs to the state before the
    // reset and must not make an ad look ready in the new one.
    QorFramework::QorStatics::ResetAll();
    ads->AnswerLoad(AdFormat::Rewarded, Answer::Fill);
    Settle();
    EXPECT_FALSE(AdsAdmob::IsRewardedReady());
}

// ---- Full-screen shows and their closes ----------------------------------------------------

TEST_F(Ads, AWatchedRewardedAdReportsTrueAMomentAfterItsCloseAndReloads) {
    // With closing left to the test, it decides whether the impression comes before the close.
    ads->autoClose(false);
    Start();
    std::vector<bool> rewards;
    AdsHelper::ShowRewarded([&](bool r) { rewards.push_back(r); });
    EXPECT_EQ(ads->shows(AdFormat::Rewarded), 1);
    // The impression is what earns the reward. The second showing below skips it and reports
    // false.
    ads->Impression(AdFormat::Rewarded);
    ads->Close(AdFormat::Rewarded);
    Settle(2);
    double closed = Engine::Time::unscaledTimeAsDouble();
    EXPECT_TRUE(rewards.empty());
    while (rewards.empty() && Engine::Time::unscaledTimeAsDouble() < closed + 1) Settle(1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // The callback comes 0.2 seconds after the close, but is only noticed on a frame boundary,
    // hence the tolerance of one frame plus a little for rounding.
    EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - closed, 0.2, kFrame + 1e-6);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 2);

    // The next showing closes before it counts: false, although the one before was true.
    Settle();
    ASSERT_TRUE(AdsHelper::IsRewardReady());
    AdsHelper::ShowRewarded([&](bool r) { rewards.push_back(r); });
    ads->Close(AdFormat::Rewarded);
    Run(0.5);
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));
}

TEST_F(Ads, TheRewardArrivesWhileTheGameIsPaused) {
    ads->autoClose(false);
    Start();
    // The delay after the close must run on unscaled time, otherwise the reward would never arrive
    // in a paused game.
    Engine::Time::timeScale(0);
    std::optional<bool> reward;
    AdsHelper::ShowRewarded([&](bool r) { reward = r; });
    ads->Impression(AdFormat::Rewarded);
    ads->Close(AdFormat::Rewarded);
    Run(0.5);
    EXPECT_EQ(reward, true);
    Engine::Time::timeScale(1);
}

TEST_F(Ads, AShowThatFailsCallsBackAtOnceAndOnlyTheInterstitialReloads) {
    ads->autoClose(false);
    Start();
    int closed = 0;
    std::optional<bool> reward;
    AdsAdmob::ShowInterstitial([&] { ++closed; });
    AdsAdmob::ShowRewarded([&](bool r) { reward = r; });
    ads->FailShow(AdFormat::Interstitial);
    ads->FailShow(AdFormat::Rewarded);
    // Three frames are shorter than the delay after a close, so a failed show must call back
    // without that delay.
    Settle(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(reward, false);
    Run(1);
    EXPECT_EQ(ads->loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(ads->loads(AdFormat::Rewarded), 1);
}

TEST_F(Ads, AnInterstitialCallsItsCallerAfterTheCloseAndAppOpenJustReloads) {
    Start();
    int closed = 0;
    AdsAdmob::ShowInterstitial([&] { ++closed; });
    AdsAdmob::ShowAppOpen();
    // Three frames fall short of the delay between the close and the callback, and the half second
    // below covers it.
    Settle(3);
    EXPECT_EQ(closed, 0);
    Run(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(ads->loads(AdFormat::AppOpen), 2);
}

// ---- Pacing --------------------------------------------------------------------------------

TEST_F(Ads, InterstitialsWaitForTheStartAndThenKeepTheirGap) {
    Start();
    // The start limit is bracketed by 59 and 61 seconds, the gap by 30 and 61 seconds after the
    // first showing.
    RunTo(59);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 0);
    RunTo(61);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
    double first = Engine::Time::unscaledTimeAsDouble();
    RunTo(first + 30);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
    RunTo(first + 61);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 2);
}

TEST_F(Ads, ThePacingFollowsTheRemoteConfiguration) {
    Start();
    // Set after Start and still in force, so the limits are read when a show is requested and not
    // fixed at start-up.
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeStart = 10;
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeBetween = 5;
    RunTo(11);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
    // The first showing was at 11, so 17 is 6 seconds later and past the gap of 5.
    RunTo(17);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 2);
}

TEST_F(Ads, ARequestWithoutALoadedAdStillStartsTheGap) {
    Units(R"("_interstitial": "i")");
    ads->autoAnswer(false);
    Start();
    RunTo(61);
    AdsHelper::ShowInterstitial();
    // The request at 61 finds no ad but is noted as the last showing. At 100 only 39 seconds have
    // passed, so the now loaded ad is refused. At 123 it is 62 seconds, and it shows.
    EXPECT_NEAR(AdsHelper::timeLastShowInter(), Engine::Time::unscaledTime(), 1e-4);
    ads->AnswerLoad(AdFormat::Interstitial, Answer::Fill);
    Settle();
    RunTo(100);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 0);
    RunTo(123);
    AdsHelper::ShowInterstitial();
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
}

TEST_F(Ads, AppOpenIsPacedButDoesNotMoveTheGap) {
    Start();
    AdsHelper::ShowAppOpen();
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 0);
    RunTo(61);
    AdsHelper::ShowAppOpen();
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 1);
    // Still zero after an app open ad, so that ad does not push back the next interstitial.
    EXPECT_EQ(AdsHelper::timeLastShowInter(), 0);
}

TEST_F(Ads, InterSkipStopsInterstitialsBreaksAndAppOpenButNotRewarded) {
    Start();
    DataAds::interSkip().value(true);
    RunTo(61);
    AdsHelper::ShowInterstitial();
    AdsHelper::ShowInterstitialBreak();
    AdsHelper::ShowAppOpen();
    // Two seconds outlast the popup of a break, so an interstitial waiting behind it would have
    // shown by now.
    Run(2);
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 0);
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 0);
    EXPECT_TRUE(QorFramework::PopupManager::mainStack().empty());
    std::optional<bool> reward;
    AdsHelper::ShowRewarded([&](bool r) { reward = r; });
    Run(0.5);
    EXPECT_EQ(reward, true);
}

TEST_F(Ads, TheBreakShowsItsPopupThenTheInterstitial) {
    Start();
    RunTo(61);
    AdsHelper::ShowInterstitialBreak();
    ASSERT_EQ(QorFramework::PopupManager::mainStack().size(), 1u);
    // The interstitial must come between 0.8 and 1.2 seconds after the popup opens, and the popup
    // must be gone by 1.7.
    Run(0.8);
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 0);
    Run(0.4);
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
    Run(0.5);
    EXPECT_TRUE(QorFramework::PopupManager::mainStack().empty());
}

TEST_F(Ads, TheBreakWaitsOnGameTime) {
    Start();
    RunTo(61);
    AdsHelper::ShowInterstitialBreak();
    // Unlike the reward delay, the break counts scaled time: three real seconds pass without an
    // ad, and the countdown only finishes once the scale is back at 1.
    Engine::Time::timeScale(0);
    Run(3);
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 0);
    Engine::Time::timeScale(1);
    Run(1.2);
    EXPECT_EQ(ads->shows(AdFormat::Interstitial), 1);
}

// ---- The banner ----------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    // Pasted into the configuration without quotes, so it has to be a bare JSON true or false.
    const char* collapsible;
    std::map<std::string, std::string> extras;
};

void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerRequest : public Ads, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRequest, CarriesTheCollapsibleExtraOnlyWhenAsked) {
    Units(std::string(R"("_banner": "b", "_bannerCollapsible": )") + GetParam().collapsible);
    Start();
    Game::TestAdsSdk::BannerState banner = ads->banner();
    // Compares the whole map, so the plain case also fails if the key is sent with some other
    // value.
    EXPECT_EQ(banner.request.extras, GetParam().extras);
    EXPECT_EQ(banner.unitId, "b");
    EXPECT_EQ(banner.size.width, 1080);
    EXPECT_EQ(banner.position, Game::AdPosition::Bottom);
    // Loaded hidden: it shows only when asked.
    EXPECT_TRUE(banner.loaded);
    EXPECT_FALSE(banner.visible);
}

INSTANTIATE_TEST_SUITE_P(Game, BannerRequest,
                         ::testing::Values(BannerCase{"Collapsible", "true", {{"collapsible", "bottom"}}},
                                           BannerCase{"Plain", "false", {}}));

}  // namespace
