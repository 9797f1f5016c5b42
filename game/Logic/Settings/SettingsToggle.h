#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// A settings switch: music and sound are on at volume 1 and off at 0, vibration is the stored
// flag. It shows its state by sprite when it has both, else by a green or red tint.
class SettingsToggle : public QorFramework::UIButtonBase {
public:
    enum class Type { Music = 0, Sound = 1, Vibration = 2 };

    SettingsToggle() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void imgToggle(Engine::Image* value) { _imgToggle = value; }
    void sprOn(std::shared_ptr<Engine::Sprite> value) { _sprOn = std::move(value); }
    void sprOff(std::shared_ptr<Engine::Sprite> value) { _sprOff = std::move(value); }
    void type(Type value) { _type = value; }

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
};

}  // namespace Game
