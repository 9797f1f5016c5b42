#include "game/Logic/Ads/AdsPacing.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace Game {

// The remote configuration's defaults until its record is in.
float AdsPacing::adsInterTimeStart() { return 60; }
float AdsPacing::adsInterTimeBetween() { return 60; }

void AdsPacing::Notify(const std::string& message) { QOR_LOG_T(AdsPacing, message); }

}  // namespace Game
