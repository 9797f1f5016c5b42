#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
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
    int i = IndexOfRoot(root);
    if (i < 0) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_roots[i]);
    _roots.erase(_roots.begin() + i);
    ++Transform::s_hierarchyStamp;
    return owned;
}

void Scene::InsertRoot(std::unique_ptr<GameObject> root, int index) {
    root->transform()->_parent = nullptr;
    index = std::clamp(index, 0, rootCount());
    _roots.insert(_roots.begin() + index, std::move(root));
    ++Transform::s_hierarchyStamp;
}

int Scene::IndexOfRoot(const GameObject* root) const {
    for (int i = 0; i < rootCount(); ++i)
        if (_roots[i].get() == root) return i;
    return -1;
}

}  // namespace Engine
