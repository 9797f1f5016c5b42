#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

// An object template: a name and a builder that assembles a fresh, detached hierarchy. The
// template's address is its identity (pools key on it), so templates live as long as the run.
struct Prefab {
    std::string name;
    std::function<std::unique_ptr<GameObject>()> build;
};

// Builds a copy of the template and brings it to life: under `parent`, or as a root of the
// active scene. Without worldPositionStays the template's local values are kept under the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// The copy's root component of type T.
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace Engine

#include "engine/core/GameObject.h"

template <class T>
T* Engine::Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    GameObject* go = Instantiate(prefab, parent, worldPositionStays);
    return go ? go->GetComponent<T>() : nullptr;
}
