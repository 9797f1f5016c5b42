/*
 * Builds the remote configuration and analytics services whose addresses are set and hands them
 * out as raw pointers that this object keeps owning. The remote configuration shares its worker
 * with the dependency check, while analytics is given none here. An empty address leaves its
 * pointer null, so callers must test what remoteConfig() and analytics() return.
 */
#include "services/Firebase/HttpFirebaseServices.h"

#include <utility>

#include "engine/platform/Application.h"
#include "services/Factory/ServicesConfig.h"
#include "services/Firebase/HttpRemoteConfig.h"
#include "services/Firebase/MeasurementProtocolAnalytics.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/Firebase/ServiceWorker.h"

namespace Game {

HttpFirebaseServices::HttpFirebaseServices(const Settings& settings) : _worker(std::make_shared<ServiceWorker>()) {
    // Accepts is the validator: an answer it rejects is neither activated nor written to
    // RemoteConfig.json.
    if (!settings.remoteConfigUrl.empty())
        _remoteConfig = std::make_unique<HttpRemoteConfig>(settings.remoteConfigUrl,
                                                           settings.dataFolder / "RemoteConfig.json", _worker,
                                                           &QorFirebaseRemoteConfig::Accepts);
    if (!settings.analyticsUrl.empty())
        _analytics = std::make_unique<MeasurementProtocolAnalytics>(
            settings.analyticsUrl, settings.analyticsMeasurementId, settings.analyticsApiSecret, settings.dataFolder);
}

HttpFirebaseServices::~HttpFirebaseServices() {
    // Continuations on the worker may still call the services: end them first.
    _worker->Stop();
}

std::unique_ptr<HttpFirebaseServices> HttpFirebaseServices::FromServicesConfig() {
    Settings settings;
    settings.remoteConfigUrl = ServicesConfig::remoteConfigUrl();
    settings.analyticsUrl = ServicesConfig::analyticsUrl();
    settings.analyticsMeasurementId = ServicesConfig::analyticsMeasurementId();
    settings.analyticsApiSecret = ServicesConfig::analyticsApiSecret();
    settings.dataFolder = Engine::Application::persistentDataPath();
    return std::make_unique<HttpFirebaseServices>(settings);
}

// Availability is worked out on the calling thread and captured by value, so the posted task does
// not touch this object. One service is enough: an analytics address alone gives true.
void HttpFirebaseServices::CheckDependenciesAsync(std::function<void(bool available)> done) {
    const bool available = _remoteConfig || _analytics;
    _worker->Post([available, done = std::move(done)] { done(available); });
}

IRemoteConfigService* HttpFirebaseServices::remoteConfig() {
    return _remoteConfig.get();
}

IAnalyticsService* HttpFirebaseServices::analytics() {
    return _analytics.get();
}

}  // namespace Game
