#include "services/Firebase/QorFirebaseManager.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Components/MonoSingleton.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Data/DataConsent.h"
#include "services/Firebase/HttpFirebaseServices.h"
#include "services/Firebase/IAnalyticsService.h"
#include "services/Firebase/IFirebaseServices.h"
#include "services/Firebase/IRemoteConfigService.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"

namespace Game {

using QorFramework::MainThreadDispatcher;

void QorFirebaseManager::Register(Engine::Runtime& runtime) {
    runtime.AddStartupHook(&QorFirebaseManager::Init);
}

void QorFirebaseManager::SetServices(std::unique_ptr<IFirebaseServices> services) {
    Prepare();
    ++s_generation;
    s_services = std::move(services);
}

IAnalyticsService* QorFirebaseManager::analytics() {
    return s_isInitialized && s_analyticsConsent && s_services ? s_services->analytics() : nullptr;
}

void QorFirebaseManager::ApplyConsent() {
    IAnalyticsService* analytics = s_services ? s_services->analytics() : nullptr;
    if (!analytics) return;
    s_analyticsConsent = DataConsent::decision().value() == DataConsent::Accepted;
    analytics->SetConsent(s_analyticsConsent);
    // A first run's login comes once the player has accepted.
    if (s_analyticsConsent && !s_loginSent) {
        s_loginSent = true;
        analytics->LogEvent(IAnalyticsService::EventLogin);
    }
}

void QorFirebaseManager::Init() {
    Prepare();
    if (s_initStarted) return;
    s_initStarted = true;
    if (!s_services) s_services = HttpFirebaseServices::FromServicesConfig();
    // Makes the dispatcher here, on the main thread, before a service thread hands work over.
    MainThreadDispatcher::Enqueue([] {});
    // The services' thread ends with the run, not among the process's exit-time destructors,
    // where what it reaches may be gone already.
    if (QorFramework::MonoCallback* hub = QorFramework::MonoSingleton<QorFramework::MonoCallback>::instance())
        hub->eventApplicationQuit.Add(&s_services, [] { MonoCallback_ApplicationQuit(); });
    const unsigned generation = s_generation;
    s_services->CheckDependenciesAsync([generation](bool available) {
        MainThreadDispatcher::Enqueue([generation, available] {
            if (generation != s_generation || !s_services) return;
            // Missing services are not a fault: the game runs on its defaults, silently.
            if (!available) return;
            // The player's answer holds for this run and every change to it (the privacy form).
            DataConsent::decision().eventValueChanged.RemoveOwner(&s_services);
            DataConsent::decision().eventValueChanged.Add(&s_services, [generation](int) {
                if (generation == s_generation && s_services) ApplyConsent();
            });
            ApplyConsent();
            InitRemoteConfig();
            s_isInitialized = true;
        });
    });
}

void QorFirebaseManager::InitRemoteConfig() {
    IRemoteConfigService* remote = s_services ? s_services->remoteConfig() : nullptr;
    if (!remote) return;
    const unsigned generation = s_generation;
    // The steps do not look at each other's outcome: the load runs after a failed fetch too,
    // and then reads whatever an earlier run activated.
    remote->SetConfigSettingsAsync({10000, 1000}, [remote, generation] {
        remote->SetDefaultsAsync({}, [remote, generation] {
            remote->FetchAndActivateAsync([generation](bool) {
                MainThreadDispatcher::Enqueue([generation] {
                    if (generation == s_generation) LoadRemoteConfig();
                });
            });
        });
    });
}

void QorFirebaseManager::LoadRemoteConfig() {
    IRemoteConfigService* remote = s_services ? s_services->remoteConfig() : nullptr;
    if (!remote) return;
    std::optional<std::vector<std::string>> keys = remote->Keys();
    if (!keys) return;
    QorFirebaseRemoteConfig::Values values;
    values.reserve(keys->size());
    for (const std::string& key : *keys) values.emplace_back(key, remote->GetValue(key));
    std::string error;
    std::unique_ptr<QorFirebaseRemoteConfig> config = QorFirebaseRemoteConfig::FromValues(values, error);
    if (!config) {
        QOR_LOG_WARNING_T(QorFirebaseManager, "remote configuration not loaded, the previous values stay: " + error);
        return;
    }
    QorFirebaseRemoteConfig::SetInstance(std::move(config));
    eventRemoteConfigLoaded.Raise();
}

void QorFirebaseManager::MonoCallback_ApplicationQuit() {
    ++s_generation;
    s_services.reset();
    s_isInitialized = false;
    s_analyticsConsent = false;
}

void QorFirebaseManager::Prepare() {
    static const bool registered = (QorFramework::QorStatics::Register(&Reset), true);
    (void)registered;
}

void QorFirebaseManager::Reset() {
    ++s_generation;
    // Joins the services' threads before anything they might reach goes away.
    s_services.reset();
    s_isInitialized = false;
    s_initStarted = false;
    s_analyticsConsent = false;
    s_loginSent = false;
    eventRemoteConfigLoaded.Clear();
}

}  // namespace Game
