/*
 * Fetches a JSON set of string values, checks it and serves it to readers, with defaults beneath.
 * Construction loads the cache file; FetchAndActivateAsync then queues Send on the main thread,
 * and Receive activates the answer and posts the file write and the callback to the worker.
 * Values, tag, settings and last fetch time sit in one State behind a mutex. The queued request
 * holds that State and the worker weakly, so it ends without calling done once either is gone.
 */
#include "services/Firebase/HttpRemoteConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/platform/WebRequest.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Data/QorDataFile.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Factory/ServicesConfig.h"
#include "services/Firebase/RemoteConfigAnswer.h"
#include "services/Firebase/ServiceWorker.h"

namespace Game {

using QorFramework::MainThreadDispatcher;

namespace {

// Logs from the main thread only, where the log's sink lives.
void LogLater(std::string message) {
    MainThreadDispatcher::Enqueue([message = std::move(message)] { QOR_LOG_WARNING_T(HttpRemoteConfig, message); });
}

// Tag and values share one file, so a restart cannot pair a tag with the values of another answer.
std::string CacheText(const std::string& etag, const std::map<std::string, std::string>& values) {
    nlohmann::json json = {{"etag", etag}, {"values", values}};
    return json.dump(2);
}

void WriteCache(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!QorFramework::QorDataFile::WriteAtomic(file, {bytes, text.size()}, error))
        LogLater("could not keep the activated configuration: " + error);
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string url, std::filesystem::path cacheFile,
                                   std::shared_ptr<ServiceWorker> worker, Validate validate)
    : _url(std::move(url)),
      _cacheFile(std::move(cacheFile)),
      _validate(std::move(validate)),
      _state(std::make_shared<State>()),
      _worker(std::move(worker)) {
    LoadCache();
}

HttpRemoteConfig::~HttpRemoteConfig() = default;

bool HttpRemoteConfig::ParseAnswer(std::string_view text, std::map<std::string, std::string>& values,
                                   std::string& error) {
    return RemoteConfigAnswer::Parse(text, values, error);
}

bool HttpRemoteConfig::IsUsableETag(std::string_view tag) {
    if (tag.empty() || tag.size() > kMaxETagBytes) return false;
    // The range leaves out spaces, control characters and non-ASCII bytes. This holds where char
    // is signed too: byte 0x80 is then -128, which is below 0x21.
    for (char c : tag)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

void HttpRemoteConfig::LoadCache() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::error_code ec;
    if (!std::filesystem::exists(_cacheFile, ec)) return;
    // The file also holds the tag, indentation and escapes, so it can be larger than the answer it
    // came from; hence the doubled limit.
    if (!QorFramework::QorDataFile::ReadAll(_cacheFile, kMaxAnswerBytes * 2, bytes, error)) {
        QOR_LOG_WARNING_T(HttpRemoteConfig, "the kept configuration cannot be read, starting without: " + error);
        return;
    }
    // The last argument turns parse exceptions off: broken text gives a discarded value, for which
    // is_object() is false.
    nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    std::map<std::string, std::string> values;
    RemoteConfigAnswer::Ignored ignored;
    // Kept values pass the same parser and validator as a fresh answer, so a file written under
    // other rules can be refused. The order matters: json["values"] is read only once it is known
    // to exist.
    const bool usable = json.is_object() && json.contains("values") && json["values"].is_object() &&
                        RemoteConfigAnswer::Parse(json["values"].dump(), values, error, &ignored) &&
                        (!_validate || _validate(values, ignored, error));
    if (!usable) {
        QOR_LOG_WARNING_T(HttpRemoteConfig,
                          _cacheFile.string() + ": the kept configuration is broken, starting without it");
        return;
    }
    // lastFetch stays unset here, so the interval does not hold back the first fetch of a run.
    std::lock_guard lock(_state->mutex);
    _state->active = std::move(values);
    // A tag the request could not carry would refuse every later fetch: it is forgotten.
    if (json.contains("etag") && json["etag"].is_string() && IsUsableETag(json["etag"].get<std::string>()))
        _state->etag = json["etag"].get<std::string>();
}

void HttpRemoteConfig::SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> done) {
    {
        std::lock_guard lock(_state->mutex);
        // A request still waiting for the main thread uses these timeouts too, because Send reads
        // them when it runs.
        _state->settings = settings;
    }
    _worker->Post(std::move(done));
}

void HttpRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) {
    {
        std::lock_guard lock(_state->mutex);
        // The new defaults replace the whole former set; nothing is merged.
        _state->defaults = std::move(defaults);
    }
    _worker->Post(std::move(done));
}

void HttpRemoteConfig::FetchAndActivateAsync(std::function<void(bool activated)> done) {
    {
        std::lock_guard lock(_state->mutex);
        const auto interval = std::chrono::milliseconds(_state->settings.minimumFetchIntervalInMilliseconds);
        // With the initial 43200000 ms, a call within 12 hours of the last activation or 304 gets
        // false and sends no request.
        if (_state->lastFetch && std::chrono::steady_clock::now() - *_state->lastFetch < interval) {
            // Too soon after the last fetch: what is active stays active.
            _worker->Post([done = std::move(done)] { done(false); });
            return;
        }
    }
    // The engine's web requests belong to the main thread.
    MainThreadDispatcher::Enqueue([state = std::weak_ptr<State>(_state), worker = std::weak_ptr<ServiceWorker>(_worker),
                                   url = _url, cacheFile = _cacheFile, validate = _validate,
                                   done = std::move(done)]() mutable {
        Send(std::move(state), std::move(worker), std::move(url), std::move(cacheFile), std::move(validate),
             std::move(done));
    });
}

void HttpRemoteConfig::Send(std::weak_ptr<State> weakState, std::weak_ptr<ServiceWorker> weakWorker, std::string url,
                            std::filesystem::path cacheFile, Validate validate, std::function<void(bool)> done) {
    std::shared_ptr<State> state = weakState.lock();
    if (!state) return;
    auto request = Engine::WebRequest::Get(url);
    request->allowInsecureHttp(ServicesConfig::allowInsecureHttp());
    {
        std::lock_guard lock(state->mutex);
        // Milliseconds become seconds: 60000 gives 60.0, and 0 is raised to 0.001.
        const double timeout = std::max<double>(0.001, state->settings.fetchTimeoutInMilliseconds / 1000.0);
        request->timeout(timeout);
        request->connectTimeout(std::min(timeout, Engine::WebRequest::kDefaultConnectTimeout));
        // The tag is sent only when there are active values, since a 304 brings no body that could
        // fill an empty set.
        if (IsUsableETag(state->etag) && !state->active.empty()) request->SetRequestHeader("If-None-Match", state->etag);
    }
    request->SetRequestHeader("Accept", "application/json");
    request->maxBodyBytes(kMaxAnswerBytes);
    auto callback = [weakState, weakWorker, url, cacheFile, validate = std::move(validate),
                     done](const Engine::WebResponse& response) {
        std::shared_ptr<State> s = weakState.lock();
        std::shared_ptr<ServiceWorker> w = weakWorker.lock();
        if (s && w) Receive(s, w, url, cacheFile, validate, response, done);
    };
    // A request that does not start goes through the same callback with a made-up response, so
    // done is still answered while the State and worker live.
    if (!request->Send(callback)) {
        Engine::WebResponse failed;
        failed.error = "the request could not be sent";
        callback(failed);
    }
}

void HttpRemoteConfig::Receive(const std::shared_ptr<State>& state, const std::shared_ptr<ServiceWorker>& worker,
                               const std::string& url, const std::filesystem::path& cacheFile,
                               const Validate& validate, const Engine::WebResponse& response,
                               std::function<void(bool)> done) {
    std::map<std::string, std::string> values;
    RemoteConfigAnswer::Ignored ignored;
    std::string error;
    bool activated = false;
    std::string cache;
    // The tag still matches, so values and file stay as they are and done gets false, yet the
    // interval starts anew. The failed and rejected cases below leave lastFetch alone, so a retry
    // is not delayed by them.
    if (response.status == 304) {
        std::lock_guard lock(state->mutex);
        state->lastFetch = std::chrono::steady_clock::now();
    } else if (!response.success) {
        QOR_LOG_T(HttpRemoteConfig, "fetch from " + url + " failed (" + response.error + "); the active values stay");
    } else if (!RemoteConfigAnswer::Parse(response.body, values, error, &ignored) ||
               (validate && !validate(values, ignored, error))) {
        // What is active and kept on disk stays: an offline start still has the last good values.
        QOR_LOG_WARNING_T(HttpRemoteConfig, "the answer from " + url + " is not used: " + error);
    } else {
        std::string etag = response.header("ETag");
        if (!etag.empty() && !IsUsableETag(etag)) {
            QOR_LOG_WARNING_T(HttpRemoteConfig, "the answer from " + url + " carries an unusable ETag; it is not kept");
            // An empty tag makes the next fetch unconditional. Keeping the former tag would let a
            // later 304 vouch for values it does not belong to.
            etag.clear();
        }
        std::lock_guard lock(state->mutex);
        state->lastFetch = std::chrono::steady_clock::now();
        state->active = std::move(values);
        state->etag = std::move(etag);
        // Built under the lock, so the text matches the pair just activated; the slower disk write
        // is left to the worker.
        cache = CacheText(state->etag, state->active);
        activated = true;
    }
    worker->Post([cacheFile, cache = std::move(cache), activated, done = std::move(done)] {
        // The write comes before done, so the attempt to keep the values is over when the caller
        // hears of the activation. A failed write is logged and done still gets true.
        if (activated) WriteCache(cacheFile, cache);
        done(activated);
    });
}

std::optional<std::vector<std::string>> HttpRemoteConfig::Keys() const {
    std::lock_guard lock(_state->mutex);
    // The set merges both maps and sorts the result: defaults a, b and active b, c give a, b, c.
    std::set<std::string> keys;
    for (const auto& [key, value] : _state->defaults) keys.insert(key);
    for (const auto& [key, value] : _state->active) keys.insert(key);
    return std::vector<std::string>(keys.begin(), keys.end());
}

std::string HttpRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(_state->mutex);
    // An active value wins over its default even when it is empty. An unknown key also gives an
    // empty string, so callers who must tell the two apart need Keys().
    if (auto it = _state->active.find(key); it != _state->active.end()) return it->second;
    if (auto it = _state->defaults.find(key); it != _state->defaults.end()) return it->second;
    return {};
}

}  // namespace Game
