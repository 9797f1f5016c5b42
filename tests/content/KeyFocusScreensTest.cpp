/*
 * Drives the home screen and its popups by key presses and checks which button holds the focus
 * after them. Both tests load with level index 1 and let 2.3 seconds pass before the first key.
 * The focus is read back from LevelGUIKeys on each call, so an assertion sees the state the last
 * key or tap left.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeys.h"

namespace {

using Engine::KeyCode;

// The screens around the board worked with a controller alone.
class KeyFocusScreens : public ContentTests::MetaFixture {
protected:
    // Needs a loaded scene that holds a LevelGUIKeys, since the result of Find is used unchecked.
    // Null means no button has the focus, which focusedName() turns into an empty name.
    Engine::Button* focused() const { return Find<Game::LevelGUIKeys>()->focusedButton(); }
    std::string focusedName() const { return focused() ? focused()->gameObject()->name() : ""; }
    // Presses `key` until the focus is on a button of that name; false if it never gets there.
    bool MoveTo(const std::string& name, KeyCode key) {
        // The name is compared before each press, so a focus already in place costs no key, and
        // the return line judges the sixth press.
        for (int i = 0; i < 6 && focusedName() != name; ++i) Key(key);
        return focusedName() == name;
    }
};

TEST_F(KeyFocusScreens, HomeAndItsPopupsWorkWithAControllerAlone) {
    Load([] { Game::DataLevel::index(1); });
    StepSeconds(2.3);
    ASSERT_EQ(TopPopup(), nullptr);
    EXPECT_EQ(focused(), nullptr) << "no focus before a button is used";
    Key(KeyCode::PadDown);
    ASSERT_NE(focused(), nullptr);
    // If six presses to the right miss it, the walk down starts from wherever they left the focus.
    ASSERT_TRUE(MoveTo("Settings", KeyCode::PadRight) || MoveTo("Settings", KeyCode::PadDown));
    Key(KeyCode::PadSouth);
    StepSeconds(0.5);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->gameObject()->name(), "SettingsPopup");
    for (KeyCode key : {KeyCode::PadDown, KeyCode::PadDown, KeyCode::PadUp, KeyCode::PadRight}) {
        Key(key);
        ASSERT_NE(focused(), nullptr);
        EXPECT_TRUE(focused()->transform()->IsChildOf(TopPopup()->transform()))
            << focusedName() << ": nothing under the popup's backdrop is focused";
    }
    Key(KeyCode::PadEast);
    StepSeconds(0.5);
    EXPECT_EQ(TopPopup(), nullptr) << "east is the back key";
    EXPECT_FALSE(host->runtime().quitRequested());
    Key(KeyCode::PadEast);
    StepSeconds(0.5);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->gameObject()->name(), "QuitPopup");
    Key(KeyCode::PadEast);
    StepSeconds(0.5);
    EXPECT_EQ(TopPopup(), nullptr);

    ASSERT_TRUE(MoveTo("Play", KeyCode::PadUp));
    Key(KeyCode::PadSouth);
    StepSeconds(0.6);
    EXPECT_EQ(levelStarts.size(), 1u) << "the play button started the level";
}

TEST_F(KeyFocusScreens, AnyTapHidesTheFocusRing) {
    Load([] { Game::DataLevel::index(1); });
    StepSeconds(2.3);
    Key(KeyCode::Down);
    // Kept in a local because focused() is null after the tap, while the ring must still be looked
    // for on the button that had it.
    Engine::Button* button = focused();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->transform()->Find("KeyFocus"), nullptr) << "the ring is drawn on the button";
    Tap(Engine::Vector2{5, 5});
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(button->transform()->Find("KeyFocus"), nullptr);
}

}  // namespace
