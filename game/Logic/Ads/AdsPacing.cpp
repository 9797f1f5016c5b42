#include "game/Logic/Ads/AdsPacing.h"

#include "game/Logic/Firebase/QorFirebaseRemoteConfig.h"
#include "game/Logic/UI/UINotificationText.h"

namespace Game {

// Read afresh every time: a remote load replaces the record as a whole.
float AdsPacing::adsInterTimeStart() { return QorFirebaseRemoteConfig::instance()->adsInterTimeStart; }
float AdsPacing::adsInterTimeBetween() { return QorFirebaseRemoteConfig::instance()->adsInterTimeBetween; }

void AdsPacing::Notify(const std::string& message) { UINotificationText::Push(message); }

}  // namespace Game
