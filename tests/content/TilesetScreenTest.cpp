/*
 * Plays the tile-set popup with simulated taps, drags and keys, then checks the list, the coins,
 * the stored player and the board. The tests call Open before they touch the screen: it sets level
 * and coins in the callback it gives to Load, goes through the home screen and leaves the popup on
 * top. Row, Shows and Look find a row anew from the top popup, so they serve only while that popup
 * is there. Row i stands for stoneTilesets()[i], which is how a row is paired with its title and
 * price.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MetaFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/TilesetSelection/TilesetSelectionItem.h"
#include "game/Logic/UI/UINotificationText.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeys.h"
#include "tests/game/StoredRecord.h"

namespace {

using ContentTests::MetaFixture;
using Game::DataCurrency;
using Game::DataPlayer;

// The tile-set popup opened from the home screen of a player on level 2, with `coins`.
class TilesetScreenTest : public MetaFixture {
protected:
    // The level index counts from 0, so index 1 is level 2. The ASSERT macros return from the
    // function they stand in, hence the void return type: a failed one ends Open and is recorded
    // against the test.
    void Open(float coins) {
        Load([coins] {
            Game::DataLevel::index(1);
            DataCurrency::coin().value(coins);
        });
        // Time has to pass twice: before the tap, for the home screen to come up, and after it,
        // for the popup to be on top when its name is read.
        StepSeconds(2.3);
        Tap(Engine::FindObjectOfType<Game::Home>(true)->transform()->Find("BottomBar/Tilesets"));
        StepSeconds(0.4);
        ASSERT_NE(TopPopup(), nullptr);
        ASSERT_EQ(TopPopup()->gameObject()->name(), "TilesetPopup");
    }
    // Null when the list is not there or has no row i, counting from 0.
    Engine::Transform* Row(int i) {
        auto* content = InTopPopup("Panel/Viewport/Content");
        return content && i < content->childCount() ? content->GetChild(i) : nullptr;
    }
    // The row and the part must both exist, as the lookups are dereferenced directly.
    bool Shows(int row, const char* part) { return Row(row)->Find(part)->gameObject()->activeSelf(); }
    // Which of price badge, select button and selected look a row shows.
    std::string Look(int row) {
        // The names are joined, so a row showing two parts at once gives "priceselect" and one
        // showing none gives "", and neither equals the single word a test expects.
        return std::string(Shows(row, "Purchase") ? "price" : "") + (Shows(row, "Select") ? "select" : "") +
               (Shows(row, "Selected") ? "selected" : "");
    }
};

TEST_F(TilesetScreenTest, ListsEverySetWithTitlePriceAndTheFirstSelected) {
    Open(0);
    const auto& sets = Game::FactorySprite::stoneTilesets();
    // Other tests buy rows 1 and 2, so three sets are the least the list can have.
    ASSERT_GE(sets.size(), 3u);
    ASSERT_EQ(InTopPopup("Panel/Viewport/Content")->childCount(), static_cast<int>(sets.size()));
    EXPECT_EQ(Look(0), "selected");
    for (size_t i = 0; i < sets.size(); ++i) {
        Engine::Transform* row = Row(static_cast<int>(i));
        EXPECT_EQ(row->Find("Title")->gameObject()->GetComponent<Engine::Text>()->text(), sets[i].title());
        // The first set is already owned and was checked above; the others must show a price, even
        // to a player with no coins.
        if (i == 0) continue;
        EXPECT_EQ(Look(static_cast<int>(i)), "price");
        EXPECT_EQ(row->Find("Purchase/Price")->gameObject()->GetComponent<Engine::Text>()->text(),
                  std::to_string(sets[i].price()));
    }
}

TEST_F(TilesetScreenTest, BuyingWithJustEnoughCoinsStoresBothAndSelectsTheSet) {
    const float price = static_cast<float>(Game::FactorySprite::stoneTilesets()[1].price());
    Open(price);
    const std::string title = Game::FactorySprite::stoneTilesets()[1].title();
    // When the coins go, the stored player must already own the set.
    bool ownedOnDiskWhenPaid = false;
    // Runs in the middle of the purchase, as the balance changes, and reads the record back from
    // the device, so a set unlocked just in memory does not count. Were the coins taken first, a
    // stop between the two saves would cost the player coins for nothing. The flag also stays
    // false if the event does not fire or no record loads.
    DataCurrency::coin().eventValueChanged.Add(this, [&](float) {
        auto stored = QorFramework::QorDataHelper::LoadFromDevice<DataPlayer>();
        ownedOnDiskWhenPaid = stored && stored->IsTilesetUnlocked(title);
    });
    Tap(Row(1)->Find("Purchase"));
    EXPECT_TRUE(ownedOnDiskWhenPaid);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 0);
    EXPECT_TRUE(DataPlayer::GetStoneTileset(title).isUnlocked());
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 1);
    EXPECT_EQ(Look(1), "selected");
    EXPECT_EQ(Look(0), "select");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_EQ((GameTests::Stored<float, DataCurrency>("_coin")), 0.0f);
}

TEST_F(TilesetScreenTest, OneCoinShortSaysSoAndChangesNothing) {
    const float price = static_cast<float>(Game::FactorySprite::stoneTilesets()[1].price());
    // With the test above this pins the limit: the exact price buys, one coin less does not.
    Open(price - 1);
    Tap(Row(1)->Find("Purchase"));
    ASSERT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(), "Not enough coin!");
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), price - 1);
    EXPECT_FALSE(DataPlayer::GetStoneTileset(Game::FactorySprite::stoneTilesets()[1].title()).isUnlocked());
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 0);
    EXPECT_EQ(Look(1), "price");
}

TEST_F(TilesetScreenTest, SelectingAnOwnedSetReskinsTheBoardAtOnce) {
    Open(5000);
    Tap(Row(2)->Find("Purchase"));
    Key(Engine::KeyCode::Escape);
    StepSeconds(0.4);
    Tap(Engine::FindObjectOfType<Game::Home>(true)->transform()->Find("Play"));
    StepSeconds(0.6);
    Game::Level* level = Find<Game::Level>();
    // iconsFrom is true for a board without stones, so there must be some for its answer to mean
    // anything.
    ASSERT_GT(level->stoneCount(), 0);
    const auto& sets = Game::FactorySprite::stoneTilesets();
    // True when each stone's art has the path of one of the set's icons. Paths are compared, since
    // the board may hold its own rasterised copy; a stone without art fails the check.
    auto iconsFrom = [&](size_t set) {
        // The board shows the set's art, rasterised for the board's pixel density.
        for (const auto& stone : level->stones()) {
            const auto& shown = stone->sprIcon()->sprite()->art();
            if (!shown) return false;
            bool found = false;
            for (const auto& icon : sets[set].icons()) found = found || icon->art()->path == shown->path;
            if (!found) return false;
        }
        return true;
    };
    EXPECT_TRUE(iconsFrom(2)) << "the bought set was selected";
    // No frame is stepped between this write and the check, so the change itself has to reskin the
    // stones.
    DataPlayer::stoneTilesetIndex().value(0);
    EXPECT_TRUE(iconsFrom(0)) << "a selection shows on the board at once";
}

// A drag that starts on a price badge moves the list as far as it goes and buys nothing.
TEST_F(TilesetScreenTest, ADragOverAPriceMovesTheListAndIsNoPurchase) {
    // Plenty of coins, so that a drag mistaken for a tap would really buy the set and show in the
    // balance.
    Open(100000);
    auto* scroll = InTopPopup("Panel/Viewport")->gameObject()->GetComponent<Engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    auto* content = static_cast<Engine::RectTransform*>(InTopPopup("Panel/Viewport/Content"));
    auto* view = static_cast<Engine::RectTransform*>(InTopPopup("Panel/Viewport"));
    Step();
    // A list shorter than its viewport has nothing to scroll, hence 0 and not a negative range.
    const float range = std::max(0.0f, content->rect().height - view->rect().height);
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, range) << "the list is as tall as its rows";

    Engine::Vector2 badge = CentreOf(Row(2)->Find("Purchase"));
    Engine::Input::InjectPointerDown(0, badge);
    Step();
    // Five moves of 20, with a frame after each, make a gradual drag of 100.
    for (int i = 1; i <= 5; ++i) {
        Engine::Input::InjectPointerMove(0, {badge.x, badge.y + 20.0f * i});
        Step();
    }
    Engine::Input::InjectPointerUp(0, {badge.x, badge.y + 100});
    StepSeconds(1);
    // It follows the pointer, may glide on, and stops at the end of the list.
    EXPECT_GE(content->anchoredPosition().y, std::min(range, 80.0f));
    EXPECT_LE(content->anchoredPosition().y, range + 0.01f);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 100000) << "the drag took the click";
}

TEST_F(TilesetScreenTest, TheDownKeyWalksTheListScrollingEachRowIntoView) {
    Open(100000);
    auto* scroll = InTopPopup("Panel/Viewport")->gameObject()->GetComponent<Engine::ScrollRect>();
    auto* view = static_cast<Engine::RectTransform*>(InTopPopup("Panel/Viewport"));
    auto* content = InTopPopup("Panel/Viewport/Content");
    ASSERT_NE(scroll, nullptr);
    Step();
    ASSERT_GT(scroll->scrollRange().y, 0) << "the list is taller than its viewport";
    auto* keys = Engine::FindObjectOfType<Game::LevelGUIKeys>();
    ASSERT_NE(keys, nullptr);
    Engine::Vector3 v[4];
    // Taken once, as the content moves and the viewport stays. Corner 0 gives the bottom edge and
    // corner 1 the top.
    view->GetWorldCorners(v);
    // Down, again and again, reaches the last row's buttons, each shown whole on arrival.
    Engine::Button* last = nullptr;
    // The limit of 40 presses ends the walk if the focus does not get to the last row; last is
    // then still null and fails below.
    for (int i = 0; i < 40; ++i) {
        Key(Engine::KeyCode::Down);
        Step();
        Engine::Button* at = keys->focusedButton();
        ASSERT_NE(at, nullptr);
        // The focus may also stop at buttons outside the list, which the viewport does not bound.
        if (!at->transform()->IsChildOf(content)) continue;
        Engine::Vector3 b[4];
        static_cast<Engine::RectTransform*>(at->transform())->GetWorldCorners(b);
        EXPECT_GE(b[0].y, v[0].y - 0.5f) << at->gameObject()->name() << " shows whole";
        EXPECT_LE(b[1].y, v[1].y + 0.5f) << at->gameObject()->name() << " shows whole";
        if (at->transform()->IsChildOf(content->GetChild(content->childCount() - 1))) last = at;
        // last is null until a button of the last row has the focus, so this stops at the first
        // such button and leaves it focused for the Return key below.
        if (at == last) break;
    }
    ASSERT_NE(last, nullptr) << "the focus reached the last row";
    EXPECT_GT(static_cast<Engine::RectTransform*>(content)->anchoredPosition().y, 0) << "the list scrolled";
    // The pick key buys the last set, exactly as a tap on its price would.
    const float coins = DataCurrency::coin().value();
    Key(Engine::KeyCode::Return);
    StepSeconds(0.5);
    EXPECT_LT(DataCurrency::coin().value(), coins);
}

}  // namespace
