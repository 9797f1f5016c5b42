#include "framework/Runtime/Extensions/Engine/ExtensionsGameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"

namespace QorFramework {

bool ExtensionsGameObject::IsMissing(const Engine::GameObject* go, const char* helper) {
    if (go) return false;
    Engine::Log::Error(std::string("ExtensionsGameObject::") + helper + ": the game object is null");
    return true;
}

void ExtensionsGameObject::DestroyChildren(Engine::GameObject* go) {
    if (IsMissing(go, "DestroyChildren")) return;
    ExtensionsTransform::DestroyChildren(go->transform());
}

void ExtensionsGameObject::DestroyChildrenImmediate(Engine::GameObject* go) {
    if (IsMissing(go, "DestroyChildrenImmediate")) return;
    ExtensionsTransform::DestroyChildrenImmediate(go->transform());
}

void ExtensionsGameObject::SetActiveChildren(Engine::GameObject* go, bool active) {
    if (IsMissing(go, "SetActiveChildren")) return;
    ExtensionsTransform::SetActiveChildren(go->transform(), active);
}

void ExtensionsGameObject::SetLayerRecursively(Engine::GameObject* go, int layer) {
    if (IsMissing(go, "SetLayerRecursively")) return;
    ExtensionsTransform::RecursiveAction(go->transform(),
                                         [layer](Engine::Transform* t) { t->gameObject()->layer(layer); });
}

}  // namespace QorFramework
