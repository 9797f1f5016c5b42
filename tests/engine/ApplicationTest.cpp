/*
 * Checks the application's process-wide settings and services: where saves and assets are looked
 * for, frame pacing, quitting, opening web addresses and haptics. The fixture gives a test its own
 * folder on disk and collects log messages in a vector, so a test can provoke a refusal and then
 * look for its message by level and text. The settings are reached through static calls and
 * outlive a test, so TearDown resets paths, headless mode and haptics. Two parameterised suites
 * reuse the fixture, one for folder layouts and one for addresses. Pacing and quitting are tried
 * first with no engine, then with a Testing object alive to receive the calls.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/testing/Testing.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A scratch folder, the log captured, and the application's settings put back afterwards.
class ApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal that follows clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("trio_app_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        previousSink = Log::SetSink([this](LogLevel level, std::string_view m) {
            log.push_back({level, std::string(m)});
        });
    }
    void TearDown() override {
        Application::persistentDataPath("");
        Application::dataPath("");
        Application::isHeadless(false);
        Haptics::enabled(true);
        // The sink set in SetUp captures this fixture, so it must be gone before the fixture is
        // destroyed.
        Log::SetSink(previousSink);
        fs::remove_all(root);
    }
    // The level must match exactly, while the text may stand anywhere in the message.
    bool Logged(LogLevel level, const std::string& part) const {
        for (const auto& [l, m] : log)
            if (l == level && m.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root;
    std::vector<std::pair<LogLevel, std::string>> log;
    Log::Sink previousSink;
};

TEST_F(ApplicationFixture, PersistentDataPathIsTheUsersPreferenceFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is
    // later only tested for null, which tells a variable that was unset from one that was empty.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    Application::persistentDataPath("");
    const std::string path = Application::persistentDataPath();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(path, (root / "TrioTiles" / "TrioTiles").string());
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ApplicationFixture, PersistentDataPathOverrideIsCreatedOnFirstUse) {
    const fs::path folder = root / "saves" / "deep";
    // Both trailing slashes must be dropped: the getter is expected to return the folder without
    // them. Setting the path creates nothing; the first read does.
    Application::persistentDataPath(folder.string() + "//");
    EXPECT_FALSE(fs::exists(folder)) << "created before anyone asked for it";
    EXPECT_EQ(Application::persistentDataPath(), folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(ApplicationFixture, PersistentDataPathThatCannotBeCreatedIsLogged) {
    // A plain file standing where a parent folder is needed makes creation fail whatever the
    // user's permissions, even for root. The path is still returned as set, and the failure shows
    // only in the log.
    std::ofstream(root / "file") << "x";
    Application::persistentDataPath((root / "file" / "saves").string());
    EXPECT_EQ(Application::persistentDataPath(), (root / "file" / "saves").string());
    EXPECT_TRUE(Logged(LogLevel::Error, "cannot create the data folder"));
}

TEST_F(ApplicationFixture, DataPathOverrideEndsWithoutASlash) {
    Application::dataPath(root.string() + "/");
    EXPECT_EQ(Application::dataPath(), root.string());
    Application::dataPath("");
    EXPECT_NE(Application::dataPath(), root.string()) << "clearing the override goes back to the search";
}

struct AssetsCase {
    const char* name;
    std::vector<const char*> folders;                        // made under the scratch root
    std::vector<std::pair<const char*, std::string>> files;  // plain files made there too ("@" is the root)
    const char* expected;                                    // relative to the root
};

// GoogleTest finds this overload by argument lookup and prints the case's name when it reports a
// parameter.
void PrintTo(const AssetsCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplicationAssets : public ApplicationFixture, public ::testing::WithParamInterface<AssetsCase> {};

// The executable is ROOT/usr/bin/triotiles: installed, its assets are ROOT/usr/share/triotiles.
TEST_P(ApplicationAssets, InstalledPlaceThenNextToTheExecutableThenTheBuildTreesMarker) {
    // Folders come first, since opening a file for writing does not create its parents.
    for (const char* f : GetParam().folders) fs::create_directories(root / f);
    for (const auto& [file, text] : GetParam().files) {
        std::string body = text;
        // Only the first "@" is replaced: "@/src/assets\n" becomes the scratch root followed by
        // "/src/assets" and the newline, which must not turn up in the path found.
        if (size_t at = body.find('@'); at != std::string::npos) body.replace(at, 1, root.string());
        std::ofstream(root / file) << body;
    }
    // No program file is ever made at this path; the search has to work from the path's text and
    // the folders around it.
    const std::string found = Application::FindDataPath((root / "usr" / "bin" / "triotiles").string());
    EXPECT_EQ(found, (root / GetParam().expected).string());
}

// Several cases hold more than one candidate to pin the order: "Installed" also has
// usr/bin/assets, which must lose. With no candidate at all the installed place is returned
// although it does not exist. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationAssets,
    ::testing::Values(
        AssetsCase{"Installed", {"usr/bin", "usr/share/triotiles", "usr/bin/assets"}, {}, "usr/share/triotiles"},
        AssetsCase{"NextToTheExecutable", {"usr/bin/assets", "usr/assets"}, {}, "usr/bin/assets"},
        AssetsCase{"OneLevelUp", {"usr/bin", "usr/assets"}, {}, "usr/assets"},
        AssetsCase{"TheMarkerAboveNamesTheSourceTree",
                   {"usr/bin", "src/assets"},
                   {{"triotiles-assets.path", "@/src/assets\n"}},
                   "src/assets"},
        AssetsCase{"TheNearestMarkerWins",
                   {"usr/bin", "a", "b"},
                   {{"triotiles-assets.path", "@/a\n"}, {"usr/triotiles-assets.path", "@/b"}},
                   "b"},
        AssetsCase{"AMarkerNamingNoFolderIsPassedOver",
                   {"usr/bin", "a"},
                   {{"triotiles-assets.path", "@/a"}, {"usr/triotiles-assets.path", "@/gone"}},
                   "a"},
        AssetsCase{"NothingNamesTheInstalledPlace", {"usr/bin"}, {}, "usr/share/triotiles"},
        AssetsCase{"AFileIsNotAFolder", {"usr/bin", "usr/share", "usr/assets"}, {{"usr/share/triotiles", "x"}},
                   "usr/assets"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationFixture, TheBuildTreesProgramsFindTheSourceAssets) {
    Application::dataPath("");
    // Both sides are made canonical so that symbolic links or dot segments in either spelling do
    // not matter.
    EXPECT_EQ(fs::canonical(Application::dataPath()), fs::canonical(TRIO_SOURCE_ASSETS))
        << "the marker at the top of the build tree";
}

TEST_F(ApplicationFixture, VersionIsTheBuildsVersion) {
    // The whole string has to match, so "1.2.3" passes while "1.2" or "1.2.3-beta" does not.
    EXPECT_TRUE(std::regex_match(Application::version(), std::regex(R"(\d+\.\d+\.\d+)")))
        << Application::version();
}

TEST_F(ApplicationFixture, FramePacingGoesToTheRunningEngine) {
    Application::targetFrameRate(144);
    EXPECT_EQ(Application::targetFrameRate(), 144) << "remembered while no engine runs";
    Testing engine;
    Application::targetFrameRate(30);
    Application::vSyncCount(1);
    EXPECT_EQ(engine.runtime().targetFrameRate(), 30);
    EXPECT_EQ(engine.runtime().vSyncCount(), 1);
    // Set on the runtime directly, to show that the getter reads the running engine and not the 30
    // passed in before.
    engine.runtime().targetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // TearDown does not touch frame pacing, so the test sets it back itself.
    Application::targetFrameRate(-1);
    Application::vSyncCount(0);
}

TEST_F(ApplicationFixture, QuitAsksTheEngineToStop) {
    Application::Quit();
    EXPECT_TRUE(Logged(LogLevel::Warning, "no engine"));
    Testing engine;
    // The earlier call, made without an engine, must not be held over for the next one to start.
    EXPECT_FALSE(engine.runtime().quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.runtime().quitRequested());
}

// Refused before anything is opened, so these run with a display as safely as without.
class ApplicationRefusedUrl : public ApplicationFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ApplicationRefusedUrl, IsRefusedAndLogged) {
    // With headless off, a refusal can only come from the address check.
    Application::isHeadless(false);
    EXPECT_FALSE(Application::OpenURL(GetParam()));
    EXPECT_TRUE(Logged(LogLevel::Error, "only http and https"));
}

// Covers other schemes, a missing scheme or host, a space or line break inside the address, a
// leading dash, and "httpx", which merely begins like an accepted scheme.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationRefusedUrl,
                         ::testing::Values("file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
                                           "mailto:player@example.org", "", "http://", "https:///path",
                                           "http://example.org/a b", "http://example.org/\n--new-window",
                                           "-http://example.org", "example.org", "httpx://example.org"));

TEST_F(ApplicationFixture, WebAddressesInHeadlessRunsAreOnlyLogged) {
    Application::isHeadless(true);
    // The second address shows that the scheme is matched without regard to case and logged as it
    // was given.
    for (const char* url : {"https://example.org/privacy", "HTTP://Example.org/?q=1#top"}) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_TRUE(Logged(LogLevel::Info, url)) << url;
    }
}

TEST_F(ApplicationFixture, HapticsSwitchAndImpactWithoutAController) {
    EXPECT_TRUE(Haptics::enabled());
    Haptics::enabled(false);
    EXPECT_FALSE(Haptics::enabled());
    Haptics::MediumImpact();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "switched off, it must not touch the controllers";

    // Switched on again so that headless mode alone has to stop the call. Both zero checks must
    // precede the non-headless calls below, which may start the controller subsystem.
    Haptics::enabled(true);
    Application::isHeadless(true);
    Haptics::MediumImpact();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "headless runs have no controllers to rumble";

    // With controller support (or its failure, which is logged) and no pad attached: nothing.
    Application::isHeadless(false);
    Haptics::MediumImpact();
    // The second call meets whatever state the first one left, whether support started or failed.
    Haptics::MediumImpact();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 ||
                Logged(LogLevel::Info, "no game controller support"));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Haptics::MediumImpact();  // SDL shut down under it: the pad it may have held is forgotten
}

}  // namespace
