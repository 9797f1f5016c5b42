#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/Firebase/IRemoteConfigService.h"
#include "services/Firebase/RemoteConfigAnswer.h"

namespace Engine {
struct WebResponse;
}

namespace Game {

class ServiceWorker;

// Remote configuration from one JSON object of string keys to values published at an http(s)
// address. Fetches send the last ETag as If-None-Match; what was activated is kept in a file,
// so a later run without network activates what an earlier one fetched. Only an answer that
// passes `validate` is activated and kept. The web request itself is made on the main thread;
// continuations run on the service worker.
class HttpRemoteConfig : public IRemoteConfigService {
public:
    static constexpr size_t kMaxAnswerBytes = RemoteConfigAnswer::kMaxBytes;
    static constexpr size_t kMaxETagBytes = 256;

    // Whether an answer's values (and the keys left out of them) may become active; runs on the
    // main thread.
    using Validate = std::function<bool(const std::map<std::string, std::string>& values,
                                        const RemoteConfigAnswer::Ignored& ignored, std::string& error)>;

    HttpRemoteConfig(std::string url, std::filesystem::path cacheFile, std::shared_ptr<ServiceWorker> worker,
                     Validate validate = {});
    ~HttpRemoteConfig() override;

    void SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> done) override;
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void FetchAndActivateAsync(std::function<void(bool activated)> done) override;
    std::optional<std::vector<std::string>> Keys() const override;
    std::string GetValue(const std::string& key) const override;

    // Reads a server answer (RemoteConfigAnswer).
    static bool ParseAnswer(std::string_view text, std::map<std::string, std::string>& values, std::string& error);
    // An entity tag a request header can carry back: visible ASCII, at most kMaxETagBytes.
    static bool IsUsableETag(std::string_view tag);

private:
    struct State {
        mutable std::mutex mutex;
        RemoteConfigSettings settings{60000, 43200000};
        std::map<std::string, std::string> defaults;
        std::map<std::string, std::string> active;
        std::string etag;
        std::optional<std::chrono::steady_clock::time_point> lastFetch;
    };

    void LoadCache();
    static void Send(std::weak_ptr<State> state, std::weak_ptr<ServiceWorker> worker, std::string url,
                     std::filesystem::path cacheFile, Validate validate, std::function<void(bool)> done);
    static void Receive(const std::shared_ptr<State>& state, const std::shared_ptr<ServiceWorker>& worker,
                        const std::string& url, const std::filesystem::path& cacheFile, const Validate& validate,
                        const Engine::WebResponse& response, std::function<void(bool)> done);

    std::string _url;
    std::filesystem::path _cacheFile;
    Validate _validate;
    std::shared_ptr<State> _state;
    std::shared_ptr<ServiceWorker> _worker;
};

}  // namespace Game
