#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Hears the event system's presses and releases over the board area (the UI graphic on its
// object or below it) and hands them on, screen position and pointer id included.
class ControlPointerDetector : public QorFramework::MonoCached,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    ControlPointerDetector() { _receivesUpdates = false; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    Engine::Event<const Engine::PointerEventData&> eventPointerDown;
    Engine::Event<const Engine::PointerEventData&> eventPointerUp;
};

}  // namespace Game
