/*
 * Re-raises the UI system's pointer callbacks as events, so listeners need no handler interface
 * themselves.
 */
#include "game/Logic/Control/ControlPointerDetector.h"

namespace Game {

void ControlPointerDetector::OnPointerDown(Engine::PointerEventData& eventData) {
    eventPointerDown.Raise(eventData);
}

void ControlPointerDetector::OnPointerUp(Engine::PointerEventData& eventData) {
    eventPointerUp.Raise(eventData);
}

}  // namespace Game
