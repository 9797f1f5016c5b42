/*
 * Describes the notification as a prefab: a name and a function that builds a new object tree and
 * gives it away. The root covers its parent and carries the CanvasGroup, the panel hangs from it,
 * and the UINotificationText on the root is handed the text to fill. The Prefab is made on the
 * first call and shared by later ones.
 */
#include "content/Ui/NotificationTemplate.h"

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Logic/UI/UINotificationText.h"

namespace Game {

using namespace Engine;

const Prefab& NotificationTemplate::prefab() {
    static const Prefab s_prefab{"UINotificationText", [] {
        auto root = GameObject::New("UINotificationText", true);
        root->rectTransform()->anchorMin({0, 0});
        root->rectTransform()->anchorMax({1, 1});
        root->rectTransform()->sizeDelta({0, 0});
        auto* group = root->AddComponent<CanvasGroup>();
        // Starts fully transparent, so nothing shows until the alpha is raised.
        group->alpha(0);
        group->interactable(false);
        group->blocksRaycasts(false);

        // Anchored to the bottom edge: its anchored y is its height over the screen's bottom.
        Image* panel = GameUi::Panel(*root, "Panel", {0.5f, 0}, {0, 0}, {900, 150}, Color{0.13f, 0.16f, 0.24f, 0.92f});
        panel->raycastTarget(false);
        // Leaves 30 units of panel at each side and 10 above and below; longer text wraps.
        Text* text = GameUi::Label(*panel->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {840, 130}, "", 44,
                                   Color::white());
        text->horizontalOverflow(HorizontalWrapMode::Wrap);
        root->AddComponent<UINotificationText>()->txtMain(text);
        return root;
    }};
    return s_prefab;
}

}  // namespace Game
