/*
 * Checks how analytics events are queued, stored in a file and posted in batches, using a local
 * HTTP server whose replies each test scripts. An event stays in the queue and its file until a
 * reply settles it: a 2xx confirms it, most other 4xx replies drop it, and other failures keep it
 * and start a retry pause. Requests are handled on server threads, so tests step the engine until
 * both the request count and the client's own state have caught up. Consent gates the whole path,
 * and withdrawing it deletes what was stored. The last tests send level results through
 * QorFirebaseManager and LogHelper, with the decision taken from DataConsent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/Data/DataConsent.h"
#include "services/Firebase/HttpFirebaseServices.h"
#include "services/Firebase/MeasurementProtocolAnalytics.h"
#include "services/Firebase/QorFirebaseManager.h"
#include "services/Log/LogHelper.h"
#include "tests/services/ServicesLocalServer.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Game;
using nlohmann::json;
using ServicesTests::ClosedUrl;
using ServicesTests::LocalServer;

namespace {

// An event without what every event carries (its time, the session, the engagement).
json Plain(json event) {
    // These three fields differ from run to run and would rule out an exact comparison. The event
    // is taken by value, so the caller's copy keeps them. An event without params would throw
    // here, because the lookup creates a null and erasing a key from a null is a type error.
    event.erase("timestamp_micros");
    event["params"].erase("session_id");
    event["params"].erase("engagement_time_msec");
    return event;
}

int64_t NowMicros() {
    using namespace std::chrono;
    // Wall clock time, as the event timestamps compared with it are microseconds since the epoch.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr const char* kMeasurementId = "G-TEST123";
// The ampersand separates parameters in a query string, so the value only arrives whole if the
// client escapes it.
constexpr const char* kApiSecret = "s3cr3t&key";

// A collection endpoint that records each POST and answers with the status the test sets;
// "drop" sends headers and then cuts the connection.
class Analytics : public ServicesTests::ServicesFixture {
protected:
    Analytics() {
        server.server.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // The list of answers is shared with the test thread, which replaces it in Answer
            // under the same lock.
            std::lock_guard lock(server.mutex);
            // Each request uses up one answer in order, and an empty list means success, so a test
            // with no failures has nothing to script.
            const std::string next = answers.empty() ? "ok" : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            if (next == "drop") {
                res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            // Anything but "ok" and "drop" is read as a number, so an entry must be one of those
            // words or a status code.
            res.status = next == "ok" ? 204 : std::stoi(next);
        });
        // A collection address that has moved, with the code in the path.
        server.server.Post(R"(/moved/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // The status comes from the path: a post to /moved/307 is answered with 307.
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", "/elsewhere");
        });
        // A client that turns the redirected post into a GET loses the body yet still gets a 204
        // here. The final status alone therefore does not prove that the batch was delivered.
        server.server.Get("/elsewhere", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            res.status = 204;
        });
        server.server.Post("/elsewhere", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            res.status = 204;
        });
        // Busy once, with a pause to wait.
        server.server.Post("/busy", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // Only the first request is turned away. The counter is atomic because the handler
            // runs on the server's threads.
            res.status = ++busyHits == 1 ? 429 : 204;
            res.set_header("Retry-After", "30");
        });
        // Started last, so no request can come in before its handler is registered.
        server.Start();
    }

    void Answer(std::vector<std::string> next) {
        std::lock_guard lock(server.mutex);
        answers = std::move(next);
    }

    // A player who has accepted, unless told otherwise.
    std::unique_ptr<MeasurementProtocolAnalytics> Make(const std::string& url, bool consent = true) {
        // The id and the queue live in the data folder, so a second object made in the same test
        // picks up what the first one left there. The object starts without consent, which is why
        // it has to be given here before anything is kept or sent.
        auto analytics = std::make_unique<MeasurementProtocolAnalytics>(url, kMeasurementId, kApiSecret, data.path);
        if (consent) analytics->SetConsent(true);
        return analytics;
    }

    bool Exists(const char* file) { return std::filesystem::exists(std::filesystem::path(data.path) / file); }

    // The events of every batch the server saw, in order.
    std::vector<json> Events() {
        // Reads every request again on each call, so an event that was retried appears once per
        // attempt: nine posts of one event give nine entries.
        std::vector<json> events;
        for (const auto& seen : server.Requests()) {
            const json body = json::parse(seen.body);
            for (const json& e : body["events"]) events.push_back(e);
        }
        return events;
    }

    LocalServer server;
    std::vector<std::string> answers;
    std::atomic<int> busyHits{0};
};

TEST_F(Analytics, PostsTheMeasurementProtocolShapeWithTheCredentialsInTheQuery) {
    const int64_t before = NowMicros();
    auto analytics = Make(server.url("/mp/collect"));
    analytics->LogEvent("login");
    // The server counts a request before the client has seen the reply, so the test also waits for
    // the queue to empty. Logging the second event only then puts it in a batch of its own.
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1 && analytics->queuedCount() == 0; }));
    analytics->LogEvent("level_win", "level", 5);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 2 && analytics->queuedCount() == 0; }));

    const auto seen = server.Requests();
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].query, "api_secret=s3cr3t&key&measurement_id=G-TEST123") << "decoded by the server";
    json first = json::parse(seen[0].body);
    json second = json::parse(seen[1].body);
    EXPECT_EQ(first["client_id"], analytics->clientId());
    EXPECT_EQ(second["client_id"], analytics->clientId());
    ASSERT_EQ(first["events"].size(), 1u);
    ASSERT_EQ(second["events"].size(), 1u);
    EXPECT_EQ(Plain(first["events"][0]), json({{"name", "login"}, {"params", json::object()}}));
    EXPECT_EQ(Plain(second["events"][0]), json({{"name", "level_win"}, {"params", {{"level", 5}}}}));

    // What the protocol's reports need: when it happened, the session, some engagement.
    for (const json& e : {first["events"][0], second["events"][0]}) {
        // Checked apart from the exact comparison above, since only bounds can be given for values
        // that depend on the clock.
        ASSERT_TRUE(e["timestamp_micros"].is_number_integer()) << e;
        EXPECT_GE(e["timestamp_micros"].get<int64_t>(), before);
        EXPECT_LE(e["timestamp_micros"].get<int64_t>(), NowMicros());
        EXPECT_EQ(e["params"]["session_id"], analytics->sessionId());
        EXPECT_GE(e["params"]["engagement_time_msec"].get<int64_t>(), 1);
    }
    EXPECT_FALSE(analytics->sessionId().empty());
}

TEST_F(Analytics, TheClientIdIsARandomUuidMadeOnceAndKept) {
    std::string first;
    {
        auto analytics = Make(server.url("/mp/collect"));
        first = analytics->clientId();
    }
    // The fixed 4 and the digit from 8 to b are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    EXPECT_EQ(Make(server.url("/mp/collect"))->clientId(), first);

    // A file that does not hold a valid id is replaced, and the replacement is stored as well, as
    // the next object must read the same one.
    data.Write(MeasurementProtocolAnalytics::kClientIdFile, "not an id\n");
    const std::string remade = Make(server.url("/mp/collect"))->clientId();
    EXPECT_NE(remade, first);
    EXPECT_EQ(Make(server.url("/mp/collect"))->clientId(), remade);
}

TEST_F(Analytics, SendsInBatchesOfAtMost25InOrderAndEachEventOnce) {
    auto analytics = Make(server.url("/mp/collect"));
    // Sixty events need at least three posts, for example 25, 25 and 10. The test fixes only the
    // upper bound, the order and the total, so how the batches are split may change.
    for (int i = 1; i <= 60; ++i) analytics->LogEvent("level_win", "level", i);
    ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0; }));

    for (const auto& seen : server.Requests()) EXPECT_LE(json::parse(seen.body)["events"].size(), 25u);
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 60u);
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(events[i - 1]["params"]["level"], i);
    EXPECT_EQ(data.Read(MeasurementProtocolAnalytics::kQueueFile), "");
}

TEST_F(Analytics, RetriesA5xxAndADroppedConnectionWithAGrowingPauseOnUnscaledTime) {
    // The pause doubles from two seconds and stops growing at two minutes.
    const float pauses[] = {2, 4, 8, 16, 32, 64, 120, 120};
    // Eight failures, one for each pause, and then a success. Doubling 64 would give 128, so the
    // last two pauses are held at 120.
    Answer({"500", "drop", "503", "500", "500", "500", "500", "500", "ok"});
    Engine::Time::timeScale(0);  // paused game time must not hold the retries back
    auto analytics = Make(server.url("/mp/collect"));
    analytics->LogEvent("level_lose", "level", 3);
    for (size_t i = 0; i < std::size(pauses); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        // The count alone would be too early, as the server records the request before the client
        // knows that it failed.
        ASSERT_TRUE(StepUntil([&] { return server.Count() == i + 1 && analytics->retryDelay() > 0; }));
        EXPECT_FLOAT_EQ(analytics->retryDelay(), pauses[i]);
        // Stops a tenth of a second short of the pause. Any request started too early has finished
        // once the web side is idle, so the count can be trusted.
        engine->StepSeconds(pauses[i] - 0.1);
        ASSERT_TRUE(WebIdle());
        EXPECT_EQ(server.Count(), i + 1) << "not before the pause is over";
    }
    ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0; }));
    EXPECT_EQ(server.Count(), 9u);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 9u) << "nothing more once a 2xx confirmed it";
    for (const json& e : Events()) EXPECT_EQ(Plain(e), json({{"name", "level_lose"}, {"params", {{"level", 3}}}}));
    // The time scale is shared state, so it is put back for whatever runs next.
    Engine::Time::timeScale(1);
}

TEST_F(Analytics, EventsQueuedWithoutNetworkAreDeliveredAfterARestartAndNoneTwice) {
    {
        // Nothing answers at this address, so every attempt fails to connect and the events stay
        // queued.
        auto offline = Make(ClosedUrl("/mp/collect"));
        offline->LogEvent("login");
        offline->LogEvent("level_win", "level", 1);
        offline->LogEvent("level_lose", "level", 2);
        // A running pause shows that a delivery was tried and failed, not merely that none had
        // begun.
        ASSERT_TRUE(StepUntil([&] { return offline->retryDelay() > 0; }));
        EXPECT_EQ(offline->queuedCount(), 3u);
    }
    // Each keeps the time it happened, however late it is sent.
    std::vector<int64_t> queuedAt;
    {
        // The queue file holds one JSON object per line, in the order the events were logged.
        std::stringstream file(data.Read(MeasurementProtocolAnalytics::kQueueFile));
        for (std::string line; std::getline(file, line);)
            queuedAt.push_back(json::parse(line)["timestamp_micros"].get<int64_t>());
    }
    ASSERT_EQ(queuedAt.size(), 3u);
    // A run that stopped mid-write leaves half a line; it is skipped, the others stand.
    data.Write(MeasurementProtocolAnalytics::kQueueFile,
               data.Read(MeasurementProtocolAnalytics::kQueueFile) + R"({"name":"level_w)");
    Restart();

    auto online = Make(server.url("/mp/collect"));
    // Three and not four: the cut-off line is not valid JSON and is left out without losing the
    // lines before it.
    EXPECT_EQ(online->queuedCount(), 3u);
    // Logged after the stored events are loaded, so it has to go out behind them.
    online->LogEvent("login");
    ASSERT_TRUE(StepUntil([&] { return online->queuedCount() == 0; }));
    std::vector<std::string> names;
    for (const json& e : Events()) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"login", "level_win", "level_lose", "login"}));
    for (size_t i = 0; i < queuedAt.size(); ++i) EXPECT_EQ(Events()[i]["timestamp_micros"], queuedAt[i]);

    Restart();
    auto again = Make(server.url("/mp/collect"));
    EXPECT_EQ(again->queuedCount(), 0u) << "confirmed events are not sent again";
}

TEST_F(Analytics, AFullQueueDropsTheOldestWithOneLogLine) {
    auto analytics = Make(ClosedUrl("/mp/collect"));
    // Five more than the queue holds, so the events numbered 1 to 5 have to make way.
    const int total = static_cast<int>(MeasurementProtocolAnalytics::kMaxQueued) + 5;
    for (int i = 1; i <= total; ++i) analytics->LogEvent("level_win", "level", i);
    EXPECT_EQ(analytics->queuedCount(), MeasurementProtocolAnalytics::kMaxQueued);
    int lines = 0;
    for (const std::string& line : logged()) lines += line.find("queue is full") != std::string::npos;
    // The log line is only expected where development logging is on, while the queue bound is
    // checked in every build.
    if (kDevelopmentLog) {
        EXPECT_EQ(lines, 1);
    }

    // The object is gone before the file is read, so the file shows what the next run would find.
    analytics.reset();
    std::stringstream file(data.Read(MeasurementProtocolAnalytics::kQueueFile));
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(json::parse(first)["params"]["level"], 6) << "the five oldest went";
}

TEST_F(Analytics, TheCredentialsNeverReachTheLog) {
    Answer({"500"});
    auto analytics = Make(server.url("/mp/collect"));
    analytics->LogEvent("login");
    ASSERT_TRUE(StepUntil([&] { return analytics->retryDelay() > 0; }));
    auto refused = std::make_unique<MeasurementProtocolAnalytics>("gopher://x/", kMeasurementId, kApiSecret,
                                                                  data.path + "/other");
    refused->LogEvent("login");
    StepFor(0.1);
    // With an empty log the loop below would pass without checking a single line.
    ASSERT_FALSE(logged().empty());
    for (const std::string& line : logged()) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_EQ(line.find(kMeasurementId), std::string::npos) << line;
    }
}

TEST_F(Analytics, OnlyA2xxToThePostItselfOrAfterARedirectKeepingItDeliversABatch) {
    struct Case {
        int code;
        bool delivered;
    };
    // After a 301, 302 or 303 the follow-up may drop the post and its body, so the final 204
    // confirms nothing. A 307 or 308 requires the same method and body to be repeated, so there
    // the 204 counts.
    const Case cases[] = {{301, false}, {302, false}, {303, false}, {307, true}, {308, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Restart();
        // An event left over from an undelivered case would be loaded again and upset the counts
        // of the next one.
        std::filesystem::remove(std::filesystem::path(data.path) / MeasurementProtocolAnalytics::kQueueFile);
        // The server keeps its requests across the cases, so each case counts from where the last
        // one ended.
        const size_t before = server.Count();
        auto analytics = Make(server.url("/moved/" + std::to_string(c.code)));
        analytics->LogEvent("level_win", "level", 2);
        // Two requests: the first post and the one that follows the redirect.
        ASSERT_TRUE(StepUntil([&] { return server.Count() == before + 2; }));
        StepFor(0.1);
        EXPECT_EQ(analytics->queuedCount(), c.delivered ? 0u : 1u);
        EXPECT_EQ(analytics->retryDelay() > 0, !c.delivered) << "an undelivered batch is tried again";
    }
}

TEST_F(Analytics, A4xxOtherThan429IsLoggedAndDroppedAndTheNextEventsGoOn) {
    struct Case {
        const char* answer;
        bool dropped;
    };
    // A refusal such as 400 or 413 would meet the same batch again on every try, and keeping it
    // would block the events behind it. A 429 or a 500 may pass, so that batch stays.
    const Case cases[] = {{"400", true}, {"403", true}, {"404", true}, {"413", true}, {"429", false}, {"500", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Restart();
        std::filesystem::remove(std::filesystem::path(data.path) / MeasurementProtocolAnalytics::kQueueFile);
        const size_t before = server.Count();
        Answer({c.answer});
        auto analytics = Make(server.url("/mp/collect"));
        analytics->LogEvent("level_win", "level", 1);
        ASSERT_TRUE(StepUntil([&] { return server.Count() == before + 1; }));
        StepFor(0.1);
        EXPECT_EQ(analytics->queuedCount(), c.dropped ? 0u : 1u);
        EXPECT_EQ(analytics->retryDelay() > 0, !c.dropped);
        if (c.dropped && kDevelopmentLog) {
            EXPECT_TRUE(LogContains("refused a batch"));
        }
        // A kept batch goes out again only after its pause, so there is nothing more to see in
        // this case.
        if (!c.dropped) continue;
        // Sent straight after the refusal, which shows that a dropped batch leaves no pause behind
        // and does not come back with the next event.
        analytics->LogEvent("level_win", "level", 2);
        ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0 && server.Count() == before + 2; }));
    }
}

TEST_F(Analytics, RetryAfterSetsThePauseOnUnscaledTime) {
    Engine::Time::timeScale(0);
    auto analytics = Make(server.url("/busy"));
    analytics->LogEvent("login");
    ASSERT_TRUE(StepUntil([&] { return analytics->retryDelay() > 0; }));
    // A first failure would normally give a pause of 2 seconds, and here the server's 30 takes its
    // place.
    EXPECT_FLOAT_EQ(analytics->retryDelay(), 30);
    // 29 seconds are short of the pause, and 1.5 more make 30.5, just past it.
    engine->StepSeconds(29);
    EXPECT_EQ(server.Count(), 1u) << "not before the server's pause is over";
    engine->StepSeconds(1.5);
    ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0; }));
    EXPECT_EQ(server.Count(), 2u);
    Engine::Time::timeScale(1);

    struct Case {
        const char* header;
        double seconds;
    };
    const int64_t now = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
    // The header holds either a number of seconds or an HTTP date, which is turned into the time
    // left: 08:50:37 is 60 seconds after the fixed now of 08:49:37. A date in the past gives 0 and
    // not a negative wait. A result of -1 marks a value that cannot be used, such as an empty one,
    // a word, a negative number or a zone other than GMT.
    const Case cases[] = {
        {"120", 120}, {" 5 ", 5}, {"0", 0}, {"Sun, 06 Nov 1994 08:50:37 GMT", 60},
        {"Sun, 06 Nov 1994 08:00:00 GMT", 0},  // a date gone by: at once
        {"", -1}, {"soon", -1}, {"-5", -1}, {"Sun, 06 Nov 1994 08:50:37 CET", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_DOUBLE_EQ(MeasurementProtocolAnalytics::RetryAfterSeconds(c.header, now), c.seconds);
    }
}

TEST_F(Analytics, AQueueFileOverItsBoundKeepsTheNewestEvents) {
    // Far more than the bound, as a file that grew while it could not be read.
    std::string text;
    int count = 0;
    // Numbers the events from 1 upward, so the level alone shows later which ones were kept. The
    // loop runs well past the byte bound, so that reading the whole file is not an option within
    // it.
    while (text.size() <= MeasurementProtocolAnalytics::kMaxQueueFileBytes + 100000)
        text += json({{"name", "level_win"}, {"params", {{"level", ++count}}}}).dump() + "\n";
    data.Write(MeasurementProtocolAnalytics::kQueueFile, text);

    auto analytics = Make(ClosedUrl("/mp/collect"));
    EXPECT_EQ(analytics->queuedCount(), MeasurementProtocolAnalytics::kMaxQueued);
    // Waits for the failed attempt, so the file is checked after loading and a send have both
    // taken place.
    ASSERT_TRUE(StepUntil([&] { return analytics->retryDelay() > 0; }));
    analytics.reset();
    const std::string kept = data.Read(MeasurementProtocolAnalytics::kQueueFile);
    EXPECT_LT(kept.size(), MeasurementProtocolAnalytics::kMaxQueueFileBytes) << "rewritten within the bound";
    std::stringstream file(kept);
    std::string first, line, last;
    std::getline(file, first);
    // Starting from the first line gives a correct last line even if the file has only one.
    for (last = first; std::getline(file, line);) last = line;
    // The newest events are kept as one unbroken run. With a bound of 100 and 1000 events, the
    // first one kept would be 1000 - 100 + 1 = 901.
    EXPECT_EQ(json::parse(first)["params"]["level"], count - static_cast<int>(MeasurementProtocolAnalytics::kMaxQueued) + 1);
    EXPECT_EQ(json::parse(last)["params"]["level"], count);
}

TEST_F(Analytics, TheQueueAndTheClientIdAreThePlayersAlone) {
    auto analytics = Make(ClosedUrl("/mp/collect"));
    analytics->LogEvent("login");
    for (const char* file : {MeasurementProtocolAnalytics::kQueueFile, MeasurementProtocolAnalytics::kClientIdFile}) {
        SCOPED_TRACE(file);
        struct stat st {};
        ASSERT_EQ(::stat((std::filesystem::path(data.path) / file).c_str(), &st), 0);
        // The mask leaves only the permission bits. 0600 lets the owner read and write and gives
        // group and others nothing.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(Analytics, WithoutConsentNothingIsKeptOrSentAndWithdrawingItDeletesTheIdAndTheQueue) {
    auto analytics = Make(server.url("/mp/collect"), /*consent=*/false);
    analytics->LogEvent("login");
    analytics->LogEvent("level_win", "level", 1);
    // Gives a post time to go out, since the checks below only prove that something is absent.
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(analytics->queuedCount(), 0u);
    // No id exists before acceptance, neither in memory nor on disk.
    EXPECT_EQ(analytics->clientId(), "");
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kQueueFile));

    // Accepted, then withdrawn while events wait for a network.
    auto offline = Make(ClosedUrl("/mp/collect"));
    offline->LogEvent("login");
    const std::string firstId = offline->clientId();
    EXPECT_TRUE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    EXPECT_TRUE(Exists(MeasurementProtocolAnalytics::kQueueFile));
    // Takes effect within the call: the checks that follow run without stepping the engine, and
    // they expect the queue, the id and both files to be gone.
    offline->SetConsent(false);
    EXPECT_EQ(offline->queuedCount(), 0u);
    EXPECT_EQ(offline->clientId(), "");
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kQueueFile));
    // Events logged after the withdrawal are not saved up for a later acceptance.
    offline->LogEvent("level_win", "level", 2);
    EXPECT_EQ(offline->queuedCount(), 0u);

    offline->SetConsent(true);
    EXPECT_NE(offline->clientId(), firstId) << "a new acceptance is a new, unlinked id";
}

TEST_F(Analytics, PlainHttpAwayFromThisMachineNeedsTheOperatorsSwitch) {
    // The local server by an address that is not a loopback name, as a remote one would be.
    const std::string away = "http://[::ffff:127.0.0.1]:" + std::to_string(server.port) + "/mp/collect";
    struct Case {
        const char* config;
        bool delivered;
    };
    // The first case leaves the key out and expects the same result as false, so plain http is
    // refused by default.
    const Case cases[] = {
        {"{}", false},
        {R"({"_allowInsecureHttp": false})", false},
        {R"({"_allowInsecureHttp": true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Restart();
        std::filesystem::remove(std::filesystem::path(data.path) / MeasurementProtocolAnalytics::kQueueFile);
        // Must be on disk before the client is made and tries to send.
        assets.Write("ScriptableObjectSingletons/Game.ServicesConfig.json", c.config);
        const size_t before = server.Count();
        auto analytics = Make(away);
        analytics->LogEvent("login");
        // Either outcome ends the wait: the queue empties on delivery, and a pause starts when the
        // batch is held back.
        ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0 || analytics->retryDelay() > 0; }));
        EXPECT_EQ(analytics->queuedCount(), c.delivered ? 0u : 1u);
        // A batch that is held back must not reach the server at all, so the count has to stand
        // still and not just lack a confirmation.
        EXPECT_EQ(server.Count(), before + (c.delivered ? 1 : 0));
        if (!c.delivered && kDevelopmentLog) {
            EXPECT_TRUE(LogContains("plain http"));
        }
    }
}

// The level events through the manager, as the level result sends them.
class LevelEvents : public Analytics {
protected:
    // Stores the decision before the services are registered, so start-up already finds it.
    // Registration does not finish the dependency check, so callers step until isInitialized
    // before they expect events to count.
    void StartServices(DataConsent::Decision decision = DataConsent::Accepted) {
        DataConsent::decision().value(decision);
        HttpFirebaseServices::Settings settings;
        settings.analyticsUrl = server.url("/mp/collect");
        settings.analyticsMeasurementId = kMeasurementId;
        settings.analyticsApiSecret = kApiSecret;
        settings.dataFolder = data.path;
        QorFirebaseManager::SetServices(std::make_unique<HttpFirebaseServices>(settings));
        QorFirebaseManager::Register(engine->runtime());
    }
};

TEST_F(LevelEvents, LoginAtStartThenTheOneBasedLevelOfEachResult) {
    StartServices();
    LogHelper::LevelWin(4);  // before the dependency check: dropped
    ASSERT_TRUE(StepUntil([] { return QorFirebaseManager::isInitialized(); }));
    // Callers pass a level counted from zero and the event carries it counted from one: 4 is sent
    // as 5.
    LogHelper::LevelWin(4);
    LogHelper::LevelLose(5);
    ASSERT_TRUE(StepUntil([&] { return Events().size() == 3; }));
    // Allows time for a fourth event, which would mean that the call made before the check was
    // queued after all.
    StepFor(0.2);
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Plain(events[0]), json({{"name", "login"}, {"params", json::object()}}));
    EXPECT_EQ(Plain(events[1]), json({{"name", "level_win"}, {"params", {{"level", 5}}}}));
    EXPECT_EQ(Plain(events[2]), json({{"name", "level_lose"}, {"params", {{"level", 6}}}}));
}

TEST_F(LevelEvents, TheLoginAndTheLevelsWaitForAcceptanceAndStopWithADecline) {
    StartServices(DataConsent::Unknown);
    ASSERT_TRUE(StepUntil([] { return QorFirebaseManager::isInitialized(); }));
    // Neither sent nor saved for later: after acceptance only the login and level 2 arrive, and
    // the level 1 of this call does not.
    LogHelper::LevelWin(0);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 0u) << "the form is not answered yet";
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kQueueFile));

    // Setting the stored decision is all that the test does here. The login held back at start-up
    // must now go out, ahead of the level logged next.
    DataConsent::decision().value(DataConsent::Accepted);
    LogHelper::LevelWin(1);
    ASSERT_TRUE(StepUntil([&] { return Events().size() == 2; }));
    EXPECT_EQ(Plain(Events()[0]), json({{"name", "login"}, {"params", json::object()}}));
    EXPECT_EQ(Plain(Events()[1]), json({{"name", "level_win"}, {"params", {{"level", 2}}}}));
    EXPECT_TRUE(Exists(MeasurementProtocolAnalytics::kClientIdFile));

    // A later change in the privacy form.
    DataConsent::decision().value(DataConsent::Declined);
    // Checked without stepping the engine, so the change of decision has to delete the id on the
    // spot.
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    LogHelper::LevelLose(2);
    StepFor(0.2);
    EXPECT_EQ(Events().size(), 2u);

    // The next start with the decline on record sends nothing, and leftovers go.
    Restart();
    // Plants a well-formed id and a readable event, so that they can only vanish because of the
    // decline and not because they failed to parse.
    data.Write(MeasurementProtocolAnalytics::kClientIdFile, "01234567-89ab-4cde-8f01-23456789abcd\n");
    data.Write(MeasurementProtocolAnalytics::kQueueFile, R"({"name":"login","params":{}})" "\n");
    StartServices(DataConsent::Declined);
    ASSERT_TRUE(StepUntil([] { return QorFirebaseManager::isInitialized(); }));
    LogHelper::LevelWin(3);
    StepFor(0.2);
    // The server keeps its requests across the restart, so two is still the login and the level
    // from before the decline.
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kClientIdFile));
    EXPECT_FALSE(Exists(MeasurementProtocolAnalytics::kQueueFile));
}

TEST_F(LevelEvents, WithoutServicesNothingIsSentOrQueued) {
    QorFirebaseManager::SetServices(std::make_unique<HttpFirebaseServices>(HttpFirebaseServices::Settings{
        "", "", kMeasurementId, kApiSecret, data.path}));
    QorFirebaseManager::Register(engine->runtime());
    StepFor(0.2);
    LogHelper::LevelWin(0);
    LogHelper::LevelLose(0);
    // Leaves time for a post that should not come, as the checks below only look for an absence.
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / MeasurementProtocolAnalytics::kQueueFile));
}

}  // namespace
