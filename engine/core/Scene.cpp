/*
 * Keeps a scene's root objects in one ordered vector in which each root stores its own slot, so
 * finding or releasing one needs no search. Releasing leaves a null hole counted in _holes; work
 * that depends on order closes the holes through Compact first.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots)
        if (r) out.push_back(r.get());
    return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    if (!root) return nullptr;
    GameObject* raw = root.get();
    InsertRoot(std::move(root), rootCount());
    raw->transform()->MarkDirty();
    raw->SetScene(this);
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(const GameObject* root) {
    int slot = root->_rootSlot;
    // The slot counts only if it holds this very pointer, so a root of another scene or one
    // already released gives null.
    if (slot < 0 || slot >= static_cast<int>(_roots.size()) || _roots[slot].get() != root) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_roots[slot]);
    owned->_rootSlot = -1;
    ++_holes;
    ++Transform::s_hierarchyStamp;
    return owned;
}

void Scene::InsertRoot(std::unique_ptr<GameObject> root, int index) {
    root->transform()->_parent = nullptr;
    ++Transform::s_hierarchyStamp;
    // An append keeps the holes: with five entries, two of them holes, index 3 lands in slot 5.
    if (index >= rootCount()) {
        root->_rootSlot = static_cast<int>(_roots.size());
        _roots.push_back(std::move(root));
        return;
    }
    // `index` counts live roots, so it matches vector positions only once the holes are gone.
    Compact();
    index = std::max(index, 0);
    _roots.insert(_roots.begin() + index, std::move(root));
    for (int i = index; i < static_cast<int>(_roots.size()); ++i) _roots[i]->_rootSlot = i;
}

int Scene::IndexOfRoot(const GameObject* root) const {
    Compact();
    int slot = root->_rootSlot;
    return slot >= 0 && slot < static_cast<int>(_roots.size()) && _roots[slot].get() == root ? slot : -1;
}

void Scene::Compact() const {
    if (_holes == 0) return;
    size_t out = 0;
    // [A, null, B] becomes [A, B] with B's slot rewritten from 2 to 1.
    for (auto& r : _roots) {
        if (!r) continue;
        r->_rootSlot = static_cast<int>(out);
        _roots[out++] = std::move(r);
    }
    _roots.resize(out);
    _holes = 0;
}

}  // namespace Engine
