#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace QorFramework {

// Shortcuts on a game object. A null object is logged and left alone.
class ExtensionsGameObject {
public:
    ExtensionsGameObject() = delete;

    // A live copy of the template: a root of the active scene or a child of `parent`. The result
    // is the copy itself, or with T its root component of that type; null when nothing was made.
    template <class T = Engine::GameObject>
    static T* Create(const Engine::Prefab& original) {
        return As<T>(Engine::Instantiate(original));
    }
    template <class T = Engine::GameObject>
    static T* Create(const Engine::Prefab& original, Engine::Transform* parent) {
        return As<T>(Engine::Instantiate(original, parent, false));
    }
    template <class T = Engine::GameObject>
    static T* Create(const Engine::Prefab& original, Engine::Transform* parent, bool worldPositionStays) {
        return As<T>(Engine::Instantiate(original, parent, worldPositionStays));
    }
    template <class T = Engine::GameObject>
    static T* Create(const Engine::Prefab& original, Engine::Vector3 position, Engine::Quaternion rotation) {
        return As<T>(Engine::Instantiate(original, position, rotation, nullptr));
    }
    template <class T = Engine::GameObject>
    static T* Create(const Engine::Prefab& original, Engine::Vector3 position, Engine::Quaternion rotation,
                     Engine::Transform* parent) {
        return As<T>(Engine::Instantiate(original, position, rotation, parent));
    }

    // Destroys the object's first component of type T, if it has one.
    template <class T>
    static void RemoveComponent(Engine::GameObject* go) {
        if (IsMissing(go, "RemoveComponent")) return;
        if (T* component = go->GetComponent<T>()) Engine::Object::Destroy(component);
    }

    static void DestroyChildren(Engine::GameObject* go);
    static void DestroyChildrenImmediate(Engine::GameObject* go);
    static void SetActiveChildren(Engine::GameObject* go, bool active);
    // The object and all its descendants, inactive ones included.
    static void SetLayerRecursively(Engine::GameObject* go, int layer);
    // The smallest box around the bounds of every sprite renderer of the object and its active
    // descendants; a zero box at the origin when there is none.
    static Engine::Bounds GetRendererBounds(Engine::GameObject* go);

private:
    template <class T>
    static T* As(Engine::GameObject* go) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return go;
        else
            return go ? go->GetComponent<T>() : nullptr;
    }
    static bool IsMissing(const Engine::GameObject* go, const char* helper);
};

}  // namespace QorFramework
