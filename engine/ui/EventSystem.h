#pragma once

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Canvas;
class GameObject;

// Routes pointers to UI objects. A subsystem: add it after the input subsystem, and in its
// BeginFrame it reads this frame's pointers from Input and delivers their events, so handlers
// run before any behaviour's Update sees the frame.
//
// Each pointer is hit-tested against the UI front to back: overlay canvases above camera
// canvases (a later camera above an earlier one), a higher sorting order above a lower, the
// later in the hierarchy above the earlier; inside a canvas the graphic drawn last is in front.
// Only active, enabled graphics with raycastTarget whose rect contains the pointer count, and
// not those under a canvas group that does not block raycasts. What is hit may still be under a
// non-interactable group: buttons there ignore the pointer, other handlers still hear it.
//
// Events go to the nearest object up the hierarchy from the hit graphic that has an enabled
// component implementing the handler interface (every such component of that object gets it):
//   enter / exit   as the pointer comes over or leaves such an object (exit also on release)
//   down           on press; that object (or, without a down handler, the nearest click or up
//                  handler) becomes the pointer's press target
//   up             on release, to the press target wherever the pointer is
//   click          on release, to the press target, if the release is over that same target
// Every pointer id is tracked on its own. Handlers may destroy anything: targets are held as
// handles and checked before each call.
class EventSystem : public Subsystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system in use (the last one made that still exists).
    static EventSystem* current();

    void BeginFrame() override;

    // Whether the pointer with this id is down (or was released this frame) over a UI graphic.
    bool IsPointerOverGameObject(int pointerId) const;
    // The front-most UI object under a screen point, or null.
    GameObject* Raycast(Vector2 screenPosition);
    // The data of a pointer that is down or was released this frame; null otherwise.
    const PointerEventData* pointerData(int pointerId) const;
    // The press of this pointer ends without a click (its up still comes): a drag that scrolls a
    // list takes the pointer from the button it began on.
    void CancelClick(int pointerId);

private:
    struct Tracked {
        PointerEventData data;
        Ptr<GameObject> hover;
        bool pressed = false;
        bool clickCancelled = false;
        bool finished = false;
        bool seen = false;
    };

    Tracked& Track(int id);
    void Process(const Pointer& pointer);
    void Press(Tracked& t);
    void Release(Tracked& t, bool click);
    void Hover(Tracked& t, GameObject* hit);
    void SortCanvases();

    std::vector<Tracked> _tracked;
    std::vector<Canvas*> _canvases;
    EventSystem* _previous = nullptr;
};

}  // namespace Engine
