/*
 * Checks the life of a stored record: it is made at the first read, saved when the app pauses or
 * quits or when asked, and loaded again by a later run. The tests change a record through its
 * static accessors, send events through the engine's runtime, then look at the file itself through
 * a second type with the same name. Records and the message hub are process-wide state, so the
 * fixture gives each test its own folder and can restart the engine and statics midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "QorFixture.h"
#include "QorTempFolder.h"
#include "engine/platform/Application.h"
#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"
#include "framework/Runtime/Data/QorDataBlockHelper.h"
#include "framework/Runtime/Data/QorDataHelper.h"

using namespace QorFramework;

namespace {

// Both fields are pointers so that null can mean "no value yet". The accessors go through
// instance(), so reading either one is enough to make the record.
class DataCoins : public QorDataBlock<DataCoins> {
public:
    static constexpr std::string_view FullName = "Tests.DataCoins";
    static QorValue<int>& coin() { return *instance()->_coin; }
    static QorValue<bool>& vip() { return *instance()->_vip; }
    static inline int inits = 0;

    template <class A>
    void Fields(A& a) {
        a("_coin", _coin);
        a("_vip", _vip);
    }

protected:
    // Defaults go only into fields that are still null, so a loaded value survives: a stored _coin
    // of 9 with no _vip ends as 9 and true. Without the checks, 100 would replace the 9.
    void Init() override {
        QorDataBlock::Init();
        // Lets a test tell one creation of the record from two.
        ++inits;
        if (!_coin) _coin = std::make_unique<QorValue<int>>(100);
        if (!_vip) _vip = std::make_unique<QorValue<bool>>(true);
    }

private:
    std::unique_ptr<QorValue<int>> _coin;
    std::unique_ptr<QorValue<bool>> _vip;
};

class DataOther : public QorDataBlock<DataOther> {
public:
    static constexpr std::string_view FullName = "Tests.DataOther";
    template <class A>
    void Fields(A&) {}
};

// The stored copy of DataCoins, read back as the file holds it. An older build's record had no
// `_vip`, which this also writes.
struct CoinsFile {
    // Must equal DataCoins::FullName, since the name picks the file; the live DataCoins record is
    // not touched by reading through this type.
    static constexpr std::string_view FullName = "Tests.DataCoins";
    std::unique_ptr<QorValue<int>> _coin;
    template <class A>
    void Fields(A& a) {
        a("_coin", _coin);
    }
};

class QorDataBlockTest : public QorTests::QorFixture {
protected:
    QorDataBlockTest() {
        Engine::Application::persistentDataPath(folder.path().string());
        // The counter is static and would otherwise carry over from the test before.
        DataCoins::inits = 0;
    }
    // The body runs before the members are destroyed, so the path is replaced while folder is
    // still alive.
    ~QorDataBlockTest() override { Engine::Application::persistentDataPath(""); }

    std::filesystem::path FileOf(std::string_view name) const {
        return folder.path() / "QorFramework" / name;
    }
    bool Stored(std::string_view name) const { return std::filesystem::exists(FileOf(name)); }
    // Gives -1 when the file does not load or holds no _coin, so tests must not store -1
    // themselves.
    int StoredCoin() {
        auto file = QorDataHelper::LoadFromDevice<CoinsFile>();
        return file && file->_coin ? file->_coin->value() : -1;
    }
    // Another run of the app in this process: a fresh engine and fresh statics, same folder.
    void NewRun() {
        // The old engine has to go first: assigning the new one directly would build it while the
        // old one still lived. The statics are reset between the two, so the new engine starts
        // after the reset.
        engine.reset();
        QorStatics::ResetAll();
        engine = std::make_unique<Engine::Testing>();
    }

    QorTests::QorTempFolder folder;
};

TEST_F(QorDataBlockTest, TheFirstReadMakesTheRecordWithDefaultsAndNothingIsWrittenYet) {
    EXPECT_FALSE(MonoSingleton<MonoCallback>::hasInstance());
    EXPECT_EQ(DataCoins::coin().value(), 100);
    EXPECT_TRUE(DataCoins::vip().value());
    EXPECT_EQ(DataCoins::instance(), DataCoins::instance());
    EXPECT_EQ(DataCoins::inits, 1);
    EXPECT_TRUE(MonoSingleton<MonoCallback>::hasInstance());  // the first read makes the hub
    EXPECT_FALSE(Stored("Tests.DataCoins"));
}

struct HubCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture; the runtime is handed in
    // because the engine exists only inside a running test.
    void (*act)(Engine::Runtime&);
    bool saves;
};

void PrintTo(const HubCase& c, std::ostream* os) {
    *os << c.name;
}

class QorDataBlockSaves : public QorDataBlockTest, public ::testing::WithParamInterface<HubCase> {};

TEST_P(QorDataBlockSaves, OnPauseAndQuitButNotOnResumeOrFocus) {
    // Writing the coin also makes the record. Without this line no case would have anything to
    // save.
    DataCoins::coin().value(7);
    GetParam().act(engine->runtime());
    EXPECT_EQ(Stored("Tests.DataCoins"), GetParam().saves);
    if (GetParam().saves) {
        EXPECT_EQ(StoredCoin(), 7);
    }
    EXPECT_FALSE(Stored("Tests.DataOther"));  // never read, never saved
}

INSTANTIATE_TEST_SUITE_P(
    QorDataBlock, QorDataBlockSaves,
    ::testing::Values(HubCase{"Pause", [](Engine::Runtime& r) { r.DeliverPause(true); }, true},
                      HubCase{"Resume", [](Engine::Runtime& r) { r.DeliverPause(false); }, false},
                      HubCase{"Quit", [](Engine::Runtime& r) { r.DeliverQuit(); }, true},
                      HubCase{"Focus", [](Engine::Runtime& r) { r.DeliverFocus(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDataBlockTest, TheNextRunLoadsTheStoredCopyLazily) {
    // Both values differ from the defaults of 100 and true, so seeing them after the restart
    // proves they came from the file.
    DataCoins::coin().value(42);
    DataCoins::vip().value(false);
    DataCoins::Save();
    NewRun();
    EXPECT_EQ(DataCoins::coin().value(), 42);
    EXPECT_FALSE(DataCoins::vip().value());
    // And it is live again: the new run's pause saves it.
    DataCoins::coin().value(43);
    engine->runtime().DeliverPause(true);
    EXPECT_EQ(StoredCoin(), 43);
}

TEST_F(QorDataBlockTest, AStoredCopyFromBeforeAFieldExistedKeepsItsValuesAndDefaultsTheNewOne) {
    // Saving through CoinsFile writes _coin alone, which gives a file with no _vip.
    CoinsFile old;
    old._coin = std::make_unique<QorValue<int>>(9);
    ASSERT_TRUE(QorDataHelper::SaveToDevice(old));
    EXPECT_EQ(DataCoins::coin().value(), 9);
    EXPECT_TRUE(DataCoins::vip().value());
}

TEST_F(QorDataBlockTest, AnUnreadableCopyStartsWithDefaultsAndIsOverwrittenAtTheNextSave) {
    folder.Write("QorFramework/Tests.DataCoins", "not a save file");
    EXPECT_EQ(DataCoins::coin().value(), 100);
    engine->runtime().DeliverPause(true);
    // StoredCoin would give -1 if the unreadable text were still there, so 100 shows that it was
    // replaced.
    EXPECT_EQ(StoredCoin(), 100);
}

// The handlers act on the type: a pause after a wipe saves the type's current record, a fresh
// one, never the object that was live before the wipe.
TEST_F(QorDataBlockTest, AfterAWipeThePauseSavesDefaultsNotTheOldValues) {
    DataCoins::coin().value(5);
    // Made but not changed, so its file after the pause shows that the wipe did not stop this type
    // from being saved.
    DataOther::instance();
    DataCoins::Save();
    EXPECT_FALSE(QorDataBlockHelper::ClearDeviceData());
    EXPECT_FALSE(Stored("Tests.DataCoins"));

    engine->runtime().DeliverPause(true);
    EXPECT_EQ(StoredCoin(), 100);
    EXPECT_TRUE(Stored("Tests.DataOther"));
    EXPECT_EQ(DataCoins::coin().value(), 100);

    // A second change and pause show that the fresh record is the one being saved: the file goes
    // from 5 to none, then 100, then 6.
    DataCoins::coin().value(6);
    engine->runtime().DeliverPause(true);
    EXPECT_EQ(StoredCoin(), 6);
}

TEST_F(QorDataBlockTest, DeleteForgetsTheRecordAndItsFile) {
    QorValue<int>* before = &DataCoins::coin();
    before->value(3);
    DataCoins::Save();
    DataCoins::Delete();
    EXPECT_FALSE(Stored("Tests.DataCoins"));
    EXPECT_NE(&DataCoins::coin(), before);
    EXPECT_EQ(DataCoins::coin().value(), 100);
    // One Init for the first read and one for the read after Delete.
    EXPECT_EQ(DataCoins::inits, 2);
}

TEST_F(QorDataBlockTest, SaveOnDemandMakesTheRecordFirst) {
    DataCoins::Save();
    EXPECT_EQ(StoredCoin(), 100);
}

TEST_F(QorDataBlockTest, ARecordFirstReadAfterQuitStillWorksButCannotHearTheHub) {
    // The hub is made before the quit, so the record's first read comes when the hub has already
    // shut down.
    MonoSingleton<MonoCallback>::instance();
    engine->runtime().DeliverQuit();
    EXPECT_EQ(DataCoins::coin().value(), 100);
    EXPECT_TRUE(Logged("[Tests.DataCoins] no MonoCallback"));
    // An explicit save does not go through the hub, so it still reaches the file.
    DataCoins::Save();
    EXPECT_EQ(StoredCoin(), 100);
}

}  // namespace
