#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "services/Firebase/IFirebaseServices.h"

namespace Game {

class HttpRemoteConfig;
class MeasurementProtocolAnalytics;
class ServiceWorker;

// The services over HTTP: remote configuration when its address is set, analytics when its
// collection address is set. With neither, the dependency check reports them not available.
class HttpFirebaseServices : public IFirebaseServices {
public:
    struct Settings {
        std::string remoteConfigUrl;
        std::string analyticsUrl;
        std::string analyticsMeasurementId;
        std::string analyticsApiSecret;
        // Where the activated configuration, the analytics queue and the client id are kept.
        std::filesystem::path dataFolder;
    };

    explicit HttpFirebaseServices(const Settings& settings);
    ~HttpFirebaseServices() override;

    // From ServicesConfig, keeping its files in the application's data folder.
    static std::unique_ptr<HttpFirebaseServices> FromServicesConfig();

    void CheckDependenciesAsync(std::function<void(bool available)> done) override;
    IRemoteConfigService* remoteConfig() override;
    IAnalyticsService* analytics() override;

    MeasurementProtocolAnalytics* measurementProtocol() { return _analytics.get(); }

private:
    std::shared_ptr<ServiceWorker> _worker;
    std::unique_ptr<HttpRemoteConfig> _remoteConfig;
    std::unique_ptr<MeasurementProtocolAnalytics> _analytics;
};

}  // namespace Game
