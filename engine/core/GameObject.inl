#pragma once

// Templates of GameObject and Component that need the full Transform.
#include "engine/core/Transform.h"

namespace Engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && isLive()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform->childCount(); ++i) {
        const GameObject* child = _transform->GetChild(i)->gameObject();
        if (!includeInactive && !child->activeSelf()) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeSelf) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < _transform->childCount(); ++i)
        for (T* t : _transform->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}

}  // namespace Engine
