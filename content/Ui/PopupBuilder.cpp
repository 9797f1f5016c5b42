/*
 * Turns a Look into a popup's object tree and its list of animations. Build sets up the
 * full-screen root with its Popup, then the optional panel, title and close button, and last the
 * animations that the Look asks for. The returned Parts owns the tree through root; popup and
 * panel point into it and are valid only while it lives.
 */
#include "content/Ui/PopupBuilder.h"

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationBackground.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationFade.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationScale.h"
#include "game/Logic/UI/UIPopupFx.h"

namespace Game {

using namespace Engine;
using QorFramework::Popup;

PopupBuilder::Parts PopupBuilder::Build(const Look& look) {
    Parts parts;
    parts.root = GameObject::New(look.name, true);
    GameObject& root = *parts.root;
    root.rectTransform()->anchorMin({0, 0});
    root.rectTransform()->anchorMax({1, 1});
    root.rectTransform()->sizeDelta({0, 0});
    root.AddComponent<CanvasGroup>();
    Popup* popup = parts.popup = root.AddComponent<Popup>();
    popup->openDuration(look.openDuration);
    popup->closeDuration(look.closeDuration);
    popup->deactiveOnClosed(look.keep);
    popup->isLocked(look.locked);
    if (look.fx) root.AddComponent<UIPopupFx>();

    // Both sides must be above zero: a size of {800, 0} gives no panel, and the root then takes
    // its place as the content's parent.
    const bool hasPanel = look.panelSize.x > 0 && look.panelSize.y > 0;
    parts.panel = hasPanel ? GameUi::Panel(root, "Panel", {0.5f, 0.5f}, {0, 0}, look.panelSize, look.panelColor)
                                 ->gameObject()
                           : &root;
    GameObject& panel = *parts.panel;
    // Taking 260 off the width keeps 130 units free on either side, room for the corner button: a
    // panel 800 wide gets a title of 540.
    if (!look.title.empty())
        GameUi::Label(panel, "Title", {0.5f, 1}, {0, -95}, {look.panelSize.x - 260, 110}, look.title, 68,
                      GameUi::kInk);
    if (look.closeButton)
        CloseOnClick(GameUi::WithSfx(GameUi::IconButton(panel, "Close", "close", {1, 1}, {-85, -85}, 110)), popup);

    // The colour is read from the optional further down, so this check must come first.
    if (look.backdrop) {
        auto background = std::make_unique<QorFramework::PopupAnimationBackground>();
        background->closeOnClick(look.backdropCloses);
        background->color(*look.backdrop);
        popup->animations().push_back(std::move(background));
    }
    auto fade = std::make_unique<QorFramework::PopupAnimationFade>();
    // With the defaults, the fade fills the first 0.6 of a 0.3 second open, so it is done after
    // 0.18 seconds.
    fade->durationRange(look.fadeRange);
    popup->animations().push_back(std::move(fade));
    // Without a panel, `panel` is the root itself, and scaling it would shrink the whole screen's
    // content.
    if (hasPanel) {
        auto scale = std::make_unique<QorFramework::PopupAnimationScale>();
        scale->target(panel.transform());
        scale->scaleStart(look.scaleStart);
        scale->ease(look.ease);
        popup->animations().push_back(std::move(scale));
    }
    return parts;
}

void PopupBuilder::CloseOnClick(Button* button, Popup* popup) {
    // The lambda holds a Ptr instead of the raw pointer, so a click after the popup is gone finds
    // null and does nothing.
    Ptr<Popup> target(popup);
    button->onClick.Add(popup, [target] {
        if (Popup* p = target.get()) p->Close();
    });
}

}  // namespace Game
