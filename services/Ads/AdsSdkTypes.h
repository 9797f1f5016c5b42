#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The vocabulary shared by the game and the ad network back ends.

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

enum class AdPosition { Top = 0, Bottom = 1 };

// A banner's size in the reference canvas's units (1080 wide in portrait).
struct AdSize {
    float width = 0;
    float height = 0;
    bool operator==(const AdSize&) const = default;
};

struct AdError {
    int code = 0;
    std::string message;
};

// One ad request. Extras travel to the network as they are ("collapsible" = "bottom" ...).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// What initialisation reports for each mediation adapter of the network.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};
using InitializationStatus = std::vector<AdapterStatus>;

// A handler list an ad network raises from its own threads while the game subscribes on the
// main thread. Raising copies the list under the lock and calls outside it.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::move(handler));
    }
    void Clear() {
        std::vector<Handler> gone;
        std::lock_guard lock(_mutex);
        gone.swap(_handlers);
    }
    void Raise(Args... args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (const Handler& h : snapshot) h(args...);
    }
    bool empty() const {
        std::lock_guard lock(_mutex);
        return _handlers.empty();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Handler> _handlers;
};

}  // namespace Game
