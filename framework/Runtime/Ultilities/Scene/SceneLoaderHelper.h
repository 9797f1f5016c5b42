#pragma once

#include "engine/core/Ptr.h"

namespace QorFramework {

class SceneLoader;

// The way in to scene transitions. The transition object is made from QorFactory's template on
// first use and kept across scene loads; without a template, scenes load at once, unanimated.
class SceneLoaderHelper {
public:
    SceneLoaderHelper() = delete;

    static void Load(int sceneIndex);
    // The active scene again.
    static void Reload();

    // The transition object, or null while none has been made (or it was destroyed).
    static SceneLoader* instance();

private:
    static SceneLoader* EnsureInstance();
    static Engine::Ptr<SceneLoader>& _instance();
    static void Reset();
};

}  // namespace QorFramework
