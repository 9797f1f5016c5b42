#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct RemoteConfigSettings {
    uint64_t fetchTimeoutInMilliseconds = 0;
    uint64_t minimumFetchIntervalInMilliseconds = 0;
};

// The remote-configuration service's default instance. The asynchronous calls finish by calling
// `done` once, on a thread of the service's own (never assume the main thread); the reads may
// be made from the main thread at any time.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> done) = 0;
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches from the server and activates what came; `activated` tells whether anything new
    // became active. A failed fetch leaves the active values as they were.
    virtual void FetchAndActivateAsync(std::function<void(bool activated)> done) = 0;

    // The active keys; none when the service has no key list.
    virtual std::optional<std::vector<std::string>> Keys() const = 0;
    // The active value of a key as text; empty for an unknown key.
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace Game
