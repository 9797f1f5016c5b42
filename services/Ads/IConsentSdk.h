#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/Ads/AdsSdkTypes.h"

namespace Game {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

// What the game needs of a consent service. Update comes from the main thread, the rest from any
// thread; answers arrive on the service's own thread.
class IConsentSdk {
public:
    using Done = std::function<void(std::optional<FormError>)>;

    virtual ~IConsentSdk() = default;

    virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
    // Shows the form only when no decision is known yet.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    // Shows the form again so the player can change the decision.
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
    // Safe from any thread.
    virtual bool CanRequestAds() const = 0;
};

}  // namespace Game
