/*
 * Drives the game scene with the house ads installed and checks when the consent form comes up. A
 * new player meets it after the loading screen, and level 1 starts once it is answered; a player
 * with a stored answer goes to the home screen and can change that answer from the settings. Start
 * comes first, since it installs the ads inside the scene's load. Time then passes through Settle,
 * which waits for the ads' threads before each frame so that results do not hang on thread timing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MetaFixture.h"
#include "content/Ads/AdsBackEnd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Loading/Loading.h"
#include "game/Logic/Tutorial/Tutorial.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Data/DataConsent.h"

namespace {

using ContentTests::MetaFixture;
using QorFramework::Popup;
using QorFramework::PopupManager;

// The shipped game scene with the house ads installed as the app installs them, from the very
// first frame, so the consent question comes where a player meets it.
class AdsFlow : public MetaFixture {
protected:
    // This body runs before the base fixture is torn down, so pending ads work is waited for while
    // the scene still stands.
    ~AdsFlow() override { Idle(); }

    // The records callback runs inside the load, after the install, so a test can plant a level or
    // a stored answer there; left out, it is an empty function and is skipped.
    void Start(const std::function<void()>& records = nullptr) {
        Load([records] {
            EXPECT_TRUE(Game::AdsBackEnd::Install("house"));
            if (records) records();
        });
    }
    void Idle() {
        // The casts give null when the installed ads are not the house kind, and the wait is then
        // skipped.
        if (auto* house = dynamic_cast<Game::HouseAdsSdk*>(Game::AdsAdmob::ads())) house->WaitIdle();
        if (auto* consent = dynamic_cast<Game::HouseConsentSdk*>(Game::AdsAdmob::consent())) consent->WaitIdle();
    }
    // Steps with the ads' threads caught up before each frame.
    void Settle(double seconds) {
        // Sixty frames make a second, and adding 0.5 before the cut to int rounds to the nearest
        // frame: 2.3 seconds gives 138 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Idle();
            Step();
        }
    }
    static Game::UIPopupConsent* Form() { return Find<Game::UIPopupConsent>(); }
    static int OpenPopups() {
        int n = 0;
        for (const Engine::Ptr<Popup>& p : PopupManager::mainStack())
            if (p) ++n;
        return n;
    }
    // An ASSERT macro cannot stand in a function that returns a value, so a missing button is
    // recorded with ADD_FAILURE and null is returned.
    Engine::Transform* ButtonIn(Engine::Component* root, const std::string& name) {
        for (Engine::Button* b : root->gameObject()->GetComponentsInChildren<Engine::Button>())
            if (b->gameObject()->name() == name) return b->transform();
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
};

TEST_F(AdsFlow, AFirstRunShowsTheLoadingScreenThenTheConsentFormAloneThenLevelOne) {
    Start();
    // The loading screen, with no form over it.
    for (double t : {0.2, 0.8, 0.8}) {
        // The waits add up, so the screen is looked at 0.2, 1.0 and 1.8 seconds in.
        Settle(t);
        ASSERT_NE(Find<Game::Loading>(), nullptr);
        EXPECT_EQ(Form(), nullptr) << "the form covers the loading screen";
    }
    // By 2.6 seconds in all, the loading screen must have given way to the form.
    Settle(0.8);
    EXPECT_EQ(Find<Game::Loading>(), nullptr);
    Game::UIPopupConsent* form = Form();
    ASSERT_NE(form, nullptr) << "no consent form after the loading screen";
    EXPECT_EQ(OpenPopups(), 1) << "the form is not alone";
    EXPECT_TRUE(levelStarts.empty()) << "level 1 started under the form";
    Settle(0.5);
    // Enter presses the form's main button, Accept, with no focus shown yet; nothing under the
    // form hears the key (the tutorial it opens stays).
    Key(Engine::KeyCode::Return);
    Settle(1);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Accepted);
    ASSERT_EQ(levelStarts.size(), 1u);
    ASSERT_NE(Find<Game::Tutorial>(), nullptr) << "level 1 opens with its tutorial once answered";
    EXPECT_EQ(OpenPopups(), 1);
}

struct Answered {
    Game::DataConsent::Decision stored;
    const char* shown;
};

// Runs its test once with Declined stored and once with Accepted.
class AdsFlowAnswered : public AdsFlow, public ::testing::WithParamInterface<Answered> {};

TEST_P(AdsFlowAnswered, APlayerWhoHasAnsweredGoesStraightHomeAndThePrivacyFormShowsTheAnswer) {
    const Answered c = GetParam();
    Start([&] {
        Game::DataLevel::index(3);
        Game::DataConsent::decision().value(c.stored);
        Game::DataConsent::Save();
    });
    Settle(2.3);
    EXPECT_EQ(Form(), nullptr);
    ASSERT_EQ(homeStarts.size(), 1u);
    Engine::Transform* settings = nullptr;
    for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>())
        if (b->gameObject()->name() == "Settings") settings = b->transform();
    ASSERT_NE(settings, nullptr);
    Tap(settings);
    Settle(0.6);
    ASSERT_NE(TopPopup(), nullptr);
    Tap(ButtonIn(TopPopup(), "PrivacyButton"));
    Settle(0.6);
    Game::UIPopupConsent* form = Form();
    ASSERT_NE(form, nullptr);
    Engine::Text* current = nullptr;
    for (Engine::Text* t : form->gameObject()->GetComponentsInChildren<Engine::Text>())
        if (t->gameObject()->name() == "Current") current = t;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(), c.shown);
    // Changed, the answer is stored.
    const bool accept = c.stored == Game::DataConsent::Declined;
    Tap(ButtonIn(form, accept ? "Accept" : "Decline"));
    Settle(0.6);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Game::DataConsent::decision().value(),
              accept ? Game::DataConsent::Accepted : Game::DataConsent::Declined);
}

INSTANTIATE_TEST_SUITE_P(Stored, AdsFlowAnswered,
                         ::testing::Values(Answered{Game::DataConsent::Declined, "Your answer now: Decline"},
                                           Answered{Game::DataConsent::Accepted, "Your answer now: Accept"}));

}  // namespace
