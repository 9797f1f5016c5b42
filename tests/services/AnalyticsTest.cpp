#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Time.h"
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

constexpr const char* kMeasurementId = "G-TEST123";
constexpr const char* kApiSecret = "s3cr3t&key";

// A collection endpoint that records each POST and answers with the status the test sets;
// "drop" sends headers and then cuts the connection.
class Analytics : public ServicesTests::ServicesFixture {
protected:
    Analytics() {
        server.server.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            std::lock_guard lock(server.mutex);
            const std::string next = answers.empty() ? "ok" : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            if (next == "drop") {
                res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            res.status = next == "ok" ? 204 : std::stoi(next);
        });
        server.Start();
    }

    void Answer(std::vector<std::string> next) {
        std::lock_guard lock(server.mutex);
        answers = std::move(next);
    }

    std::unique_ptr<MeasurementProtocolAnalytics> Make(const std::string& url) {
        return std::make_unique<MeasurementProtocolAnalytics>(url, kMeasurementId, kApiSecret, data.path);
    }

    // The events of every batch the server saw, in order.
    std::vector<json> Events() {
        std::vector<json> events;
        for (const auto& seen : server.Requests()) {
            const json body = json::parse(seen.body);
            for (const json& e : body["events"]) events.push_back(e);
        }
        return events;
    }

    LocalServer server;
    std::vector<std::string> answers;
};

TEST_F(Analytics, PostsTheMeasurementProtocolShapeWithTheCredentialsInTheQuery) {
    auto analytics = Make(server.url("/mp/collect"));
    analytics->LogEvent("login");
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1 && analytics->queuedCount() == 0; }));
    analytics->LogEvent("level_win", "level", 5);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 2 && analytics->queuedCount() == 0; }));

    const auto seen = server.Requests();
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].query, "api_secret=s3cr3t&key&measurement_id=G-TEST123") << "decoded by the server";
    EXPECT_EQ(json::parse(seen[0].body),
              json({{"client_id", analytics->clientId()}, {"events", {{{"name", "login"}, {"params", json::object()}}}}}));
    EXPECT_EQ(json::parse(seen[1].body),
              json({{"client_id", analytics->clientId()},
                    {"events", {{{"name", "level_win"}, {"params", {{"level", 5}}}}}}}));
}

TEST_F(Analytics, TheClientIdIsARandomUuidMadeOnceAndKept) {
    std::string first;
    {
        auto analytics = Make(server.url("/mp/collect"));
        first = analytics->clientId();
    }
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    EXPECT_EQ(Make(server.url("/mp/collect"))->clientId(), first);

    data.Write(MeasurementProtocolAnalytics::kClientIdFile, "not an id\n");
    const std::string remade = Make(server.url("/mp/collect"))->clientId();
    EXPECT_NE(remade, first);
    EXPECT_EQ(Make(server.url("/mp/collect"))->clientId(), remade);
}

TEST_F(Analytics, SendsInBatchesOfAtMost25InOrderAndEachEventOnce) {
    auto analytics = Make(server.url("/mp/collect"));
    for (int i = 1; i <= 60; ++i) analytics->LogEvent("level_win", "level", i);
    ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0; }));

    for (const auto& seen : server.Requests()) EXPECT_LE(json::parse(seen.body)["events"].size(), 25u);
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 60u);
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(events[i - 1]["params"]["level"], i);
    EXPECT_EQ(data.Read(MeasurementProtocolAnalytics::kQueueFile), "");
}

TEST_F(Analytics, RetriesA5xxAndADroppedConnectionWithAGrowingPauseOnUnscaledTime) {
    Answer({"500", "drop", "503", "ok"});
    Engine::Time::timeScale(0);  // paused game time must not hold the retries back
    auto analytics = Make(server.url("/mp/collect"));
    analytics->LogEvent("level_lose", "level", 3);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1 && analytics->retryDelay() > 0; }));
    EXPECT_FLOAT_EQ(analytics->retryDelay(), MeasurementProtocolAnalytics::kRetryFirst);

    engine->StepSeconds(MeasurementProtocolAnalytics::kRetryFirst - 0.1);
    EXPECT_EQ(server.Count(), 1u) << "not before the pause is over";
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 2 && analytics->retryDelay() > 0; }));
    EXPECT_FLOAT_EQ(analytics->retryDelay(), 2 * MeasurementProtocolAnalytics::kRetryFirst);

    engine->StepSeconds(2 * MeasurementProtocolAnalytics::kRetryFirst);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 3 && analytics->retryDelay() > 0; }));
    engine->StepSeconds(4 * MeasurementProtocolAnalytics::kRetryFirst);
    ASSERT_TRUE(StepUntil([&] { return analytics->queuedCount() == 0; }));
    EXPECT_EQ(server.Count(), 4u);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 4u) << "nothing more once a 2xx confirmed it";
    for (const json& e : Events()) EXPECT_EQ(e, json({{"name", "level_lose"}, {"params", {{"level", 3}}}}));
    Engine::Time::timeScale(1);
}

TEST_F(Analytics, EventsQueuedWithoutNetworkAreDeliveredAfterARestartAndNoneTwice) {
    {
        auto offline = Make(ClosedUrl("/mp/collect"));
        offline->LogEvent("login");
        offline->LogEvent("level_win", "level", 1);
        offline->LogEvent("level_lose", "level", 2);
        ASSERT_TRUE(StepUntil([&] { return offline->retryDelay() > 0; }));
        EXPECT_EQ(offline->queuedCount(), 3u);
    }
    // A run that stopped mid-write leaves half a line; it is skipped, the others stand.
    data.Write(MeasurementProtocolAnalytics::kQueueFile,
               data.Read(MeasurementProtocolAnalytics::kQueueFile) + R"({"name":"level_w)");
    Restart();

    auto online = Make(server.url("/mp/collect"));
    EXPECT_EQ(online->queuedCount(), 3u);
    online->LogEvent("login");
    ASSERT_TRUE(StepUntil([&] { return online->queuedCount() == 0; }));
    std::vector<std::string> names;
    for (const json& e : Events()) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"login", "level_win", "level_lose", "login"}));

    Restart();
    auto again = Make(server.url("/mp/collect"));
    EXPECT_EQ(again->queuedCount(), 0u) << "confirmed events are not sent again";
}

TEST_F(Analytics, AFullQueueDropsTheOldestWithOneLogLine) {
    auto analytics = Make(ClosedUrl("/mp/collect"));
    const int total = static_cast<int>(MeasurementProtocolAnalytics::kMaxQueued) + 5;
    for (int i = 1; i <= total; ++i) analytics->LogEvent("level_win", "level", i);
    EXPECT_EQ(analytics->queuedCount(), MeasurementProtocolAnalytics::kMaxQueued);
    int lines = 0;
    for (const std::string& line : logged()) lines += line.find("queue is full") != std::string::npos;
    if (kDevelopmentLog) {
        EXPECT_EQ(lines, 1);
    }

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
    ASSERT_FALSE(logged().empty());
    for (const std::string& line : logged()) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_EQ(line.find(kMeasurementId), std::string::npos) << line;
    }
}

// The level events through the manager, as the level result sends them.
class LevelEvents : public Analytics {
protected:
    void StartServices() {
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
    LogHelper::LevelWin(4);
    LogHelper::LevelLose(5);
    ASSERT_TRUE(StepUntil([&] { return Events().size() == 3; }));
    StepFor(0.2);
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], json({{"name", "login"}, {"params", json::object()}}));
    EXPECT_EQ(events[1], json({{"name", "level_win"}, {"params", {{"level", 5}}}}));
    EXPECT_EQ(events[2], json({{"name", "level_lose"}, {"params", {{"level", 6}}}}));
}

TEST_F(LevelEvents, WithoutServicesNothingIsSentOrQueued) {
    QorFirebaseManager::SetServices(std::make_unique<HttpFirebaseServices>(HttpFirebaseServices::Settings{
        "", "", kMeasurementId, kApiSecret, data.path}));
    QorFirebaseManager::Register(engine->runtime());
    StepFor(0.2);
    LogHelper::LevelWin(0);
    LogHelper::LevelLose(0);
    StepFor(0.2);
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / MeasurementProtocolAnalytics::kQueueFile));
}

}  // namespace
