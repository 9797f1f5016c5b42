/*
 * Flips a saved value on each press and redraws the switch from it. The value is reached through
 * one of two accessors, and no on/off state is cached here, so the look is refreshed only in Awake
 * and after a press.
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

SettingsToggle::Value SettingsToggle::ValueOf(Type type) {
    switch (type) {
        case Type::Music:
            return Volume(&DataSettings::musicVolume);
        case Type::Sound:
            return Volume(&DataSettings::soundVolume);
        case Type::Vibration:
            return Flag(&DataSettings::vibration);
    }
    // With neither accessor set, the switch reads as off and a press changes nothing.
    return {};
}

bool SettingsToggle::_isOn() const {
    if (_value.volume) return _value.volume().value() > 0;
    if (_value.flag) return _value.flag().value();
    return false;
}

void SettingsToggle::_isOn(bool value) {
    // The old level is not kept: a volume of 0.3 switched off and on comes back as 1.
    if (_value.volume)
        _value.volume().value(value ? 1.0f : 0.0f);
    else if (_value.flag)
        _value.flag().value(value);
}

void SettingsToggle::UpdateLook() {
    Engine::Image* image = _imgToggle.get();
    if (!image) return;
    const bool on = _isOn();
    if (_sprOn && _sprOff) {
        image->sprite(on ? _sprOn : _sprOff);
        image->SetNativeSize();
    } else {
        image->color(on ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
    }
}

}  // namespace Game
