/*
 * Builds and looks after the dimmed image behind a popup. GetTween binds to the popup's open-start
 * and close-end events, spawns the image or reuses the living one, and hands back the tween that
 * fades it in. From then on the two event handlers hide, show or destroy the image, reading
 * deactiveOnClosed at that moment.
 */
#include "framework/Runtime/Ultilities/Popup/PopupAnimationBackground.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace QorFramework {

PopupAnimationBackground::~PopupAnimationBackground() {
    if (Popup* popup = _popup.get()) {
        popup->onCloseEnd().Remove(this, &PopupAnimationBackground::Popup_OnCloseEnd);
        popup->onOpenStart().Remove(this, &PopupAnimationBackground::Popup_OnOpenStart);
    }
}

std::shared_ptr<Engine::Tween> PopupAnimationBackground::GetTween(Popup& popup, float duration) {
    // A rebuilt sequence asks for the tween again with the same popup; this test keeps the two
    // handlers from being subscribed a second time.
    if (_popup.get() != &popup) {
        _popup = &popup;
        popup.onCloseEnd().Add(this, &PopupAnimationBackground::Popup_OnCloseEnd);
        popup.onOpenStart().Add(this, &PopupAnimationBackground::Popup_OnOpenStart);
    }

    Engine::Transform* popupTransform = popup.transformCached();
    // Spawned once; a sequence built again (its old one died with a target) reuses it.
    Engine::GameObject* bg = _objBG.get();
    const bool spawned = !bg;
    if (spawned)
        bg = Engine::GameObject::Create(popup.gameObjectCached()->name() + " Background",
                                        popupTransform->parent(), true);
    // Where the popup stands now, so the backdrop lies directly behind it.
    bg->transform()->SetSiblingIndex(popupTransform->GetSiblingIndex());
    // A reused backdrop already has its layout, image and click handler, so only the fade is made
    // anew.
    if (!spawned) return Fade(*bg->GetComponent<Engine::Image>(), duration);

    bg->transform()->localScale(Engine::Vector3::one());
    Engine::RectTransform* rect = bg->rectTransform();
    // Anchors at the parent's corners with zero offsets make the backdrop match the parent's size,
    // whatever it is.
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->anchoredPosition3D({0, 0, 0});
    rect->offsetMin({0, 0});
    rect->offsetMax({0, 0});
    auto* image = bg->AddComponent<Engine::Image>();
    // The dimming reaches the bars beside the screen on a window of another shape.
    image->tintsBars(true);
    if (_closeOnClick) {
        auto* button = bg->AddComponent<Engine::Button>();
        button->transition(Engine::Button::Transition::None);
        // The handler holds a Ptr instead of the reference, so a click finds null once the popup
        // is gone.
        Engine::Ptr<Popup> target(&popup);
        button->onClick.Add(this, [target] {
            // Like its buttons, the popup's backdrop answers only once it has opened.
            if (Popup* p = target.get(); p && p->isOpened()) p->Close();
        });
    }
    _objBG = bg;
    image->sprite(_sprite);
    return Fade(*image, duration);
}

std::shared_ptr<Engine::Tween> PopupAnimationBackground::Fade(Engine::Image& image, float duration) {
    // Clear from the start, since a tween placed later in the sequence would otherwise leave the
    // tint showing until its turn. With the default alpha of 0.5 the linear fade stands at 0.25
    // halfway.
    image.color(_color.WithAlpha(0));
    return Engine::Tweens::Fade(&image, _color.a, duration)->SetStartValue(0)->SetEase(Engine::Ease::Linear);
}

void PopupAnimationBackground::Popup_OnCloseEnd() {
    Engine::GameObject* bg = _objBG.get();
    if (!bg) return;
    Popup* popup = _popup.get();
    if (popup && popup->deactiveOnClosed())
        bg->SetActive(false);
    else
        Engine::Object::Destroy(bg);
}

void PopupAnimationBackground::PopupDestroyed() {
    Engine::Object::Destroy(_objBG.get());
}

void PopupAnimationBackground::Popup_OnOpenStart() {
    Engine::GameObject* bg = _objBG.get();
    Popup* popup = _popup.get();
    if (bg && popup && popup->deactiveOnClosed()) bg->SetActive(true);
}

}  // namespace QorFramework
