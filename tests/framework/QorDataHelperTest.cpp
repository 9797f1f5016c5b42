/*
 * Runs QorDataHelper against real files and checks three things: what is on disk, what loads back
 * and what is logged. The fixture supplies the folder helpers and _log, which the tests read for
 * messages. StorageDevice tests save, load and delete records, while StorageReports runs one test
 * body over a table that pairs an action causing a problem with the message it must log.
 * FileSizeLimit makes a write fail by changing a limit of the whole process, so it has to live in
 * a block no longer than the save it is meant for.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "tests/framework/StorageTestSupport.h"
#include "tests/support/DevelopmentLog.h"

namespace StorageTest {
namespace {

using QorFramework::QorDataHelper;

// Lowers the largest file this process may write, so that a save fails part-way through its
// write for real, whoever runs the test (root ignores file permissions, not this limit).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. With the signal ignored first, a write
        // past the limit returns an error instead, which the save can report.
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        rlimit lowered = _previous;
        // Only the soft limit drops. An unprivileged process cannot raise a lowered hard limit, so
        // the destructor could not put that one back.
        lowered.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    // The limit goes back before the signal handler does, so the low limit is never in force with
    // a handler that could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }

private:
    rlimit _previous{};
    void (*_previousHandler)(int);
};

Wallet SmallWallet() {
    return Wallet{5, {{1, "one"}}};
}

// The 2000 entries hold 2000 x 40 = 80,000 characters of text, far above the 16,384 bytes allowed
// in the part-way test. The coin of 6 tells this wallet from the small one, which has 5.
Wallet BigWallet() {
    Wallet w;
    w.coin = 6;
    w.history.assign(2000, Item{7, std::string(40, 'h')});
    return w;
}

class StorageDevice : public StorageFixture {};

TEST_F(StorageDevice, ARecordLivesInTheFrameworkFolderUnderItsFullName) {
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Folder())) << "a load must not create the folder";

    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    // The list must match exactly, so a first save leaves neither a backup nor a temporary beside
    // the record.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Test.Wallet"});
    auto loaded = QorDataHelper::LoadFromDevice<Wallet>();
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 5);
    EXPECT_EQ(loaded->history, SmallWallet().history);
}

TEST_F(StorageDevice, TheDefaultRootIsTheApplicationsPersistentDataFolder) {
    const std::filesystem::path appData = _root / "app-data";
    std::filesystem::create_directories(appData);
    // This has to be set before the save, which is expected to build its path from it: app-data,
    // then QorFramework, then the record's name.
    Engine::Application::persistentDataPath(appData.string());
    QorDataHelper::deviceRoot("");

    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    EXPECT_TRUE(std::filesystem::is_regular_file(appData / "QorFramework" / "Test.Wallet"));
    EXPECT_NE(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
}

TEST_F(StorageDevice, ProjectFilesLiveUnderTheApplicationsDataFolder) {
    const std::filesystem::path assets = _root / "assets";
    std::filesystem::create_directories(assets);
    Engine::Application::dataPath(assets.string());

    // The caller's relative path is used as it is, with no framework folder or type name added.
    // Only the assets folder exists so far, so the save has to create Data itself.
    ASSERT_TRUE(QorDataHelper::SaveToProject(SmallWallet(), "Data/wallet.bytes"));
    EXPECT_TRUE(std::filesystem::is_regular_file(assets / "Data" / "wallet.bytes"));
    auto loaded = QorDataHelper::LoadFromProject<Wallet>("Data/wallet.bytes");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 5);
    EXPECT_TRUE(QorDataHelper::DeleteInProject("Data/wallet.bytes"));
    EXPECT_EQ(QorDataHelper::LoadFromProject<Wallet>("Data/wallet.bytes"), nullptr);
}

// Report holds a function taking StorageReports&, and StorageReports in turn derives from
// WithParamInterface<Report>. The forward declaration breaks that circle.
class StorageReports;

// One row of kReports: an action and the single message it must log.
struct Report {
    const char* what;
    std::function<void(StorageReports&)> act;
    // The whole message, with {path} standing for the file's path; a trailing '*' means
    // the message only starts so.
    std::string expected;
    // A developer line: a release build says nothing at all.
    bool developerLine = false;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would show the struct as raw bytes.
void PrintTo(const Report& report, std::ostream* out) {
    *out << report.what;
}

// The lambdas in kReports are not members, so they reach the fixture's helpers through these
// public wrappers.
class StorageReports : public StorageFixture, public ::testing::WithParamInterface<Report> {
public:
    void Write(std::string_view name, std::vector<std::uint8_t> bytes) { WriteRaw(name, bytes); }
    std::filesystem::path Path(std::string_view name) const { return PathOf(name); }
};

// Rows that leave out the last field get developerLine = false, so their message is required in
// every build. Each action must cause one log line and no more, since the test checks the count.
const Report kReports[] = {
    {"LoadOfAMissingFile", [](StorageReports&) { QorDataHelper::LoadFromDevice<Wallet>(); },
     "Can't load, file {path} does not exist! creating new file", true},
    {"DeleteOfAMissingFile", [](StorageReports&) { QorDataHelper::DeleteInDevice<Wallet>(); },
     "Can't delete, file {path} does not exist!", true},
    {"LoadOfACorruptFile",
     [](StorageReports& f) {
         f.Write("Test.Wallet", {'Q', 'O', 'R', 'B', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
         QorDataHelper::LoadFromDevice<Wallet>();
     },
     "Load failed: {path}: checksum mismatch; moved aside as Test.Wallet.corrupt-1"},
    {"LoadOfAFolder",
     [](StorageReports& f) {
         // A folder takes the record's own name, so the path exists but cannot be read as a file.
         std::filesystem::create_directories(f.Path("Test.Wallet"));
         QorDataHelper::LoadFromDevice<Wallet>();
     },
     "Load failed: {path}: is a folder; playing on defaults, and Test.Wallet is not saved over in this run"},
    {"LoadOfAnOversizedFile",
     [](StorageReports& f) {
         // resize_file needs an existing file, so an empty one is written first and then stretched
         // to one byte over the limit: 8388608 + 1 = 8388609, the size quoted in the message.
         f.Write("Test.Wallet", {});
         std::filesystem::resize_file(f.Path("Test.Wallet"), QorFramework::QorBinaryFormat::kMaxFileSize + 1);
         QorDataHelper::LoadFromDevice<Wallet>();
     },
     "Load failed: {path}: file of 8388609 bytes is over the limit of 8388608; playing on defaults, and "
     "Test.Wallet is not saved over in this run"},
    {"SaveIntoAFolderThatCannotBeMade",
     [](StorageReports& f) {
         // A plain file where the folder should be.
         std::filesystem::create_directories(f.Path("").parent_path().parent_path());
         // Path("").parent_path() is the data folder itself, and the line above has created only
         // its parent. Opening that name for writing puts a file there, so the save cannot make
         // the folder.
         std::FILE* blocker = std::fopen(f.Path("").parent_path().c_str(), "w");
         std::fclose(blocker);
         QorDataHelper::SaveToDevice(SmallWallet());
     },
     "Save failed: *"},
};

TEST_P(StorageReports, EachProblemIsReportedInItsOwnWords) {
    GetParam().act(*this);
    // Developer lines are compiled for development logs only, so elsewhere the right outcome is an
    // empty log, and the message is not compared.
    if (GetParam().developerLine && !TestSupport::kDevelopmentLog) {
        EXPECT_EQ(_log.size(), 0u) << LastLog();
        return;
    }
    std::string expected = GetParam().expected;
    const std::size_t at = expected.find("{path}");
    // The 6 is the length of "{path}". Only the first occurrence is replaced, so a message can
    // name the path once.
    if (at != std::string::npos) expected.replace(at, 6, PathOf("Test.Wallet").string());
    ASSERT_EQ(_log.size(), 1u) << LastLog();
    // rfind with position 0 can match only at the start, which makes it a prefix test. For "Save
    // failed: *" the star is cut off and the 13 characters before it are compared.
    if (expected.back() == '*')
        EXPECT_EQ(LastLog().rfind(expected.substr(0, expected.size() - 1), 0), 0u) << LastLog();
    else
        EXPECT_EQ(LastLog(), expected);
}

// The lambda turns each row's text into the test name, so the texts must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, StorageReports, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StorageDevice, AWriteThatFailsPartWayLeavesTheOldFileWholeAndLoadable) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    const auto before = ReadRaw("Test.Wallet");
    {
        // Wide enough for the small wallet's backup, too narrow for the big wallet. The block ends
        // right after the save, so the checks below run with the old limit.
        FileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(QorDataHelper::SaveToDevice(BigWallet()));
    }
    EXPECT_EQ(LastLog().rfind("Save failed: " + PathOf("Test.Wallet").string() + ": cannot write: ", 0), 0u)
        << LastLog();
    EXPECT_EQ(ReadRaw("Test.Wallet"), before);
    // The backup is there although the save failed, so the old version is copied before the new
    // one is written. It does no harm, as it equals the main file.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Test.Wallet", "Test.Wallet.bak"}))
        << "the temporary file is left behind";
    auto loaded = QorDataHelper::LoadFromDevice<Wallet>();
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 5);

    // Once there is room again the same save goes through.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(BigWallet()));
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>()->history.size(), 2000u);
}

TEST_F(StorageDevice, AFailedReplaceLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder where the file should be cannot be renamed over.
    std::filesystem::create_directories(PathOf("Test.Wallet") / "inside");
    // The new content can be written beside the folder, but renaming a file onto a directory
    // fails. The exact listing below shows that the temporary is then removed and that no backup
    // is made.
    EXPECT_FALSE(QorDataHelper::SaveToDevice(SmallWallet()));
    EXPECT_NE(LastLog().find("cannot replace the file"), std::string::npos) << LastLog();
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Test.Wallet") / "inside"));
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Test.Wallet"});
}

TEST_F(StorageDevice, ASaveIntoAFolderDeletedMeanwhileCreatesItAgain) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    // The root goes as well as the data folder, so the next save must rebuild the whole chain of
    // folders, not just the last one.
    std::filesystem::remove_all(_root);
    ASSERT_TRUE(QorDataHelper::SaveToDevice(BigWallet())) << LastLog();
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>()->coin, 6);
}

TEST_F(StorageDevice, AnUnreadableFileIsReplacedByTheNextSave) {
    // These bytes can be read but are not a valid record. That is why saving is allowed again
    // afterwards, unlike for a file that could not be read at all.
    WriteRaw("Test.Wallet", {'j', 'u', 'n', 'k'});
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Wallet{}));
    auto loaded = QorDataHelper::LoadFromDevice<Wallet>();
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, Wallet{}.coin);
}

TEST_F(StorageDevice, DeletingARecordMakesTheNextLoadYieldNone) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    // A record of a second type shows that the delete picks its file by type and leaves the
    // others.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Everything{}));
    EXPECT_TRUE(QorDataHelper::DeleteInDevice<Wallet>());
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_NE(QorDataHelper::LoadFromDevice<Everything>(), nullptr) << "only the named file goes";
}

TEST_F(StorageDevice, DeleteAllEmptiesTheFolderButKeepsItAndItsSubFolders) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(SmallWallet()));
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Everything{}));
    WriteRaw("Test.Wallet.tmp-abcdef", {1, 2, 3});
    std::filesystem::create_directories(Folder() / "keep");
    std::FILE* inner = std::fopen((Folder() / "keep" / "inner").c_str(), "w");
    std::fclose(inner);
    // Drops whatever the setup logged, so that the empty-log check below speaks for the delete
    // alone.
    _log.clear();

    // False is the expected result here, where files are removed, and also in the next test, where
    // there is no folder. The listing is what shows that the records and the leftover temporary
    // are gone; it names sub-folders too, hence "keep".
    EXPECT_FALSE(QorDataHelper::DeleteAllInDevice());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"keep"});
    EXPECT_TRUE(std::filesystem::exists(Folder() / "keep" / "inner"));
    EXPECT_TRUE(_log.empty()) << LastLog();
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>(), nullptr);
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Everything>(), nullptr);
}

// The call must not create the folder as a side effect, nor log that it is absent.
TEST_F(StorageDevice, DeleteAllWithNoFolderDoesNothing) {
    EXPECT_FALSE(QorDataHelper::DeleteAllInDevice());
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_TRUE(_log.empty()) << LastLog();
}

}  // namespace
}  // namespace StorageTest
