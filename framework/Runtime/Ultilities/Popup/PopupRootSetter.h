#pragma once

#include "engine/core/Behaviour.h"

namespace QorFramework {

// Makes its own transform the parent of the popups PopupManager creates.
class PopupRootSetter final : public Engine::Behaviour {
public:
    PopupRootSetter() { _receivesUpdates = false; }

protected:
    void Awake() override;
};

}  // namespace QorFramework
