/*
 * Checks that the game's saved records start from their defaults, come back after a restart and
 * survive old, edited or corrupt files. The tests write through the records' static accessors and
 * save by a pause event or an explicit Save; Restart then drops the process state, so the next
 * access has to load from disk. Where a test needs a file the game itself would not write, a small
 * struct with its own Fields is saved under the record's name. Such files, like the factory
 * assets, must be in place before the record is first asked for in that run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "GameTestSupport.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Data/DataSettings.h"
#include "game/Data/LevelDataDefaults.h"
#include "game/Factory/FactorySprite.h"
#include "services/Data/DataAds.h"

using namespace Game;

namespace {

class RecordsTest : public GameTests::GameFixture {
protected:
    // Matches the exact file name, so it also finds the copies set aside under names such as
    // "Game.DataCurrency.corrupt-1".
    bool Stored(std::string_view name) const {
        return std::filesystem::exists(std::filesystem::path(data.path) / "QorFramework" / name);
    }
    // Another run of the game in this process: fresh statics and engine, the same folders.
    void Restart() {
        // The old engine goes before the statics are reset and the new one comes after, so neither
        // meets the other's state. Nothing is saved on the way: a test that wants its changes kept
        // must save first, and has to ask for its records again afterwards.
        engine.reset();
        QorFramework::QorStatics::ResetAll();
        engine = std::make_unique<Engine::Testing>();
    }
};

TEST_F(RecordsTest, FirstRunDefaults) {
    // An empty config names no start stocks, so the 5, 4 and 3 expected below are the built-in
    // ones.
    WriteAsset("FactoryConfig", "{}");
    EXPECT_EQ(DataCurrency::coin().value(), 0);
    EXPECT_EQ(DataBooster::undo().value(), 5);
    EXPECT_EQ(DataBooster::match().value(), 4);
    EXPECT_EQ(DataBooster::shuffle().value(), 3);
    EXPECT_EQ(DataLevel::index(), 0);
    // -1 lies below version 0, so even a sheet numbered 0 would count as newer than what a first
    // run holds.
    EXPECT_EQ(DataLevel::configVersion().value(), -1);
    EXPECT_EQ(DataPlayer::wisdom(), 0);
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 0);
    EXPECT_TRUE(DataPlayer::GetStoneTileset("A").isUnlocked());
    EXPECT_TRUE(DataPlayer::GetStoneTileset(FactorySprite::stoneTilesets()[0].title()).isUnlocked());
    EXPECT_FALSE(DataPlayer::GetStoneTileset(FactorySprite::stoneTilesets()[1].title()).isUnlocked());
    EXPECT_EQ(DataSettings::soundVolume().value(), 1);
    EXPECT_EQ(DataSettings::musicVolume().value(), 1);
    EXPECT_TRUE(DataSettings::vibration().value());
    EXPECT_FALSE(DataAds::rewardSkip().value());
    EXPECT_FALSE(DataAds::interSkip().value());
    EXPECT_FALSE(DataAds::bannerSkip().value());
}

TEST_F(RecordsTest, BoosterStocksStartFromTheAuthoredValues) {
    // The config has to be written before the first booster is asked for, as the record takes its
    // start stocks from it when it is made.
    WriteAsset("FactoryConfig",
               R"({"_boosterUndoStart": 1, "_boosterMatchStart": 2, "_boosterShuffleStart": 9})");
    EXPECT_EQ(DataBooster::undo().value(), 1);
    EXPECT_EQ(DataBooster::match().value(), 2);
    EXPECT_EQ(DataBooster::shuffle().value(), 9);
    // Get hands out the very value the named accessor returns, so a change through either is seen
    // by both. A number that names no booster, here 3, gives null.
    EXPECT_EQ(DataBooster::Get(BoosterType::Match), &DataBooster::match());
    EXPECT_EQ(DataBooster::Get(static_cast<BoosterType>(3)), nullptr);
}

TEST_F(RecordsTest, EveryRecordIsStoredUnderItsFullNameAndComesBack) {
    // Where FirstRunDefaults checks a default, the value set here differs from it (coins 250
    // against 0, shuffle 11 against 3), so a record that silently started new would fail below.
    DataAds::interSkip().value(true);
    DataBooster::shuffle().value(11);
    DataCurrency::coin().value(250);
    DataLevel::index(17);
    DataLevel::Get(17).variant(13);
    DataLevel::Get(17).difficult(4);
    DataLevel::configVersion().value(3);
    DataPlayer::wisdom(42);
    DataPlayer::stoneTilesetIndex().value(1);
    DataPlayer::GetStoneTileset("B").Unlock();
    DataSettings::musicVolume().value(0);
    DataSettings::vibration().value(false);
    // No record is saved by name here: the pause alone has to write all six files.
    engine->runtime().DeliverPause(true);
    for (const char* name : {"Game.DataAds", "Game.DataBooster", "Game.DataCurrency", "Game.DataLevel",
                             "Game.DataPlayer", "Game.DataSettings"})
        EXPECT_TRUE(Stored(name)) << name;

    Restart();
    EXPECT_TRUE(DataAds::interSkip().value());
    EXPECT_EQ(DataBooster::shuffle().value(), 11);
    EXPECT_EQ(DataCurrency::coin().value(), 250);
    EXPECT_EQ(DataLevel::index(), 17);
    EXPECT_EQ(DataLevel::Get(17).variant(), 13);
    EXPECT_EQ(DataLevel::Get(17).difficult(), 4);
    EXPECT_EQ(DataLevel::configVersion().value(), 3);
    EXPECT_EQ(DataPlayer::wisdom(), 42);
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 1);
    EXPECT_TRUE(DataPlayer::GetStoneTileset("B").isUnlocked());
    EXPECT_EQ(DataSettings::musicVolume().value(), 0);
    EXPECT_FALSE(DataSettings::vibration().value());
}

// Settings as saved before the language row: only the fields they had then.
struct SettingsBeforeLanguage {
    // The field names must equal those of the real settings record, or the load would pass them
    // over. The values 0.5, 0 and false differ from the defaults 1, 1 and true, which shows that
    // the file was read.
    std::unique_ptr<QorFramework::QorValue<float>> _soundVolume = std::make_unique<QorFramework::QorValue<float>>(0.5f);
    std::unique_ptr<QorFramework::QorValue<float>> _musicVolume = std::make_unique<QorFramework::QorValue<float>>(0.0f);
    std::unique_ptr<QorFramework::QorValue<bool>> _vibration = std::make_unique<QorFramework::QorValue<bool>>(false);
    template <class A>
    void Fields(A& a) {
        // Only what is listed here reaches the file, so leaving the language out is what makes it
        // an old save.
        a("_soundVolume", _soundVolume);
        a("_musicVolume", _musicVolume);
        a("_vibration", _vibration);
    }
};

TEST_F(RecordsTest, SettingsSavedBeforeTheLanguageRowLoadAndFollowTheSystemsLanguage) {
    // A language is saved first and then overwritten by the old form. The empty language after the
    // restart thus shows that a missing field takes its default and is not filled in from the
    // version before.
    DataSettings::language().value("de");
    engine->runtime().DeliverPause(true);
    // The struct has no FullName of its own, so the record's name is passed along.
    ASSERT_TRUE(QorFramework::QorDataHelper::SaveToDevice(SettingsBeforeLanguage{}, "Game.DataSettings"));
    Restart();
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 0.5f);
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 0);
    EXPECT_FALSE(DataSettings::vibration().value());
    EXPECT_EQ(DataSettings::language().value(), "") << "no choice saved: the system's language";

    // Once chosen, a language is stored like any other field, also in a record that was loaded
    // from the old form.
    DataSettings::language().value("pt_BR");
    engine->runtime().DeliverPause(true);
    Restart();
    EXPECT_EQ(DataSettings::language().value(), "pt_BR");
}

TEST_F(RecordsTest, SpendingWithoutAPauseIsNotStored) {
    // The 2 lives only in memory. With no pause and no Save before the restart, the stock is back
    // at its start value of 5.
    DataBooster::undo().value(2);
    Restart();
    EXPECT_EQ(DataBooster::undo().value(), 5);
}

// DataPlayer as an older or tampered file holds it: the first tile set marked locked.
struct PlayerFile {
    // SaveToDevice takes the file name from here when it is given none, so it must be the real
    // record's name.
    static constexpr std::string_view FullName = "Game.DataPlayer";
    int _wisdom = 7;
    std::map<std::string, StoneTilesetData> _stoneTilesetData;
    template <class A>
    void Fields(A& a) {
        a("_wisdom", _wisdom);
        a("_stoneTilesetData", _stoneTilesetData);
    }
};

TEST_F(RecordsTest, TheFirstTileSetIsOwnedWhateverTheFileSays) {
    PlayerFile file;
    // Indexing the map creates the entry with its default state, which is locked; that is how both
    // sets come to be locked in the file.
    file._stoneTilesetData["A"];
    file._stoneTilesetData["B"];
    // No restart is needed, because the player record has not been asked for yet in this run and
    // will load this file on first access.
    ASSERT_TRUE(QorFramework::QorDataHelper::SaveToDevice(file));
    // 7 is not the default wisdom, so this proves the file was loaded and not thrown away for its
    // locked first set.
    EXPECT_EQ(DataPlayer::wisdom(), 7);
    EXPECT_TRUE(DataPlayer::GetStoneTileset("A").isUnlocked());
    EXPECT_FALSE(DataPlayer::GetStoneTileset("B").isUnlocked());
    // The field the file lacks takes its default.
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 0);
}

TEST_F(RecordsTest, EntriesAreMadeOnFirstAskAndKept) {
    // A new entry starts from the shipped level's own tuning; the table repeats past its end.
    LevelData& first = DataLevel::Get(12);
    EXPECT_EQ(first.variant(), LevelDataDefaults::For(12).variant());
    EXPECT_EQ(first.difficult(), LevelDataDefaults::For(12).difficult());
    const int n = LevelDataDefaults::count();
    // With a table of 100 levels, for example, entry 112 would start with the tuning of entry 12.
    // The comparison has to come before the variant of the first entry is changed to 14.
    EXPECT_EQ(DataLevel::Get(n + 12).variant(), first.variant());
    EXPECT_EQ(DataLevel::Get(n + 12).difficult(), first.difficult());
    first.variant(14);
    // The same address after another entry was made in between: entries do not move, so a
    // reference stays good within a run.
    EXPECT_EQ(&DataLevel::Get(12), &first);
    EXPECT_EQ(DataLevel::Get(12).variant(), 14);

    // A title no one has stored yet gets a locked entry of its own, not an error.
    StoneTilesetData& unknown = DataPlayer::GetStoneTileset("Gems");
    EXPECT_FALSE(unknown.isUnlocked());
    EXPECT_EQ(&DataPlayer::GetStoneTileset("Gems"), &unknown);
    // The restart ends the life of the entry referred to above, so it is looked up again by title
    // afterwards.
    DataPlayer::Save();
    Restart();
    EXPECT_EQ(DataPlayer::GetStoneTileset("Gems").isUnlocked(), false);
}

TEST_F(RecordsTest, NoTileSetsMeansNothingToUnlockAndNoCrash) {
    // Must come before the player record is made, since making it is what looks for the first tile
    // set.
    WriteAsset("FactorySprite", R"({"_stoneTilesets": []})");
    EXPECT_EQ(DataPlayer::stoneTilesetIndex().value(), 0);
    EXPECT_TRUE(Logged("no tile set"));
}

// The level record as a broken or edited save may hold it.
struct StoredLevel {
    static constexpr std::string_view FullName = "Game.DataLevel";
    // The only non-static member, so StoredLevel{5} sets the index directly.
    int _index = 0;
    template <class A>
    void Fields(A& a) {
        a("_index", _index);
    }
};

TEST_F(RecordsTest, AStoredLevelNumberOutOfRangeIsReadWithinRange) {
    // The largest int is cut to kMaxIndex, -5 is raised to 0, and 51 lies within the range and is
    // left alone.
    const std::pair<int, int> cases[] = {{std::numeric_limits<int>::max(), DataLevel::kMaxIndex}, {-5, 0}, {51, 51}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(QorFramework::QorDataHelper::SaveToDevice(StoredLevel{stored}));
        Restart();
        EXPECT_EQ(DataLevel::index(), read);
        // The win moves on by one without overflow.
        DataLevel::index(DataLevel::index() + 1);
        // From 51 the index goes to 52, while at kMaxIndex it stays where it is, so the expected
        // value is capped the same way.
        EXPECT_EQ(DataLevel::index(), std::min(read + 1, DataLevel::kMaxIndex));
        Restart();
    }
}

TEST_F(RecordsTest, APendingRewardComesBackWithTheIndexAndAnOlderLevelFileHasNone) {
    // A file written before the game kept rewards pending: the index, no reward.
    ASSERT_TRUE(QorFramework::QorDataHelper::SaveToDevice(StoredLevel{5}));
    Restart();
    EXPECT_EQ(DataLevel::index(), 5);
    EXPECT_EQ(DataLevel::rewardPending(), 0);

    // The reward is stored with the level it belongs to, 5, while the index has already moved on
    // to 6. Both numbers must come back as they were, neither derived from the other.
    DataLevel::rewardPending(50);
    DataLevel::rewardPendingLevel(5);
    DataLevel::index(6);
    DataLevel::Save();
    Restart();
    EXPECT_EQ(DataLevel::index(), 6);
    EXPECT_EQ(DataLevel::rewardPending(), 50);
    EXPECT_EQ(DataLevel::rewardPendingLevel(), 5);
}

// A save edited by hand with its checksum made to match: a value the game cannot use makes the
// file count as corrupt, so the previous version stands in, or the defaults when there is none.
struct EditedSave {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    // The record's file name, from which the names of its backup and its set-aside copies are
    // built.
    const char* file;
    std::function<void(double)> store;  // sets the value and saves the record
    // Returns a double so that float coins and int stocks can share one test body.
    std::function<double()> read;
    double bad;
    // Compared with the log as part of the message, so it must match the record's own wording and
    // number format.
    const char* reason;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, so it must stay in
// the namespace of EditedSave. Without it a failure would show the struct's raw bytes.
void PrintTo(const EditedSave& c, std::ostream* os) {
    *os << c.name;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Not a number and the infinities pass through the cast to float unchanged, so they do reach the
// file.
void StoreCoins(double v) {
    DataCurrency::coin().value(static_cast<float>(v));
    DataCurrency::Save();
}
double Coins() {
    return DataCurrency::coin().value();
}
// Only for values that fit an int: converting an infinity or a value that is not a number would be
// undefined, which is why those cases are for coins alone.
void StoreUndo(double v) {
    DataBooster::undo().value(static_cast<int>(v));
    DataBooster::Save();
}
void StoreShuffle(double v) {
    DataBooster::shuffle().value(static_cast<int>(v));
    DataBooster::Save();
}

class RecordsEdited : public RecordsTest, public ::testing::WithParamInterface<EditedSave> {};

TEST_P(RecordsEdited, AnImpossibleValueFallsBackToThePreviousVersionThenToTheDefaults) {
    WriteAsset("FactoryConfig", "{}");
    const EditedSave& c = GetParam();
    // Taken before anything is stored: 0 coins, 5 undos or 3 shuffles. None of these is 2, so the
    // good version stored next can't be mistaken for a default.
    const double fresh = c.read();
    c.store(2);  // a good version first, which the bad save keeps as the backup
    c.store(c.bad);
    Restart();
    EXPECT_EQ(c.read(), 2) << "the backup stands in";
    // The bad file is kept under a new name and not deleted, and the log says where it went and
    // why.
    EXPECT_TRUE(Stored(std::string(c.file) + ".corrupt-1"));
    EXPECT_TRUE(Logged(std::string(c.file) + ": " + c.reason + "; moved aside as " + c.file + ".corrupt-1"));

    // Without a good version to go back to, the record starts new.
    c.store(c.bad);
    // The backup has to go as well, or the record would fall back to it again instead of starting
    // new.
    std::filesystem::remove(std::filesystem::path(data.path) / "QorFramework" / (std::string(c.file) + ".bak"));
    Restart();
    EXPECT_EQ(c.read(), fresh);
    // The number counts up, so the copy set aside in the first round is not overwritten.
    EXPECT_TRUE(Stored(std::string(c.file) + ".corrupt-2"));
}

// Coins are a float and can also be infinite or not a number; the int stocks can only be wrong by
// being negative. The last argument names each test after its case, so that one can be run alone
// by a filter such as *CoinsInfinite.
INSTANTIATE_TEST_SUITE_P(
    Game, RecordsEdited,
    ::testing::Values(EditedSave{"CoinsNotANumber", "Game.DataCurrency", StoreCoins, Coins, kNaN, "_coin is not a number"},
                      EditedSave{"CoinsInfinite", "Game.DataCurrency", StoreCoins, Coins, kInf, "_coin is inf"},
                      EditedSave{"CoinsMinusInfinite", "Game.DataCurrency", StoreCoins, Coins, -kInf, "_coin is -inf"},
                      EditedSave{"CoinsBelowZero", "Game.DataCurrency", StoreCoins, Coins, -1, "_coin is -1"},
                      EditedSave{"UndoBelowZero", "Game.DataBooster", StoreUndo,
                                 [] { return double(DataBooster::undo().value()); }, -1, "_undo is -1"},
                      EditedSave{"ShuffleFarBelowZero", "Game.DataBooster", StoreShuffle,
                                 [] { return double(DataBooster::shuffle().value()); }, -2147483647,
                                 "_shuffle is -2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lower edge of the cases above: -1 is refused, 0 must not be.
TEST_F(RecordsTest, NoCoinsAndEmptyStocksAreGoodValues) {
    DataCurrency::coin().value(0);
    DataCurrency::Save();
    DataBooster::undo().value(0);
    DataBooster::match().value(0);
    DataBooster::shuffle().value(0);
    DataBooster::Save();
    Restart();
    EXPECT_EQ(DataCurrency::coin().value(), 0);
    EXPECT_EQ(DataBooster::undo().value() + DataBooster::match().value() + DataBooster::shuffle().value(), 0);
    // Coins also start at 0, so the value alone could not tell a good load from a fallback to the
    // default. That no copy was set aside does.
    EXPECT_FALSE(Stored("Game.DataCurrency.corrupt-1"));
    EXPECT_FALSE(Stored("Game.DataBooster.corrupt-1"));
}

}  // namespace
