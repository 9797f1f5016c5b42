#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "E2eSupport.h"

namespace {

using E2e::TempDir;

std::string Levels(const std::string& args) {
    return E2e::Program(TRIO_LEVELS_PATH) + " " + args;
}

// `show` builds only what `check` passes, and both say plainly what is wrong.
TEST(LevelsTool, ShowAndCheckRefuseTheSameLayoutsInTheSameWords) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* json;  // null: the path is a folder, which `check` reads as a folder of layouts
        const char* says;
    };
    const Case cases[] = {
        {"three-on-one", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}]})",
         "position (0, 0) in layer 0 occurs 3 times\n"},
        {"wide", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":4,"y":0},{"x":9,"y":0}]}]})", "10 units wide"},
        {"folder", nullptr, ": is a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".json");
        if (c.json)
            dir.Write(std::string(c.name) + ".json", c.json);
        else
            std::filesystem::create_directory(file);
        for (const char* command : {"show", "check"}) {
            SCOPED_TRACE(command);
            if (!c.json && std::string(command) == "check") continue;
            EXPECT_EQ(E2e::Run(Levels(std::string(command) + " '" + file + "'"), dir), 1);
            const std::string log = E2e::OutputOf(dir);
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
            EXPECT_EQ(log.find("occurs twice"), std::string::npos) << log;
        }
        std::filesystem::remove_all(file);
    }
}

// A shipped level carries its tuning: `check` refuses a layout without one, naming the file,
// and passes it once it names its tuning.
TEST(LevelsTool, CheckRefusesALayoutWithoutTuning) {
    TempDir dir;
    const std::string stones = R"("layers":[{"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}])";
    dir.Write("level_061.json", "{" + stones + "}");
    EXPECT_EQ(E2e::Run(Levels("check '" + dir.File("level_061.json") + "'"), dir), 1);
    const std::string log = E2e::OutputOf(dir);
    EXPECT_NE(log.find("level_061.json: no tuning: the layout names no \"variant\" and \"difficult\""),
              std::string::npos)
        << log;
    dir.Write("level_061.json", R"({"variant":9,"difficult":0,)" + stones + "}");
    EXPECT_EQ(E2e::Run(Levels("check '" + dir.File("level_061.json") + "'"), dir), 0) << E2e::OutputOf(dir);
}

}  // namespace
