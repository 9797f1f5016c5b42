/*
 * Shows short messages through a single pooled object. Push finds or creates it, brings it to the
 * front, activates it and calls Show, which sets the text and restarts the animation. The sequence
 * is built on the first Show and reused; its last step deactivates the object, which then waits in
 * the pool for the next push.
 */
#include "game/Logic/UI/UINotificationText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Factory/FactoryPrefab.h"

namespace Game {

using Engine::GameObject;
using Engine::RectTransform;

std::array<Engine::Ptr<UINotificationText>, 1>& UINotificationText::_pool() {
    static std::array<Engine::Ptr<UINotificationText>, 1> s_pool;
    // A static initialiser runs once, so the reset is registered a single time however often the
    // pool is asked for. The reset empties the slot and sets the index back together.
    static const bool registered = (QorFramework::QorStatics::Register([] {
                                        s_pool.fill({});
                                        _poolIndex() = 0;
                                    }),
                                    true);
    (void)registered;
    return s_pool;
}

int& UINotificationText::_poolIndex() {
    static int s_poolIndex = 0;
    return s_poolIndex;
}

UINotificationText* UINotificationText::current() {
    return _pool()[0].get();
}

void UINotificationText::Push(const std::string& msg) {
    auto& pool = _pool();
    int& index = _poolIndex();
    // The index is left one past the slot just used and wraps here: with one slot it goes 0, 1,
    // then back to 0.
    if (index >= static_cast<int>(pool.size())) index = 0;
    Engine::Ptr<UINotificationText>& slot = pool[static_cast<size_t>(index)];
    Engine::Transform* root = QorFramework::PopupManager::root();
    if (!slot) {
        const Engine::Prefab* prefab = FactoryPrefab::uiNotificationText();
        if (!prefab) return;
        if (!root) {
            QOR_LOG_ERROR_T(UINotificationText, "no canvas to show \"" + msg + "\" on");
            return;
        }
        slot = Engine::Instantiate<UINotificationText>(*prefab, root, false);
        if (!slot) {
            QOR_LOG_ERROR_T(UINotificationText, "the template '" + prefab->name + "' has no UINotificationText");
            return;
        }
    }
    UINotificationText* note = slot.get();
    // The popup root may differ from the one the note was created under. With no root at all, an
    // existing note stays under its present parent.
    if (root && note->transform()->parent() != root) note->transform()->SetParent(root, false);
    note->transform()->SetAsLastSibling();
    // Needed on reuse, as the end of the last run switched the object off.
    note->gameObject()->SetActive(true);
    note->Show(msg);
    ++index;
}

void UINotificationText::Show(const std::string& msg) {
    if (Engine::Text* text = _txtMain.get()) text->text(msg);
    // Durations, eases and the rectangle's height are read only when the sequence is built, so
    // later changes to them have no effect on it. If building fails, the next Show tries again.
    if (!_sequence) BuildSequence();
    if (_sequence) _sequence->Restart();
}

void UINotificationText::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void UINotificationText::BuildSequence() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    Engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    auto* panel = dynamic_cast<RectTransform*>(first);
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!self || !panel || !group) {
        QOR_LOG_ERROR_T(UINotificationText, "needs a UI rectangle, a CanvasGroup and a panel as its first child");
        return;
    }
    const float height = self->rect().height;
    // The two anchors are fractions of this object's height: at 1000 high, the defaults move the
    // panel from 700 to 750.
    const float startY = height * _anchorY.x;
    const float endY = height * _anchorY.y;
    // The starting look is applied at once, so the panel is not seen at full size before the
    // tweens take hold.
    panel->anchoredPosition({panel->anchoredPosition().x, startY});
    panel->localScale({0, 0, 0});
    group->alpha(0);

    Engine::GameObject* object = gameObject();
    Engine::Ptr<Engine::GameObject> owner(object);
    // Scale, fade and rise start together and the longest sets the length: with the defaults 0.4
    // s, then a wait of 0.5 s and a fade of 0.9 s, 1.8 s in all.
    _sequence = Engine::Tweens::NewSequence();
    _sequence->Append(Engine::Tweens::Scale(panel, 1.0f, _scaleDuration)
                          ->SetStartValue({0, 0, 0})
                          ->SetEase(_scaleEase));
    _sequence->Join(Engine::Tweens::Fade(group, 1.0f, _fadeInDuration)->SetStartValue(0));
    _sequence->Join(Engine::Tweens::AnchorPosY(panel, endY, _moveDuration)->SetStartValue(startY)->SetEase(_moveEase));
    _sequence->AppendInterval(_fadeOutDelay);
    _sequence->Append(Engine::Tweens::Fade(group, 0.0f, _fadeOutDuration)->SetStartValue(1));
    _sequence->AppendCallback([owner] {
        if (Engine::GameObject* go = owner.get()) go->SetActive(false);
    });
    // A finished sequence has to stay alive, because Show restarts this same one for each message.
    _sequence->SetAutoKill(false);
    _sequence->SetUpdate(true);
    _sequence->SetLink(object);
}

}  // namespace Game
