#pragma once

#include <functional>

namespace Game {

class IAnalyticsService;
class IRemoteConfigService;

// The vendor's services as the game reaches them: a dependency check and the default
// instances of remote configuration and analytics.
class IFirebaseServices {
public:
    virtual ~IFirebaseServices() = default;

    // Tells whether the services can be used; `done` may run on any thread.
    virtual void CheckDependenciesAsync(std::function<void(bool available)> done) = 0;
    // The default instances; null when that service is absent.
    virtual IRemoteConfigService* remoteConfig() = 0;
    virtual IAnalyticsService* analytics() = 0;
};

}  // namespace Game
