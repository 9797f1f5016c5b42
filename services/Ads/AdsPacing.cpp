/*
 * Supplies the ad policy with its times from the remote config and with two hooks set from
 * outside, one to notify the player and one for the break popup. Both hooks are optional, and
 * Reset clears them, so they must be set again for a new run.
 */
#include "services/Ads/AdsPacing.h"

#include <utility>

#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"

namespace Game {

// Read afresh every time: a remote load replaces the record as a whole.
float AdsPacing::adsInterTimeStart() { return QorFirebaseRemoteConfig::instance()->adsInterTimeStart; }
float AdsPacing::adsInterTimeBetween() { return QorFirebaseRemoteConfig::instance()->adsInterTimeBetween; }

// Without a hook the message goes to the log as a warning.
void AdsPacing::Notify(const std::string& message) {
    if (_notify) {
        _notify(message);
        return;
    }
    QOR_LOG_WARNING_T(AdsPacing, "no notification is set up to tell the player: " + message);
}

// Null when no hook is set; the caller then runs the break without a popup.
const Engine::Prefab* AdsPacing::breakPopup() { return _breakPopup ? _breakPopup() : nullptr; }

void AdsPacing::SetNotify(NotifyFn notify) {
    QorFramework::QorStatics::Register(&Reset);
    _notify = std::move(notify);
}

void AdsPacing::SetBreakPopup(BreakPopupFn breakPopup) {
    QorFramework::QorStatics::Register(&Reset);
    _breakPopup = std::move(breakPopup);
}

void AdsPacing::Reset() {
    _notify = nullptr;
    _breakPopup = nullptr;
}

}  // namespace Game
