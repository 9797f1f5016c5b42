#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// Development builds: a flag switch tinted green when on and red when off. The base keeps the
// flag itself; its kinds read and write a stored one.
class DebugToggle : public QorFramework::UIButtonBase {
public:
    DebugToggle() { _receivesUpdates = false; }

    virtual bool isOn() const { return _isOn; }
    virtual void isOn(bool value) { _isOn = value; }

protected:
    void Awake() override;
    void Button_OnClick() override;

private:
    void UpdateLook();

    bool _isOn = false;
};

}  // namespace Game
