/*
 * Creates the frame that a popup's own content is added to: a stretched root with the Popup
 * component, a centred panel and three animations. Parts.root owns the whole tree, while popup and
 * panel point into it, so they stay usable after root has been moved out, but only as long as the
 * tree lives.
 */
#include "content/Level/LevelPopupStyle.h"

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationBackground.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationFade.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationScale.h"

namespace Game {

using namespace Engine;

LevelPopupStyle::Parts LevelPopupStyle::Build(const Look& look) {
    Parts parts;
    parts.root = GameObject::New(look.name, true);
    RectTransform* rect = parts.root->rectTransform();
    // Anchors on opposite corners with a zero sizeDelta make the root as large as its parent.
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
    parts.root->AddComponent<CanvasGroup>();
    parts.popup = parts.root->AddComponent<QorFramework::Popup>();
    parts.popup->openDuration(0.3f);
    parts.popup->closeDuration(0.2f);
    parts.popup->isLocked(look.locked);

    parts.panel = GameUi::Panel(*parts.root, "Panel", {0.5f, 0.5f}, {0, 0}, look.panelSize, GameUi::kPanel)
                      ->gameObject();

    auto background = std::make_unique<QorFramework::PopupAnimationBackground>();
    background->closeOnClick(look.backdropCloses);
    background->color(Color{0.1f, 0.14f, 0.22f, 0.55f});
    parts.popup->animations().push_back(std::move(background));
    auto fade = std::make_unique<QorFramework::PopupAnimationFade>();
    fade->durationRange({0, 0.6f});
    parts.popup->animations().push_back(std::move(fade));
    auto scale = std::make_unique<QorFramework::PopupAnimationScale>();
    // The target is the panel and not the root, so the backdrop keeps its full size. OutBack
    // overshoots the final scale a little before it settles.
    scale->target(parts.panel->transform());
    scale->scaleStart(0.7f);
    scale->ease(Ease::OutBack);
    parts.popup->animations().push_back(std::move(scale));
    return parts;
}

}  // namespace Game
