#include "content/Ads/AdsLinks.h"

#include "content/Meta/MetaPopups.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Logic/Home/Home.h"
#include "services/Ads/House/HouseAdsSdk.h"

namespace Game {

namespace {
const int kOwner = 0;
}

void AdsLinks::Install() {
    Engine::Event<const std::string&>& event = HouseAdsSdk::eventOpenScreen();
    event.RemoveOwner(&kOwner);
    event.Add(&kOwner, [](const std::string& screen) { Open(screen); });
}

bool AdsLinks::Knows(const std::string& screen) { return screen == "tilesets" || screen == "play"; }

bool AdsLinks::Open(const std::string& screen) {
    if (screen == "tilesets") {
        return QorFramework::PopupManager::Create(MetaPopups::TilesetPopup()) != nullptr;
    }
    if (screen == "play") {
        // From home with nothing over it, as Play would; anywhere else the player is in a level
        // or busy with a popup, and stays.
        Home* home = Engine::FindObjectOfType<Home>();
        if (home && home->gameObject()->activeInHierarchy() && !home->isLeaving() &&
            QorFramework::PopupManager::mainStack().empty())
            home->BtnPlay_OnClick();
        return true;
    }
    Engine::Log::Warning("AdsLinks: no screen '" + screen + "' for an ad's link");
    return false;
}

}  // namespace Game
