#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

// A scrolling view: a press inside the viewport that moves past a small threshold drags the
// content (and takes the click from the button it began on); let go, it glides on and slows
// down; the content never leaves the viewport's edges; the mouse wheel over the viewport
// scrolls too. Give the viewport a RectMask2D to clip the content to it.
//
// The content is a child of the viewport anchored to its top-left corner with its pivot there
// (anchors and pivot (0, 1)), so an anchored y of 0 shows its top and its height decides how far
// it scrolls. Timing is on real time: a list scrolls while the game is paused.
class ScrollRect : public Behaviour {
public:
    // Screen pixels a press must move before it becomes a drag.
    static constexpr float kDragThreshold = 12;

    ScrollRect() = default;

    RectTransform* content() const { return _content.get(); }
    void content(RectTransform* value) { _content = value; }
    // The rect the content scrolls in; this object's when unset.
    RectTransform* viewport() const;
    void viewport(RectTransform* value) { _viewport = value; }
    bool vertical() const { return _vertical; }
    void vertical(bool value) { _vertical = value; }
    bool horizontal() const { return _horizontal; }
    void horizontal(bool value) { _horizontal = value; }
    bool inertia() const { return _inertia; }
    void inertia(bool value) { _inertia = value; }
    // The share of the speed left after one second of gliding.
    float decelerationRate() const { return _decelerationRate; }
    void decelerationRate(float value) { _decelerationRate = value; }
    // Canvas units per wheel notch.
    float scrollSensitivity() const { return _scrollSensitivity; }
    void scrollSensitivity(float value) { _scrollSensitivity = value; }

    // Canvas units per second.
    Vector2 velocity() const { return _velocity; }
    bool dragging() const { return _dragging; }
    // How far the content can move: (0, 0) when it fits the viewport.
    Vector2 scrollRange() const;
    // The content's anchored position, clamped into the range.
    void SetContentPosition(Vector2 position);

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    Vector2 Clamp(Vector2 position) const;

    Ptr<RectTransform> _content;
    Ptr<RectTransform> _viewport;
    bool _vertical = true;
    bool _horizontal = false;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 90;

    bool _tracking = false;
    bool _dragging = false;
    int _pointerId = 0;
    Vector2 _pressScreen;
    Vector2 _pressLocal;
    Vector2 _contentStart;
    Vector2 _lastPosition;
    Vector2 _velocity;
};

}  // namespace Engine
