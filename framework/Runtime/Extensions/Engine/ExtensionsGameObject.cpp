/*
 * Checks the game object for null, then passes the work on its hierarchy to ExtensionsTransform
 * through the object's transform. GetRendererBounds instead collects the sprite renderers and
 * merges their boxes itself.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsGameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"

namespace QorFramework {

// True means the caller must return at once. It is a class member rather than a local function
// because the RemoveComponent template in the header calls it too.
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

Engine::Bounds ExtensionsGameObject::GetRendererBounds(Engine::GameObject* go) {
    if (IsMissing(go, "GetRendererBounds")) return {};
    std::vector<Engine::SpriteRenderer*> renderers = go->GetComponentsInChildren<Engine::SpriteRenderer>();
    if (renderers.empty()) return {};
    // Starts from the first renderer's box, not a default one, which would pull the origin in: a
    // lone sprite spanning x 10 to 12 would otherwise give 0 to 12. The empty check above keeps
    // front() valid.
    Engine::Bounds box = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i) box.Encapsulate(renderers[i]->bounds());
    return box;
}

}  // namespace QorFramework
