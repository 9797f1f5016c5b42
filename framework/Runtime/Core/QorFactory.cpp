/*
 * Answers each setting from the loaded asset or, when instance() yields none, from an object
 * holding the built-in defaults, so the duration getters work either way.
 */
#include "framework/Runtime/Core/QorFactory.h"

#include "engine/core/PrefabRegistry.h"

namespace QorFramework {

const QorFactory& QorFactory::Current() {
    if (const QorFactory* loaded = instance()) return *loaded;
    // Built on the first miss and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QorFactory defaults;
    return defaults;
}

float QorFactory::sceneTransitionFadeInDuration() {
    return Current()._sceneLoaderFadeInDuration;
}

float QorFactory::sceneTransitionLoadDuration() {
    return Current()._sceneLoaderLoadDuration;
}

float QorFactory::sceneTransitionFadeOutDuration() {
    return Current()._sceneLoaderFadeOutDuration;
}

const Engine::Prefab* QorFactory::sceneTransitionPrefab() {
    const std::string& name = Current()._sceneLoaderPrefab;
    // Naming no template is an accepted setup, so only an unknown name is logged.
    if (name.empty()) return nullptr;
    const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(name);
    if (!prefab) QOR_LOG_WARNING_T(QorFactory, "no template is registered as '" + name + "'");
    return prefab;
}

}  // namespace QorFramework
