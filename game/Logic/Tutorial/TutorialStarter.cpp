/*
 * Listens for level starts from Awake to OnDestroy and creates the tutorial popup when the level
 * index is 0, unless the board already holds stones of that level.
 */
#include "game/Logic/Tutorial/TutorialStarter.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Level/EventLevelStart.h"

namespace Game {

using QorFramework::StaticBus;

void TutorialStarter::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &TutorialStarter::StaticBus_LevelStart);
}

void TutorialStarter::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &TutorialStarter::StaticBus_LevelStart);
}

void TutorialStarter::StaticBus_LevelStart(const EventLevelStart&) {
    if (DataLevel::index() != 0) return;
    // A first level resumed in progress: its player has had the demonstration.
    if (DataBoard::instance()->level == 0 && !DataBoard::instance()->stones.empty()) return;
    // Tested after the level checks, so a missing prefab is reported only when the popup is due,
    // and before the dereference below.
    if (!_popup) {
        QOR_LOG_ERROR_T(TutorialStarter, "no tutorial popup authored");
        return;
    }
    QorFramework::PopupManager::Create(*_popup);
}

}  // namespace Game
