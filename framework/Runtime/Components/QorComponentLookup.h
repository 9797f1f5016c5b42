#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QorFramework {

// Finds a component on an object or below it, looking only through objects that are active
// themselves. Unlike GetComponentInChildren it also works from an Awake that runs while the
// object's children are still being brought to life.
class QorComponentLookup {
public:
    QorComponentLookup() = delete;

    template <class T>
    static T* InSelfOrChildren(const Engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* found = go->GetComponent<T>()) return found;
        const Engine::Transform* t = go->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const Engine::GameObject* child = t->GetChild(i)->gameObject();
            if (!child->activeSelf()) continue;
            if (T* found = InSelfOrChildren<T>(child)) return found;
        }
        return nullptr;
    }
};

}  // namespace QorFramework
