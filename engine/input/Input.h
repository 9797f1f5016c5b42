#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class KeyCode { None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, A, B, C, D, E, F, G, H, I, J,
                     K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5,
                     Alpha6, Alpha7, Alpha8, Alpha9,
                     // A game controller's buttons, by place (south is A on one maker's pad, cross on
                     // another's); the left stick reads as the d-pad.
                     PadUp, PadDown, PadLeft, PadRight, PadSouth, PadEast, PadWest, PadNorth,
                     PadLeftShoulder, PadRightShoulder, PadStart, PadBack };

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// A mouse button or a finger. Positions are screen pixels with the origin at the bottom-left.
struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 delta;
    PointerPhase phase = PointerPhase::Began;
};

// What the player did this frame. Filled by the platform's event pump (or by tests and the
// headless input script) at the start of the frame.
class Input {
public:
    // Pointers that are down or ended this frame.
    static const std::vector<Pointer>& pointers() { return s_pointers; }
    static int pointerCount() { return static_cast<int>(s_pointers.size()); }
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key went down this frame: Escape (the phone's back button reads as it) or a
    // controller's east button.
    static bool GetBackDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::PadEast); }
    // While a layer that covers the whole game (a full-screen ad) holds the keys, every key reads
    // as up, so nothing under it acts on the keyboard. Holds nest; each Block has its Unblock.
    static void BlockKeys();
    static void UnblockKeys();
    static bool keysBlocked();
    // For the layer that holds the keys: this frame's press, whether or not keys are blocked.
    static bool GetKeyDownThroughBlock(KeyCode key);
    // The mouse or first touch position, screen pixels.
    static Vector2 mousePosition() { return s_mousePosition; }
    // This frame's wheel turn: y up is away from the player (scroll up), in wheel notches.
    static Vector2 mouseScrollDelta();

    // Feeding, by the platform and by tests; takes effect in the next frame's BeginFrame.
    static void InjectPointerDown(int id, Vector2 screenPosition);
    static void InjectPointerMove(int id, Vector2 screenPosition);
    static void InjectPointerUp(int id, Vector2 screenPosition);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Wheel turns add up until the next frame begins.
    static void InjectScroll(Vector2 delta);
    static KeyCode KeyFromName(const std::string& name);

    // Called by the input subsystem at the start of each frame.
    static void BeginFrame();
    static void Reset();

private:
    static std::vector<Pointer> s_pointers;
    static Vector2 s_mousePosition;
};

}  // namespace Engine
