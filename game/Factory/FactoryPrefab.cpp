#include "game/Factory/FactoryPrefab.h"

#include "framework/Runtime/Core/QorStatics.h"

namespace Game {

const FactoryPrefab& FactoryPrefab::Get() {
    if (const FactoryPrefab* asset = instance()) return *asset;
    static const FactoryPrefab s_defaults;
    return s_defaults;
}

std::map<std::string, const Engine::Prefab*>& FactoryPrefab::Registry() {
    static std::map<std::string, const Engine::Prefab*> s_registry;
    // Cleared with the framework's statics, so a test's templates never reach the next test.
    static const bool registered = (QorFramework::QorStatics::Register([] { Registry().clear(); }), true);
    (void)registered;
    return s_registry;
}

void FactoryPrefab::Register(const Engine::Prefab& prefab) {
    Registry()[prefab.name] = &prefab;
}

const Engine::Prefab* FactoryPrefab::Find(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end()) return it->second;
    QOR_LOG_ERROR_T(FactoryPrefab, name.empty() ? std::string("a template is not named in the asset")
                                                : "no template named '" + name + "' is registered");
    return nullptr;
}

}  // namespace Game
