#pragma once

#include <string_view>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The advertising break. Read from ScriptableObjectSingletons/Game.FactoryAds.
class FactoryAds : public QorFramework::ScriptableObjectSingleton<FactoryAds> {
public:
    static constexpr std::string_view FullName = "Game.FactoryAds";

    FactoryAds() = default;

    // Seconds the break popup stays before its interstitial.
    static float breakDuration() { return Get()._breakDuration; }

    template <class A>
    void Fields(A& a) {
        a("_breakDuration", _breakDuration);
    }

private:
    static const FactoryAds& Get();

    float _breakDuration = 0;
};

}  // namespace Game
