#include "game/Logic/Home/HomeBackKey.h"

#include "engine/input/Input.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Logic/Home/Home.h"

namespace Game {

void HomeBackKey::Update() {
    if (!_quitPopup || !Engine::Input::GetBackDown()) return;
    // The key this frame belongs to the popup on top, which closes itself.
    if (!QorFramework::PopupManager::mainStack().empty()) return;
    // Play was pressed: the level is coming, and the question would open over it.
    if (const Home* home = GetComponent<Home>(); home && home->isLeaving()) return;
    QorFramework::PopupManager::Create(*_quitPopup);
}

}  // namespace Game
