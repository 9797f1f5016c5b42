#pragma once

#include <mutex>
#include <optional>

#include "services/Ads/Backend/AdsWorker.h"
#include "services/Ads/IConsentSdk.h"

namespace Game {

// A consent service run by a script, answering on its own worker thread. By default the update
// and the form succeed and ads may be requested.
class TestConsentSdk : public IConsentSdk {
public:
    void updateError(std::optional<FormError> error) { Locked([&] { _updateError = std::move(error); }); }
    void formError(std::optional<FormError> error) { Locked([&] { _formError = std::move(error); }); }
    void canRequestAds(bool value) { Locked([&] { _canRequestAds = value; }); }
    void WaitIdle() { _worker.WaitIdle(); }

    int updates() const;
    int forms() const;

    void Update(const ConsentRequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    bool CanRequestAds() const override;

private:
    template <class Fn>
    void Locked(Fn&& fn) const {
        std::lock_guard lock(_mutex);
        fn();
    }

    mutable std::mutex _mutex;
    std::optional<FormError> _updateError;
    std::optional<FormError> _formError;
    bool _canRequestAds = true;
    int _updates = 0;
    int _forms = 0;
    AdsWorker _worker;
};

}  // namespace Game
