#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Booster/BoosterIntroPopup.h"
#include "game/Logic/UI/UINotificationText.h"

namespace {

using namespace PlayTest;
using Game::BoosterIntroPopup;
using Game::BoosterType;
using Game::DataBooster;
using Game::DataLevel;
using QorFramework::PopupManager;

// A new player, who has met no booster yet, on the real game scene.
class BoosterIntro : public PlayFixture {
public:
    BoosterIntro() : PlayFixture({360, 640}, /*keepTutorial=*/false, /*boostersMet=*/false) {}

    // Starts the level at `index` (zero-based) as the win popup's next-level button would, and
    // lets the level settle; the record is saved as a win saves it.
    void StartLevel(int index) {
        DataLevel::index(index);
        DataLevel::Save();
        Build(RowLayout(21));
        StepSeconds(1);
    }
    BoosterIntroPopup* Intro() { return Showing<BoosterIntroPopup>(); }
    std::string TextOf(const std::string& name) {
        Text* text = Named<Text>(name);
        return text ? text->text() : "";
    }
    // Closes the intro on top with the Enter key, as a keyboard or controller player would.
    // After a restart: Play on the home screen, once it has come in.
    void PressPlay() {
        StepSeconds(0.6);
        TapButton("Play");
        StepSeconds(1.5);
    }
    void Acknowledge() {
        Key(KeyCode::Return);
        StepSeconds(0.5);
    }
};

TEST_F(BoosterIntro, EachBoosterIntroducesItselfOnceAtTheFirstLevelItIsOpen) {
    struct Case {
        int index;
        std::vector<BoosterType> shown;
    };
    // Undo opens at level 2, Shuffle at 4, Match at 5; a level with nothing new shows nothing,
    // and a booster met before never comes back.
    const Case cases[] = {{0, {}}, {1, {BoosterType::Undo}},    {2, {}},
                          {1, {}}, {3, {BoosterType::Shuffle}}, {4, {BoosterType::Match}},
                          {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        StartLevel(c.index);
        for (BoosterType type : c.shown) {
            ASSERT_NE(Intro(), nullptr);
            EXPECT_EQ(Intro()->type(), type);
            EXPECT_TRUE(DataBooster::IsIntroduced(type));
            Acknowledge();
        }
        EXPECT_EQ(Top(), nullptr) << "nothing more to introduce";
    }
}

TEST_F(BoosterIntro, SaysWhatItDoesAndTheStockTakesNoInputWhileOpeningAndEnterClosesIt) {
    DataBooster::undo().value(3);
    DataLevel::index(1);
    Build(RowLayout(21));
    // The level slides in first.
    StepSeconds(0.3);
    EXPECT_EQ(Top(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Intro() != nullptr; }, 1));
    EXPECT_EQ(TextOf("Title"), "New booster!");
    EXPECT_EQ(TextOf("Name"), "Undo");
    EXPECT_EQ(TextOf("Body"), "Takes your last stone back to the board.");
    EXPECT_EQ(TextOf("Stock"), "Free to start: 3");
    EXPECT_TRUE(Named<Engine::Image>("undo")->gameObject()->activeSelf());

    // Still opening: neither Enter nor a tap on OK closes it, and the board takes no tap.
    Key(KeyCode::Return);
    TapButton("Ok");
    Stone* stone = FreeStones().front();
    Tap(stone);
    EXPECT_NE(Intro(), nullptr);
    EXPECT_FALSE(stone->isCollected());

    StepSeconds(0.5);
    Acknowledge();
    EXPECT_EQ(Top(), nullptr);
    Tap(stone);
    EXPECT_TRUE(stone->isCollected()) << "the board plays on";
}

TEST_F(BoosterIntro, ShownIsKeptAcrossARestart) {
    // Level 4 reached with neither Undo nor Shuffle met: both are due, in unlock order.
    StartLevel(3);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(Intro()->type(), BoosterType::Undo);

    // The game ends with Shuffle still to come: Undo was shown, Shuffle was not.
    Restart(/*keepTutorial=*/true);
    PressPlay();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(Intro()->type(), BoosterType::Shuffle) << "Undo is not shown again";
    Acknowledge();
    EXPECT_EQ(Top(), nullptr);

    Restart(/*keepTutorial=*/true);
    PressPlay();
    EXPECT_EQ(Top(), nullptr) << "both were shown";
}

TEST_F(BoosterIntro, TwoDueAtOnceComeOneAfterTheOther) {
    StartLevel(3);
    for (BoosterType type : {BoosterType::Undo, BoosterType::Shuffle}) {
        ASSERT_NE(Intro(), nullptr);
        EXPECT_EQ(Intro()->type(), type);
        EXPECT_EQ(PopupManager::mainStack().size(), 1u) << "never one over the other";
        Acknowledge();
        StepSeconds(0.3);
    }
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(BoosterIntro, ALockedBoosterIsNotIntroducedAndATapSaysWhenItOpens) {
    DataBooster::Introduce(BoosterType::Undo);
    StartLevel(2);
    EXPECT_EQ(Top(), nullptr) << "Match opens at level 5, Shuffle at 4";
    TapButton("BoosterMatch");
    ASSERT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(), "Unlock at level 5");
    EXPECT_FALSE(DataBooster::IsIntroduced(BoosterType::Match));
    EXPECT_EQ(DataBooster::match().value(), Game::FactoryConfig::boosterMatchStart()) << "nothing spent";
}

TEST_F(BoosterIntro, ASaveFromBeforeTheIntroductionsCountsWhatIsOpenAsMet) {
    // A player on level 5 whose records were written before the popups existed.
    DataLevel::index(4);
    DataLevel::Save();
    host.reset();
    for (const char* name : {"Game.DataBooster", "Game.DataBooster.bak"})
        std::filesystem::remove(std::filesystem::path(dataDir()) / "QorFramework" / name);
    Restart(/*keepTutorial=*/true);
    ASSERT_FALSE(DataBooster::introduced().has_value());
    PressPlay();
    EXPECT_EQ(Top(), nullptr) << "all three are long open";
    ASSERT_TRUE(DataBooster::introduced().has_value());
    EXPECT_TRUE(DataBooster::IsIntroduced(BoosterType::Match));
}

}  // namespace
