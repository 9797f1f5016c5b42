#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/Firebase/IAnalyticsService.h"

namespace Engine {
class Sequence;
struct WebResponse;
}  // namespace Engine

namespace Game {

// Analytics in the shape of the GA4 Measurement Protocol: POST of
// {"client_id": ..., "events": [{"name": ..., "params": {...}}]} to the collection address with
// the measurement id and API secret in the query. Every event is appended to a queue file first,
// sent in batches, and removed only once a 2xx confirms it, so a crash or a run without network
// loses none. Failures are retried with a growing pause on unscaled time. Main thread only.
class MeasurementProtocolAnalytics : public IAnalyticsService {
public:
    static constexpr size_t kBatchSize = 25;
    static constexpr size_t kMaxQueued = 1000;
    static constexpr float kRetryFirst = 2;   // seconds
    static constexpr float kRetryMax = 120;   // seconds
    static constexpr double kRequestTimeout = 15;

    static constexpr const char* kQueueFile = "AnalyticsQueue.jsonl";
    static constexpr const char* kClientIdFile = "AnalyticsClientId";

    MeasurementProtocolAnalytics(std::string url, std::string measurementId, std::string apiSecret,
                                 std::filesystem::path folder);
    ~MeasurementProtocolAnalytics() override;

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) override;

    const std::string& clientId() const { return _clientId; }
    size_t queuedCount() const { return _queue.size(); }
    // Seconds before the pending retry; 0 when none is pending.
    float retryDelay() const { return _retryPending ? _retryDelay : 0; }

    // A version 4 UUID from the strong random source.
    static std::string NewClientId();

private:
    struct Entry {
        uint64_t seq;
        nlohmann::json event;
    };
    struct Alive {};

    void Enqueue(nlohmann::json event);
    void LoadQueue();
    void LoadClientId();
    bool RewriteQueue();
    void Flush();
    void Delivered(const Engine::WebResponse& response, uint64_t lastSeq);
    void ScheduleRetry();

    std::string _url;
    std::string _measurementId;
    std::string _apiSecret;
    std::filesystem::path _queuePath;
    std::filesystem::path _clientIdPath;
    std::string _clientId;

    std::deque<Entry> _queue;
    uint64_t _nextSeq = 1;
    bool _inFlight = false;
    bool _retryPending = false;
    bool _fullLogged = false;
    float _retryDelay = 0;
    std::shared_ptr<Engine::Sequence> _retry;
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();
};

}  // namespace Game
