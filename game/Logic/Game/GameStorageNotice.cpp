/*
 * Turns the first storage failure that can be shown into a notification and stays quiet about
 * later ones.
 */
#include "game/Logic/Game/GameStorageNotice.h"

#include <string>

#include "engine/assets/Localization.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/UI/UINotificationText.h"

namespace Game {

namespace {

bool& Told() {
    static bool told = false;
    // Initialised on the first call only, so the reset is registered once.
    static const bool registered = (QorFramework::QorStatics::Register([] { told = false; }), true);
    (void)registered;
    return told;
}

}  // namespace

void GameStorageNotice::Install() {
    QorFramework::QorDataHelper::onFailure([](const std::string&) {
        if (Told()) return;
        if (!QorFramework::PopupManager::root() || !FactoryPrefab::uiNotificationText()) return;
        // Set after the checks, so a failure too early to show does not use up the notice.
        Told() = true;
        UINotificationText::Push(Engine::Localization::Tr(kMessage));
    });
}

}  // namespace Game
