#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Destroys its object, or only deactivates it, a set time of game time after each enable, and
// tells its listeners whenever it goes (however it goes).
class GameObjectAutoDestruct : public MonoCached {
public:
    GameObjectAutoDestruct() { _receivesUpdates = false; }

    float delay() const { return _delay; }
    void delay(float seconds) { _delay = seconds; }
    bool deactiveOnly() const { return _deactiveOnly; }
    void deactiveOnly(bool value) { _deactiveOnly = value; }

    // Raised with the object when the component is disabled: by its own step or by anything else.
    Engine::Event<Engine::GameObject*> eventDestruct;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Destruct();

    float _delay = 0;
    bool _deactiveOnly = false;
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace QorFramework
