/*
 * Scrolls a content rectangle inside a viewport by dragging, mouse wheel and gliding. Each Update
 * serves one of them: a tracked press comes first, then the wheel, then the glide left by a drag.
 * They all move the content through SetContentPosition, which keeps it within scrollRange.
 * Dragging also measures the velocity that the glide later uses up.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The walk goes on past the first match, so the outermost enabled canvas wins.
Canvas* RootCanvasOf(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

// Null when no pointer has the id any more, which Update treats as the end of the press.
const Pointer* FindPointer(int id) {
    for (const Pointer& p : Input::pointers())
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Content of 300 by 900 in a view of 300 by 400 can scroll by (0, 500). The range is never
// negative, which Clamp needs for its bounds to be in order.
Vector2 ScrollRect::scrollRange() const {
    const RectTransform* view = viewport();
    const RectTransform* content = _content.get();
    if (!view || !content) return {};
    const Vector2 viewSize = view->rect().size();
    const Vector2 contentSize = content->rect().size();
    return {_horizontal ? std::max(0.0f, contentSize.x - viewSize.x) : 0.0f,
            _vertical ? std::max(0.0f, contentSize.y - viewSize.y) : 0.0f};
}

Vector2 ScrollRect::Clamp(Vector2 position) const {
    const Vector2 range = scrollRange();
    // Anchored at the top-left: scrolling down raises y, scrolling right lowers x.
    return {std::clamp(position.x, -range.x, 0.0f), std::clamp(position.y, 0.0f, range.y)};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    Vector2 next = Clamp(position);
    // A locked axis has range 0 and would be clamped to 0, so its current value is put back.
    if (!_horizontal) next.x = current.x;
    if (!_vertical) next.y = current.y;
    if (next.x != current.x || next.y != current.y) content->anchoredPosition(next);
}

// Finds where the pointer's line crosses the viewport's plane. On false, `local` is left as it
// was.
bool ScrollRect::ScreenToLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* view = viewport();
    Canvas* canvas = view ? RootCanvasOf(view) : nullptr;
    if (!canvas) return false;
    Vector3 origin, direction;
    bool rayOnly = false;
    canvas->ScreenPointToLine(screen, origin, direction, rayOnly);
    const Matrix4x4 toLocal = view->localToWorldMatrix().inverse();
    const Vector3 o = toLocal.MultiplyPoint3x4(origin);
    const Vector3 d = toLocal.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-9f) return false;
    const Vector3 p = o + d * (-o.z / d.z);
    local = {p.x, p.y};
    return true;
}

bool ScrollRect::ContainsScreenPoint(Vector2 screen) const {
    const RectTransform* view = viewport();
    Canvas* canvas = view ? RootCanvasOf(view) : nullptr;
    if (!canvas) return false;
    Vector3 origin, direction;
    bool rayOnly = false;
    canvas->ScreenPointToLine(screen, origin, direction, rayOnly);
    // The mask walk starts at the parent because Hits has already tested the viewport's own rect.
    return RectMask2D::Hits(view, origin, direction, rayOnly) &&
           RectMask2D::Clips(view->parent(), origin, direction, rayOnly);
}

void ScrollRect::Update() {
    RectTransform* content = _content.get();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();

    if (!_tracking) {
        for (const Pointer& p : Input::pointers()) {
            // Only a press that begins inside starts tracking; other pointers are ignored until it
            // ends.
            if (p.phase != PointerPhase::Began || !ContainsScreenPoint(p.position)) continue;
            if (!ScreenToLocal(p.position, _pressLocal)) continue;
            _tracking = true;
            _dragging = false;
            _pointerId = p.id;
            _pressScreen = p.position;
            _contentStart = content->anchoredPosition();
            _lastPosition = _contentStart;
            // A press stops a glide where it is.
            _velocity = {};
            break;
        }
    }

    if (_tracking) {
        const Pointer* p = FindPointer(_pointerId);
        Vector2 local;
        if (p && ScreenToLocal(p->position, local)) {
            // The threshold is in screen pixels. Once passed, _dragging stays set until release,
            // so CancelClick is called at most once per drag.
            if (!_dragging && (p->position - _pressScreen).magnitude() >= kDragThreshold) {
                _dragging = true;
                if (EventSystem* events = EventSystem::current()) events->CancelClick(_pointerId);
            }
            if (_dragging) {
                // Measured from the press, not from the last frame, so a pointer dragged 50 units
                // past an edge must come back 50 before the content moves.
                SetContentPosition(_contentStart + (local - _pressLocal));
                const Vector2 now = content->anchoredPosition();
                if (dt > 0) {
                    const Vector2 frameVelocity = (now - _lastPosition) * (1 / dt);
                    // A running average: at dt = 0.02 a fifth of the new speed is mixed in, so
                    // holding still before release fades the glide. The cap stops long frames from
                    // overshooting.
                    _velocity = _velocity + (frameVelocity - _velocity) * std::min(1.0f, dt * 10);
                }
                _lastPosition = now;
            }
        }
        if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) {
            _tracking = false;
            // Only a real drag with inertia on leaves a velocity to glide with.
            if (!_dragging || !_inertia) _velocity = {};
            _dragging = false;
        }
        return;
    }

    const Vector2 wheel = Input::mouseScrollDelta();
    if ((wheel.x != 0 || wheel.y != 0) && ContainsScreenPoint(Input::mousePosition())) {
        _velocity = {};
        // Turning the wheel away from the player shows what is above.
        SetContentPosition(content->anchoredPosition() +
                           Vector2{wheel.x * _scrollSensitivity, -wheel.y * _scrollSensitivity});
        return;
    }

    if (_inertia && (std::fabs(_velocity.x) > 1 || std::fabs(_velocity.y) > 1) && dt > 0) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // half a second leaves half.
        _velocity = _velocity * std::pow(_decelerationRate, dt);
        const Vector2 before = content->anchoredPosition();
        SetContentPosition(before + _velocity * dt);
        const Vector2 after = content->anchoredPosition();
        // Stopped by an edge.
        if (after.x == before.x) _velocity.x = 0;
        // Each axis stops by itself, so a diagonal glide continues along the edge.
        if (after.y == before.y) _velocity.y = 0;
    } else {
        _velocity = {};
    }
}

// Forgets the press, so enabling again does not resume a drag from old start values.
void ScrollRect::OnDisable() {
    _tracking = false;
    _dragging = false;
    _velocity = {};
}

}  // namespace Engine
