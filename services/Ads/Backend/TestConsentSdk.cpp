/*
 * Answers consent calls from scripted results. Each call counts itself and copies its scripted
 * error under the mutex, then posts the callback to the worker, where an empty error means
 * success.
 */
#include "services/Ads/Backend/TestConsentSdk.h"

#include <utility>

namespace Game {

int TestConsentSdk::updates() const {
    std::lock_guard lock(_mutex);
    return _updates;
}

int TestConsentSdk::forms() const {
    std::lock_guard lock(_mutex);
    return _forms;
}

void TestConsentSdk::Update(const ConsentRequestParameters&, Done done) {
    std::optional<FormError> error;
    Locked([&] {
        ++_updates;
        // Fixed at the time of the call: changing the script later does not alter a queued answer.
        error = _updateError;
    });
    _worker.Post([done = std::move(done), error] { done(error); });
}

void TestConsentSdk::LoadAndShowConsentFormIfRequired(Done done) {
    std::optional<FormError> error;
    Locked([&] {
        ++_forms;
        error = _formError;
    });
    _worker.Post([done = std::move(done), error] { done(error); });
}

// Counts in forms() too.
void TestConsentSdk::ShowPrivacyOptionsForm(Done done) { LoadAndShowConsentFormIfRequired(std::move(done)); }

bool TestConsentSdk::CanRequestAds() const {
    std::lock_guard lock(_mutex);
    return _canRequestAds;
}

}  // namespace Game
