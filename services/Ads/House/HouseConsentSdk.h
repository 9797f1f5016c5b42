#pragma once

#include <atomic>
#include <memory>

#include "services/Ads/Backend/AdsWorker.h"
#include "services/Ads/IConsentSdk.h"

namespace Game {

class UIPopupConsent;

// The desktop consent form: on the first run (no stored decision) a popup asks once; the answer
// is kept with the player's records and can be changed from the settings. House ads are not
// personalised, so either answer lets ads be requested. Answers on its own thread.
class HouseConsentSdk : public IConsentSdk, public std::enable_shared_from_this<HouseConsentSdk> {
public:
    static constexpr const char* kFormTemplate = "ConsentPopup";

    HouseConsentSdk();

    void WaitIdle() { _worker.WaitIdle(); }

    void Update(const ConsentRequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    bool CanRequestAds() const override { return _decided.load(); }

private:
    // Main thread.
    void ShowForm(Done done);
    void Reply(Done done, std::optional<FormError> error);

    std::atomic<bool> _decided{false};
    AdsWorker _worker;
};

}  // namespace Game
