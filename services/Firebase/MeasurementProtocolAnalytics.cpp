#include "services/Firebase/MeasurementProtocolAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/platform/SecureRandom.h"
#include "engine/platform/WebRequest.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Data/QorDataFile.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace Game {

namespace {

constexpr size_t kMaxFileBytes = size_t{4} << 20;

std::string Encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsClientId(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// A queued event as the file keeps it: {"name": "...", "params": {...}}.
bool IsEvent(const nlohmann::json& j) {
    return j.is_object() && j.size() == 2 && j.contains("name") && j["name"].is_string() && j.contains("params") &&
           j["params"].is_object();
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return QorFramework::QorDataFile::WriteAtomic(path, {bytes, text.size()}, error);
}

}  // namespace

MeasurementProtocolAnalytics::MeasurementProtocolAnalytics(std::string url, std::string measurementId,
                                                           std::string apiSecret, std::filesystem::path folder)
    : _url(std::move(url)),
      _measurementId(std::move(measurementId)),
      _apiSecret(std::move(apiSecret)),
      _queuePath(folder / kQueueFile),
      _clientIdPath(folder / kClientIdFile) {
    LoadClientId();
    LoadQueue();
}

MeasurementProtocolAnalytics::~MeasurementProtocolAnalytics() {
    if (_retry) _retry->Kill();
}

std::string MeasurementProtocolAnalytics::NewClientId() {
    uint8_t b[16];
    Engine::SecureRandom::Bytes(b, sizeof b);
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

void MeasurementProtocolAnalytics::LoadClientId() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::error_code ec;
    if (std::filesystem::exists(_clientIdPath, ec) &&
        QorFramework::QorDataFile::ReadAll(_clientIdPath, 64, bytes, error)) {
        std::string text(bytes.begin(), bytes.end());
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        if (IsClientId(text)) {
            _clientId = text;
            return;
        }
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, _clientIdPath.string() + ": not a client id; making a new one");
    }
    _clientId = NewClientId();
    if (!WriteText(_clientIdPath, _clientId + "\n", error))
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "could not keep the client id: " + error);
}

void MeasurementProtocolAnalytics::LoadQueue() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::error_code ec;
    if (!std::filesystem::exists(_queuePath, ec)) return;
    if (!QorFramework::QorDataFile::ReadAll(_queuePath, kMaxFileBytes, bytes, error)) {
        // Kept as it is on disk: a later run may read it.
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "the queued events cannot be read: " + error);
        return;
    }
    size_t broken = 0;
    size_t start = 0;
    const std::string text(bytes.begin(), bytes.end());
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!IsEvent(event)) {
            ++broken;  // most likely the last line of a run that stopped mid-write
            continue;
        }
        _queue.push_back({_nextSeq++, std::move(event)});
    }
    if (_queue.size() > kMaxQueued) _queue.erase(_queue.begin(), _queue.end() - kMaxQueued);
    if (broken > 0) {
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics,
                          _queuePath.string() + ": skipped " + std::to_string(broken) + " unreadable queued event(s)");
        RewriteQueue();
    }
}

void MeasurementProtocolAnalytics::LogEvent(const std::string& name) {
    Enqueue({{"name", name}, {"params", nlohmann::json::object()}});
}

void MeasurementProtocolAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                            int64_t value) {
    Enqueue({{"name", name}, {"params", {{parameterName, value}}}});
}

void MeasurementProtocolAnalytics::Enqueue(nlohmann::json event) {
    if (_queue.size() >= kMaxQueued) {
        if (!_fullLogged)
            QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "the event queue is full (" + std::to_string(kMaxQueued) +
                                                                "); the oldest events are dropped");
        _fullLogged = true;
        _queue.pop_front();
        _queue.push_back({_nextSeq++, std::move(event)});
        RewriteQueue();
    } else {
        _queue.push_back({_nextSeq++, event});
        std::error_code ec;
        std::filesystem::create_directories(_queuePath.parent_path(), ec);
        std::ofstream out(_queuePath, std::ios::binary | std::ios::app);
        out << event.dump() << '\n';
        out.flush();
        if (!out)
            QOR_LOG_WARNING_T(MeasurementProtocolAnalytics,
                              _queuePath.string() + ": could not queue the event on disk; it is held in memory");
    }
    Flush();
}

bool MeasurementProtocolAnalytics::RewriteQueue() {
    std::string text;
    for (const Entry& e : _queue) text += e.event.dump() + "\n";
    std::string error;
    if (WriteText(_queuePath, text, error)) return true;
    QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "could not rewrite the event queue: " + error);
    return false;
}

void MeasurementProtocolAnalytics::Flush() {
    if (_inFlight || _retryPending || _queue.empty()) return;
    const size_t count = std::min(kBatchSize, _queue.size());
    nlohmann::json events = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) events.push_back(_queue[i].event);
    const uint64_t lastSeq = _queue[count - 1].seq;
    const nlohmann::json body = {{"client_id", _clientId}, {"events", std::move(events)}};

    const std::string address = _url + (_url.find('?') == std::string::npos ? "?" : "&") +
                                "measurement_id=" + Encode(_measurementId) + "&api_secret=" + Encode(_apiSecret);
    auto request = Engine::WebRequest::Post(address, body.dump(), "application/json");
    // The query carries the credentials: logs show the bare address.
    request->logUrl(_url);
    request->timeout(kRequestTimeout);
    std::weak_ptr<Alive> alive = _alive;
    _inFlight = true;
    const bool sent = request->Send([this, alive, lastSeq](const Engine::WebResponse& response) {
        if (alive.lock()) Delivered(response, lastSeq);
    });
    if (!sent) {
        _inFlight = false;
        ScheduleRetry();
    }
}

void MeasurementProtocolAnalytics::Delivered(const Engine::WebResponse& response, uint64_t lastSeq) {
    _inFlight = false;
    if (!response.success) {
        QOR_LOG_T(MeasurementProtocolAnalytics, "sending events failed (" + response.error + "); retrying later");
        ScheduleRetry();
        return;
    }
    // Events dropped from a full queue meanwhile may have been part of the batch: remove by number.
    while (!_queue.empty() && _queue.front().seq <= lastSeq) _queue.pop_front();
    if (_queue.size() < kMaxQueued) _fullLogged = false;
    _retryDelay = 0;
    RewriteQueue();
    Flush();
}

void MeasurementProtocolAnalytics::ScheduleRetry() {
    _retryDelay = _retryDelay <= 0 ? kRetryFirst : std::min(kRetryMax, _retryDelay * 2);
    _retryPending = true;
    if (_retry) _retry->Kill();
    _retry = Engine::Tweens::DelayedCall(
        _retryDelay,
        [this] {
            _retryPending = false;
            Flush();
        },
        /*ignoreTimeScale=*/true);
}

}  // namespace Game
