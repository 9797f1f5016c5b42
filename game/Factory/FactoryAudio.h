#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The game's four sounds, as clip paths under the assets folder until the audio manager's sound
// configurations exist. Read from ScriptableObjectSingletons/Game.FactoryAudio.
class FactoryAudio : public QorFramework::ScriptableObjectSingleton<FactoryAudio> {
public:
    static constexpr std::string_view FullName = "Game.FactoryAudio";

    FactoryAudio() = default;

    static const std::string& uiButtonClick() { return Get()._uiButtonClick; }
    static const std::string& uiPopupAppear() { return Get()._uiPopupAppear; }
    static const std::string& stoneCollect() { return Get()._stoneCollect; }
    static const std::string& stoneMatch3() { return Get()._stoneMatch3; }

    template <class A>
    void Fields(A& a) {
        a("_uiButtonClick", _uiButtonClick);
        a("_uiPopupAppear", _uiPopupAppear);
        a("_stoneCollect", _stoneCollect);
        a("_stoneMatch3", _stoneMatch3);
    }

private:
    static const FactoryAudio& Get();

    std::string _uiButtonClick;
    std::string _uiPopupAppear;
    std::string _stoneCollect;
    std::string _stoneMatch3;
};

}  // namespace Game
