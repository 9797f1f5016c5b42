#pragma once

#include "game/Logic/Debug/DebugToggle.h"

namespace Game {

// Development builds: the stored DataAds.interSkip flag.
class DebugToggleAdsInterSkip : public DebugToggle {
public:
    bool isOn() const override;
    void isOn(bool value) override;
};

}  // namespace Game
