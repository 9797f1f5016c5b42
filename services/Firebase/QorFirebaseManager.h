#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "services/Firebase/IFirebaseServices.h"

namespace Engine {
class Runtime;
}

namespace Game {

class IAnalyticsService;

// Starts remote configuration and analytics once per run, right after the first scene load,
// and loads the remote values into QorFirebaseRemoteConfig on the main thread. Analytics follows
// the player's answer to the consent form (DataConsent): off until accepted.
class QorFirebaseManager {
public:
    QorFirebaseManager() = delete;

    // True once the services were found available and the remote-configuration start-up began.
    static bool isInitialized() { return s_isInitialized; }
    // Raised on the main thread each time a new QorFirebaseRemoteConfig has been loaded.
    static inline Engine::Event<> eventRemoteConfigLoaded;

    // Makes Init run after the runtime's first scene load.
    static void Register(Engine::Runtime& runtime);
    // The back ends; made from ServicesConfig at start-up unless given here first.
    static void SetServices(std::unique_ptr<IFirebaseServices> services);
    static IFirebaseServices* services() { return s_services.get(); }
    // The analytics service while initialised and the player has accepted (DataConsent), else null.
    static IAnalyticsService* analytics();

    static void InitRemoteConfig();
    static void LoadRemoteConfig();

private:
    static void Init();
    // Hands the player's answer to analytics; the run's login follows the first acceptance.
    static void ApplyConsent();
    static void MonoCallback_ApplicationQuit();
    static void Prepare();
    static void Reset();

    static inline bool s_isInitialized = false;
    static inline bool s_initStarted = false;
    static inline bool s_analyticsConsent = false;
    static inline bool s_loginSent = false;
    // Tells continuations of an earlier set of services (before a reset) from the current ones.
    static inline unsigned s_generation = 0;
    static inline std::unique_ptr<IFirebaseServices> s_services;
};

}  // namespace Game
