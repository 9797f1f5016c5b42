#include "game/Factory/FactoryPrefab.h"

#include <vector>

#include "engine/core/PrefabRegistry.h"
#include "framework/Runtime/Core/QorStatics.h"

namespace Game {

const FactoryPrefab& FactoryPrefab::Get() {
    if (const FactoryPrefab* asset = instance()) return *asset;
    static const FactoryPrefab s_defaults;
    return s_defaults;
}

// Templates are known by name to the engine's registry, which the rest of content uses too.
std::vector<const Engine::Prefab*>& FactoryPrefab::RegisteredList() {
    // Forgotten with the framework's statics, so a test's templates never reach the next test.
    static std::vector<const Engine::Prefab*> s_registered;
    static const bool reset = (QorFramework::QorStatics::Register([] {
                                   for (const Engine::Prefab* p : s_registered) Engine::PrefabRegistry::Unregister(*p);
                                   s_registered.clear();
                               }),
                               true);
    (void)reset;
    return s_registered;
}

void FactoryPrefab::Register(const Engine::Prefab& prefab) {
    std::vector<const Engine::Prefab*>& registered = RegisteredList();
    Engine::PrefabRegistry::Register(prefab);
    // A template registered again, or one of the same name, takes the old one's place.
    std::erase_if(registered, [&](const Engine::Prefab* p) { return p == &prefab || p->name == prefab.name; });
    registered.push_back(&prefab);
}

const Engine::Prefab* FactoryPrefab::Find(const std::string& name) {
    if (const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(name)) return prefab;
    QOR_LOG_ERROR_T(FactoryPrefab, name.empty() ? std::string("a template is not named in the asset")
                                                : "no template named '" + name + "' is registered");
    return nullptr;
}

}  // namespace Game
