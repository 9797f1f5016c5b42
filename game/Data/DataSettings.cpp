/*
 * Gives each setting that is still null its default, so the accessors have an object to
 * dereference; a stored volume of 0 is kept.
 */
#include "game/Data/DataSettings.h"

namespace Game {

using QorFramework::QorValue;

void DataSettings::Init() {
    QorDataBlock::Init();
    if (!_soundVolume) _soundVolume = std::make_unique<QorValue<float>>(1.0f);
    if (!_musicVolume) _musicVolume = std::make_unique<QorValue<float>>(1.0f);
    if (!_vibration) _vibration = std::make_unique<QorValue<bool>>(true);
    if (!_language) _language = std::make_unique<QorValue<std::string>>(std::string());
}

}  // namespace Game
