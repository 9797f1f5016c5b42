/*
 * Flips one stored setting on each click and redraws the switch from it. The switch keeps no
 * on/off state of its own: _isOn reads DataSettings each time, so UpdateLook has to run after the
 * write.
 */
#include "game/Logic/Settings/SettingsToggle.h"

#include "game/Data/DataSettings.h"

namespace Game {

void SettingsToggle::Awake() {
    UIButtonBase::Awake();
    UpdateLook();
}

void SettingsToggle::Button_OnClick() {
    _isOn(!_isOn());
    UpdateLook();
}

bool SettingsToggle::_isOn() const {
    switch (_type) {
        case Type::Music:
            // Any volume above 0 counts as on. From 0.3, one click stores 0 and the next stores 1,
            // so the old level is not restored.
            return DataSettings::musicVolume().value() > 0;
        case Type::Sound:
            return DataSettings::soundVolume().value() > 0;
        case Type::Vibration:
            return DataSettings::vibration().value();
    }
    return false;
}

void SettingsToggle::_isOn(bool value) {
    switch (_type) {
        case Type::Music:
            DataSettings::musicVolume().value(value ? 1.0f : 0.0f);
            break;
        case Type::Sound:
            DataSettings::soundVolume().value(value ? 1.0f : 0.0f);
            break;
        case Type::Vibration:
            DataSettings::vibration().value(value);
            break;
    }
}

void SettingsToggle::UpdateLook() {
    Engine::Image* image = _imgToggle.get();
    if (!image) return;
    const bool on = _isOn();
    // With just one sprite set, the tint is used for both states.
    if (_sprOn && _sprOff) {
        image->sprite(on ? _sprOn : _sprOff);
        image->SetNativeSize();
    } else {
        image->color(on ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
    }
}

}  // namespace Game
