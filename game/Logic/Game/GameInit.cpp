#include "game/Logic/Game/GameInit.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "engine/assets/Localization.h"
#include "game/Data/DataSettings.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Game/GameBGM.h"
#include "services/Ads/AdsHelper.h"

namespace Game {

using QorFramework::AudioManager;

namespace {
// The owner of the run-long settings subscriptions.
const int kSettingsOwner = 0;
}  // namespace

void GameInit::RegisterStartup(Engine::Runtime& runtime) {
    runtime.AddStartupHook(&GameInit::StartupInit);
}

void GameInit::StartupInit() {
    const Engine::Prefab* prefab = FactoryPrefab::gameInit();
    if (!prefab) return;
    // The template must carry a GameInit; without one the run goes on with none of this set up,
    // and the log says so.
    if (!Engine::Instantiate<GameInit>(*prefab))
        QOR_LOG_ERROR_T(GameInit, "the template '" + prefab->name + "' has no GameInit");
}

void GameInit::Start() {
    // A second start-up object has already destroyed itself in Awake.
    if (instance() != this) return;
    if (Engine::Runtime* runtime = Engine::Runtime::TryGet()) {
        runtime->targetFrameRate(60);
        // The frame-rate target alone paces the frames.
        runtime->vSyncCount(0);
    }
    InitSettings();
    // The ads start now, under the loading screen; a consent form waits for it to go (GameStart).
    AdsHelper::HoldConsentForm();
    AdsHelper::Init();
}

void GameInit::OnApplicationFocus(bool focused) {
    _focused = focused;
    // Both flags count, as the two notices can come in either order. If focus and activity are
    // both lost and the pause ends first, `_focused` is still false and the music stays held until
    // focus returns.
    GameBGM::Pause(!_focused || _paused);
}

void GameInit::OnApplicationPause(bool paused) {
    _paused = paused;
    GameBGM::Pause(!_focused || _paused);
}

void GameInit::InitSettings() {
    AudioManager::volumeMusic().value(DataSettings::musicVolume().value());
    AudioManager::volumeSound().value(DataSettings::soundVolume().value());
    DataSettings::musicVolume().eventValueChanged.Add(&kSettingsOwner,
                                                      [](float v) { AudioManager::volumeMusic().value(v); }, 0);
    DataSettings::soundVolume().eventValueChanged.Add(&kSettingsOwner,
                                                      [](float v) { AudioManager::volumeSound().value(v); }, 1);
    Engine::Haptics::enabled(DataSettings::vibration().value());
    DataSettings::vibration().eventValueChanged.Add(&kSettingsOwner, &GameInit::SettingsVibrationValue_EventValueChanged,
                                                    2);
    SettingsLanguageValue_EventValueChanged(DataSettings::language().value());
    DataSettings::language().eventValueChanged.Add(&kSettingsOwner, &GameInit::SettingsLanguageValue_EventValueChanged,
                                                   3);
}

void GameInit::SettingsLanguageValue_EventValueChanged(std::string code) {
    // An empty or unknown saved code (an edited save, a language no longer shipped) follows the system.
    if (code.empty() || !Engine::Localization::language(code)) Engine::Localization::language(Engine::Localization::SystemLanguage());
}

void GameInit::SettingsVibrationValue_EventValueChanged(bool isOn) {
    Engine::Haptics::enabled(isOn);
}

}  // namespace Game
