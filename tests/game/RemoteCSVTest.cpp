/*
 * Follows the level tuning sheet from its CSV text to the stored level records. The first tests
 * hand texts straight to the parser and check the pairs it yields or the place it names in its
 * error. The others put the sheet component into a scene with a local web server: publishing a
 * version newer than the stored one starts a download, a sheet that parses goes into the level
 * records and is saved, and only then does the stored version move on. The server's answer is
 * shared between the test and the server's thread and is guarded by the server's mutex.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Data/DataLevel.h"
#include "game/Data/LevelDataDefaults.h"
#include "game/Logic/Game/GameServices.h"
#include "services/Firebase/QorFirebaseManager.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/RemoteCSV/RemoteCSVLevelConfig.h"
#include "tests/services/ServicesLocalServer.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Game;
using Config = RemoteCSVLevelConfig::Config;
using ServicesTests::ClosedUrl;
using ServicesTests::LocalServer;

namespace {

TEST(LevelSheetParse, ReadsTheRightmostFilledGroupOfEachLineAfterTheHeader) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Config> configs;
    };
    const std::string cells11 = ",,,,,,,,,,";  // cells 1 to 10 empty, so cell 11 comes next
    // Cells count from 0, the label being cell 0, and the two groups used here start at cells 1
    // and 11. With 9,2 in the first and 12,3 in the second the result is 12,3; with cell 11 empty
    // and a 5 in cell 12 the second group does not count and 9,2 stands. The label is not read as
    // a level number: a line labelled 3 that comes second gives the second element.
    const Case cases[] = {
        {"cells 1 and 2 give the level's numbers", "level,variant,difficult\n1,9,2", {{9, 2}}},
        {"a later group fills in when the first is empty", "h\n1" + cells11 + ",12,3", {{12, 3}}},
        {"the rightmost filled group wins", "h\n1,9,2,,,,,,,,,12,3", {{12, 3}}},
        {"an empty later group leaves the earlier", "h\n1,9,2,,,,,,,,,,5", {{9, 2}}},
        {"integers with a sign and white space around", "h\n1, +11 ,\t-2 ", {{11, -2}}},
        {"CR LF, CR and LF are each one break", "h\r\n1,7,1\r2,8,2\n3,9,3", {{7, 1}, {8, 2}, {9, 3}}},
        {"empty lines at the end make no element", "h\n1,7,1\n3,9,3\n\n\r\n", {{7, 1}, {9, 3}}},
        // As a spreadsheet program or the level tool's CSV writer quotes them.
        {"a quoted label with a comma", "h\n\"Level 1, easy\",3,1\n2,4,2", {{3, 1}, {4, 2}}},
        {"a quoted label over two lines", "h\n\"Level 1\nthe first\",3,1\n2,4,2", {{3, 1}, {4, 2}}},
        {"a quoted label over CR LF lines", "h\r\n\"a\r\nb\",3,1\r\n2,4,2\r\n", {{3, 1}, {4, 2}}},
        {"doubled quotes inside quotes", "h\n\"the \"\"big\"\", one\",5,6", {{5, 6}}},
        {"quoted numbers", "h\n1,\"7\",\"8\"", {{7, 8}}},
        {"a quoted header over lines", "\"level\nname\",variant,difficult\n1,7,1", {{7, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with an element that no case expects, so a parser that appended to the list
        // instead of replacing it would fail.
        std::vector<Config> configs{{1, 1}};
        std::string error;
        ASSERT_TRUE(RemoteCSVLevelConfig::Parse(c.text, configs, error)) << error;
        EXPECT_EQ(configs, c.configs);
    }
}

TEST(LevelSheetParse, RefusesTheWholeSheetNamingWhere) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"text in a variant cell", "h\n1,9,2\n2,nine,2", "line 2, cell 1"},
        {"text in a difficulty cell", "h\n1,9,hard", "line 1, cell 2"},
        {"a group start in the last cell", "h\n1,9,2,,,,,,,,,12", "line 1, cell 12"},
        {"a decimal", "h\n1,9.5,2", "line 1, cell 1"},
        {"an empty difficulty", "h\n1,9,", "line 1, cell 2"},
        {"a missing difficulty", "h\n1,9", "line 1, cell 2"},
        {"blanks only are not an integer", "h\n1, ,2", "line 1, cell 1"},
        {"too large", "h\n1,99999999999,2", "line 1, cell 1"},
        {"a line with an empty variant", "h\n1,,4\n2,10,1", "line 1, cell 1"},
        {"a line with only a label", "h\n1,7,1\nlevel two", "line 2, cell 1"},
        {"a line of empty cells", "h\n,,\n2,10,1", "line 1, cell 1"},
        {"an empty line among the levels", "h\n1,7,1\n\n3,9,3", "line 2"},
        {"a page without commas", "<!DOCTYPE html>\n<html>\n<body>sign in</body>\n</html>", "line 1, cell 1"},
        {"only a header", "level,variant,difficult", "line 1"},
        {"only a header and empty lines", "level,variant,difficult\n\n\n", "line 1"},
        {"an empty text", "", "line 1"},
        {"a quote left open", "h\n1,7,1\n\"2,8,2\n3,9,3", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that must still be there after the refusal: earlier good lines, as in the first
        // case, must not leak out.
        std::vector<Config> configs{{1, 1}};
        std::string error;
        EXPECT_FALSE(RemoteCSVLevelConfig::Parse(c.text, configs, error));
        // Only the place is looked for inside the message, so the rest of the wording is free to
        // change.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_EQ(configs, (std::vector<Config>{{1, 1}})) << "nothing is handed out";
    }
}

TEST(LevelSheetParse, HoldsTheSheetToTheLimits) {
    // The bounds are inclusive at both ends: variants 7 and 16 and difficulties 0 and 1000 are
    // read, while 6, 17 and -1 are refused.
    RemoteCSVLimits limits;
    limits.maxRows = 3;
    limits.minVariant = 7;
    limits.maxVariant = 16;
    limits.minDifficult = 0;
    limits.maxDifficult = 1000;
    struct Case {
        const char* name;
        std::string text;
        const char* where;  // null: read
    };
    // The empty lines at the end of the first case don't count towards the three rows. In the last
    // case 12,3 would win, yet the 99 in the overridden group still spoils the sheet.
    const Case cases[] = {
        {"as many lines as levels", "h\n1,7,0\n2,16,1000\n3,9,2\n\n\n", nullptr},
        {"one line more than levels", "h\n1,7,0\n2,16,1000\n3,9,2\n4,9,2", "line 4"},
        {"too few kinds", "h\n1,6,0", "line 1, cell 1"},
        {"too many kinds", "h\n1,17,0", "line 1, cell 1"},
        {"a negative difficulty", "h\n1,9,-1", "line 1, cell 2"},
        {"a huge difficulty", "h\n1,9,2147483647", "line 1, cell 2"},
        {"an overridden group is checked too", "h\n1,99,2,,,,,,,,,12,3", "line 1, cell 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Config> configs;
        std::string error;
        // Calls the reader beneath Parse, because here the test sets the limits itself.
        const bool read = RemoteCSVReader::ReadLevelConfigs(c.text, configs, error, limits);
        if (!c.where) {
            EXPECT_TRUE(read) << error;
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

// The sheet component in a scene, a local server publishing a sheet at /d/sheet/export.
class LevelSheet : public ServicesTests::ServicesFixture {
protected:
    LevelSheet() {
        Game::GameServices::Install();  // the sheet stores into the level records
        // Set up before the server starts. The handler runs on a server thread, so it takes the
        // lock to read the text and status that Serve may be changing. The component turns the
        // address /d/sheet into this path by itself.
        server.server.Get("/d/sheet/export", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            std::lock_guard lock(server.mutex);
            res.status = status;
            res.set_content(csv, "text/csv");
        });
        server.Start();
    }

    // A restart forgets the services' ties with the statics; the game makes them again.
    void Restart() {
        ServicesFixture::Restart();
        Game::GameServices::Install();
    }

    void Serve(std::string text, int code = 200) {
        // The handler may be running at the same moment. The new answer holds from the next
        // request on.
        std::lock_guard lock(server.mutex);
        csv = std::move(text);
        status = code;
    }

    // Version and built-in copy are set before the object enters the scene, because the first
    // frame already compares and stores them. The scene owns the component, so the reference ends
    // with a restart or with the object.
    RemoteCSVLevelConfig& Place(int versionDefault, std::vector<Config> builtIn) {
        auto object = Engine::GameObject::New("Sheet");
        auto* sheet = object->AddComponent<RemoteCSVLevelConfig>();
        sheet->versionDefault(versionDefault);
        sheet->configs(std::move(builtIn));
        engine->scene().AddRoot(std::move(object));
        engine->Step();  // its first active frame stores the built-in copy
        return *sheet;
    }

    // What remote configuration would publish, then the load event.
    void Publish(int version, const std::string& url) {
        // The values must be in place before the event is raised, as the event is what makes the
        // sheet look at them.
        auto config = std::make_unique<QorFirebaseRemoteConfig>();
        config->levelConfigVersion = version;
        config->levelConfigURL = url;
        QorFirebaseRemoteConfig::SetInstance(std::move(config));
        QorFirebaseManager::eventRemoteConfigLoaded.Raise();
    }

    bool Settled(RemoteCSVLevelConfig& sheet) {
        // Also true at once when no download was started, so callers check the request count or
        // the stored version as well.
        return StepUntil([&] { return !sheet.isDownloading(); });
    }

    // Asking for a level that has no record yet creates one from the default table, so the result
    // has an entry for each level asked for.
    std::vector<Config> Stored(int count) {
        std::vector<Config> stored;
        for (int k = 0; k < count; ++k) stored.push_back({DataLevel::Get(k).variant(), DataLevel::Get(k).difficult()});
        return stored;
    }

    LocalServer server;
    // Two levels, so tests can tell the levels a sheet covers from later ones it must leave alone.
    std::string csv = "level,variant,difficult\n1,12,3\n2,14,4";
    int status = 200;
};

TEST_F(LevelSheet, AFirstRunStoresTheBuiltInCopyAndItsVersion) {
    std::vector<Config> builtIn;
    // Variants run from 7 to 16 and difficulties from 0 to 3: level index 13, for example, gets 7
    // + 3 = 10 and 1. Neighbours differ, so a copy shifted by one would show.
    for (int k = 0; k < 100; ++k) builtIn.push_back({7 + k % 10, k % 4});
    EXPECT_EQ(DataLevel::configVersion().value(), -1);
    RemoteCSVLevelConfig& sheet = Place(3, builtIn);
    EXPECT_EQ(Stored(100), builtIn);
    EXPECT_EQ(DataLevel::configVersion().value(), 3);
    EXPECT_FALSE(sheet.configs().has_value()) << "emptied after the store";

    // Older versions and the equal one, 3, must not start a download; only a greater number does.
    for (int published : {0, 2, 3}) {
        Publish(published, server.url("/d/sheet"));
        EXPECT_FALSE(sheet.isDownloading());
    }
    // Gives a request that was started late the time to reach the server before the count is
    // checked.
    StepFor(0.1);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(LevelSheet, DownloadsOnlyAVersionNewerThanTheStoredAndTheBuiltInOnes) {
    struct Case {
        int stored, builtIn, published;
        size_t downloads;
        int versionAfter;
    };
    // In the first case 5 is above both versions and is fetched. In the second the built-in 6
    // beats the stored 2 at start, so the published 5 comes too late. In the last the stored 7
    // outranks both and stays.
    const Case cases[] = {
        {3, 3, 5, 1, 5},
        {2, 6, 5, 0, 6},  // the built-in copy is newer and was stored at start
        {5, 3, 5, 0, 5},
        {7, 3, 5, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", built-in " + std::to_string(c.builtIn) +
                     ", published " + std::to_string(c.published));
        Restart();
        // The server lives on through the restarts and keeps counting, so each case looks at the
        // difference.
        const size_t before = server.Count();
        // Set before the component is placed, since its first frame decides by this number whether
        // to store the built-in copy.
        DataLevel::configVersion().value(c.stored);
        RemoteCSVLevelConfig& sheet = Place(c.builtIn, {{8, 1}});
        Publish(c.published, server.url("/d/sheet"));
        ASSERT_TRUE(Settled(sheet));
        EXPECT_EQ(server.Count() - before, c.downloads);
        EXPECT_EQ(DataLevel::configVersion().value(), c.versionAfter);
    }
}

TEST_F(LevelSheet, ADownloadedSheetIsStoredIntoTheLevelRecordsAndSaved) {
    DataLevel::configVersion().value(3);
    // Four records with a variant the served sheet does not use. The sheet has two lines, so the
    // last two records must still show 11 afterwards.
    for (int k = 0; k < 4; ++k) DataLevel::Get(k).variant(11);
    // The built-in version equals the stored one, so the empty built-in copy is not stored over
    // the records.
    RemoteCSVLevelConfig& sheet = Place(3, {});
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));

    ASSERT_EQ(server.Count(), 1u);
    const auto seen = server.Requests()[0];
    EXPECT_EQ(seen.query, "format=csv");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    // Only the variant was set above, so the difficulty of the untouched levels is still that of
    // the default table.
    const int keep2 = Game::LevelDataDefaults::For(2).difficult(), keep3 = Game::LevelDataDefaults::For(3).difficult();
    EXPECT_EQ(Stored(4), (std::vector<Config>{{12, 3}, {14, 4}, {11, keep2}, {11, keep3}})) << "later levels keep theirs";
    EXPECT_EQ(DataLevel::configVersion().value(), 5);

    // The tuning reached the device with the store; the version follows with the next save.
    DataLevel::Save();
    Restart();
    EXPECT_EQ(Stored(2), (std::vector<Config>{{12, 3}, {14, 4}}));
    EXPECT_EQ(DataLevel::configVersion().value(), 5);
    RemoteCSVLevelConfig& next = Place(3, {});
    // The same version is published again: 5 is not above the saved 5, so the request count stays
    // at one.
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(next));
    EXPECT_EQ(server.Count(), 1u) << "the next start does not download again";
}

TEST_F(LevelSheet, TheAuthoredAddressServesWhenRemoteConfigurationNamesNone) {
    DataLevel::configVersion().value(0);
    // Built by hand because Place does not set an authored address.
    auto object = Engine::GameObject::New("Sheet");
    auto* sheet = object->AddComponent<RemoteCSVLevelConfig>();
    sheet->urlDefault(server.url("/d/sheet"));
    engine->scene().AddRoot(std::move(object));
    engine->Step();
    Publish(1, "");
    ASSERT_TRUE(Settled(*sheet));
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(DataLevel::configVersion().value(), 1);
}

TEST_F(LevelSheet, ASheetWithABadCellIsRefusedWholeAndTriedAgainAtTheNextLoad) {
    std::string text = "level,variant,difficult\n";
    for (int line = 1; line <= 12; ++line)
        text += std::to_string(line) + "," + (line == 10 ? std::string("ten") : std::to_string(8 + line % 5)) + ",1\n";
    Serve(text);
    // Difficulty 2 where the sheet says 1 throughout, so even a level whose variant happens to
    // agree would show an overwrite.
    const std::vector<Config> builtIn(12, Config{9, 2});
    RemoteCSVLevelConfig& sheet = Place(3, builtIn);
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));
    EXPECT_EQ(Stored(12), builtIn) << "no level is overwritten, none zeroed";
    EXPECT_EQ(DataLevel::configVersion().value(), 3);
    // The message is looked for only where the development log is on.
    if (kDevelopmentLog) {
        EXPECT_TRUE(LogContains("line 10, cell 1"));
    }
    // Longer than the three seconds after which a failed download would be tried again.
    StepFor(4);  // a refused sheet is no failed download: no retry
    EXPECT_EQ(server.Count(), 1u);

    Serve("level,variant,difficult\n1,13,2");
    // The refused sheet left the version at 3, so publishing the same 5 is enough to fetch the
    // corrected one.
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_EQ(DataLevel::Get(0).variant(), 13);
    EXPECT_EQ(DataLevel::configVersion().value(), 5);
}

TEST_F(LevelSheet, ASheetThatIsNoTuningIsRefusedAndItsVersionNotTaken) {
    std::string moreLevels = "level,variant,difficult\n";
    // The loop includes count() itself, which makes one line more than there are levels.
    for (int k = 0; k <= LevelDataDefaults::count(); ++k) moreLevels += "x,9,2\n";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"only a header", "level,variant,difficult"},
        {"a page without commas", "<html>\n<body>\nsign in\n</body>\n</html>\n"},
        // Each of these once made a record per line, more than a save can hold.
        {"a header and a million empty lines", "h\n" + std::string(1000000, '\n')},
        {"two hundred thousand level lines", "h\n" + [] {
             std::string lines;
             for (int k = 0; k < 200000; ++k) lines += ",9,2\n";
             return lines;
         }()},
        {"one line more than there are levels", moreLevels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps each text below the size limit, so that it is refused for its content and not for
        // its length.
        ASSERT_LT(c.text.size(), RemoteCSV::kMaxSheetBytes);
        Restart();
        DataLevel::configVersion().value(3);
        Serve(c.text);
        RemoteCSVLevelConfig& sheet = Place(3, {});
        // Taken after the component's first frame and before the download, so any difference later
        // can only come from the refused sheet.
        const std::vector<Config> kept = Stored(3);
        const size_t before = server.Count();
        Publish(5, server.url("/d/sheet"));
        ASSERT_TRUE(Settled(sheet));
        EXPECT_EQ(server.Count(), before + 1);
        EXPECT_EQ(Stored(3), kept);
        EXPECT_EQ(DataLevel::configVersion().value(), 3) << "fetched again at the next start";
    }
}

TEST_F(LevelSheet, AFailedSaveKeepsTheVersionSoTheSheetIsFetchedAgain) {
    DataLevel::configVersion().value(3);
    RemoteCSVLevelConfig& sheet = Place(3, {});
    // The record's file cannot be written: its place is taken by a folder.
    DataLevel::Save();
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path))
        if (entry.path().filename() == "Game.DataLevel") file = entry.path();
    ASSERT_FALSE(file.empty());
    std::filesystem::remove(file);
    // The folder is given something inside, because an empty one could be removed or replaced by a
    // file on some systems and the save might then succeed.
    std::filesystem::create_directories(file / "taken");
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));
    // The version must not run ahead of the tuning on the device. Had it become 5 here, the second
    // Publish below would not download anything.
    EXPECT_EQ(DataLevel::configVersion().value(), 3);
    if (kDevelopmentLog) {
        EXPECT_TRUE(LogContains("could not be saved"));
    }

    // With the folder gone the save can work again, and the same version is fetched a second time.
    std::filesystem::remove_all(file);
    Publish(5, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_EQ(DataLevel::configVersion().value(), 5);
    EXPECT_EQ(Stored(2), (std::vector<Config>{{12, 3}, {14, 4}}));
}

TEST_F(LevelSheet, AFailedDownloadIsRetriedThreeTimesThreeSecondsApartOnUnscaledTime) {
    Serve("", 503);
    // Game time stands still, so a retry that waited on scaled time would never come.
    Engine::Time::timeScale(0);
    RemoteCSVLevelConfig& sheet = Place(3, {});
    Publish(5, server.url("/d/sheet"));
    // Attempt 1 is the download itself, 2 to 4 are the retries. Each round stops at 2.9 seconds,
    // still short of the interval, and then adds 0.15 to reach 3.05 and set off the next one.
    for (size_t attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_TRUE(StepUntil([&] { return server.Count() == attempt && !sheet.isDownloading(); }));
        engine->StepSeconds(2.9);
        // Makes sure no request is still on its way, so the unchanged count really means that none
        // was sent.
        ASSERT_TRUE(WebIdle());
        EXPECT_EQ(server.Count(), attempt) << "not before the interval";
        engine->StepSeconds(0.15);
    }
    StepFor(0.2);
    engine->StepSeconds(30);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 4u) << "one download and three retries, then it gives up";
    EXPECT_EQ(sheet.reloadAttempCount(), 3);
    EXPECT_EQ(DataLevel::configVersion().value(), 3);

    // An empty answer is a failure too, and the count is never reset: no more tries this run.
    Serve("", 200);
    // A newer version still gets its one download, which makes five requests. With the three
    // retries used up, its failure is not followed by another.
    Publish(6, server.url("/d/sheet"));
    ASSERT_TRUE(Settled(sheet));
    engine->StepSeconds(10);
    StepFor(0.1);
    EXPECT_EQ(server.Count(), 5u);
    // The time scale is static, so it is put back for whatever runs next in this process.
    Engine::Time::timeScale(1);
}

TEST_F(LevelSheet, WithoutNetworkItGivesUpAfterTheLastRetry) {
    RemoteCSVLevelConfig& sheet = Place(3, {});
    Publish(5, ClosedUrl("/d/sheet"));
    // The first three rounds each wait for a failure and step past the interval into the next
    // retry; the fourth waits for the last retry to fail and shows that nothing follows.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Settled(sheet));
        engine->StepSeconds(3.05);
    }
    ASSERT_TRUE(Settled(sheet));
    EXPECT_EQ(sheet.reloadAttempCount(), 3);
    engine->StepSeconds(10);
    EXPECT_FALSE(sheet.isDownloading());
    EXPECT_EQ(DataLevel::configVersion().value(), 3);
}

TEST_F(LevelSheet, DestroyingTheComponentCancelsAPendingRetry) {
    Serve("", 500);
    RemoteCSVLevelConfig& sheet = Place(3, {});
    Publish(5, server.url("/d/sheet"));
    // The first download has failed by now and the retry is waiting, which is the state the test
    // needs before it destroys the object.
    ASSERT_TRUE(Settled(sheet));
    Engine::Object::Destroy(sheet.gameObject());
    // Steps well past the three seconds. A timer that outlived its component would send a second
    // request here.
    engine->StepSeconds(5);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 1u);
}

}  // namespace
