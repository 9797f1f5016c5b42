#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"
#include "engine/platform/Application.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "services/Data/DataConsent.h"

namespace {

using nlohmann::json;

// The operator's side for one run of the app: a configuration file and a collection endpoint
// on 127.0.0.1, recording what the game sent.
class Operator {
public:
    Operator() {
        for (const char* var : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(var);
        server.set_keep_alive_max_count(1);
        server.Get("/config.json", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_header("ETag", "\"cfg-1\"");
            res.set_content(R"({"adsInterTimeStart": "90", "adsInterTimeBetween": "45.5", "levelConfigVersion": "0"})",
                            "application/json");
        });
        server.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = 204;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Operator() {
        server.stop();
        if (thread.joinable()) thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    struct Seen {
        std::string method, path, query, body;
    };
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }
    // The events of every POST, in order.
    std::vector<json> Events() {
        std::vector<json> events;
        for (const Seen& s : Requests()) {
            if (s.method != "POST") continue;
            const json body = json::parse(s.body);
            for (const json& e : body["events"]) events.push_back(e);
        }
        return events;
    }

private:
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        Seen s{req.method, req.path, {}, req.body};
        for (const auto& [k, v] : req.params) s.query += (s.query.empty() ? "" : "&") + k + "=" + v;
        seen.push_back(std::move(s));
        // Shown in the test's output: what the game sent over the wire.
        std::printf("server saw %s %s %s\n", req.method.c_str(), req.path.c_str(), req.body.c_str());
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<Seen> seen;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the shipped assets whose services configuration names the local operator.
std::string AssetsFor(const E2e::TempDir& dir, const Operator& op) {
    const std::string assets = dir.File("assets");
    std::filesystem::copy(TRIO_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/ScriptableObjectSingletons/Game.ServicesConfig.json")
        << json({{"_remoteConfigUrl", op.url("/config.json")},
                 {"_analyticsUrl", op.url("/mp/collect")},
                 {"_analyticsMeasurementId", "G-E2E"},
                 {"_analyticsApiSecret", "e2e-secret"},
                 {"_adsInventoryUrl", ""}})
               .dump(2);
    // Match is open from the first level with stock to spare, so that the keys alone win it.
    const std::string factory = assets + "/ScriptableObjectSingletons/Game.FactoryConfig.json";
    json config = json::parse(ReadFile(factory));
    config["_boosterMatchUnlockLevel"] = 1;
    config["_boosterMatchStart"] = 10;
    std::ofstream(factory) << config.dump(2);
    return assets;
}

// The player accepted the consent form in an earlier run.
void AcceptedAnalytics(const E2e::TempDir& dir) {
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath(dir.path + "/data");
    {
        Engine::Testing engine;
        Game::DataConsent::decision().value(Game::DataConsent::Accepted);
        Game::DataConsent::Save();
    }
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath("");
}

// An event without what every event carries (its time, the session, the engagement).
json Plain(json event) {
    event.erase("timestamp_micros");
    event["params"].erase("session_id");
    event["params"].erase("engagement_time_msec");
    return event;
}

// A first run: after the loading popup, level 1 opens with its tutorial; Return closes it and
// six Match boosters clear the board's eighteen stones.
TEST(ServicesScene, TheAppFetchesTheConfigurationPostsTheLoginAndAfterAWinTheLevel) {
    E2e::TempDir dir;
    Operator op;
    const std::string assets = AssetsFor(dir, op);
    AcceptedAnalytics(dir);
    const std::string script =
        dir.Write("win.txt", "3s key Return\n4s key M\n5s key M\n6s key M\n7s key M\n8s key M\n9s key M\n");
    const std::string shot = dir.File("won.png");
    ASSERT_EQ(E2e::RunApp("--size 270x480 --seed 3 --seconds 13 --input '" + script + "' --assets '" +
                              assets + "' --screenshot-at 760:'" + shot + "'",
                          dir),
              0)
        << ReadFile(dir.File("out.log"));

    bool fetched = false;
    for (const auto& s : op.Requests()) fetched |= s.method == "GET" && s.path == "/config.json";
    EXPECT_TRUE(fetched);
    std::vector<json> events;
    for (const json& e : op.Events()) events.push_back(Plain(e));
    EXPECT_EQ(events, (std::vector<json>{{{"name", "login"}, {"params", json::object()}},
                                         {{"name", "level_win"}, {"params", {{"level", 1}}}}}));
    const std::string clientId = ReadFile(dir.path + "/data/AnalyticsClientId");
    for (const auto& s : op.Requests()) {
        if (s.method != "POST") continue;
        EXPECT_EQ(json::parse(s.body)["client_id"].get<std::string>() + "\n", clientId);
    }
    for (const auto& s : op.Requests()) {
        if (s.method != "POST") continue;
        EXPECT_EQ(s.query, "api_secret=e2e-secret&measurement_id=G-E2E");
    }

    // What was activated is kept beside the saves, for a run without network.
    const json kept = json::parse(ReadFile(dir.path + "/data/RemoteConfig.json"));
    EXPECT_EQ(kept["etag"], "\"cfg-1\"");
    EXPECT_EQ(kept["values"]["adsInterTimeBetween"], "45.5");
    EXPECT_EQ(ReadFile(dir.path + "/data/AnalyticsQueue.jsonl"), "") << "every event was confirmed";

    // The game never writes the credentials into its log.
    const std::string log = ReadFile(dir.File("out.log"));
    EXPECT_EQ(log.find("e2e-secret"), std::string::npos);
}

}  // namespace
