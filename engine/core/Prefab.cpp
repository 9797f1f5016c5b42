/*
 * Turns a template into a placed object in three steps: Build runs the builder, Instantiate sets
 * the template link and the transform while the copy is still detached, and Place hands it to the
 * parent or the active scene. Failures are logged and give null.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

std::unique_ptr<GameObject> Build(const Prefab& prefab) {
    std::unique_ptr<GameObject> root;
    if (!prefab.build) {
        Log::Error("Instantiate: template '" + prefab.name + "' has no builder");
        return root;
    }
    // root stays null unless the builder returns an object, so one test below covers the failures.
    Runtime::Guard("template builder", [&] { root = prefab.build(); });
    if (!root) Log::Error("Instantiate: template '" + prefab.name + "' built nothing");
    return root;
}

GameObject* Place(std::unique_ptr<GameObject> root, Transform* parent) {
    if (parent) return parent->AddChild(std::move(root));
    Runtime* rt = Runtime::TryGet();
    Scene* scene = rt ? rt->activeScene() : nullptr;
    if (!scene) {
        Log::Error("Instantiate: no active scene for '" + root->name() + "'");
        // root still owns the copy, so returning here frees it.
        return nullptr;
    }
    return scene->AddRoot(std::move(root));
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> root = Build(prefab);
    if (!root) return nullptr;
    // Set while the copy is detached, so its first lifecycle call can already read prefab().
    root->_prefab = &prefab;
    Transform* t = root->transform();
    if (parent && worldPositionStays) {
        // The template's values are meant as world values: express them under the parent
        // before the copy comes to life, so no hook sees it elsewhere.
        Vector3 pos = t->localPosition();
        Quaternion rot = t->localRotation();
        Vector3 scale = t->localScale();
        Vector3 ps = parent->lossyScale();
        // An axis the parent has flattened to 0 has no inverse, so it gets scale 0. Otherwise
        // scale 2 under a parent scale of 4 becomes 0.5.
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        t->localPosition(parent->InverseTransformPoint(pos));
        t->localRotation(Quaternion::Inverse(parent->rotation()) * rot);
        t->localScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    return Place(std::move(root), parent);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    std::unique_ptr<GameObject> root = Build(prefab);
    if (!root) return nullptr;
    root->_prefab = &prefab;
    Transform* t = root->transform();
    // Position and rotation are world values here; the template's scale stays local and is
    // multiplied by the parent's.
    t->localPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->localRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
    return Place(std::move(root), parent);
}

}  // namespace Engine
