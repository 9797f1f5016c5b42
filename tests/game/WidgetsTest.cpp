/*
 * Exercises small UI widgets one at a time: tile-set previews, a countdown, settings switches,
 * debug buttons and the click sound. A test builds the widget on an inactive object, sets its
 * references, activates it, and then compares what it shows with the values behind it. Switches
 * and debug buttons are driven by raising the button's click directly; only the sound test goes
 * through injected pointer input, because there the moment of the press matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataPlayer.h"
#include "game/Data/DataSettings.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Debug/DebugButtonCurrency.h"
#include "game/Logic/Debug/DebugToggleAdsInterSkip.h"
#include "game/Logic/Debug/DebugToggleAdsRewardSkip.h"
#include "game/Logic/Settings/Settings.h"
#include "game/Logic/Settings/SettingsToggle.h"
#include "game/Logic/TilesetSelection/TilesetSelectionIcon.h"
#include "game/Logic/TilesetSelection/TilesetSelectionIconCurrent.h"
#include "game/Logic/UI/UIButtonSfx.h"
#include "game/Logic/UI/UITextTimeCountdownMS.h"
#include "services/Data/DataAds.h"

namespace {

using Engine::Color;
using Engine::GameObject;

class WidgetsTest : public GameTests::GameFixture {
protected:
    // An inactive UI object under a canvas, to be authored and then activated.
    GameObject* Inactive(const char* name) {
        if (!canvas) canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
        GameObject* go = GameObject::Create(name, canvas->transform(), true);
        go->SetActive(false);
        return go;
    }
    // A button with an image face; `T` listens to it.
    template <class T>
    T* ButtonWith(const char* name) {
        GameObject* go = Inactive(name);
        face = go->AddComponent<Engine::Image>();
        go->AddComponent<Engine::Button>()->targetGraphic(face);
        return go->AddComponent<T>();
    }
    void Click(GameObject* go) { go->GetComponent<Engine::Button>()->onClick.Raise(); }
    // Five preview images, with a tile-set icon component of kind T.
    template <class T>
    T* Preview() {
        GameObject* go = Inactive("Preview");
        std::vector<Engine::Ptr<Engine::Image>> images;
        for (int k = 0; k < 5; ++k)
            images.emplace_back(GameObject::Create("Icon", go->transform(), true)->AddComponent<Engine::Image>());
        auto* icons = go->AddComponent<T>();
        icons->icons(std::move(images));
        return icons;
    }
    // An image without a sprite gives "-", so the list keeps one entry per image and can be
    // compared by position.
    static std::vector<std::string> Shown(const Game::TilesetSelectionIcon& icons) {
        std::vector<std::string> names;
        // A sprite is named by its file: its stem is enough.
        for (const auto& image : icons.icons())
            names.push_back(image->sprite() ? std::filesystem::path(image->sprite()->name()).stem().string() : "-");
        return names;
    }

    Engine::Canvas* canvas = nullptr;
    // The face made by the latest ButtonWith call. A test with two buttons has to copy it before
    // making the second, or it would check the wrong image.
    Engine::Image* face = nullptr;
};

TEST_F(WidgetsTest, APreviewLongerThanTheSetStartsOverAndAnIndexPastTheEndShowsTheLast) {
    WriteAsset("FactorySprite", R"({"_stoneTilesets": [
        {"_title": "A", "_icons": ["icons/a0", "icons/a1", "icons/a2"], "_price": 0},
        {"_title": "B", "_icons": ["icons/b0", "icons/b1", "icons/b2", "icons/b3"], "_price": 500}]})");
    auto* loop = Preview<Game::TilesetSelectionIcon>();
    loop->gameObject()->SetActive(true);
    // Three icons for five images: the fourth and fifth take a0 and a1 again.
    loop->Construct(Game::FactorySprite::stoneTilesets()[0]);
    const std::vector<std::string> a{"a0", "a1", "a2", "a0", "a1"};
    EXPECT_EQ(Shown(*loop), a);

    // Only two sets exist, so 7 is brought down to index 1, and the -2 below is brought up to
    // index 0.
    Game::DataPlayer::stoneTilesetIndex().value(7);
    auto* current = Preview<Game::TilesetSelectionIconCurrent>();
    current->gameObject()->SetActive(true);
    engine->Step();
    EXPECT_EQ(Shown(*current)[0], "b0") << "clamped to the last set";
    // No frame is stepped after this change: the icons have to follow as soon as the value is set.
    Game::DataPlayer::stoneTilesetIndex().value(-2);
    EXPECT_EQ(Shown(*current), a) << "follows the selection, clamped to the first";
}

// `elapsed` counts from Construct, not from the case before. The text is the remaining time
// rounded up: 0.4 s into 2.5 leaves 2.1, shown as 3, and 1.6 s leaves 0.9, shown as 1.
struct CountdownCase {
    float elapsed;
    const char* shown;
};

TEST_F(WidgetsTest, ACountdownShowsRoundedUpSecondsOnRealTimeAndEndsOnce) {
    GameObject* go = Inactive("Countdown");
    auto* text = go->AddComponent<Engine::Text>();
    auto* countdown = go->AddComponent<Game::UITextTimeCountdownMS>();
    go->SetActive(true);
    int ended = 0;
    countdown->eventTimeUp.Add(this, [&] { ++ended; });
    countdown->Construct(2.5f);
    EXPECT_EQ(text->text(), "00:03");
    // With scaled time stopped, only a countdown that runs on unscaled time can move on.
    Engine::Time::timeScale(0);
    const CountdownCase cases[] = {{0.4f, "00:03"}, {0.6f, "00:02"}, {1.4f, "00:02"}, {1.6f, "00:01"},
                                   {2.4f, "00:01"}, {2.6f, "00:00"}, {4.0f, "00:00"}};
    double at = 0;
    for (const CountdownCase& c : cases) {
        engine->StepSeconds(c.elapsed - at);
        at = c.elapsed;
        EXPECT_EQ(text->text(), c.shown) << "after " << c.elapsed << " s";
    }
    Engine::Time::timeScale(1);
    // The clock ran on to 4 s, well past the end at 2.5, and the event still came a single time.
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(countdown->timeRemain(), 0);
    EXPECT_FALSE(countdown->enabled());

    // The same component starts again after it has switched itself off; 75.2 rounds up to 76 s,
    // which is 1 min 16 s.
    countdown->Construct(75.2f);
    EXPECT_EQ(text->text(), "01:16");
    countdown->Construct(0);
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_FALSE(countdown->enabled()) << "nothing to count";
    // The zeros after the colon give the width to pad to, so 7 becomes 007, while {0} prints 2 as
    // it is.
    EXPECT_EQ(Game::UITextTimeCountdownMS::Apply("{0}m {1:000}s", 2, 7), "2m 007s");
}

TEST_F(WidgetsTest, AToggleWithoutSpritesShowsItsStateInColour) {
    auto* toggle = ButtonWith<Game::SettingsToggle>("Music");
    toggle->imgToggle(face);
    toggle->type(Game::SettingsToggle::Type::Music);
    // 0.4 is a volume the clicks below do not write themselves: they give 0 and then 1.
    Game::DataSettings::musicVolume().value(0.4f);
    toggle->gameObject()->SetActive(true);
    EXPECT_EQ(face->color(), (Color{0, 1, 0, 1})) << "any volume above 0 is on";
    Click(toggle->gameObject());
    EXPECT_FLOAT_EQ(Game::DataSettings::musicVolume().value(), 0);
    EXPECT_EQ(face->color(), (Color{1, 0, 0, 1}));
    Click(toggle->gameObject());
    EXPECT_FLOAT_EQ(Game::DataSettings::musicVolume().value(), 1) << "back on at 1, not the old 0.4";
}

// A switch named by its saved value, as the settings table gives it, works with no Type of its own;
// the panel of switches takes the height of however many rows it holds.
TEST_F(WidgetsTest, ASwitchOverAnySavedFlagAndAPanelAsTallAsItsRows) {
    auto* toggle = ButtonWith<Game::SettingsToggle>("Ads");
    toggle->imgToggle(face);
    toggle->value(Game::SettingsToggle::Flag(&Game::DataAds::interSkip));
    toggle->gameObject()->SetActive(true);
    EXPECT_EQ(face->color(), (Color{1, 0, 0, 1}));
    Click(toggle->gameObject());
    EXPECT_TRUE(Game::DataAds::interSkip().value());
    EXPECT_FLOAT_EQ(Game::DataSettings::musicVolume().value(), 1) << "the music is not touched";
    EXPECT_EQ(face->color(), (Color{0, 1, 0, 1}));

    // The fourth row adds 190 to the height, from 690 to 880. The rows are in place before the
    // panel becomes active, and the size is read after a frame has run.
    for (int rows : {3, 4}) {
        GameObject* go = Inactive("Settings");
        auto* panel = GameObject::Create("Toggles", go->transform(), true)->rectTransform();
        for (int i = 0; i < rows; ++i) GameObject::Create("Row", panel, true);
        go->AddComponent<Game::Settings>()->panelRect(panel);
        go->SetActive(true);
        engine->Step();
        EXPECT_FLOAT_EQ(panel->sizeDelta().y, rows == 3 ? 690 : 880) << rows << " rows";
    }
}

TEST_F(WidgetsTest, DebugWidgetsAddCoinsAndFlipTheStoredAdFlags) {
    auto* coins = ButtonWith<Game::DebugButtonCurrency>("Coins");
    coins->amount(1000);
    coins->gameObject()->SetActive(true);
    Click(coins->gameObject());
    EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), 1000);

    struct Flag {
        Game::DebugToggle* toggle;
        QorFramework::QorValue<bool>& stored;
    };
    auto* inter = ButtonWith<Game::DebugToggleAdsInterSkip>("Inter");
    Engine::Image* interFace = face;
    auto* reward = ButtonWith<Game::DebugToggleAdsRewardSkip>("Reward");
    Engine::Image* rewardFace = face;
    inter->gameObject()->SetActive(true);
    reward->gameObject()->SetActive(true);
    EXPECT_EQ(interFace->color(), (Color{1, 0, 0, 1}));
    Click(inter->gameObject());
    EXPECT_TRUE(Game::DataAds::interSkip().value());
    // The two toggles are used alike and differ in the flag behind them, so the one that was not
    // clicked is checked too.
    EXPECT_FALSE(Game::DataAds::rewardSkip().value());
    EXPECT_EQ(interFace->color(), (Color{0, 1, 0, 1}));
    Click(reward->gameObject());
    EXPECT_TRUE(Game::DataAds::rewardSkip().value());
    EXPECT_EQ(rewardFace->color(), (Color{0, 1, 0, 1}));
    // A second click takes the flag back, which shows that the button flips the value rather than
    // setting it.
    Click(inter->gameObject());
    EXPECT_FALSE(Game::DataAds::interSkip().value());
}

// The click sound answers the press, before any release.
TEST_F(WidgetsTest, AButtonSoundsOnThePress) {
    WriteMatchSound();
    Engine::Screen::size({1080, 1920});
    auto* sfx = ButtonWith<Game::UIButtonSfx>("Button");
    const QorFramework::AudioConfig* sound = QorFramework::AudioConfig::Load("audio/match");
    ASSERT_NE(sound, nullptr);
    sfx->sfxOverride(sound);
    Engine::RectTransform* rect = sfx->gameObject()->rectTransform();
    // Anchors and pivot at zero put the 200 by 200 button into the corner of the canvas, where the
    // press at (100, 100) lands in its middle.
    rect->anchorMin({0, 0});
    rect->anchorMax({0, 0});
    rect->pivot({0, 0});
    rect->sizeDelta({200, 200});
    sfx->gameObject()->SetActive(true);
    // A frame runs before the press, so that the button is already active and placed when the
    // pointer comes down.
    engine->Step();
    // The later counts are compared with this one, so a sound that is already playing does not
    // matter.
    const int before = QorFramework::AudioManager::instance()->countActive();
    Engine::Input::InjectPointerDown(0, {100, 100});
    engine->Step();
    EXPECT_EQ(QorFramework::AudioManager::instance()->countActive(), before + 1);
    Engine::Input::InjectPointerUp(0, {100, 100});
    engine->Step();
    EXPECT_EQ(QorFramework::AudioManager::instance()->countActive(), before + 1) << "one sound per press";
    // Input and screen size are static state, put back here so that they do not carry over into
    // the next test.
    Engine::Input::Reset();
    Engine::Screen::Reset();
}

}  // namespace
