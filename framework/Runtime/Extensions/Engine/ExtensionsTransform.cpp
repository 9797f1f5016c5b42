/*
 * Edits parts of a transform's position, scale or rotation, and walks, sorts, switches or destroys
 * its children. The component setters hand a small lambda to an Edit helper, which checks for
 * null, reads the whole vector, lets the lambda change it and writes it back. Operations that can
 * alter the hierarchy while looping first copy the children into handles and test each handle
 * before using it. The helper name passed along serves just the error log, so it should match the
 * public method.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

namespace QorFramework {

using Engine::Transform;
using Engine::Vector3;

namespace {

bool Missing(const Transform* t, const char* helper) {
    if (t) return false;
    Engine::Log::Error(std::string("ExtensionsTransform::") + helper + ": the transform is null");
    return true;
}

// The lambda works on a local copy, and the transform sees one write with the finished vector.
// Components the lambda leaves alone are written back as they were read. The other Edit helpers
// follow the same pattern on their own property.
template <class Change>
void EditPosition(Transform* t, const char* helper, Change change) {
    if (Missing(t, helper)) return;
    Vector3 p = t->position();
    change(p);
    t->position(p);
}

template <class Change>
void EditLocalPosition(Transform* t, const char* helper, Change change) {
    if (Missing(t, helper)) return;
    Vector3 p = t->localPosition();
    change(p);
    t->localPosition(p);
}

template <class Change>
void EditScale(Transform* t, const char* helper, Change change) {
    if (Missing(t, helper)) return;
    Vector3 s = t->localScale();
    change(s);
    t->localScale(s);
}

// The two angles that are kept are the ones the transform reports now, not values remembered from
// an earlier call.
template <class Change>
void EditEuler(Transform* t, const char* helper, Change change) {
    if (Missing(t, helper)) return;
    Vector3 e = t->eulerAngles();
    change(e);
    t->eulerAngles(e);
}

template <class Change>
void EditLocalEuler(Transform* t, const char* helper, Change change) {
    if (Missing(t, helper)) return;
    Vector3 e = t->localEulerAngles();
    change(e);
    t->localEulerAngles(e);
}

// Turns the transform further from its current orientation, unlike the Edit helpers for angles,
// which replace a value. The true argument asks for rotation about the object's own axes.
void RotateSelf(Transform* t, const char* helper, Vector3 euler) {
    if (Missing(t, helper)) return;
    t->Rotate(euler, true);
}

// A snapshot of the direct children in sibling order. The list is separate from the hierarchy, so
// removing or reordering children does not shift the loop over it, and a handle can be tested
// before use. The transform must not be null; callers check that first.
std::vector<Engine::Ptr<Transform>> ChildHandles(const Transform* t) {
    std::vector<Engine::Ptr<Transform>> out;
    out.reserve(t->childCount());
    for (int i = 0; i < t->childCount(); ++i) out.emplace_back(t->GetChild(i));
    return out;
}

void DestroyChildrenOf(Transform* t, bool immediate) {
    std::vector<Engine::Ptr<Transform>> children = ChildHandles(t);
    // Destroying a child takes it out of the parent, so looping over live indexes would skip
    // siblings. The snapshot keeps its length, and walking it backwards gives the last-child-first
    // order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Transform* child = it->get();
        // Destroying one child can run code that destroys a sibling still waiting in the list; its
        // handle is then null.
        if (!child) continue;
        if (immediate)
            Engine::Object::DestroyImmediate(child->gameObject());
        else
            Engine::Object::Destroy(child->gameObject());
    }
}

void Visit(Transform* t, const std::function<void(Transform*)>& action) {
    // The action may destroy the very transform it is given. The handle reveals that afterwards,
    // whereas the raw pointer t would still look valid and reading its children would touch a dead
    // object.
    Engine::Ptr<Transform> self(t);
    action(t);
    if (!self) return;
    // Children are collected after the action, so ones it added are visited and ones it removed
    // are not. Each is tested again at its turn, because visiting an earlier sibling may have
    // destroyed it. Recursion goes as deep as the hierarchy.
    for (const Engine::Ptr<Transform>& child : ChildHandles(t))
        if (child) Visit(child.get(), action);
}

}  // namespace

// Lets the Sort template in the header reach the null check, which is local to this source file.
bool ExtensionsTransform::IsMissing(const Transform* t, const char* helper) {
    return Missing(t, helper);
}

void ExtensionsTransform::SetX(Transform* t, float x) {
    EditPosition(t, "SetX", [&](Vector3& p) { p.x = x; });
}
void ExtensionsTransform::SetY(Transform* t, float y) {
    EditPosition(t, "SetY", [&](Vector3& p) { p.y = y; });
}
void ExtensionsTransform::SetZ(Transform* t, float z) {
    EditPosition(t, "SetZ", [&](Vector3& p) { p.z = z; });
}
void ExtensionsTransform::SetXY(Transform* t, float x, float y) {
    EditPosition(t, "SetXY", [&](Vector3& p) { p.x = x, p.y = y; });
}
void ExtensionsTransform::SetXZ(Transform* t, float x, float z) {
    EditPosition(t, "SetXZ", [&](Vector3& p) { p.x = x, p.z = z; });
}
void ExtensionsTransform::SetYZ(Transform* t, float y, float z) {
    EditPosition(t, "SetYZ", [&](Vector3& p) { p.y = y, p.z = z; });
}
// All three components are replaced, so the position read by the helper is discarded.
void ExtensionsTransform::SetXYZ(Transform* t, float x, float y, float z) {
    EditPosition(t, "SetXYZ", [&](Vector3& p) { p = {x, y, z}; });
}

// Local positions are measured in the parent's space, so the resulting world position also depends
// on the parent.
void ExtensionsTransform::SetLocalX(Transform* t, float x) {
    EditLocalPosition(t, "SetLocalX", [&](Vector3& p) { p.x = x; });
}
void ExtensionsTransform::SetLocalY(Transform* t, float y) {
    EditLocalPosition(t, "SetLocalY", [&](Vector3& p) { p.y = y; });
}
void ExtensionsTransform::SetLocalZ(Transform* t, float z) {
    EditLocalPosition(t, "SetLocalZ", [&](Vector3& p) { p.z = z; });
}
void ExtensionsTransform::SetLocalXY(Transform* t, float x, float y) {
    EditLocalPosition(t, "SetLocalXY", [&](Vector3& p) { p.x = x, p.y = y; });
}
void ExtensionsTransform::SetLocalXZ(Transform* t, float x, float z) {
    EditLocalPosition(t, "SetLocalXZ", [&](Vector3& p) { p.x = x, p.z = z; });
}
void ExtensionsTransform::SetLocalYZ(Transform* t, float y, float z) {
    EditLocalPosition(t, "SetLocalYZ", [&](Vector3& p) { p.y = y, p.z = z; });
}
void ExtensionsTransform::SetLocalXYZ(Transform* t, float x, float y, float z) {
    EditLocalPosition(t, "SetLocalXYZ", [&](Vector3& p) { p = {x, y, z}; });
}

// Moves along the world axis whatever the object's rotation: from (1, 5, 0), x = 2 gives (3, 5,
// 0).
void ExtensionsTransform::TranslateX(Transform* t, float x) {
    EditPosition(t, "TranslateX", [&](Vector3& p) { p.x += x; });
}
void ExtensionsTransform::TranslateY(Transform* t, float y) {
    EditPosition(t, "TranslateY", [&](Vector3& p) { p.y += y; });
}
void ExtensionsTransform::TranslateZ(Transform* t, float z) {
    EditPosition(t, "TranslateZ", [&](Vector3& p) { p.z += z; });
}
void ExtensionsTransform::TranslateXY(Transform* t, float x, float y) {
    EditPosition(t, "TranslateXY", [&](Vector3& p) { p.x += x, p.y += y; });
}
void ExtensionsTransform::TranslateXZ(Transform* t, float x, float z) {
    EditPosition(t, "TranslateXZ", [&](Vector3& p) { p.x += x, p.z += z; });
}
void ExtensionsTransform::TranslateYZ(Transform* t, float y, float z) {
    EditPosition(t, "TranslateYZ", [&](Vector3& p) { p.y += y, p.z += z; });
}
void ExtensionsTransform::TranslateXYZ(Transform* t, float x, float y, float z) {
    EditPosition(t, "TranslateXYZ", [&](Vector3& p) { p += Vector3{x, y, z}; });
}

// The offset is added in the parent's space. It follows the parent's axes and scale, not the
// object's own rotated axes.
void ExtensionsTransform::TranslateLocalX(Transform* t, float x) {
    EditLocalPosition(t, "TranslateLocalX", [&](Vector3& p) { p.x += x; });
}
void ExtensionsTransform::TranslateLocalY(Transform* t, float y) {
    EditLocalPosition(t, "TranslateLocalY", [&](Vector3& p) { p.y += y; });
}
void ExtensionsTransform::TranslateLocalZ(Transform* t, float z) {
    EditLocalPosition(t, "TranslateLocalZ", [&](Vector3& p) { p.z += z; });
}
void ExtensionsTransform::TranslateLocalXY(Transform* t, float x, float y) {
    EditLocalPosition(t, "TranslateLocalXY", [&](Vector3& p) { p.x += x, p.y += y; });
}
void ExtensionsTransform::TranslateLocalXZ(Transform* t, float x, float z) {
    EditLocalPosition(t, "TranslateLocalXZ", [&](Vector3& p) { p.x += x, p.z += z; });
}
void ExtensionsTransform::TranslateLocalYZ(Transform* t, float y, float z) {
    EditLocalPosition(t, "TranslateLocalYZ", [&](Vector3& p) { p.y += y, p.z += z; });
}
void ExtensionsTransform::TranslateLocalXYZ(Transform* t, float x, float y, float z) {
    EditLocalPosition(t, "TranslateLocalXYZ", [&](Vector3& p) { p += Vector3{x, y, z}; });
}

void ExtensionsTransform::SetScaleX(Transform* t, float x) {
    EditScale(t, "SetScaleX", [&](Vector3& s) { s.x = x; });
}
void ExtensionsTransform::SetScaleY(Transform* t, float y) {
    EditScale(t, "SetScaleY", [&](Vector3& s) { s.y = y; });
}
void ExtensionsTransform::SetScaleZ(Transform* t, float z) {
    EditScale(t, "SetScaleZ", [&](Vector3& s) { s.z = z; });
}
void ExtensionsTransform::SetScaleXY(Transform* t, float x, float y) {
    EditScale(t, "SetScaleXY", [&](Vector3& s) { s.x = x, s.y = y; });
}
void ExtensionsTransform::SetScaleXY(Transform* t, float v) {
    EditScale(t, "SetScaleXY", [&](Vector3& s) { s.x = v, s.y = v; });
}
void ExtensionsTransform::SetScaleXZ(Transform* t, float x, float z) {
    EditScale(t, "SetScaleXZ", [&](Vector3& s) { s.x = x, s.z = z; });
}
void ExtensionsTransform::SetScaleYZ(Transform* t, float y, float z) {
    EditScale(t, "SetScaleYZ", [&](Vector3& s) { s.y = y, s.z = z; });
}
void ExtensionsTransform::SetScale(Transform* t, float x, float y, float z) {
    EditScale(t, "SetScale", [&](Vector3& s) { s = {x, y, z}; });
}
void ExtensionsTransform::SetScale(Transform* t, float s) {
    EditScale(t, "SetScale", [&](Vector3& v) { v = {s, s, s}; });
}

// Multiplies the current local scale, so calls accumulate: 2 scaled by 0.5 twice gives 0.5. After
// a factor of 0 the component stays 0 under further finite factors, and a SetScale call is needed
// to restore it.
void ExtensionsTransform::ScaleByX(Transform* t, float x) {
    EditScale(t, "ScaleByX", [&](Vector3& s) { s.x *= x; });
}
void ExtensionsTransform::ScaleByY(Transform* t, float y) {
    EditScale(t, "ScaleByY", [&](Vector3& s) { s.y *= y; });
}
void ExtensionsTransform::ScaleByZ(Transform* t, float z) {
    EditScale(t, "ScaleByZ", [&](Vector3& s) { s.z *= z; });
}
void ExtensionsTransform::ScaleByXY(Transform* t, float x, float y) {
    EditScale(t, "ScaleByXY", [&](Vector3& s) { s.x *= x, s.y *= y; });
}
// Forwards to the two-factor form, which does the null check, so a null transform is logged once.
void ExtensionsTransform::ScaleByXY(Transform* t, float r) {
    ScaleByXY(t, r, r);
}
void ExtensionsTransform::ScaleByXZ(Transform* t, float x, float z) {
    EditScale(t, "ScaleByXZ", [&](Vector3& s) { s.x *= x, s.z *= z; });
}
void ExtensionsTransform::ScaleByXZ(Transform* t, float r) {
    ScaleByXZ(t, r, r);
}
void ExtensionsTransform::ScaleByYZ(Transform* t, float y, float z) {
    EditScale(t, "ScaleByYZ", [&](Vector3& s) { s.y *= y, s.z *= z; });
}
void ExtensionsTransform::ScaleByYZ(Transform* t, float r) {
    ScaleByYZ(t, r, r);
}

// Angles add up over calls: two turns of 30 degrees about x make 60.
void ExtensionsTransform::RotateAroundX(Transform* t, float angle) {
    RotateSelf(t, "RotateAroundX", {angle, 0, 0});
}
void ExtensionsTransform::RotateAroundY(Transform* t, float angle) {
    RotateSelf(t, "RotateAroundY", {0, angle, 0});
}
void ExtensionsTransform::RotateAroundZ(Transform* t, float angle) {
    RotateSelf(t, "RotateAroundZ", {0, 0, angle});
}

void ExtensionsTransform::SetRotationX(Transform* t, float angle) {
    EditEuler(t, "SetRotationX", [&](Vector3& e) { e.x = angle; });
}
void ExtensionsTransform::SetRotationY(Transform* t, float angle) {
    EditEuler(t, "SetRotationY", [&](Vector3& e) { e.y = angle; });
}
void ExtensionsTransform::SetRotationZ(Transform* t, float angle) {
    EditEuler(t, "SetRotationZ", [&](Vector3& e) { e.z = angle; });
}
void ExtensionsTransform::SetLocalRotationX(Transform* t, float angle) {
    EditLocalEuler(t, "SetLocalRotationX", [&](Vector3& e) { e.x = angle; });
}
void ExtensionsTransform::SetLocalRotationY(Transform* t, float angle) {
    EditLocalEuler(t, "SetLocalRotationY", [&](Vector3& e) { e.y = angle; });
}
void ExtensionsTransform::SetLocalRotationZ(Transform* t, float angle) {
    EditLocalEuler(t, "SetLocalRotationZ", [&](Vector3& e) { e.z = angle; });
}

// Gives an empty list for a null transform. The pointers are plain and do not turn null when a
// child is destroyed, so use them before anything can destroy children.
std::vector<Transform*> ExtensionsTransform::GetChildren(const Transform* t) {
    std::vector<Transform*> out;
    if (Missing(t, "GetChildren")) return out;
    out.reserve(t->childCount());
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}

// Sort takes each name once, before reordering, and also does the null check, so a null transform
// is logged under Sort. Byte order puts "Item10" before "Item2" and capitals before small letters.
void ExtensionsTransform::SortAlphabetically(Transform* t) {
    Sort(t, [](Transform* child) { return child->name(); });
}

void ExtensionsTransform::DestroyChildren(Transform* t) {
    if (Missing(t, "DestroyChildren")) return;
    DestroyChildrenOf(t, false);
}

void ExtensionsTransform::DestroyChildrenImmediate(Transform* t) {
    if (Missing(t, "DestroyChildrenImmediate")) return;
    DestroyChildrenOf(t, true);
}

// Switches the direct children one by one and leaves t's own flag and those of grandchildren
// alone. The handles matter because switching one child can run code that destroys another.
void ExtensionsTransform::SetActiveChildren(Transform* t, bool active) {
    if (Missing(t, "SetActiveChildren")) return;
    for (const Engine::Ptr<Transform>& child : ChildHandles(t))
        if (child) child->gameObject()->SetActive(active);
}

void ExtensionsTransform::RecursiveAction(Transform* t, const std::function<void(Transform*)>& action) {
    // A null transform is logged even when the action is empty too. An empty action ends the call
    // silently, since invoking an empty std::function would throw.
    if (Missing(t, "RecursiveAction") || !action) return;
    Visit(t, action);
}

}  // namespace QorFramework
