#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "E2eSupport.h"
#include "engine/platform/Application.h"
#include "tests/support/DevelopmentLog.h"

namespace {

using E2e::TempDir;

// An operator reads stderr: a broken kept configuration is a warning in every build, while the
// detail of a fresh start (every record made new) is there only in a development build or with
// --verbose.
TEST(AppLog, WarningsInEveryBuildAndTheDetailWithVerbose) {
    TempDir dir;
    const std::filesystem::path assets = dir.File("assets");
    std::filesystem::copy(Engine::Application::dataPath(), assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "ScriptableObjectSingletons" / "Game.ServicesConfig.json")
        << R"({"_remoteConfigUrl": "http://127.0.0.1:9/config.json"})";

    struct Case {
        const char* name;
        const char* args;
        bool detail;
    };
    const Case cases[] = {
        {"Plain", "", TestSupport::kDevelopmentLog},
        {"Verbose", "--verbose", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.File("data"));
        std::filesystem::create_directories(dir.File("data"));
        std::ofstream(dir.File("data/RemoteConfig.json")) << "not json";
        ASSERT_EQ(E2e::RunApp(std::string("--frames 3 --assets '") + assets.string() + "' " + c.args, dir), 0)
            << E2e::OutputOf(dir);
        const std::string out = E2e::OutputOf(dir);
        EXPECT_NE(out.find("[warning] [Game.HttpRemoteConfig] " + dir.File("data") +
                           "/RemoteConfig.json: the kept configuration is broken"),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("Game.DataLevel does not exist! creating new file") != std::string::npos, c.detail) << out;
    }
}

}  // namespace
