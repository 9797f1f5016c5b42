#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "E2eSupport.h"

namespace {

using E2e::TempDir;

// Without --data-dir the saves go to the player's own folder, found as the XDG rules say; with no
// such folder the game stops and asks for one, rather than saving into a place others can reach.
TEST(AppDataFolder, TheSavesGoToThePlayersOwnFolderOrTheGameAsksForOne) {
    TempDir dir;
    std::ofstream(dir.File("file")) << "not a folder";
    std::filesystem::create_directories(dir.File("home"));
    std::filesystem::create_directories(dir.File("xdg"));
    struct Case {
        const char* name;
        std::string env;  // for env(1), before the program
        int code;
        std::string saves;  // where the records are, for a start that played
        const char* says;
    };
    const std::string home = "HOME='" + dir.File("home") + "' ";
    const std::string homeSaves = dir.File("home") + "/.local/share/TrioTiles/TrioTiles/QorFramework";
    const Case cases[] = {
        {"XdgDataHome", home + "XDG_DATA_HOME='" + dir.File("xdg") + "'", 0,
         dir.File("xdg") + "/TrioTiles/TrioTiles/QorFramework", ""},
        {"HomeWithoutXdg", "-u XDG_DATA_HOME " + home, 0, homeSaves, ""},
        {"EmptyXdgMeansHome", home + "XDG_DATA_HOME=", 0, homeSaves, ""},
        {"RelativeXdgIsIgnored", home + "XDG_DATA_HOME=rel", 0, homeSaves, ""},
        {"NoHome", "-u HOME -u XDG_DATA_HOME", 1, "", "no per-user data folder: HOME is not set; name a folder of your own with --data-dir DIR"},
        {"EmptyHome", "-u XDG_DATA_HOME HOME=", 1, "", "no per-user data folder: HOME is empty"},
        {"RelativeHome", "-u XDG_DATA_HOME HOME=rel", 1, "", "no per-user data folder: HOME (rel) is not an absolute path"},
        {"XdgIsAFile", home + "XDG_DATA_HOME='" + dir.File("file") + "'", 1, "",
         "cannot make the per-user data folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.File("home/.local"));
        std::filesystem::remove_all(dir.File("xdg/TrioTiles"));
        // In the scratch folder, so a relative name there would show as a folder there.
        const std::string command = "cd '" + dir.path + "' && env " + c.env + " " + E2e::Program(TRIO_APP_PATH) +
                                    " --headless --fixed-dt 0.016666 --ads test --frames 3";
        EXPECT_EQ(E2e::Run(command, dir), c.code) << E2e::OutputOf(dir);
        const std::string out = E2e::OutputOf(dir);
        if (*c.says) {
            EXPECT_NE(out.find(std::string("triotiles: cannot start: ") + c.says), std::string::npos) << out;
        }
        if (!c.saves.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(c.saves + "/Game.DataLevel")) << out;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("rel"))) << "a relative folder is never used";
    }
}

}  // namespace
