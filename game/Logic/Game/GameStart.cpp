/*
 * Decides where the player goes once loading is over. The popup's close event, a popup that could
 * not be made and a missing template all end in the same handler, so the game moves on in each
 * case. The music does not wait for the popup to close.
 */
#include "game/Logic/Game/GameStart.h"

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Game/GameBGM.h"

namespace Game {

using QorFramework::StaticBus;

void GameStart::Start() {
    if (_loadingPopup) {
        if (QorFramework::Popup* popup = QorFramework::PopupManager::Create(*_loadingPopup))
            popup->onCloseEnd().Add(this, &GameStart::LoadingPopup_OnCloseEnd);
        else
            LoadingPopup_OnCloseEnd();
    } else {
        // No loading screen authored: on to where the player belongs at once.
        LoadingPopup_OnCloseEnd();
    }
    GameBGM::Play(_bgmMain);
}

void GameStart::LoadingPopup_OnCloseEnd() {
    // The index counts from zero: 0 posts the level start, 1 or more the home start.
    if (DataLevel::index() <= 0)
        StaticBus<EventLevelStart>::Post();
    else
        StaticBus<EventHomeStart>::Post();
}

}  // namespace Game
