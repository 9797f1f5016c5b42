/*
 * Assembles a popup's root and panel from a Look and hands back three things. The caller owns the
 * returned root; popup and panel are plain pointers into it and stay valid only while it lives.
 * The Popup is set up first, then the panel is made and centred, and last the three opening and
 * closing animations go into the popup's list, which takes ownership of them.
 */
#include "content/Ui/PopupBuilder.h"

#include "content/Ui/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationBackground.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationFade.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationScale.h"

namespace Game {

using namespace Engine;
using QorFramework::Popup;

std::unique_ptr<GameObject> PopupBuilder::Build(const Look& look, Popup*& popup, GameObject*& panel) {
    auto root = GameObject::New(look.name, true);
    root->rectTransform()->anchorMin({0, 0});
    root->rectTransform()->anchorMax({1, 1});
    root->rectTransform()->sizeDelta({0, 0});
    root->AddComponent<CanvasGroup>();
    popup = root->AddComponent<Popup>();
    popup->openDuration(look.openDuration);
    popup->closeDuration(look.closeDuration);
    popup->deactiveOnClosed(look.keep);

    Image* face = ContentUi::Panel(*root, "Panel", look.panelColor);
    panel = face->gameObject();
    RectTransform* rect = panel->rectTransform();
    rect->anchorMin({0.5f, 0.5f});
    rect->anchorMax({0.5f, 0.5f});
    rect->anchoredPosition({0, 0});
    rect->sizeDelta(look.panelSize);

    auto background = std::make_unique<QorFramework::PopupAnimationBackground>();
    background->closeOnClick(look.backdropCloses);
    // The move empties the local pointer, so settings must be made before it.
    popup->animations().push_back(std::move(background));
    auto fade = std::make_unique<QorFramework::PopupAnimationFade>();
    fade->durationRange({0, 0.6f});
    popup->animations().push_back(std::move(fade));
    auto scale = std::make_unique<QorFramework::PopupAnimationScale>();
    // The panel is the target, not the root, so the full-screen root keeps its size while the
    // panel scales from 0.6.
    scale->target(panel->transform());
    scale->scaleStart(0.6f);
    popup->animations().push_back(std::move(scale));
    return root;
}

}  // namespace Game
