#pragma once

#include "game/Logic/Debug/DebugToggle.h"

namespace Game {

// Development builds: the stored DataAds.rewardSkip flag.
class DebugToggleAdsRewardSkip : public DebugToggle {
public:
    bool isOn() const override;
    void isOn(bool value) override;
};

}  // namespace Game
