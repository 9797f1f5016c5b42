/*
 * Plays the app from the loading popup to home, a level, the settings, the credits and the quit
 * question, and checks what a player would see or hear. A test begins with Load, whose optional
 * callback stores progress or settings that the start is then expected to honour, and moves game
 * time on with StepSeconds. Taps and keys act on the running scene; the outcome is read from
 * popups, the audio and haptics state, and the lists levelStarts and homeStarts. Popups open and
 * close over game time, so the tests step between a tap or key that changes one and the check on
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataSettings.h"
#include "game/Logic/Game/GameBGM.h"
#include "game/Logic/Game/GameInit.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Loading/Loading.h"
#include "game/Logic/Settings/SettingsToggle.h"
#include "game/Logic/UI/Credits.h"

namespace {

using ContentTests::MetaFixture;
using QorFramework::AudioManager;

class MetaFlowTest : public MetaFixture {
protected:
    Engine::GameObject* homeObject() { return Find<Game::Home>() ? Find<Game::Home>()->gameObject() : nullptr; }
    // False both when there is no Home at all and when it is inactive in the hierarchy, so a false
    // result alone does not prove that home exists.
    bool homeShown() {
        auto* home = Engine::FindObjectOfType<Game::Home>(true);
        return home && home->gameObject()->activeInHierarchy();
    }
    // Null when Home or its "Play" child is missing. The result is used without a check, so assert
    // homeShown() first.
    Engine::Transform* play() {
        auto* home = Engine::FindObjectOfType<Game::Home>(true);
        return home ? home->transform()->Find("Play") : nullptr;
    }
};

TEST_F(MetaFlowTest, ANewPlayerGoesToLevelOneOnceTheBarHasFilledWithoutHome) {
    Load();
    ASSERT_NE(Find<Game::Loading>(), nullptr) << "the loading popup opens at once";
    // 1.4 s stops just short of the 1.5 s bar; the next 0.6 s brings the total to 2.0 s, which
    // leaves 0.5 s for the popup to close.
    StepSeconds(1.4);
    EXPECT_TRUE(levelStarts.empty()) << "the bar takes 1.5 s";
    StepSeconds(0.6);
    // Has to be an assertion that ends the test, because the next check indexes the list.
    ASSERT_EQ(levelStarts.size(), 1u);
    EXPECT_GE(levelStarts[0], 1.5);
    EXPECT_EQ(Find<Game::Loading>(), nullptr) << "the popup has closed";
    EXPECT_TRUE(homeStarts.empty());
    EXPECT_FALSE(homeShown());
    EXPECT_GT(Find<Game::Level>()->stoneCount(), 0);
}

TEST_F(MetaFlowTest, APlayerOnLevelFourSeesHomeAndPlayStartsTheLevelAfterTheHide) {
    // The stored index counts from 0: index 3 is the level that the play button calls "Level 4".
    Load([] { Game::DataLevel::index(3); });
    EXPECT_FALSE(homeShown()) << "home waits hidden under the loading popup";
    // Covers the 1.5 s bar and the close of the popup, after which home is on view.
    StepSeconds(2.3);
    ASSERT_EQ(homeStarts.size(), 1u);
    EXPECT_TRUE(levelStarts.empty());
    ASSERT_TRUE(homeShown());
    EXPECT_EQ(play()->Find("Level")->gameObject()->GetComponent<Engine::Text>()->text(), "Level 4");

    Tap(play());
    // Read after the tap has returned, so frames spent on the tap itself do not count towards the
    // 0.2 s checked below.
    const double pressed = seconds();
    StepSeconds(0.1);
    EXPECT_TRUE(levelStarts.empty()) << "the level waits for the home screen to hide";
    EXPECT_EQ(Find<Game::Level>()->stoneCount(), 0);
    // Now 0.4 s after the press, twice the least wait of 0.2 s that the start time is held to.
    StepSeconds(0.3);
    ASSERT_EQ(levelStarts.size(), 1u);
    EXPECT_GE(levelStarts[0] - pressed, 0.2);
    EXPECT_FALSE(homeShown());
    EXPECT_GT(Find<Game::Level>()->stoneCount(), 0);
    // Starting a level leaves the stored progress alone.
    EXPECT_EQ(Game::DataLevel::index(), 3);
}

TEST_F(MetaFlowTest, ReloadingTheSceneRunsTheStartAgainButNotTheStartUp) {
    Load([] { Game::DataLevel::index(2); });
    StepSeconds(2.3);
    ASSERT_EQ(homeStarts.size(), 1u);
    // Kept across the reload to compare identity afterwards, as is the music's audio source.
    Game::GameInit* init = Find<Game::GameInit>();
    ASSERT_NE(init, nullptr);
    Engine::AudioSource* music = Game::GameBGM::current() ? Game::GameBGM::current()->audioSource() : nullptr;
    ASSERT_NE(music, nullptr);

    host->runtime().LoadScene(Game::kSceneGame);
    // Gives the reload frames to run before the new loading popup is looked for.
    Step(2);
    EXPECT_NE(Find<Game::Loading>(), nullptr) << "the loading popup again";
    StepSeconds(2.3);
    // The list goes on over the reload: one start from before and one from after.
    EXPECT_EQ(homeStarts.size(), 2u);
    EXPECT_EQ(Engine::FindObjectsOfType<Game::GameInit>(true).size(), 1u);
    // The count of one would also hold if a new object had replaced the old; the same pointer
    // shows that the first one survived.
    EXPECT_EQ(Find<Game::GameInit>(), init);
    EXPECT_EQ(Game::GameBGM::current()->audioSource(), music) << "the same music goes on";
}

TEST_F(MetaFlowTest, OneMusicPlaysAtATimeAndAnotherReplacesIt) {
    Load();
    const QorFramework::AudioConfig* main = QorFramework::AudioConfig::Load("audio/configs/music_main");
    const QorFramework::AudioConfig* other = QorFramework::AudioConfig::Load("audio/configs/button_click");
    ASSERT_TRUE(main && other);
    QorFramework::AudioScript* first = Game::GameBGM::current();
    ASSERT_NE(first, nullptr);
    // Lets the music get past its beginning, so that a restart would show as a smaller time.
    StepSeconds(0.5);
    const float into = first->audioSource()->time();
    // A baseline rather than a fixed number, since other players may be active as well.
    const int lent = AudioManager::instance()->countActive();
    Game::GameBGM::Play(main);
    EXPECT_EQ(Game::GameBGM::current(), first);
    EXPECT_EQ(AudioManager::instance()->countActive(), lent);
    // No frame is stepped since the time was read, so an equal value is right here.
    EXPECT_GE(first->audioSource()->time(), into) << "not restarted";

    Game::GameBGM::Play(other);
    EXPECT_NE(Game::GameBGM::current(), nullptr);
    EXPECT_EQ(Game::GameBGM::current()->audioSource()->clip(), other->clip());
    // Changing music takes one player and gives one back, which keeps the count. Had the first one
    // stayed active, it would be lent + 1.
    EXPECT_EQ(AudioManager::instance()->countActive(), lent) << "the first player went back to the pool";
    Game::GameBGM::Stop();
    EXPECT_EQ(Game::GameBGM::current(), nullptr);
}

TEST_F(MetaFlowTest, TheMusicHoldsWhileTheWindowIsAway) {
    Load();
    StepSeconds(0.5);
    Engine::AudioSource* music = Game::GameBGM::current()->audioSource();
    host->runtime().DeliverFocus(false);
    // Read after the focus is lost, so it is the exact position the music must keep through the
    // next half second.
    const float held = music->time();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(music->time(), held);
    host->runtime().DeliverFocus(true);
    StepSeconds(0.5);
    // Half a second is stepped and 0.3 s of progress is asked for, which leaves some slack for the
    // resume.
    EXPECT_GT(music->time(), held + 0.3f);
}

TEST_F(MetaFlowTest, StoredSettingsReachTheAudioAndTheHaptics) {
    Load([] {
        Game::DataSettings::musicVolume().value(0);
        Game::DataSettings::vibration().value(false);
    });
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 0);
    // The callback did not touch the sound volume, so its value of 1 shows that muting the music
    // leaves the other channel as it was.
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 1);
    EXPECT_FALSE(Engine::Haptics::enabled());
    // From here the settings change while the game runs. No frame is stepped before the checks, so
    // the new value must arrive within the call that sets it.
    Game::DataSettings::soundVolume().value(0.25f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 0.25f);
    Game::DataSettings::vibration().value(true);
    EXPECT_TRUE(Engine::Haptics::enabled());
}

// The settings popup from home: each switch flips its setting at once (music off mutes the
// running music) and shows it.
TEST_F(MetaFlowTest, SettingsSwitchesActAtOnceAndShowTheirState) {
    Load([] { Game::DataLevel::index(1); });
    StepSeconds(2.3);
    auto* home = Engine::FindObjectOfType<Game::Home>(true);
    Tap(home->transform()->Find("BottomBar/Settings"));
    StepSeconds(0.4);
    ASSERT_NE(TopPopup(), nullptr);
    ASSERT_EQ(TopPopup()->gameObject()->name(), "SettingsPopup");
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform*>(InTopPopup("Panel/Toggles"))->sizeDelta().y, 690);

    struct Case {
        const char* row;
        // True when the stored setting and the live audio or haptics state are both on, so a
        // switch that moved just one of them would fail the "on" checks.
        std::function<bool()> on;
    };
    const Case cases[] = {
        {"Music", [] { return Game::DataSettings::musicVolume().value() == 1 && AudioManager::volumeMusic().value() == 1; }},
        {"Sound", [] { return Game::DataSettings::soundVolume().value() == 1 && AudioManager::volumeSound().value() == 1; }},
        {"Vibration", [] { return Game::DataSettings::vibration().value() && Engine::Haptics::enabled(); }},
    };
    for (const Case& c : cases) {
        Engine::Transform* toggle = InTopPopup(std::string("Panel/Toggles/") + c.row + "/Toggle");
        ASSERT_NE(toggle, nullptr) << c.row;
        auto* image = toggle->gameObject()->GetComponent<Engine::Image>();
        // Copied before the tap, because the switch shows its state by changing the sprite of this
        // same image.
        const std::string onLook = image->sprite()->name();
        EXPECT_TRUE(c.on()) << c.row;
        Tap(toggle);
        EXPECT_FALSE(c.on()) << c.row << " off";
        EXPECT_NE(image->sprite()->name(), onLook) << c.row << " looks off";
        Tap(toggle);
        EXPECT_TRUE(c.on()) << c.row << " on again, at volume 1";
        EXPECT_EQ(image->sprite()->name(), onLook);
    }
    // The loop leaves the switches on, so a single tap turns the music off.
    Tap(InTopPopup("Panel/Toggles/Music/Toggle"));
    EXPECT_EQ(Game::GameBGM::current()->audioSource()->effectiveVolume(), 0) << "the running music is muted";
}

// The settings' Credits row opens the attributions over the settings: every line of the shipped
// file on a row of its own that holds it unwrapped, the version last; the back key goes back to
// the settings.
TEST_F(MetaFlowTest, CreditsOpenFromTheSettingsWithEveryLineOnItsRow) {
    Load([] { Game::DataLevel::index(1); });
    StepSeconds(2.3);
    auto* home = Engine::FindObjectOfType<Game::Home>(true);
    Tap(home->transform()->Find("BottomBar/Settings"));
    StepSeconds(0.4);
    Tap(InTopPopup("Panel/Rows/Credits/CreditsButton"));
    StepSeconds(0.4);
    ASSERT_NE(TopPopup(), nullptr);
    ASSERT_EQ(TopPopup()->gameObject()->name(), "CreditsPopup");
    Engine::Transform* content = InTopPopup("Panel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const auto lines = Game::Credits::Lines();
    // Ends the test on a mismatch, as the loop below uses the child index to read from lines.
    ASSERT_EQ(content->childCount(), static_cast<int>(lines.size()));
    ASSERT_GT(lines.size(), 20u) << "the shipped attributions";
    for (int i = 0; i < content->childCount(); ++i) {
        auto* text = content->GetChild(i)->gameObject()->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), lines[static_cast<size_t>(i)]);
        // A preferred width above the row's own width would mean that the text breaks onto a
        // second line.
        EXPECT_LE(text->preferredWidth(), text->rectTransform()->rect().width) << "wraps: " << text->text();
    }
    EXPECT_EQ(lines.back(), "Version " + Engine::Application::version());
    const auto* view = static_cast<Engine::RectTransform*>(InTopPopup("Panel/Viewport"));
    EXPECT_GT(static_cast<Engine::RectTransform*>(content)->rect().height, view->rect().height)
        << "longer than its view, so it scrolls";

    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    ASSERT_NE(TopPopup(), nullptr);
    // One press of the back key closes the top popup alone; the settings underneath stay open.
    EXPECT_EQ(TopPopup()->gameObject()->name(), "SettingsPopup");
}

TEST_F(MetaFlowTest, EscapeClosesThePopupThenAsksToQuitOnHome) {
    Load([] { Game::DataLevel::index(1); });
    StepSeconds(2.3);
    auto* home = Engine::FindObjectOfType<Game::Home>(true);
    Tap(home->transform()->Find("BottomBar/Settings"));
    StepSeconds(0.4);
    ASSERT_NE(TopPopup(), nullptr);
    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    EXPECT_EQ(TopPopup(), nullptr) << "the back key closed the settings";
    // With a popup open the key must be used up by closing it and not reach the quit question.
    EXPECT_FALSE(host->runtime().quitRequested());

    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->gameObject()->name(), "QuitPopup");
    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    EXPECT_EQ(TopPopup(), nullptr) << "the back key also answers the question with no";
    // Opens the question again, this time to answer it with yes.
    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    Tap(InTopPopup("Panel/Quit"));
    Step(2);
    EXPECT_TRUE(host->runtime().quitRequested());
}

}  // namespace
