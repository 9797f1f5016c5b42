#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"

namespace Engine {

// What the event system tells pointer handlers about one pointer (a mouse button or a finger).
// Positions are screen pixels with the origin at the bottom-left. The object handles read null
// once their object is destroyed, so a handler may keep a copy.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    // Where the pointer went down.
    Vector2 pressPosition;
    // The front-most UI object under the pointer this frame.
    Ptr<GameObject> pointerCurrentRaycast;
    // The object that took the press (its down handler, or its click or up handler).
    Ptr<GameObject> pointerPress;
    // The object whose enter handler the pointer is in.
    Ptr<GameObject> pointerEnter;
    // Set by a handler to keep the event from the other handlers of the same object.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace Engine
