#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"

namespace QorFramework {

class Popup;

// The open popups, on a stack in the order they opened, and the root new popups go under.
// Only the top popup is enabled, so only it hears the back key. Popups push and pop themselves
// as they are enabled and disabled; nothing else calls PushToStack or PopFromStack.
class PopupManager {
public:
    PopupManager() = delete;

    // The root set, or (none set, or it was destroyed) the first canvas in the loaded scenes,
    // which then stays the root. Null when there is no canvas at all.
    static Engine::Transform* root();
    static void SetRoot(Engine::Transform* root);

    // Instantiates the template under root (keeping its local placement), draws it above its
    // siblings and returns its Popup. An active template is already open and on the stack when
    // this returns. Null (logged, and the copy destroyed) when the template has no Popup.
    static Popup* Create(const Engine::Prefab& original);

    static void PushToStack(Popup* popup);
    static void PopFromStack(Popup* popup);

    // The enabled popups, bottom first.
    static const std::vector<Engine::Ptr<Popup>>& mainStack();

    // Raised after a popup has been pushed, and after the top popup has been popped.
    static Engine::Event<Popup*>& eventPopupOpened();
    static Engine::Event<Popup*>& eventPopupClosed();

private:
    struct State {
        std::vector<Engine::Ptr<Popup>> mainStack;
        Engine::Ptr<Engine::Transform> root;
        Engine::Event<Popup*> opened;
        Engine::Event<Popup*> closed;
    };
    static State& S();
    static void Reset();
};

}  // namespace QorFramework
