#include "content/Showcase/ShowcaseOpenPopupButton.h"

namespace Game {

void ShowcaseOpenPopupButton::Button_OnClick() {
    QorFramework::Popup* kept = _kept.get();
    if (!kept) {
        SpawnPopup();
        return;
    }
    // Its backdrop still lies directly behind it and comes back with it.
    if (!kept->gameObject()->activeSelf()) kept->gameObject()->SetActive(true);
}

void ShowcaseOpenPopupButton::HandleSpawnPopup(QorFramework::Popup* popup) {
    if (popup && popup->deactiveOnClosed()) _kept = popup;
}

}  // namespace Game
