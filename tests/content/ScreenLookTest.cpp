#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "e2e/E2eSupport.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/UI/UINotificationText.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Tutorial/Tutorial.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// What a player sees on the shipped game scene, checked at the frame it shows.
class ScreenLook : public PlayFixture {
protected:
    explicit ScreenLook(Vector2Int screen = {360, 640}, bool keepTutorial = false) : PlayFixture(screen, keepTutorial) {}
    void WinOn(int index) {
        DataLevel::index(index);
        Build(RowLayout(9));
        results.clear();
        PlayBot(*this, PlayBot::Aim::Win).Play();
        ASSERT_EQ(results, std::vector<bool>{true});
    }
};

TEST_F(ScreenLook, TheRewardBarShowsTheStageSoFarWhileTheWisdomCountsThenMovesOn) {
    // The second level of a stage of three: 1/3 before, 2/3 after.
    WinOn(1);
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWin>() != nullptr; }));
    Image* bar = Named<Image>("Bar");
    ASSERT_NE(bar, nullptr);
    // Throughout the panels' pop-in and the wisdom's count.
    for (double at : {0.1, 1.0, 1.6, 0.6}) {
        StepSeconds(at);
        EXPECT_EQ(Named<Text>("Progress")->text(), "1/3");
        EXPECT_NEAR(bar->fillAmount(), 1 / 3.0f, 1e-4f);
    }
    StepSeconds(1.5);
    EXPECT_EQ(Named<Text>("Progress")->text(), "2/3");
    EXPECT_NEAR(bar->fillAmount(), 2 / 3.0f, 1e-4f);
}

TEST_F(ScreenLook, UndoWithNothingToUndoLooksUnavailableAndATapSaysWhy) {
    DataLevel::index(3);
    Build(RowLayout(9));
    StepSeconds(0.5);
    Game::BoosterButton* undo = nullptr;
    for (Game::BoosterButton* b : FindObjectsOfType<Game::BoosterButton>())
        if (b->type() == Game::BoosterType::Undo) undo = b;
    ASSERT_NE(undo, nullptr);
    Image* face = undo->GetComponent<Image>();
    CanvasGroup* inside = undo->transform()->Find("Unlocked")->gameObject()->GetComponent<CanvasGroup>();
    auto looksAvailable = [&] { return face->color().r > 0.95f && inside->alpha() > 0.99f; };
    Vector3 corners[4];
    static_cast<RectTransform*>(undo->transform())->GetWorldCorners(corners);
    const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const int stock = Game::DataBooster::undo().value();

    // At the start: grey and faded; a tap tells why and spends nothing.
    EXPECT_FALSE(looksAvailable());
    Down(0, at);
    Up(0, at);
    ASSERT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(), "Nothing to undo yet");
    EXPECT_EQ(Game::DataBooster::undo().value(), stock);

    // A stone in the tray: Undo looks and acts as it should.
    Stone* stone = FreeStones().front();
    Tap(stone);
    StepSeconds(0.5);
    EXPECT_TRUE(looksAvailable());
    Down(0, at);
    Up(0, at);
    EXPECT_FALSE(stone->isCollected());
    EXPECT_EQ(Game::DataBooster::undo().value(), stock - 1);
    // Nothing left to undo: unavailable again.
    EXPECT_FALSE(looksAvailable());
}

class ScreenLookFirstStart : public ScreenLook {
protected:
    ScreenLookFirstStart() : ScreenLook({360, 640}, /*keepTutorial=*/true) {}
};

TEST_F(ScreenLookFirstStart, TheTutorialsStonesLandOnTheirSlotsAfterAResize) {
    ASSERT_TRUE(StepUntil([] { return Showing<Game::Tutorial>() != nullptr && Top()->isOpened(); }, 2));
    Popup* tutorial = Top();
    auto part = [&](const std::string& path) { return tutorial->transform()->Find(path); };
    // Well into the first round, then the window grows taller.
    StepSeconds(0.5);
    Screen::size({360, 780});
    Step(2);
    // Over two rounds each stone comes to rest on its slot, wherever the panel now stands.
    std::vector<std::pair<Transform*, Transform*>> pairs;
    for (int i = 0; i < 3; ++i) {
        pairs.emplace_back(part("Panel/Board/Stone_" + std::to_string(i)), part("Panel/Tray/Slot_" + std::to_string(i)));
        ASSERT_TRUE(pairs.back().first && pairs.back().second);
    }
    std::vector<float> nearest(3, 1e9f);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        for (int i = 0; i < 3; ++i)
            nearest[i] = std::min(nearest[i], (pairs[i].first->position() - pairs[i].second->position()).magnitude());
    }
    for (int i = 0; i < 3; ++i) EXPECT_LT(nearest[i], 2.0f) << "stone " << i << " flew to a stale place";
    Screen::Reset();
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Home on a window of another shape than the portrait layout, with and without the settings
// popup: its backdrop dims the whole window, the margins beside the portrait screen too.
class ScreenShape : public PlayFixture, public ::testing::WithParamInterface<Vector2Int> {
protected:
    ScreenShape() : PlayFixture(GetParam()) {}
};

TEST_P(ScreenShape, APopupsBackdropDimsTheWholeWindowAndTheBarsBesideTheScreen) {
    const Vector2Int size = GetParam();
    DataLevel::index(3);
    Build(RowLayout(9));
    StepSeconds(0.5);
    Key(KeyCode::Escape);
    StepSeconds(0.5);
    // Enter answers "Leave the level?" with its main button.
    Key(KeyCode::Return);
    StepSeconds(1);
    ASSERT_EQ(Top(), nullptr);
    const std::string home = dataDir() + "/home.png", dimmed = dataDir() + "/dimmed.png";
    ASSERT_TRUE(host->device()->SavePNG(home));
    RenderSystem* render = host->runtime().GetSubsystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    const float barsBefore = Luma(render->barColor());
    Button* settings = nullptr;
    for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name() == "Settings") settings = b;
    ASSERT_NE(settings, nullptr);
    Vector3 corners[4];
    static_cast<RectTransform*>(settings->transform())->GetWorldCorners(corners);
    const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Down(0, at);
    Up(0, at);
    StepSeconds(1);
    ASSERT_NE(Top(), nullptr);
    ASSERT_TRUE(host->device()->SavePNG(dimmed));
    // A window of another shape letterboxes the screen: the bars dim with it.
    EXPECT_LT(Luma(render->barColor()), barsBefore * 0.75f) << "the bars beside the screen stay bright";
    const int w = size.x, h = size.y;
    struct Spot {
        const char* where;
        int x, y;
    };
    for (Spot spot : {Spot{"left edge", 2, h / 2}, Spot{"right edge", w - 3, h / 2}, Spot{"top edge", w / 2, 2},
                      Spot{"bottom edge", w / 2, h - 3}, Spot{"corner", 2, 2}}) {
        SCOPED_TRACE(spot.where);
        auto before = E2e::PixelAt(home, spot.x, spot.y), after = E2e::PixelAt(dimmed, spot.x, spot.y);
        ASSERT_TRUE(before && after);
        EXPECT_LT(Luma(*after), Luma(*before) * 0.75f) << "not dimmed";
    }
}

INSTANTIATE_TEST_SUITE_P(WideAndTall, ScreenShape,
                         ::testing::Values(Vector2Int{1200, 700}, Vector2Int{360, 780}, Vector2Int{720, 720}));

}  // namespace
