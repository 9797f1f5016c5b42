#include "content/GameContent.h"

#include "content/Ads/AdsTemplates.h"
#include "content/Board/StoneTemplate.h"
#include "content/UI/NotificationTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/LayerMask.h"
#include "game/Logic/Game/GameInit.h"
#include "game/Factory/FactoryPrefab.h"

namespace Game {

namespace {

// The start-up object: nothing but its component.
const Engine::Prefab& GameInitPrefab() {
    static const Engine::Prefab s_prefab{"GameInit", [] {
                                             auto go = Engine::GameObject::New("GameInit");
                                             go->AddComponent<GameInit>();
                                             return go;
                                         }};
    return s_prefab;
}

}  // namespace

void GameContent::Register() {
    Engine::LayerMask::SetLayerName(StoneTemplate::kLayer, StoneTemplate::kLayerName);
    FactoryPrefab::Register(StoneTemplate::prefab());
    FactoryPrefab::Register(NotificationTemplate::prefab());
    AdsTemplates::Register();
    FactoryPrefab::Register(GameInitPrefab());
}

}  // namespace Game
