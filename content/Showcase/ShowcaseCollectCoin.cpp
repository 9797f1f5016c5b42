/*
 * Keeps one coin prefab, made on the first call of Template() and reused after that. Register()
 * hands this same object to the registry, so the lookup by name and a direct call agree on one
 * template, and it has to run before the name is looked up.
 */
#include "content/Showcase/ShowcaseCollectCoin.h"

#include "content/Showcase/ShowcaseUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace Game {

using namespace Engine;

const Prefab& ShowcaseCollectCoin::Template() {
    static const Prefab prefab{"CollectCoin", [] {
                                   auto root = GameObject::New("CollectCoin", true);
                                   root->rectTransform()->sizeDelta({90, 90});
                                   ShowcaseUi::Icon(*root, "Coin", "coin", {0.5f, 0.5f}, {0, 0}, 90);
                                   root->AddComponent<QorFramework::QorCollectItem>();
                                   return root;
                               }};
    return prefab;
}

void ShowcaseCollectCoin::Register() {
    PrefabRegistry::Register(Template());
}

}  // namespace Game
