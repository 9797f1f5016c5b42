/*
 * Flips and paints the flag through the virtual isOn pair, so a subclass's stored value is what
 * counts.
 */
#include "game/Logic/Debug/DebugToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Game {

void DebugToggle::Awake() {
    UIButtonBase::Awake();
    UpdateLook();
}

void DebugToggle::Button_OnClick() {
    isOn(!isOn());
    UpdateLook();
}

void DebugToggle::UpdateLook() {
    Engine::Graphic* face = nullptr;
    if (Engine::Button* b = button()) face = b->targetGraphic();
    // Falls back to the object's own image when the button names no graphic.
    if (!face) face = GetComponent<Engine::Image>();
    if (face) face->color(isOn() ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
}

}  // namespace Game
