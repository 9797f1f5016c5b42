#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "E2eSupport.h"
#include "framework/Runtime/Data/QorDataLock.h"

namespace {

using E2e::TempDir;

// A run that could not do what it was asked says so and fails: a screenshot that could not be
// written whole, a frame it never reached, an input script that is a folder.
TEST(AppRun, FailsWhenItCannotDoWhatWasAsked) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("scripts"));
    struct Case {
        const char* name;
        std::string args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"DiskFull", "--frames 3 --screenshot-at 2:/dev/full", 1, "/dev/full: cannot write"},
        {"EndedEarly", "--seconds 0.05 --screenshot-at 30:'" + dir.File("late.png") + "'", 1,
         "the screenshot of frame 30 was not taken: the run ended at frame"},
        {"PastFrames", "--frames 3 --screenshot-at 4:'" + dir.File("never.png") + "'", 2, "is past --frames 3"},
        {"ScriptIsAFolder", "--frames 3 --input '" + dir.File("scripts") + "'", 2, "scripts: is a folder"},
        {"EmptyDataDir", "--frames 3 --data-dir ''", 2, "--data-dir wants a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(E2e::RunApp(c.args, dir), c.code);
        const std::string out = E2e::OutputOf(dir);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// Two copies on one data folder would each save over the other's progress.
TEST(AppRun, ASecondCopyOnTheSameDataFolderStopsAndSaysSo) {
    TempDir dir;
    QorFramework::QorDataLock::Result result;
    std::string error;
    auto first = QorFramework::QorDataLock::Acquire(dir.File("data"), result, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(E2e::RunApp("--frames 2", dir), 1);
    const std::string out = E2e::OutputOf(dir);
    EXPECT_NE(out.find("is in use by another copy of the game"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/QorFramework"))) << "it must stop before playing";

    first.reset();
    EXPECT_EQ(E2e::RunApp("--frames 2", dir), 0) << E2e::OutputOf(dir);
}

// A save that is not a regular file (here a FIFO, which would block a plain open for good) is
// left alone: the game starts on defaults, says why, and never saves over it.
TEST(AppRun, ASaveThatIsNotARegularFileIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::filesystem::path save = dir.File("data/QorFramework/Game.DataLevel");
    std::filesystem::create_directories(save.parent_path());
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    EXPECT_EQ(E2e::RunApp("--frames 5", dir), 0);
    const std::string out = E2e::OutputOf(dir);
    EXPECT_NE(out.find("Game.DataLevel: is a pipe"), std::string::npos) << out;
    EXPECT_NE(out.find("Save failed: "), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_fifo(save));
}

}  // namespace
