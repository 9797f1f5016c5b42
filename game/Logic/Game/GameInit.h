#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Components/MonoSingleton.h"

namespace Engine {
class Runtime;
}

namespace Game {

// The start-up object, made once per process right after the first scene has loaded and kept
// across scene loads: it fixes the frame pacing, ties the stored settings to the audio volumes
// and the haptics switch for the rest of the run, and holds the music while the window is away.
class GameInit : public QorFramework::MonoSingleton<GameInit> {
public:
    static constexpr std::string_view FullName = "Game.GameInit";

    GameInit() { _receivesUpdates = false; }

    // Asks `runtime` to run the start-up once, after its first scene load.
    static void RegisterStartup(Engine::Runtime& runtime);

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void StartupInit();
    static void InitSettings();
    static void SettingsVibrationValue_EventValueChanged(bool isOn);
    static void SettingsLanguageValue_EventValueChanged(std::string code);

    bool _focused = true;
    bool _paused = false;
};

}  // namespace Game
