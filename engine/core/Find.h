/*
 * Searches the loaded scenes for components by walking the subtree of each root in turn. Without a
 * runtime the result is null or empty, not an error.
 */
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// The first component of type T in the loaded scenes (hierarchy order), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Runtime* rt = Runtime::TryGet();
    if (!rt) return nullptr;
    // loadedScenes puts the persistent scene last, so a match in an ordinary scene wins.
    for (Scene* scene : rt->loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    // These are raw pointers; wrap them in Ptr to keep them past this frame.
    std::vector<T*> out;
    Runtime* rt = Runtime::TryGet();
    if (!rt) return out;
    for (Scene* scene : rt->loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace Engine
