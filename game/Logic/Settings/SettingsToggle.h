#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// A settings switch over one saved value: a volume is on above 0 and switches between 1 and 0,
// a flag is itself (music and sound are volumes, vibration a flag). It shows its state by sprite
// when it has both, else by a green or red tint.
class SettingsToggle : public QorFramework::UIButtonBase {
public:
    enum class Type { Music = 0, Sound = 1, Vibration = 2 };

    // The saved value a switch turns on and off: the accessor of a volume or of a flag.
    struct Value {
        QorFramework::QorValue<float>& (*volume)() = nullptr;
        QorFramework::QorValue<bool>& (*flag)() = nullptr;
    };
    static constexpr Value Volume(QorFramework::QorValue<float>& (*volume)()) { return {volume, nullptr}; }
    static constexpr Value Flag(QorFramework::QorValue<bool>& (*flag)()) { return {nullptr, flag}; }
    static Value ValueOf(Type type);

    SettingsToggle() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void imgToggle(Engine::Image* value) { _imgToggle = value; }
    void sprOn(std::shared_ptr<Engine::Sprite> value) { _sprOn = std::move(value); }
    void sprOff(std::shared_ptr<Engine::Sprite> value) { _sprOff = std::move(value); }
    void type(Type value) {
        _type = value;
        _value = ValueOf(value);
    }
    // Any other saved value (the settings table names each row's).
    void value(Value value) { _value = value; }

    bool isOn() const { return _isOn(); }

protected:
    void Awake() override;
    void Button_OnClick() override;

private:
    bool _isOn() const;
    void _isOn(bool value);
    void UpdateLook();

    Engine::Ptr<Engine::Image> _imgToggle;
    std::shared_ptr<Engine::Sprite> _sprOn;
    std::shared_ptr<Engine::Sprite> _sprOff;
    Type _type = Type::Music;
    Value _value = ValueOf(Type::Music);
};

}  // namespace Game
