#include "content/GameContent.h"

#include "content/Ads/AdsLinks.h"
#include "content/Ads/AdsTemplates.h"
#include "content/Board/StoneTemplate.h"
#include "content/Level/LevelPopups.h"
#include "content/Meta/GameInitTemplate.h"
#include "content/Meta/MetaPopups.h"
#include "content/Ui/NotificationTemplate.h"
#include "engine/physics/LayerMask.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Game/GameServices.h"
#include "game/Logic/Game/GameStorageNotice.h"

namespace Game {

void GameContent::Register() {
    Engine::LayerMask::SetLayerName(StoneTemplate::kLayer, StoneTemplate::kLayerName);
    FactoryPrefab::Register(StoneTemplate::prefab());
    FactoryPrefab::Register(NotificationTemplate::prefab());
    AdsTemplates::Register();
    AdsLinks::Install();
    FactoryPrefab::Register(GameInitTemplate::prefab());
    // Every popup the game opens is known by name, so tools and tests can reach each one.
    for (const Engine::Prefab* popup :
         {&LevelPopups::Win(), &LevelPopups::Lose(), &LevelPopups::Reward(), &LevelPopups::Tutorial(),
          &MetaPopups::LoadingPopup(), &MetaPopups::SettingsPopup(), &MetaPopups::TilesetPopup(),
          &MetaPopups::QuitPopup()})
        FactoryPrefab::Register(*popup);
    // What the services show and store goes through the game's widget, templates and records.
    GameServices::Install();
    // A save or load that fails is told to the player, once, through the notification.
    GameStorageNotice::Install();
#ifdef QOR_DEVELOPMENT
    FactoryPrefab::Register(MetaPopups::DebugPopup());
#endif
}

}  // namespace Game
