#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The game's sounds by name. Every field of the asset is one sound, "_name": the path of its
// sound configuration file (an AudioConfig) inside the assets folder, so a new sound is one line
// there. Read from ScriptableObjectSingletons/Game.FactoryAudio.
class FactoryAudio : public QorFramework::ScriptableObjectSingleton<FactoryAudio> {
public:
    static constexpr std::string_view FullName = "Game.FactoryAudio";

    FactoryAudio() = default;

    // The sound the asset names "_name" (Sound("levelWin") reads "_levelWin"). None when the
    // asset names no such sound or its file is missing (logged by the loader); the audio manager
    // plays nothing for none.
    static const QorFramework::AudioConfig* Sound(std::string_view name);

    static const QorFramework::AudioConfig* uiButtonClick() { return Sound("uiButtonClick"); }
    static const QorFramework::AudioConfig* uiPopupAppear() { return Sound("uiPopupAppear"); }
    static const QorFramework::AudioConfig* stoneCollect() { return Sound("stoneCollect"); }
    static const QorFramework::AudioConfig* stoneMatch3() { return Sound("stoneMatch3"); }
    // The answer to a press on a covered stone.
    static const QorFramework::AudioConfig* stoneCovered() { return Sound("stoneCovered"); }

    // Field name ("_levelWin") to configuration path, as the asset lists them.
    static const std::map<std::string, std::string>& sounds();

    // A field that is not a string is logged and left out; the rest still load.
    friend void from_json(const nlohmann::json& json, FactoryAudio& asset);

private:
    static const FactoryAudio& Get();

    std::map<std::string, std::string> _sounds;
};

}  // namespace Game
