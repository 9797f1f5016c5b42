/*
 * Gives callers one entry point for changing scenes and keeps a single transition object behind
 * it. Each request first finds or builds that object and hands the work to it; if none can be had,
 * the runtime loads the scene directly.
 */
#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/Runtime/Core/QorFactory.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoader.h"

namespace QorFramework {

Engine::Ptr<SceneLoader>& SceneLoaderHelper::_instance() {
    static Engine::Ptr<SceneLoader> instance;
    // Registers Reset once, when the pointer is first asked for.
    static const bool registered = (QorStatics::Register(&Reset), true);
    (void)registered;
    return instance;
}

void SceneLoaderHelper::Reset() {
    // Only the held pointer is cleared; the object itself is not destroyed here.
    _instance().reset();
}

SceneLoader* SceneLoaderHelper::instance() {
    return _instance().get();
}

SceneLoader* SceneLoaderHelper::EnsureInstance() {
    Engine::Ptr<SceneLoader>& held = _instance();
    // Once the object is destroyed the pointer tests false, and a new one is built below.
    if (held) return held.get();
    const Engine::Prefab* prefab = QorFactory::sceneTransitionPrefab();
    if (!prefab) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(*prefab, nullptr, false);
    if (!go) return nullptr;
    auto* loader = go->GetComponent<SceneLoader>();
    if (!loader) {
        QOR_LOG_ERROR_T(SceneLoaderHelper, "template '" + prefab->name + "' has no SceneLoader on its root");
        // The unusable copy is removed and nothing is held, so the next request tries again and
        // logs again.
        Engine::Object::Destroy(go);
        return nullptr;
    }
    // Sets up the state machine before the caller asks for a load.
    loader->Construct();
    Engine::Runtime::Get().DontDestroyOnLoad(go);
    held = loader;
    return loader;
}

void SceneLoaderHelper::Load(int sceneIndex) {
    if (SceneLoader* loader = EnsureInstance())
        loader->Load(sceneIndex);
    else
        Engine::Runtime::Get().LoadScene(sceneIndex);
}

void SceneLoaderHelper::Reload() {
    if (SceneLoader* loader = EnsureInstance()) {
        loader->Reload();
        return;
    }
    Engine::Scene* active = Engine::Runtime::Get().activeScene();
    Engine::Runtime::Get().LoadScene(active ? active->buildIndex() : 0);
}

}  // namespace QorFramework
