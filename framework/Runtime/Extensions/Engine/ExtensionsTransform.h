#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"

namespace QorFramework {

// Shortcuts on a transform. Positions are world positions unless the name says Local; scale is
// always the local scale; angles are in degrees. A null transform is logged and left alone.
class ExtensionsTransform {
public:
    ExtensionsTransform() = delete;

    static void SetX(Engine::Transform* t, float x);
    static void SetY(Engine::Transform* t, float y);
    static void SetZ(Engine::Transform* t, float z);
    static void SetXY(Engine::Transform* t, float x, float y);
    static void SetXZ(Engine::Transform* t, float x, float z);
    static void SetYZ(Engine::Transform* t, float y, float z);
    static void SetXYZ(Engine::Transform* t, float x, float y, float z);

    static void SetLocalX(Engine::Transform* t, float x);
    static void SetLocalY(Engine::Transform* t, float y);
    static void SetLocalZ(Engine::Transform* t, float z);
    static void SetLocalXY(Engine::Transform* t, float x, float y);
    static void SetLocalXZ(Engine::Transform* t, float x, float z);
    static void SetLocalYZ(Engine::Transform* t, float y, float z);
    static void SetLocalXYZ(Engine::Transform* t, float x, float y, float z);

    static void TranslateX(Engine::Transform* t, float x);
    static void TranslateY(Engine::Transform* t, float y);
    static void TranslateZ(Engine::Transform* t, float z);
    static void TranslateXY(Engine::Transform* t, float x, float y);
    static void TranslateXZ(Engine::Transform* t, float x, float z);
    static void TranslateYZ(Engine::Transform* t, float y, float z);
    static void TranslateXYZ(Engine::Transform* t, float x, float y, float z);

    static void TranslateLocalX(Engine::Transform* t, float x);
    static void TranslateLocalY(Engine::Transform* t, float y);
    static void TranslateLocalZ(Engine::Transform* t, float z);
    static void TranslateLocalXY(Engine::Transform* t, float x, float y);
    static void TranslateLocalXZ(Engine::Transform* t, float x, float z);
    static void TranslateLocalYZ(Engine::Transform* t, float y, float z);
    static void TranslateLocalXYZ(Engine::Transform* t, float x, float y, float z);

    static void SetScaleX(Engine::Transform* t, float x);
    static void SetScaleY(Engine::Transform* t, float y);
    static void SetScaleZ(Engine::Transform* t, float z);
    static void SetScaleXY(Engine::Transform* t, float x, float y);
    // x and y both become v.
    static void SetScaleXY(Engine::Transform* t, float v);
    static void SetScaleXZ(Engine::Transform* t, float x, float z);
    static void SetScaleYZ(Engine::Transform* t, float y, float z);
    static void SetScale(Engine::Transform* t, float x, float y, float z);
    static void SetScale(Engine::Transform* t, float s);

    static void ScaleByX(Engine::Transform* t, float x);
    static void ScaleByY(Engine::Transform* t, float y);
    static void ScaleByZ(Engine::Transform* t, float z);
    static void ScaleByXY(Engine::Transform* t, float x, float y);
    static void ScaleByXY(Engine::Transform* t, float r);
    static void ScaleByXZ(Engine::Transform* t, float x, float z);
    static void ScaleByXZ(Engine::Transform* t, float r);
    static void ScaleByYZ(Engine::Transform* t, float y, float z);
    static void ScaleByYZ(Engine::Transform* t, float r);

    // About the object's own axes.
    static void RotateAroundX(Engine::Transform* t, float angle);
    static void RotateAroundY(Engine::Transform* t, float angle);
    static void RotateAroundZ(Engine::Transform* t, float angle);
    // Replace one world Euler angle, keeping the other two.
    static void SetRotationX(Engine::Transform* t, float angle);
    static void SetRotationY(Engine::Transform* t, float angle);
    static void SetRotationZ(Engine::Transform* t, float angle);
    static void SetLocalRotationX(Engine::Transform* t, float angle);
    static void SetLocalRotationY(Engine::Transform* t, float angle);
    static void SetLocalRotationZ(Engine::Transform* t, float angle);

    // The direct children, in sibling order.
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform* t);

    // Orders the direct children ascending by key(child), equal keys keeping their order, and
    // gives them sibling indexes 0, 1, 2, ...
    template <class Key>
    static void Sort(Engine::Transform* t, Key&& key) {
        if (IsMissing(t, "Sort")) return;
        using K = std::decay_t<std::invoke_result_t<Key&, Engine::Transform*>>;
        std::vector<std::pair<K, Engine::Transform*>> keyed;
        for (Engine::Transform* child : GetChildren(t)) keyed.emplace_back(key(child), child);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) keyed[i].second->SetSiblingIndex(static_cast<int>(i));
    }
    // By name, comparing bytes.
    static void SortAlphabetically(Engine::Transform* t);

    // Last child first. The children leave the hierarchy at once and are freed at the end of the frame.
    static void DestroyChildren(Engine::Transform* t);
    static void DestroyChildrenImmediate(Engine::Transform* t);
    static void SetActiveChildren(Engine::Transform* t, bool active);

    // Depth first, each transform before its children, children in sibling order. The action may
    // change the hierarchy: a node's children are taken after the action ran on it, and objects
    // destroyed meanwhile are skipped.
    static void RecursiveAction(Engine::Transform* t, const std::function<void(Engine::Transform*)>& action);
    // The same, passing each visited object's component of type T, or null when it has none.
    template <class T>
    static void RecursiveAction(Engine::Transform* t, const std::function<void(T*)>& action) {
        if (!action) return;
        RecursiveAction(
            t, [&action](Engine::Transform* node) { action(node->gameObject()->GetComponent<T>()); });
    }

private:
    static bool IsMissing(const Engine::Transform* t, const char* helper);
};

}  // namespace QorFramework
