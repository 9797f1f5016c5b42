/*
 * An event runs from LogEvent through Enqueue, which stamps it and stores it in _queue and the
 * queue file, to Flush, which posts a batch from the front. Delivered then either drops that batch
 * and flushes again or leaves it in place and schedules a retry, whose timer leads back to Flush.
 * At most one request is out at a time, so batches leave in queue order. SetConsent opens and
 * closes the whole path: granting loads the client id and the stored events before the first
 * Flush.
 */
#include "services/Firebase/MeasurementProtocolAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/platform/SecureRandom.h"
#include "engine/platform/WebRequest.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Data/QorDataFile.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Factory/ServicesConfig.h"

namespace Game {

namespace {

// Percent-encodes byte by byte for use in a query: "a+b" becomes "a%2Bb". The unsigned char
// matters, since a negative char would be out of range for isalnum and would index outside the hex
// table.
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

// Checks the shape only: 32 hex digits of either case with dashes at four fixed places, 36
// characters in all. The version and variant digits are not looked at.
bool IsClientId(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// A queued event as the file keeps it: {"name": "...", "params": {...}} and, from this version
// on, its "timestamp_micros".
bool IsEvent(const nlohmann::json& j) {
    // The order of the tests counts: contains comes before each const operator[], which must not
    // be used on a missing key. A line that failed to parse is no object and ends here too.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("params") ||
        !j["params"].is_object())
        return false;
    // Name and params are known to be present, so a size of 2 means there is nothing else; a third
    // member has to be the integer time.
    if (j.size() == 2) return true;
    return j.size() == 3 && j.contains("timestamp_micros") && j["timestamp_micros"].is_number_integer();
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return QorFramework::QorDataFile::WriteAtomic(path, {bytes, text.size()}, error);
}

// Appends a line, making the file readable by the player alone, as every other data file.
bool AppendLine(const std::filesystem::path& path, const std::string& line) {
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // reports it.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    // One write may take only part of the line, so the loop goes on from the bytes already
    // written.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The close stands first in the condition so that the descriptor is released after a short
    // write as well.
    return ::close(fd) == 0 && done == line.size();
}

int64_t NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// At most the last `limit` bytes of a file, cut at the first line break when cut at all.
bool ReadTail(const std::filesystem::path& path, size_t limit, std::string& text, bool& cut) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    // With a limit of 4194304 and a file of 4194400 bytes, reading starts at byte 96; a file
    // within the limit is read from 0.
    const std::streamoff from = size > static_cast<std::streamoff>(limit) ? size - static_cast<std::streamoff>(limit) : 0;
    cut = from > 0;
    in.seekg(from);
    text.assign(static_cast<size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<size_t>(in.gcount()) != text.size()) return false;
    // The cut usually lands inside a line, so everything up to the first line break goes. Without
    // a line break nothing usable is left and the text becomes empty.
    if (cut) {
        const size_t newline = text.find('\n');
        text.erase(0, newline == std::string::npos ? text.size() : newline + 1);
    }
    return true;
}

}  // namespace

// Touches no file: reading waits for SetConsent(true). The session id is the construction time in
// whole seconds, so it stays the same for the life of the object.
MeasurementProtocolAnalytics::MeasurementProtocolAnalytics(std::string url, std::string measurementId,
                                                           std::string apiSecret, std::filesystem::path folder)
    : _url(std::move(url)),
      _measurementId(std::move(measurementId)),
      _apiSecret(std::move(apiSecret)),
      _queuePath(folder / kQueueFile),
      _clientIdPath(folder / kClientIdFile),
      _sessionId(std::to_string(NowMicros() / 1000000)) {}

// The retry's callback holds a bare `this`, so it must not outlive the object. The request's
// callback needs no such step, because its weak pointer to _alive expires with the object.
MeasurementProtocolAnalytics::~MeasurementProtocolAnalytics() {
    if (_retry) _retry->Kill();
}

std::string MeasurementProtocolAnalytics::NewClientId() {
    uint8_t b[16];
    Engine::SecureRandom::Bytes(b, sizeof b);
    // The upper half of byte 6 becomes the version, 4, and the top two bits of byte 8 become the
    // variant, 10: 0xff turns into 0x4f and 0xbf. The other 122 bits stay random.
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

double MeasurementProtocolAnalytics::RetryAfterSeconds(const std::string& header, int64_t nowSeconds) {
    std::string text = header;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // For an empty text find_first_not_of gives npos, which min turns into 0, so erase removes
    // nothing.
    text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
    if (text.empty()) return -1;
    // A plain count, such as "120". More than nine digits are not converted but answered with 1e9,
    // which ScheduleRetry cuts to kRetryAfterMax anyway.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return text.size() > 9 ? 1e9 : std::stod(text);
    // An HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
    std::tm tm{};
    // Each buffer holds the three characters that %3s may store and the closing null.
    char month[4] = {};
    char zone[4] = {};
    char day[4] = {};
    if (std::sscanf(text.c_str(), "%3s, %d %3s %d %d:%d:%d %3s", day, &tm.tm_mday, month, &tm.tm_year, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, zone) != 8 ||
        std::string(zone) != "GMT")
        return -1;
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // "Nov" is found at 30, giving month 10 counted from 0. A match that straddles two names, such
    // as "anF" at 1, is refused by the remainder test.
    const size_t m = months.find(month);
    if (m == std::string::npos || m % 3 != 0) return -1;
    tm.tm_mon = static_cast<int>(m / 3);
    tm.tm_year -= 1900;
    // timegm reads the fields as UTC, where mktime would shift them by the device's time zone.
    const std::time_t at = ::timegm(&tm);
    if (at == static_cast<std::time_t>(-1)) return -1;
    // The example date is 784111777, so with nowSeconds at 784111747 the result is 30. A date
    // already past gives 0, which ScheduleRetry treats as no request for a longer wait.
    return std::max<double>(0, static_cast<double>(at - nowSeconds));
}

void MeasurementProtocolAnalytics::SetConsent(bool granted) {
    if (granted) {
        // A repeated grant must not load again: LoadQueue renumbers the events, and the answer to
        // a batch in flight would no longer match them.
        if (_consented) return;
        _consented = true;
        // Both loads come before Flush, which puts the client id into the body and sends from the
        // front of the queue.
        LoadClientId();
        LoadQueue();
        Flush();
        return;
    }
    // Withdrawn or refused: nothing about the player stays, on disk or in flight.
    _consented = false;
    _clientId.clear();
    _queue.clear();
    _inFlight = false;
    _retryPending = false;
    _retryDelay = 0;
    if (_retry) _retry->Kill();
    _retry = nullptr;
    if (_request) _request->Abort();
    _request = nullptr;
    _alive = std::make_shared<Alive>();  // an answer still on its way is not for this queue
    // The error code overload keeps a file that cannot be removed from throwing. This also deletes
    // what an earlier run stored, when the player refuses in this one.
    std::error_code ec;
    std::filesystem::remove(_queuePath, ec);
    std::filesystem::remove(_clientIdPath, ec);
}

void MeasurementProtocolAnalytics::LoadClientId() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::error_code ec;
    if (std::filesystem::exists(_clientIdPath, ec) &&
        QorFramework::QorDataFile::ReadAll(_clientIdPath, 64, bytes, error)) {
        // The file is written with a line break at its end, which has to go before the length test
        // in IsClientId.
        std::string text(bytes.begin(), bytes.end());
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        if (IsClientId(text)) {
            _clientId = text;
            return;
        }
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, _clientIdPath.string() + ": not a client id; making a new one");
    }
    // Reached on a first run and after an unreadable or malformed file. If the write fails, the
    // new id still serves this run.
    _clientId = NewClientId();
    if (!WriteText(_clientIdPath, _clientId + "\n", error))
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "could not keep the client id: " + error);
}

void MeasurementProtocolAnalytics::LoadQueue() {
    _queue.clear();
    std::error_code ec;
    if (!std::filesystem::exists(_queuePath, ec)) return;
    std::string text;
    bool cut = false;
    // A file over the bound still holds the newest events at its end.
    if (!ReadTail(_queuePath, kMaxQueueFileBytes, text, cut)) {
        // Kept as it is on disk: a later run may read it.
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, _queuePath.string() + ": the queued events cannot be read");
        return;
    }
    size_t broken = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its line break; it then reaches to the end of the text, and start
        // moves past the end and stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        // With exceptions off, a malformed line gives a discarded value, which IsEvent rejects.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!IsEvent(event)) {
            ++broken;  // most likely the last line of a run that stopped mid-write
            continue;
        }
        // Sequence numbers are not stored in the file; they are given anew in file order, so they
        // rise from front to back as Drop requires.
        _queue.push_back({_nextSeq++, std::move(event)});
    }
    const bool over = _queue.size() > kMaxQueued;
    // The oldest stand at the front: of 1200 events the first 200 go.
    if (over) _queue.erase(_queue.begin(), _queue.end() - kMaxQueued);
    if (broken > 0)
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics,
                          _queuePath.string() + ": skipped " + std::to_string(broken) + " unreadable queued event(s)");
    if (cut || over)
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics,
                          _queuePath.string() + ": over its bound; the newest " + std::to_string(_queue.size()) +
                              " events are kept");
    // The file is brought back in line with _queue. A torn last line without a line break would
    // otherwise have the next appended event joined to it, and both would be unreadable.
    if (broken > 0 || cut || over) RewriteQueue();
}

void MeasurementProtocolAnalytics::LogEvent(const std::string& name) {
    // An explicit empty object, because IsEvent accepts nothing else as params when the line is
    // read back.
    Enqueue({{"name", name}, {"params", nlohmann::json::object()}});
}

void MeasurementProtocolAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                            int64_t value) {
    // The doubled braces make params an object, {"level": 5}; a single pair would make it the
    // array ["level", 5].
    Enqueue({{"name", name}, {"params", {{parameterName, value}}}});
}

void MeasurementProtocolAnalytics::Enqueue(nlohmann::json event) {
    // Events logged before consent are discarded, not held for a later grant.
    if (!_consented) return;
    const int64_t now = NowMicros();
    // The reports count a session's engagement from these; the time is kept for a later send.
    event["params"]["session_id"] = _sessionId;
    // Milliseconds since the previous event: 2.5 seconds give 2500. The first event gets 1, and so
    // does one logged after the clock was set back.
    event["params"]["engagement_time_msec"] = std::max<int64_t>(1, _lastEventMicros ? (now - _lastEventMicros) / 1000 : 1);
    event["timestamp_micros"] = now;
    _lastEventMicros = now;
    // A full queue loses its front event, which an append cannot take out of the file, so the
    // whole file is written again. The warning comes once, until Drop makes room.
    if (_queue.size() >= kMaxQueued) {
        if (!_fullLogged)
            QOR_LOG_WARNING_T(MeasurementProtocolAnalytics, "the event queue is full (" + std::to_string(kMaxQueued) +
                                                                "); the oldest events are dropped");
        _fullLogged = true;
        _queue.pop_front();
        _queue.push_back({_nextSeq++, std::move(event)});
        RewriteQueue();
    } else {
        // The line is made before the move, which leaves `event` without its content.
        const std::string line = event.dump() + "\n";
        _queue.push_back({_nextSeq++, std::move(event)});
        if (!AppendLine(_queuePath, line))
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
    // Delivered, the retry timer or the next Enqueue calls again once the obstacle is gone, so
    // returning here loses nothing.
    if (!_consented || _inFlight || _retryPending || _queue.empty()) return;
    const size_t count = std::min(kBatchSize, _queue.size());
    nlohmann::json events = nlohmann::json::array();
    // The events are copied and stay in _queue until the answer comes. With 60 queued, successive
    // successful requests carry 25, 25 and 10.
    for (size_t i = 0; i < count; ++i) events.push_back(_queue[i].event);
    const uint64_t lastSeq = _queue[count - 1].seq;
    const nlohmann::json body = {{"client_id", _clientId}, {"events", std::move(events)}};

    const std::string address = _url + (_url.find('?') == std::string::npos ? "?" : "&") +
                                "measurement_id=" + Encode(_measurementId) + "&api_secret=" + Encode(_apiSecret);
    _request = Engine::WebRequest::Post(address, body.dump(), "application/json");
    // The query carries the credentials: logs show the bare address.
    _request->logUrl(_url);
    _request->timeout(kRequestTimeout);
    _request->allowInsecureHttp(ServicesConfig::allowInsecureHttp());
    // The callback tests this weak pointer before it touches `this`: after destruction or
    // withdrawn consent it has expired and the answer is ignored.
    std::weak_ptr<Alive> alive = _alive;
    _inFlight = true;
    const bool sent = _request->Send([this, alive, lastSeq](const Engine::WebResponse& response) {
        if (alive.lock()) Delivered(response, lastSeq);
    });
    // No answer will come for a request that did not start, so the state is undone here; the batch
    // is still at the front for the retry.
    if (!sent) {
        _inFlight = false;
        _request = nullptr;
        ScheduleRetry();
    }
}

void MeasurementProtocolAnalytics::Drop(uint64_t lastSeq) {
    // Events dropped from a full queue meanwhile may have been part of the batch: remove by number.
    while (!_queue.empty() && _queue.front().seq <= lastSeq) _queue.pop_front();
    if (_queue.size() < kMaxQueued) _fullLogged = false;
    RewriteQueue();
}

void MeasurementProtocolAnalytics::Delivered(const Engine::WebResponse& response, uint64_t lastSeq) {
    // Cleared before anything else, since the calls to Flush below would return at once while a
    // request counts as in flight.
    _inFlight = false;
    _request = nullptr;
    if (response.success) {
        Drop(lastSeq);
        // The next failure starts again from the shortest pause.
        _retryDelay = 0;
        Flush();
        return;
    }
    if (response.status >= 400 && response.status < 500 && response.status != 429) {
        // The server will refuse this batch however often it comes: sending it again would hold
        // every later event back.
        QOR_LOG_WARNING_T(MeasurementProtocolAnalytics,
                          "the collection server refused a batch of events (" + response.error + "); it is dropped");
        Drop(lastSeq);
        Flush();
        return;
    }
    // Reached on 429, on server errors and on failures without a usable status. The batch stays
    // queued.
    QOR_LOG_T(MeasurementProtocolAnalytics, "sending events failed (" + response.error + "); retrying later");
    ScheduleRetry(RetryAfterSeconds(response.header("Retry-After"), NowMicros() / 1000000));
}

void MeasurementProtocolAnalytics::ScheduleRetry(double atLeast) {
    // Without a Retry-After the pauses run 2, 4, 8, 16, 32, 64 and then 120 seconds.
    _retryDelay = _retryDelay <= 0 ? kRetryFirst : std::min(kRetryMax, _retryDelay * 2);
    // A positive Retry-After replaces the computed pause, even with a shorter one. The next
    // failure doubles from it, within kRetryMax: after 3600 comes 120.
    if (atLeast > 0) _retryDelay = static_cast<float>(std::min<double>(atLeast, kRetryAfterMax));
    _retryPending = true;
    if (_retry) _retry->Kill();
    _retry = Engine::Tweens::DelayedCall(
        _retryDelay,
        [this] {
            // Has to be cleared first, or Flush would return without sending.
            _retryPending = false;
            Flush();
        },
        /*ignoreTimeScale=*/true);
}

}  // namespace Game
