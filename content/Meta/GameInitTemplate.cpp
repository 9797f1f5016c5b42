/*
 * Holds the template in a function-local static, so it is made on the first call and shared
 * afterwards, while its factory builds a fresh object holding GameInit on each run.
 */
#include "content/Meta/GameInitTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/Logic/Game/GameInit.h"

namespace Game {

const Engine::Prefab& GameInitTemplate::prefab() {
    static const Engine::Prefab s_prefab{"GameInit", [] {
                                             auto root = Engine::GameObject::New("GameInit");
                                             root->AddComponent<GameInit>();
                                             return root;
                                         }};
    return s_prefab;
}

}  // namespace Game
