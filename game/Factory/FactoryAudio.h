#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The game's board and interface sounds. Each field is the path of a sound configuration file (an AudioConfig)
// inside the assets folder. Read from ScriptableObjectSingletons/Game.FactoryAudio.
class FactoryAudio : public QorFramework::ScriptableObjectSingleton<FactoryAudio> {
public:
    static constexpr std::string_view FullName = "Game.FactoryAudio";

    FactoryAudio() = default;

    // Each is none when the asset names no sound or its file is missing (logged by the loader);
    // the audio manager plays nothing for none.
    static const QorFramework::AudioConfig* uiButtonClick() { return Load(Get()._uiButtonClick); }
    static const QorFramework::AudioConfig* uiPopupAppear() { return Load(Get()._uiPopupAppear); }
    static const QorFramework::AudioConfig* stoneCollect() { return Load(Get()._stoneCollect); }
    static const QorFramework::AudioConfig* stoneMatch3() { return Load(Get()._stoneMatch3); }
    // The answer to a press on a covered stone.
    static const QorFramework::AudioConfig* stoneCovered() { return Load(Get()._stoneCovered); }

    template <class A>
    void Fields(A& a) {
        a("_uiButtonClick", _uiButtonClick);
        a("_uiPopupAppear", _uiPopupAppear);
        a("_stoneCollect", _stoneCollect);
        a("_stoneMatch3", _stoneMatch3);
        a("_stoneCovered", _stoneCovered);
    }

private:
    static const FactoryAudio& Get();
    static const QorFramework::AudioConfig* Load(const std::string& path);

    std::string _uiButtonClick;
    std::string _uiPopupAppear;
    std::string _stoneCollect;
    std::string _stoneMatch3;
    std::string _stoneCovered;
};

}  // namespace Game
