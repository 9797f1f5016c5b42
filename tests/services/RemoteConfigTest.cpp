/*
 * Checks the remote configuration in layers: text values converted into a record, a JSON answer
 * read into a map of keys and texts, and then the whole start-up against a local server. In the
 * start-up tests Serve() sets what the server answers, StartGame() installs the services and
 * registers them, and Loaded() steps frames until the loaded event arrives. Restart() begins
 * another run over the same data folder, which is how values kept on disk are told apart from
 * fetched ones. The server's thread and the test share the answer under the server's mutex.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/Firebase/HttpFirebaseServices.h"
#include "services/Firebase/HttpRemoteConfig.h"
#include "services/Firebase/QorFirebaseManager.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/Firebase/RemoteConfigAnswer.h"
#include "services/Firebase/ServiceWorker.h"
#include "tests/services/ServicesLocalServer.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Game;
using ServicesTests::ClosedUrl;
using ServicesTests::LocalServer;

namespace {

// A record is built whole or not at all: one bad value among good ones gives a null result and an
// error naming the key. The expected fields of a failing case are fillers that are never compared.
TEST(RemoteConfigValues, ConvertEachKeyToItsFieldOrFailTheWholeRecord) {
    struct Case {
        const char* name;
        QorFirebaseRemoteConfig::Values values;
        bool loads;
        float timeStart, timeBetween;
        int showInter, version;
        std::string url;
    };
    // With no keys the record holds 60, 60, 2, 0 and an empty address, so any other number in a
    // row comes from its values. The sheet version has a bound of its own: 1000000 is taken, while
    // 2147483647 is refused although it fits an int.
    const Case cases[] = {
        {"floats from whole and decimal text", {{"adsInterTimeStart", "90"}, {"adsInterTimeBetween", "45.5"}},
         true, 90, 45.5f, 2, 0, ""},
        {"no keys keep every default", {}, true, 60, 60, 2, 0, ""},
        {"a key naming no field is ignored", {{"somethingElse", "abc"}, {"levelConfigVersion", "7"}}, true, 60, 60,
         2, 7, ""},
        {"the string field takes the text unchanged", {{"levelConfigURL", " https://sheets.example/d/1 "}}, true, 60,
         60, 2, 0, " https://sheets.example/d/1 "},
        {"white space and a sign around numbers", {{"levelStartToShowInter", " +3 "}, {"adsInterTimeStart", "+1.5"}},
         true, 1.5f, 60, 3, 0, ""},
        {"the ends of the ranges", {{"adsInterTimeStart", "0"}, {"levelStartToShowInter", "0"},
         {"levelConfigVersion", "1000000"}}, true, 0, 60, 0, 1000000, ""},
        {"negative seconds before the first ad", {{"adsInterTimeStart", "-1.5"}}, false, 0, 0, 0, 0, ""},
        {"negative seconds between ads", {{"adsInterTimeBetween", "-5"}}, false, 0, 0, 0, 0, ""},
        {"a negative count of levels", {{"levelStartToShowInter", "-1"}}, false, 0, 0, 0, 0, ""},
        {"a negative sheet version", {{"levelConfigVersion", "-1"}}, false, 0, 0, 0, 0, ""},
        {"a sheet version that stops the sheet for good", {{"levelConfigVersion", "2147483647"}}, false, 0, 0, 0, 0, ""},
        {"not a number", {{"adsInterTimeBetween", "NaN"}}, false, 0, 0, 0, 0, ""},
        {"letters in a float field", {{"adsInterTimeBetween", "45.5"}, {"adsInterTimeStart", "ninety"}}, false, 0, 0, 0, 0, ""},
        {"a decimal comma is not the invariant form", {{"adsInterTimeStart", "45,5"}}, false, 0, 0, 0, 0, ""},
        {"a fraction in an integer field", {{"levelConfigVersion", "3.5"}}, false, 0, 0, 0, 0, ""},
        {"an empty number", {{"levelStartToShowInter", ""}}, false, 0, 0, 0, 0, ""},
        {"an integer out of range", {{"levelConfigVersion", "99999999999"}}, false, 0, 0, 0, 0, ""},
        {"no usable number of seconds", {{"adsInterTimeStart", "inf"}}, false, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::unique_ptr<QorFirebaseRemoteConfig> config = QorFirebaseRemoteConfig::FromValues(c.values, error);
        // Fatal rather than an EXPECT, because a null record would be read through further down.
        ASSERT_EQ(config != nullptr, c.loads) << error;
        if (!c.loads) {
            EXPECT_NE(error.find("key '"), std::string::npos);
            continue;
        }
        EXPECT_FLOAT_EQ(config->adsInterTimeStart, c.timeStart);
        EXPECT_FLOAT_EQ(config->adsInterTimeBetween, c.timeBetween);
        EXPECT_EQ(config->levelStartToShowInter, c.showInter);
        EXPECT_EQ(config->levelConfigVersion, c.version);
        EXPECT_EQ(config->levelConfigURL, c.url);
    }
}

// Covers what the parser accepts as a whole and, at the end, which values it passes over. An
// accepted answer may still leave keys out: nested objects, lists and nulls have no plain text
// form.
TEST(RemoteConfigAnswer, ReadsAnObjectKeepingItsPlainValues) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The oversized text is well-formed JSON, nine bytes longer than kMaxAnswerBytes, so only the
    // size check can refuse it.
    const Case cases[] = {
        {"strings, numbers and booleans", R"({"a": "x", "b": 90, "c": 45.5, "d": true})", true},
        {"an empty object", "{}", true},
        {"not JSON", "adsInterTimeStart=90", false},
        {"cut short", R"({"adsInterTimeStart": "9)", false},
        {"an array", R"(["adsInterTimeStart", 90])", false},
        {"a nested object is left out", R"({"adsInterTimeStart": {"value": 90}})", true},
        {"a null value is left out", R"({"levelConfigURL": null})", true},
        {"too large", "{\"k\": \"" + std::string(HttpRemoteConfig::kMaxAnswerBytes, 'x') + "\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry made beforehand shows what happens to the caller's map: an accepted answer
        // replaces the contents, so "kept" is gone, and a refused one leaves it in place.
        std::map<std::string, std::string> values{{"kept", "as before"}};
        std::string error;
        EXPECT_EQ(HttpRemoteConfig::ParseAnswer(c.text, values, error), c.accepted) << error;
        EXPECT_EQ(values.count("kept"), c.accepted ? 0u : 1u) << "a refused answer changes nothing";
    }
    std::map<std::string, std::string> values;
    std::string error;
    RemoteConfigAnswer::Ignored ignored;
    // Numbers and booleans arrive as text, 90 as "90" and false as "false". The rest is reported
    // with its JSON type, which lets a caller object to a known key that came with an unusable
    // value.
    ASSERT_TRUE(RemoteConfigAnswer::Parse(R"({"a": 90, "b": 45.5, "c": false, "d": [1], "e": null, "f": {}})", values,
                                          error, &ignored));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"a", "90"}, {"b", "45.5"}, {"c", "false"}}));
    EXPECT_EQ(ignored, (RemoteConfigAnswer::Ignored{{"d", "array"}, {"e", "null"}, {"f", "object"}}));
}

// The game's start-up against a local configuration server.
class RemoteConfigStartUp : public ServicesTests::ServicesFixture {
protected:
    // Answers like a server that supports revalidation: a request carrying the current tag gets
    // 304 and no body, any other gets the full answer. While `etag` is empty no tag is sent and
    // 304 cannot occur.
    RemoteConfigStartUp() {
        server.server.Get("/config.json", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // The handler runs on the server's thread while Serve() may be changing the same three
            // fields from the test.
            std::lock_guard lock(server.mutex);
            if (!etag.empty() && req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            if (!etag.empty()) res.set_header("ETag", etag);
            res.status = status;
            res.set_content(answer, "application/json");
        });
        server.Start();
    }

    // Sets body, tag and status together, so a call that leaves out the later arguments also drops
    // an earlier tag and goes back to 200.
    void Serve(std::string body, std::string tag = "", int code = 200) {
        std::lock_guard lock(server.mutex);
        answer = std::move(body);
        etag = std::move(tag);
        status = code;
    }

    // Starts the services as the game does after its first scene load, then runs frames
    // until the remote configuration has been loaded or the start-up has settled.
    void StartGame(const std::string& remoteUrl, const std::string& analyticsUrl = "") {
        // The services and the event listener are in place before Register(), so the start-up
        // finds its services and its event cannot be missed. The data folder is the same for each
        // run in a test, which is what lets a later run find earlier values.
        HttpFirebaseServices::Settings settings;
        settings.remoteConfigUrl = remoteUrl;
        settings.analyticsUrl = analyticsUrl;
        settings.dataFolder = data.path;
        QorFirebaseManager::SetServices(std::make_unique<HttpFirebaseServices>(settings));
        // Starts the count again for this run, or Loaded() would return at once on the event of an
        // earlier one.
        loads = 0;
        QorFirebaseManager::eventRemoteConfigLoaded.Add(this, [this] { ++loads; });
        QorFirebaseManager::Register(engine->runtime());
    }
    // Returns on the first event. A test that cares about a second one has to step on and look at
    // `loads` itself.
    bool Loaded() {
        return StepUntil([this] { return loads > 0; });
    }

    LocalServer server;
    // These three fields belong to the server's mutex once the server has started; change them
    // through Serve().
    std::string answer = "{}";
    std::string etag;
    int status = 200;
    int loads = 0;
};

// Mixes quoted and bare numbers, both of which must convert, with a key that no field has.
TEST_F(RemoteConfigStartUp, LoadsTheServersValuesIntoANewRecordAndRaisesTheEventOnce) {
    Serve(R"({"adsInterTimeStart": "90", "adsInterTimeBetween": 45.5, "levelConfigVersion": "4",
              "somethingNew": "ignored"})");
    // Kept only to compare addresses. The old record is replaced during loading, so this pointer
    // must not be read through afterwards.
    QorFirebaseRemoteConfig* before = QorFirebaseRemoteConfig::instance();
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(QorFirebaseManager::isInitialized());
    // Time for a second event to show up before the count is checked.
    StepFor(0.2);
    EXPECT_EQ(loads, 1);

    QorFirebaseRemoteConfig* config = QorFirebaseRemoteConfig::instance();
    EXPECT_NE(config, before) << "the record is replaced whole";
    EXPECT_FLOAT_EQ(config->adsInterTimeStart, 90);
    EXPECT_FLOAT_EQ(config->adsInterTimeBetween, 45.5f);
    EXPECT_EQ(config->levelConfigVersion, 4);
    EXPECT_EQ(config->levelConfigURL, "") << "a server without the key leaves it empty";
    EXPECT_EQ(config->levelStartToShowInter, 2);
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

// The spacing of 45.5 is valid by itself, yet the field stays at 60 because "soon" spoils the
// whole answer. The event is still raised, so code waiting for the configuration goes on with the
// defaults.
TEST_F(RemoteConfigStartUp, AnAnswerWithAValueThatDoesNotConvertIsNotTakenInPart) {
    Serve(R"({"adsInterTimeStart": "soon", "adsInterTimeBetween": "45.5"})");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeBetween, 60) << "a first run keeps its defaults";
    if (kDevelopmentLog) {
        EXPECT_TRUE(LogContains("adsInterTimeStart"));
    }
}

// A failed fetch must end in the same single event as a good one; otherwise the game would wait
// for its configuration for as long as it is offline.
TEST_F(RemoteConfigStartUp, WithoutNetworkOnAFirstRunTheDefaultsLoadAndTheEventIsRaisedOnce) {
    StartGame(ClosedUrl("/config.json"));
    ASSERT_TRUE(Loaded());
    StepFor(0.2);
    EXPECT_EQ(loads, 1);
    QorFirebaseRemoteConfig* config = QorFirebaseRemoteConfig::instance();
    EXPECT_FLOAT_EQ(config->adsInterTimeStart, 60);
    EXPECT_FLOAT_EQ(config->adsInterTimeBetween, 60);
    EXPECT_EQ(config->levelConfigVersion, 0);
}

TEST_F(RemoteConfigStartUp, ALaterRunWithoutNetworkActivatesWhatAnEarlierRunFetched) {
    Serve(R"({"adsInterTimeStart": 90, "levelConfigURL": "https://sheets.example/d/abc"})");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    StepFor(0.1);  // the worker keeps the activated values on disk

    // The second run has no server to ask and the default is 60, so 90 can only have come from the
    // data folder.
    Restart();
    StartGame(ClosedUrl("/config.json"));
    ASSERT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 90);
    EXPECT_EQ(QorFirebaseRemoteConfig::instance()->levelConfigURL, "https://sheets.example/d/abc");
}

// On a match the server sends no body, so the 45.5 in the second run must come from disk. The tag
// has to go back exactly as it came, quotes included.
TEST_F(RemoteConfigStartUp, TheNextRunAsksWithTheETagAndA304KeepsTheActivatedValues) {
    Serve(R"({"adsInterTimeBetween": 45.5})", "\"v1\"");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    StepFor(0.1);
    EXPECT_EQ(server.Requests()[0].header("If-None-Match"), "") << "nothing to revalidate on a first run";

    Restart();
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(server.Count(), 2u);
    EXPECT_EQ(server.Requests()[1].header("If-None-Match"), "\"v1\"");
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeBetween, 45.5f);

    // A changed configuration replaces the kept one.
    Restart();
    // The client still offers "v1", which no longer matches, so the handler sends the full body
    // and 20 takes over.
    Serve(R"({"adsInterTimeBetween": 20})", "\"v2\"");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeBetween, 20);
}

// Stores 75 in a good run, then starts once for each bad answer. The cases build on one another:
// if any of them overwrote the stored value, that pass or the next would no longer read 75.
TEST_F(RemoteConfigStartUp, AMalformedOrFailedAnswerIsAFailedFetchAndTheActiveValuesStay) {
    Serve(R"({"adsInterTimeStart": 75})");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    StepFor(0.1);

    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Two cases isolate one check each: the oversized body is blanks followed by a valid empty
    // object, so only its length is wrong, and the server error carries a usable 5 that the status
    // alone must keep out.
    const Case cases[] = {
        {"not JSON", "<html>maintenance</html>", 200},
        {"a nested value", R"({"adsInterTimeStart": {"v": 5}})", 200},
        {"oversized", std::string(HttpRemoteConfig::kMaxAnswerBytes + 10, ' ') + "{}", 200},
        {"a server error", R"({"adsInterTimeStart": 5})", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Serve(c.body, "", c.status);
        StartGame(server.url("/config.json"));
        ASSERT_TRUE(Loaded());
        EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 75);
    }
}

// The same kinds of value under a known key make the answer fail, as the next test shows. Here
// they sit under keys without a field, so 90 must still load.
TEST_F(RemoteConfigStartUp, UnknownKeysOfAnyKindAreIgnored) {
    Serve(R"({"adsInterTimeStart": 90, "experiments": ["a", "b"], "retired": null, "nested": {"x": 1}})");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 90);
}

// For each bad answer there are two runs, one that receives it and one without network. The second
// shows what is on disk: a rejected answer must not have been stored even if the first run looked
// right.
TEST_F(RemoteConfigStartUp, AnAnswerThatFailsACheckLeavesTheKeptValuesForAnOfflineStart) {
    Serve(R"({"adsInterTimeStart": 75, "levelConfigVersion": 4})");
    StartGame(server.url("/config.json"));
    ASSERT_TRUE(Loaded());
    StepFor(0.1);  // the worker keeps the activated values on disk

    struct Case {
        const char* name;
        std::string body;
        const char* logged;
    };
    // The first body also has a valid version 5. Version 4 in the checks below proves that this
    // good half was not taken over either.
    const Case cases[] = {
        {"a value that does not convert", R"({"adsInterTimeStart": "NaN", "levelConfigVersion": 5})", "adsInterTimeStart"},
        {"negative ad spacing", R"({"adsInterTimeBetween": -30})", "adsInterTimeBetween"},
        {"a huge sheet version", R"({"levelConfigVersion": 2147483647})", "levelConfigVersion"},
        {"a negative sheet version", R"({"levelConfigVersion": "-3"})", "levelConfigVersion"},
        {"a known key with a list", R"({"levelConfigURL": ["https://a.example"]})", "levelConfigURL"},
        {"a known key with null", R"({"levelConfigVersion": null})", "levelConfigVersion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Serve(c.body);
        StartGame(server.url("/config.json"));
        ASSERT_TRUE(Loaded());
        // Gives the worker time to write, so that values stored by mistake would be found by the
        // offline run.
        StepFor(0.1);
        EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 75);
        EXPECT_EQ(QorFirebaseRemoteConfig::instance()->levelConfigVersion, 4);
        if (kDevelopmentLog) {
            EXPECT_TRUE(LogContains(c.logged));
        }

        Restart();
        StartGame(ClosedUrl("/config.json"));
        ASSERT_TRUE(Loaded());
        EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 75) << "not the built-in default";
        EXPECT_EQ(QorFirebaseRemoteConfig::instance()->levelConfigVersion, 4);
    }
}

// The tag and the values are judged separately: a tag that cannot be sent back is dropped, while
// the values that came with it are used.
TEST_F(RemoteConfigStartUp, AnUnusableETagIsForgottenAndTheNextRunFetchesAnew) {
    struct Case {
        const char* name;
        std::string tag;
    };
    // The last tag has kMaxETagBytes letters plus its two quotes, which puts it two bytes over the
    // limit.
    const Case cases[] = {
        {"a control character", "\"v1\x01\""},
        {"a delete character", "\"v1\x7f\""},
        {"a space", "\"v 1\""},
        {"far too long", "\"" + std::string(HttpRemoteConfig::kMaxETagBytes, 'v') + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Removes what the previous case stored, so each case begins as a first run. It comes
        // after Restart() and before StartGame(), between the two runs that use the file.
        std::filesystem::remove(std::filesystem::path(data.path) / "RemoteConfig.json");
        const size_t before = server.Count();
        Serve(R"({"adsInterTimeBetween": 45.5})", c.tag);
        StartGame(server.url("/config.json"));
        ASSERT_TRUE(Loaded());
        StepFor(0.1);
        EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeBetween, 45.5f) << "the values are good";

        Restart();
        // Serves the same tag with a new value. A client that sent the tag back would get a 304
        // and stay at 45.5, so reading 20 proves a full fetch.
        Serve(R"({"adsInterTimeBetween": 20})", c.tag);
        StartGame(server.url("/config.json"));
        ASSERT_TRUE(Loaded());
        ASSERT_EQ(server.Count(), before + 2);
        EXPECT_EQ(server.Requests().back().header("If-None-Match"), "");
        EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeBetween, 20);
    }
    // The opposite check: a weak tag, with its W/ prefix, is well-formed and must not be thrown
    // out with the others.
    EXPECT_TRUE(HttpRemoteConfig::IsUsableETag("W/\"0815-a\""));
}

// No event is expected, so the test steps a fixed 0.3 s instead of calling Loaded(), which would
// wait for nothing and fail.
TEST_F(RemoteConfigStartUp, WithNoAddressesTheServicesAreNotAvailableAndNothingHappens) {
    StartGame("", "");
    StepFor(0.3);
    EXPECT_FALSE(QorFirebaseManager::isInitialized());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(QorFirebaseManager::analytics(), nullptr);
}

// The second Register() comes while the first start may still be under way, so a guard that took
// effect only after loading would let two requests through.
TEST_F(RemoteConfigStartUp, StartsOncePerRun) {
    Serve(R"({"adsInterTimeStart": 90})");
    StartGame(server.url("/config.json"));
    QorFirebaseManager::Register(engine->runtime());
    ASSERT_TRUE(Loaded());
    StepFor(0.3);
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(loads, 1);
}

// Drives HttpRemoteConfig directly, with its own worker and file, because a normal start fetches
// just once. The second call still gets its callback, with false, and the request count stays at
// 1.
TEST_F(RemoteConfigStartUp, FetchesNoMoreOftenThanTheMinimumInterval) {
    Serve(R"({"adsInterTimeStart": 90})");
    auto worker = std::make_shared<ServiceWorker>();
    HttpRemoteConfig remote(server.url("/config.json"), std::filesystem::path(data.path) / "rc.json", worker);
    std::atomic<int> done{0};
    remote.SetConfigSettingsAsync({10000, 60000}, [] {});
    remote.FetchAndActivateAsync([&](bool activated) {
        EXPECT_TRUE(activated);
        ++done;
    });
    // The second fetch waits for the first to finish; asked earlier, it would test overlapping
    // calls rather than the interval.
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    remote.FetchAndActivateAsync([&](bool activated) {
        EXPECT_FALSE(activated);
        ++done;
    });
    ASSERT_TRUE(StepUntil([&] { return done == 2; }));
    EXPECT_EQ(server.Count(), 1u);
    // `done` and `remote` are destroyed before `worker`, so the worker is stopped while both still
    // exist.
    worker->Stop();
}

}  // namespace
