/*
 * Keeps the stack of open popups and passes the back key along it: a push disables the popup
 * below, and a pop of the top enables the one it uncovers. Create only instantiates a template
 * under the root; the push comes from the popup's own OnEnable. The shared state lives in one
 * function-local static, which Reset empties.
 */
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace QorFramework {

// The state is built on first use, and the second static registers Reset exactly once at that
// moment; the comma expression merely gives it a value to store.
PopupManager::State& PopupManager::S() {
    static State state;
    static const bool registered = (QorStatics::Register(&Reset), true);
    (void)registered;
    return state;
}

void PopupManager::Reset() {
    State& s = S();
    s.mainStack.clear();
    s.root.reset();
    s.opened.Clear();
    s.closed.Clear();
}

Engine::Transform* PopupManager::root() {
    State& s = S();
    if (!s.root)
        if (Engine::Canvas* canvas = Engine::FindObjectOfType<Engine::Canvas>()) s.root = canvas->transform();
    return s.root.get();
}

void PopupManager::SetRoot(Engine::Transform* root) {
    S().root = root;
}

Popup* PopupManager::Create(const Engine::Prefab& original) {
    Engine::Transform* parent = root();
    // This only warns: the copy is still made, with a null parent.
    if (!parent) QOR_LOG_WARNING_T(PopupManager, "no root and no canvas for '" + original.name + "'");
    Engine::GameObject* go = Engine::Instantiate(original, parent, false);
    if (!go) return nullptr;
    auto* popup = go->GetComponent<Popup>();
    if (!popup) {
        QOR_LOG_ERROR_T(PopupManager, "template '" + original.name + "' has no Popup");
        // Nothing could ever close it: it must not stay in the scene.
        go->SetActive(false);
        Engine::Object::Destroy(go);
        return nullptr;
    }
    // An active template may already have placed a backdrop at its own index; moving the popup
    // last keeps it after that backdrop.
    go->transform()->SetAsLastSibling();
    return popup;
}

void PopupManager::PushToStack(Popup* popup) {
    State& s = S();
    // Done before the new entry is added, while the back of the stack is still the popup about to
    // be covered.
    if (!s.mainStack.empty())
        if (Popup* top = s.mainStack.back().get()) top->SetEnabled(false);
    s.mainStack.emplace_back(popup);
    s.opened.Raise(popup);
}

void PopupManager::PopFromStack(Popup* popup) {
    State& s = S();
    // A popup disabled after Reset finds the stack already empty.
    if (s.mainStack.empty()) return;
    // Handles read null once their popup is destroyed, so entries are matched by address.
    if (s.mainStack.back().address() != popup) {
        // A popup leaving from below the top changes no flag and raises no closed event. With A,
        // B, C stacked, removing B leaves C enabled, and popping C later enables A.
        for (auto it = s.mainStack.begin(); it != s.mainStack.end(); ++it)
            if (it->address() == popup) {
                s.mainStack.erase(it);
                break;
            }
        return;
    }
    s.mainStack.pop_back();
    // The uncovered popup is enabled before the event, so listeners already see the new top.
    if (!s.mainStack.empty())
        if (Popup* top = s.mainStack.back().get()) top->SetEnabled(true);
    s.closed.Raise(popup);
}

const std::vector<Engine::Ptr<Popup>>& PopupManager::mainStack() {
    return S().mainStack;
}

Engine::Event<Popup*>& PopupManager::eventPopupOpened() {
    return S().opened;
}

Engine::Event<Popup*>& PopupManager::eventPopupClosed() {
    return S().closed;
}

}  // namespace QorFramework
