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
class WebRequest;
struct WebResponse;
}  // namespace Engine

namespace Game {

// Analytics in the shape of the GA4 Measurement Protocol: POST of
// {"client_id": ..., "events": [{"name": ..., "params": {...}, "timestamp_micros": ...}]} to the
// collection address with the measurement id and API secret in the query. Each event carries the
// time it happened (so events queued offline keep theirs), the run's `session_id` and
// `engagement_time_msec`. Nothing is kept or sent, and no client id exists, until the player has
// consented; withdrawing consent deletes the id and the queue. Every event is appended to a queue
// file first (at most kMaxQueued, the newest), sent in batches, and removed once a 2xx confirms it,
// so a crash or a run without network loses none: delivery is at least once (a batch sent right
// before a kill is sent again). Failures are retried with a growing pause on unscaled time, or
// after the server's Retry-After; a batch refused with a 4xx other than 429 is logged and dropped.
// Main thread only.
class MeasurementProtocolAnalytics : public IAnalyticsService {
public:
    static constexpr size_t kBatchSize = 25;
    static constexpr size_t kMaxQueued = 1000;
    static constexpr size_t kMaxQueueFileBytes = size_t{4} << 20;
    static constexpr float kRetryFirst = 2;          // seconds
    static constexpr float kRetryMax = 120;          // seconds
    static constexpr float kRetryAfterMax = 3600;    // seconds; a longer Retry-After is cut to it
    static constexpr double kRequestTimeout = 15;

    static constexpr const char* kQueueFile = "AnalyticsQueue.jsonl";
    static constexpr const char* kClientIdFile = "AnalyticsClientId";

    MeasurementProtocolAnalytics(std::string url, std::string measurementId, std::string apiSecret,
                                 std::filesystem::path folder);
    ~MeasurementProtocolAnalytics() override;

    void SetConsent(bool granted) override;
    bool consented() const { return _consented; }

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) override;

    // Empty until consent is given.
    const std::string& clientId() const { return _clientId; }
    const std::string& sessionId() const { return _sessionId; }
    size_t queuedCount() const { return _queue.size(); }
    // Seconds before the pending retry; 0 when none is pending.
    float retryDelay() const { return _retryPending ? _retryDelay : 0; }

    // A version 4 UUID from the strong random source.
    static std::string NewClientId();
    // Seconds a Retry-After header asks for (delta seconds or an HTTP date, against `nowSeconds`
    // since the epoch); negative when there is none or it cannot be read.
    static double RetryAfterSeconds(const std::string& header, int64_t nowSeconds);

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
    void Drop(uint64_t lastSeq);
    void ScheduleRetry(double atLeast = 0);

    std::string _url;
    std::string _measurementId;
    std::string _apiSecret;
    std::filesystem::path _queuePath;
    std::filesystem::path _clientIdPath;
    std::string _clientId;
    std::string _sessionId;
    int64_t _lastEventMicros = 0;

    bool _consented = false;
    std::deque<Entry> _queue;
    uint64_t _nextSeq = 1;
    bool _inFlight = false;
    bool _retryPending = false;
    bool _fullLogged = false;
    float _retryDelay = 0;
    std::shared_ptr<Engine::Sequence> _retry;
    std::shared_ptr<Engine::WebRequest> _request;
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();
};

}  // namespace Game
