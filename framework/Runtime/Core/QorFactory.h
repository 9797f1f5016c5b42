#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Engine {
struct Prefab;
}

namespace QorFramework {

// The framework's own tuning: the timing of scene transitions and the template of the
// transition object, named by its registered template name (Engine::PrefabRegistry). Read from
// "ScriptableObjectSingletons/QorFramework.QorFactory.json"; without the file every property
// gives its default.
class QorFactory : public ScriptableObjectSingleton<QorFactory> {
public:
    static constexpr std::string_view FullName = "QorFramework.QorFactory";

    static float sceneTransitionFadeInDuration();
    static float sceneTransitionLoadDuration();
    static float sceneTransitionFadeOutDuration();
    // Null when the asset names no template or names one that is not registered (logged).
    static const Engine::Prefab* sceneTransitionPrefab();

    template <class A>
    void Fields(A& a) {
        a("_sceneLoaderFadeInDuration", _sceneLoaderFadeInDuration);
        a("_sceneLoaderLoadDuration", _sceneLoaderLoadDuration);
        a("_sceneLoaderFadeOutDuration", _sceneLoaderFadeOutDuration);
        a("_sceneLoaderPrefab", _sceneLoaderPrefab);
    }

private:
    friend class ScriptableObjectSingleton<QorFactory>;
    QorFactory() = default;

    static const QorFactory& Current();

    float _sceneLoaderFadeInDuration = 0.2f;
    float _sceneLoaderLoadDuration = 0.1f;
    float _sceneLoaderFadeOutDuration = 0.2f;
    std::string _sceneLoaderPrefab;
};

}  // namespace QorFramework
