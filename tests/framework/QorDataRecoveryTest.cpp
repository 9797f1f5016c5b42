#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/PersistentStorage.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "framework/Runtime/Data/QorDataStorage.h"
#include "tests/framework/StorageTestSupport.h"

namespace StorageTest {
namespace {

using QorFramework::QorDataHelper;
using QorFramework::QorDataStorage;

// The file system's operations, with single ones made to fail as a device can: a read error or
// no permission on one file, a refused rename, a full disk.
class FaultyStorage : public QorDataStorage {
public:
    // Faults are counted because a load tries a failed read once more: with times = 1 the second
    // try succeeds, with times = 2 both fail.
    struct ReadFault {
        Status status;
        int times;  // how many reads fail before they work again
    };
    std::map<std::string, ReadFault> readFaults;  // by file name
    std::map<std::string, int> reads;
    bool renameFails = false;
    bool writeFails = false;

    Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                std::string& error) override {
        const std::string name = path.filename().string();
        ++reads[name];
        auto fault = readFaults.find(name);
        // A used-up fault stays in the map with times at 0, and reads then go through to the real
        // file.
        if (fault != readFaults.end() && fault->second.times > 0) {
            --fault->second.times;
            // Leaves the caller no bytes from an earlier read that could pass for this file's
            // content.
            bytes.clear();
            error = path.string() + ": cannot read: Input/output error";
            return fault->second.status;
        }
        return QorDataStorage::Read(path, maxBytes, bytes, error);
    }
    bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) override {
        // Fails before the real write, so no part of a file reaches the disk.
        if (writeFails) {
            error = path.string() + ": cannot write: No space left on device";
            return false;
        }
        return QorDataStorage::Write(path, bytes, error);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override {
        if (renameFails) {
            error = from.string() + ": cannot rename: Permission denied";
            return false;
        }
        return QorDataStorage::Rename(from, to, error);
    }
};

// The damage lambdas further down call PathOf and WriteRaw through a StorageRecovery reference.
// C++ refuses that for protected members when the caller is a class derived from it, as each test
// is, so the two are made public here.
class StorageRecovery : public StorageFixture {
public:
    using StorageFixture::PathOf;
    using StorageFixture::WriteRaw;

protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The storage is handed over as a bare pointer to a member of this fixture, so TearDown()
        // must withdraw it before the fixture is destroyed.
        QorDataStorage::Use(&storage);
    }
    void TearDown() override {
        QorDataStorage::Use(nullptr);
        StorageFixture::TearDown();
    }

    // What a new start of the game knows: nothing from this run.
    static void Restart() {
        // ResetAll() also forgets the root the fixture chose. Without putting it back, the next
        // load would look in another folder.
        const std::string root = QorDataHelper::deviceRoot();
        QorFramework::QorStatics::ResetAll();
        QorDataHelper::deviceRoot(root);
    }
    // Gives -1 when nothing loads. The tests save only positive coins before calling this, so -1
    // cannot be mistaken for a saved value.
    int Coin() {
        auto wallet = QorDataHelper::LoadFromDevice<Wallet>();
        return wallet ? wallet->coin : -1;
    }
    int Lines(Engine::LogLevel level, const std::string& part) const {
        int n = 0;
        // The comparison binds tighter than +=, so each entry adds 1 when both level and text
        // match and 0 otherwise.
        for (const auto& [l, message] : _log) n += l == level && message.find(part) != std::string::npos;
        return n;
    }

    FaultyStorage storage;
};

struct UnreadableCase {
    const char* name;
    QorDataStorage::Status status;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableFile : public StorageRecovery, public ::testing::WithParamInterface<UnreadableCase> {};

// A file that could not be read may hold all the player's progress: the run plays on defaults
// and its saves leave the file alone, so the next start reads it whole.
TEST_P(UnreadableFile, IsNeverSavedOverInThatRun) {
    // A single save, so there is no backup that the failing load could fall back to.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{51, {}}));
    const auto intact = ReadRaw("Test.Wallet");
    Restart();
    // Two failures cover the first read and its retry. The fault's error text is the same for each
    // status, so the check below looks for the part of the message the cases share.
    storage.readFaults["Test.Wallet"] = {GetParam().status, 2};

    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_EQ(Lines(Engine::LogLevel::Error, "not saved over in this run"), 1) << LastLog();
    EXPECT_FALSE(QorDataHelper::SaveToDevice(Wallet{}));
    EXPECT_EQ(Lines(Engine::LogLevel::Error, "Save failed: "), 1) << LastLog();
    EXPECT_EQ(ReadRaw("Test.Wallet"), intact);
    // The exact listing shows that the refused save left no temporary or backup, and that the
    // unreadable file was not moved aside as a corrupt one would be.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Test.Wallet"});

    // Drops any failures not yet used up, so the next start reads the real file and finds the 51
    // untouched.
    storage.readFaults.clear();
    Restart();
    EXPECT_EQ(Coin(), 51);
}

INSTANTIATE_TEST_SUITE_P(Storage, UnreadableFile,
                         ::testing::Values(UnreadableCase{"ReadError", QorDataStorage::Status::Failed},
                                           UnreadableCase{"NotRegular", QorDataStorage::Status::NotRegular},
                                           UnreadableCase{"TooLarge", QorDataStorage::Status::TooLarge}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageRecovery, AReadErrorThatPassesIsRetriedOnce) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{51, {}}));
    Restart();
    // One failure only, so the retry gets the 51. The save after it shows that a passing error
    // does not block saving for the run.
    storage.readFaults["Test.Wallet"] = {QorDataStorage::Status::Failed, 1};
    EXPECT_EQ(Coin(), 51);
    EXPECT_TRUE(QorDataHelper::SaveToDevice(Wallet{52, {}}));
}

// Each round's junk ends in its own digit, so the last byte shows that copy i holds round i's
// content. The numbers keep rising across restarts rather than being reused: after five rounds
// copies 3, 4 and 5 remain and 1 and 2 are gone. There is no backup in the final listing, because
// moving the corrupt file away leaves nothing for the save to keep.
TEST_F(StorageRecovery, ACorruptFileIsMovedAsideKeepingTheLastThree) {
    for (int i = 1; i <= 5; ++i) {
        WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k', static_cast<std::uint8_t>('0' + i)});
        Restart();
        EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
        EXPECT_EQ(ReadRaw("Test.Wallet.corrupt-" + std::to_string(i)).back(), '0' + i);
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{i, {}})) << LastLog();
    }
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Test.Wallet", "Test.Wallet.corrupt-3",
                                                         "Test.Wallet.corrupt-4", "Test.Wallet.corrupt-5"}));
    Restart();
    EXPECT_EQ(Coin(), 5);
}

TEST_F(StorageRecovery, ACorruptFileThatCannotBeMovedAsideIsNotSavedOver) {
    WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k'});
    // The file can be read but not moved, so a save would destroy the only copy of it. It is
    // therefore treated like an unreadable file.
    storage.renameFails = true;
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_FALSE(QorDataHelper::SaveToDevice(Wallet{}));
    EXPECT_EQ(ReadRaw("Test.Wallet"), (std::vector<std::uint8_t>{'j', 'u', 'n', 'k'}));
}

// Each save keeps the version it replaces; a main file that is corrupt or gone falls back to it
// with one line in the log.
TEST_F(StorageRecovery, AMissingOrCorruptFileFallsBackToThePreviousGoodVersion) {
    struct Case {
        const char* name;
        void (*damage)(StorageRecovery&);
    };
    const Case cases[] = {
        {"corrupt", [](StorageRecovery& f) { f.WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k'}); }},
        {"missing", [](StorageRecovery& f) { std::filesystem::remove(f.PathOf("Test.Wallet")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The corrupt case leaves a backup and a moved-aside file behind, which would otherwise be
        // found by the missing case.
        std::filesystem::remove_all(Folder());
        Restart();
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{1, {}}));
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{2, {}}));
        // After the first two saves the main file holds 2 and the backup 1. If this repeated save
        // renewed the backup, it would hold 2 as well and the check for 1 below would fail.
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{2, {}})) << "an unchanged save keeps the backup";
        c.damage(*this);
        Restart();
        _log.clear();
        EXPECT_EQ(Coin(), 1);
        EXPECT_EQ(Lines(Engine::LogLevel::Warning, "restored the previous version from Test.Wallet.bak"), 1)
            << LastLog();
        // Saving must work normally after a fallback, and the next start must read the new 3, not
        // the restored 1.
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{3, {}}));
        Restart();
        EXPECT_EQ(Coin(), 3);
    }
}

TEST_F(StorageRecovery, DeletingARecordTakesItsBackupToo) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{1, {}}));
    // The second save is what creates the backup. If the delete left it there, the load after the
    // restart would bring back the wallet with 1.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{2, {}}));
    EXPECT_TRUE(QorDataHelper::DeleteInDevice<Wallet>());
    Restart();
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_TRUE(FilesInFolder().empty());
}

// A crash between writing a save's temporary file and renaming it leaves the temporary behind.
TEST_F(StorageRecovery, TemporariesLeftByACrashAreRemovedOnFirstUse) {
    WriteRaw("Test.Wallet.tmp-a1B2c3", {1, 2, 3});
    WriteRaw("Test.Wallet.bak.tmp-zzzzzz", {1});
    // This name also contains ".tmp-" but belongs to no record, so the clean-up has to match more
    // than that part.
    WriteRaw("notes.tmp-kept", {1});
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{1, {}}));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Test.Wallet", "notes.tmp-kept"}));
}

// A lost save must leave a line in the log in every build: failures are errors, which the
// storage log passes on whatever the build.
TEST_F(StorageRecovery, AFailedSaveLogsOneErrorLine) {
    storage.writeFails = true;
    EXPECT_FALSE(QorDataHelper::SaveToDevice(Wallet{}));
    EXPECT_EQ(Lines(Engine::LogLevel::Error, "Save failed: "), 1) << LastLog();
    // Counts lines of every level, so the failure may not be reported a second time as a warning
    // or a developer line.
    EXPECT_EQ(_log.size(), 1u) << LastLog();
}

// The failure hook hears every save or load that may lose progress, and nothing that does not:
// the game tells the player through it.
TEST_F(StorageRecovery, TheFailureHookHearsWhatMayLoseProgressAndNothingElse) {
    using Act = std::function<void()>;
    struct Case {
        const char* name;
        Act before;  // an earlier run's files
        Act act;     // this run, heard by the hook
        int failures;
    };
    const Act nothing = [] {};
    const Act twoVersions = [] {
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{1, {}}));
        ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{2, {}}));
    };
    const Case cases[] = {
        {"FullDisk", nothing,
         [this] {
             storage.writeFails = true;
             QorDataHelper::SaveToDevice(Wallet{});
         },
         1},
        {"UnreadableThenItsSave", twoVersions,
         [this] {
             storage.readFaults["Test.Wallet"] = {QorDataStorage::Status::Failed, 2};
             QorDataHelper::LoadFromDevice<Wallet>();
             QorDataHelper::SaveToDevice(Wallet{});
         },
         2},
        {"CorruptAndStuck", nothing,
         [this] {
             WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k'});
             storage.renameFails = true;
             QorDataHelper::LoadFromDevice<Wallet>();
         },
         1},
        {"Missing", nothing, [] { QorDataHelper::LoadFromDevice<Wallet>(); }, 0},
        // The browser's store refusing the copy of a save the folder took (a full quota).
        {"StoreBehindTheFolderFails", nothing,
         [] {
             ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{1, {}}));
             Engine::PersistentStorage::ReportFailure("the quota is used up");
         },
         1},
        {"CorruptWithABackup", twoVersions,
         [this] {
             WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k'});
             QorDataHelper::LoadFromDevice<Wallet>();
             ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{3, {}}));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Folder());
        storage = FaultyStorage{};
        Restart();
        c.before();
        Restart();
        _log.clear();
        std::vector<std::string> heard;
        QorDataHelper::onFailure([&](const std::string& what) { heard.push_back(what); });
        c.act();
        EXPECT_EQ(static_cast<int>(heard.size()), c.failures) << (heard.empty() ? "" : heard.back());
        for (const std::string& what : heard) EXPECT_EQ(Lines(Engine::LogLevel::Error, what), 1) << what;
    }
}

}  // namespace
}  // namespace StorageTest
