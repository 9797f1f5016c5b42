/*
 * Turns each frame's pointers into enter, exit, down, up and click calls on UI components.
 * BeginFrame brings the layout up to date, then sends each pointer through Process, which
 * hit-tests it, updates its hover target and runs the press or release. Pointers that were tracked
 * but not reported this frame are wound up afterwards. A finished pointer stays in _tracked until
 * the next BeginFrame, so queries can still read it during the frame of its release.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

EventSystem* s_current = nullptr;

template <class I>
bool Handles(const Component* c) {
    // A component that is not a Behaviour has no enabled state to ask for, so being alive is
    // enough for it.
    if (!c->IsAlive() || !dynamic_cast<const I*>(c)) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

template <class I>
bool HasHandler(const GameObject* go) {
    if (!go->IsAlive()) return false;
    for (const auto& c : go->components())
        if (Handles<I>(c.get())) return true;
    return false;
}

template <class I, class J = I, class K = I>
GameObject* NearestWith(GameObject* from) {
    // All three interfaces are tried on one object before the walk moves to its parent, so
    // nearness counts and the order of the template arguments does not. The defaults merely repeat
    // I.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (HasHandler<I>(go) || HasHandler<J>(go) || HasHandler<K>(go)) return go;
    }
    return nullptr;
}

GameObject* PressTargetFor(GameObject* hit) {
    // A down handler anywhere up the chain wins over a nearer click or up handler. If a label
    // handles clicks inside a panel that handles down, the panel takes the press and the label
    // gets no click.
    if (GameObject* go = NearestWith<IPointerDownHandler>(hit)) return go;
    return NearestWith<IPointerClickHandler, IPointerUpHandler>(hit);
}

GameObject* HoverTargetFor(GameObject* hit) {
    return NearestWith<IPointerEnterHandler, IPointerExitHandler>(hit);
}

template <class I>
void Deliver(const Ptr<GameObject>& target, PointerEventData& data, void (I::*handler)(PointerEventData&)) {
    GameObject* go = target.get();
    if (!go) return;
    // Handles first: a handler may destroy or add components of this very object.
    std::vector<Ptr<Component>> handlers;
    for (const auto& c : go->components())
        if (Handles<I>(c.get())) handlers.emplace_back(c.get());
    // Cleared for each delivery, so a handler that sets it stops the remaining components of this
    // object for this one event and not for the next.
    data.used = false;
    for (const Ptr<Component>& p : handlers) {
        Component* c = p.get();
        // Checked again because a handler that ran earlier in this loop may have destroyed,
        // disabled or deactivated this one.
        if (!c || !Handles<I>(c)) continue;
        I* h = dynamic_cast<I*>(c);
        Runtime::Guard("pointer handler", [&] { (h->*handler)(data); });
        if (data.used) break;
    }
}

// Sibling indices from the root down, to compare places in the hierarchy.
std::vector<int> HierarchyPath(const Transform* t) {
    std::vector<int> path;
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// The newest system becomes the current one and remembers its predecessor, which the destructor
// puts back if this one is still current.
EventSystem::EventSystem() : _previous(s_current) {
    s_current = this;
}

EventSystem::~EventSystem() {
    if (s_current == this) s_current = _previous;
}

EventSystem* EventSystem::current() {
    return s_current;
}

void EventSystem::BeginFrame() {
    std::erase_if(_tracked, [](const Tracked& t) { return t.finished; });
    const std::vector<Pointer> pointers = Input::pointers();
    // The tracked list matters too: a pointer that vanished may leave the input empty and still be
    // owed its up and exit.
    if (pointers.empty() && _tracked.empty()) return;
    // Hit tests read the rects, so the layout has to be settled before the first Process.
    UISystem::Layout();

    for (Tracked& t : _tracked) t.seen = false;
    for (const Pointer& p : pointers) Process(p);
    // A pointer that vanished without a release (focus lost, device reset) is cancelled.
    for (size_t i = 0; i < _tracked.size(); ++i) {
        Tracked& t = _tracked[i];
        if (t.seen || t.finished) continue;
        // Released before the hover is cleared, so the up comes before the exit; passing false
        // rules out a click.
        if (t.pressed) Release(t, false);
        Hover(t, nullptr);
        t.finished = true;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointerData(pointerId);
    return d && d->pointerCurrentRaycast;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    for (const Tracked& t : _tracked)
        if (t.data.pointerId == pointerId) return &t.data;
    return nullptr;
}

void EventSystem::CancelClick(int pointerId) {
    // The mark lasts until the next Press clears it, so it has an effect only between a press and
    // its release.
    for (Tracked& t : _tracked)
        if (t.data.pointerId == pointerId && !t.finished) t.clickCancelled = true;
}

GameObject* EventSystem::Raycast(Vector2 screenPosition) {
    SortCanvases();
    std::vector<Canvas::Item> items;
    for (Canvas* canvas : _canvases) {
        Vector3 origin, direction;
        bool rayOnly = false;
        canvas->ScreenPointToLine(screenPosition, origin, direction, rayOnly);
        canvas->CollectGraphics(items);
        // Items come in draw order, so walking them backwards meets the front-most graphic first
        // and the first hit ends the search.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget() || !it->group.blocksRaycasts) continue;
            // A false from Clips rules the graphic out at this point, and the search goes on
            // behind it.
            if (it->clipped && !RectMask2D::Clips(g->transform(), origin, direction, rayOnly)) continue;
            if (g->Raycast(origin, direction, rayOnly)) return g->gameObject();
        }
    }
    return nullptr;
}

EventSystem::Tracked& EventSystem::Track(int id) {
    // Finished records are passed over, so an id reported again in the same frame starts anew. The
    // returned reference holds until another new pointer grows the vector.
    for (Tracked& t : _tracked)
        if (t.data.pointerId == id && !t.finished) return t;
    Tracked& t = _tracked.emplace_back();
    t.data.pointerId = id;
    return t;
}

void EventSystem::Process(const Pointer& pointer) {
    Tracked& t = Track(pointer.id);
    t.seen = true;
    t.data.position = pointer.position;
    t.data.delta = pointer.delta;
    GameObject* hit = Raycast(pointer.position);
    // Stored before the phases are handled, because Press and Release read the hit from the event
    // data.
    t.data.pointerCurrentRaycast = hit;

    switch (pointer.phase) {
        case PointerPhase::Began:
            Hover(t, hit);
            if (!t.pressed) Press(t);
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
            Hover(t, hit);
            break;
        // A tap that begins and ends in one frame runs the full sequence here: enter, down, up,
        // click, exit.
        case PointerPhase::Ended:
            Hover(t, hit);
            // Down and up inside one frame still make a tap.
            if (!t.pressed) Press(t);
            Release(t, true);
            Hover(t, nullptr);
            t.finished = true;
            break;
        case PointerPhase::Canceled:
            if (t.pressed) Release(t, false);
            Hover(t, nullptr);
            t.finished = true;
            break;
    }
}

void EventSystem::Press(Tracked& t) {
    // Set even when nothing was hit: it follows the pointer, not the target, and delivering to an
    // empty target does nothing.
    t.pressed = true;
    t.clickCancelled = false;
    t.data.pressPosition = t.data.position;
    // Read through the handle because the enter and exit handlers have run since the raycast and
    // may have destroyed the object.
    t.data.pointerPress = PressTargetFor(t.data.pointerCurrentRaycast.get());
    Deliver(t.data.pointerPress, t.data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Release(Tracked& t, bool click) {
    t.pressed = false;
    // A copy, because handlers receive the event data by reference and could change pointerPress
    // before the click is decided.
    Ptr<GameObject> press = t.data.pointerPress;
    Deliver(press, t.data, &IPointerUpHandler::OnPointerUp);
    // The up handler may have removed what is under the pointer; the handle then reads null.
    GameObject* hit = t.data.pointerCurrentRaycast.get();
    // Compares press targets rather than the graphics hit, so pressing a button's icon and
    // releasing over its label still clicks the button.
    if (click && !t.clickCancelled && press && hit && PressTargetFor(hit) == press.get())
        Deliver(press, t.data, &IPointerClickHandler::OnPointerClick);
    t.data.pointerPress.reset();
}

void EventSystem::Hover(Tracked& t, GameObject* hit) {
    GameObject* target = hit ? HoverTargetFor(hit) : nullptr;
    if (target == t.hover.get()) return;
    Ptr<GameObject> old = t.hover;
    Ptr<GameObject> next = target;
    // Both fields change before any handler runs, so exit and enter handlers alike see the new
    // target. The old one is kept in a local for its exit.
    t.hover = next;
    t.data.pointerEnter = next;
    Deliver(old, t.data, &IPointerExitHandler::OnPointerExit);
    Deliver(next, t.data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::SortCanvases() {
    _canvases.clear();
    for (Canvas* c : Canvas::allCanvases())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) _canvases.push_back(c);
    struct Key {
        bool overlay;
        float cameraDepth;
        int order;
        float distance;
        std::vector<int> path;
    };
    std::vector<std::pair<Key, Canvas*>> keyed;
    keyed.reserve(_canvases.size());
    for (Canvas* c : _canvases) {
        bool overlay = !c->usesCamera();
        // Overlay canvases get zeros for depth and distance, so their camera is not asked for and
        // they are ordered by sorting order and hierarchy alone.
        keyed.push_back({{overlay, overlay ? 0 : c->worldCamera()->depth(), c->sortingOrder(),
                          overlay ? 0 : c->planeDistance(), HierarchyPath(c->transform())},
                         c});
    }
    // Front first: the reverse of the order they are drawn in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const Key& x = a.first;
        const Key& y = b.first;
        if (x.overlay != y.overlay) return x.overlay;
        if (x.cameraDepth != y.cameraDepth) return x.cameraDepth > y.cameraDepth;
        if (x.order != y.order) return x.order > y.order;
        if (x.distance != y.distance) return x.distance < y.distance;
        // Paths compare index by index from the root: {0, 2} comes before {0, 1}, as the later
        // sibling is drawn on top.
        return x.path > y.path;
    });
    _canvases.clear();
    for (auto& [key, c] : keyed) _canvases.push_back(c);
}

}  // namespace Engine
