/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix on
 * demand, caching it until MarkDirty invalidates it. World setters convert through the parent and
 * end in the local setters, which skip unchanged values and otherwise mark this transform and its
 * descendants and ask for a redraw. A parent owns its child game objects, while the link back up
 * is a raw pointer, so both sides must change together. SetParent moves that ownership between
 * parents and scenes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// Rises when parents, children or their order change, here and in Scene, so comparing it with a
// remembered value reveals a change of structure.
uint64_t Transform::s_hierarchyStamp = 1;

Transform::~Transform() = default;

void Transform::MarkDirty() {
    Runtime::MarkDirty();
    // Counted before the early return, so a second change made while the matrix is still dirty
    // also shows.
    ++_changeStamp;
    if (_worldDirty) return;  // a dirty transform's descendants are already dirty
    _worldDirty = true;
    OnWorldChanged();
    for (auto& child : _children) child->transform()->MarkDirty();
}

void Transform::localPosition(Vector3 value) {
    // Behaviours that set the same place every frame must not keep the frame dirty.
    if (value == _localPosition) return;
    _localPosition = value;
    MarkDirty();
}

void Transform::localRotation(Quaternion value) {
    value = value.normalized();
    // While an Euler hint is held, even an equal rotation goes through, so that the hint is
    // dropped and later angle reads come from the quaternion.
    if (value == _localRotation && !_eulerHintValid) return;
    _localRotation = value;
    _eulerHintValid = false;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    // The hint returns angles just as they were set: 370 degrees reads back as 370, though the
    // quaternion holds only the resulting orientation.
    return _eulerHintValid ? _eulerHint : _localRotation.eulerAngles();
}

void Transform::localEulerAngles(Vector3 degrees) {
    if (_eulerHintValid && degrees == _eulerHint) return;
    _localRotation = Quaternion::Euler(degrees);
    _eulerHint = degrees;
    _eulerHintValid = true;
    MarkDirty();
}

void Transform::localScale(Vector3 value) {
    if (value == _localScale) return;
    _localScale = value;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The recursion brings dirty ancestors up to date before this matrix is built; MarkDirty's
        // early return counts on a clean child having clean ancestors.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::position(Vector3 world) {
    // Under an unrotated, unscaled parent at x = 5, a world x of 7 is stored as 2.
    localPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).normalized() : _localRotation;
}

void Transform::rotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left; swapping the
    // factors would turn about the wrong axes.
    localRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so it is only an approximation when a
    // rotated child sits under an unevenly scaled parent.
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::lossyScale(Vector3 world) {
    if (!_parent) {
        localScale(world);
        return;
    }
    Vector3 p = _parent->lossyScale();
    // A world scale of 6 under a parent scale of 2 gives 3. A parent axis of 0 gives 0 instead of
    // infinity or NaN, as no local value could reach the requested size.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale({div(world.x, p.x), div(world.y, p.y), div(world.z, p.z)});
}

void Transform::SetPositionAndRotation(Vector3 pos, Quaternion rot) {
    position(pos);
    rotation(rot);
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    position(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeToSelf)
        localRotation(_localRotation * q);
    else
        rotation(q * rotation());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index]->transform();
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        for (int i = 0; i < _parent->childCount(); ++i)
            if (_parent->_children[i].get() == gameObject()) return i;
        return 0;
    }
    Scene* scene = gameObject()->scene();
    // A root with no scene, or one its scene does not list, reports 0 rather than -1.
    return scene ? std::max(0, scene->IndexOfRoot(gameObject())) : 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto move = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        if (it == list.end()) return;
        int from = static_cast<int>(it - list.begin());
        // Out-of-range requests go to the nearest end, which SetAsLastSibling uses by passing a
        // huge index.
        int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
        if (from == to) return;
        // Rotating shifts only the entries between the two places: in [A, B, C, D], moving 0 to 2
        // gives [B, C, A, D], and moving 3 to 1 gives [A, D, B, C].
        if (from < to)
            std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
        else
            std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
        ++s_hierarchyStamp;
        Runtime::MarkDirty();
    };
    if (_parent) {
        move(_parent->_children);
    } else if (Scene* scene = go->scene()) {
        // Holes must go first, because the lambda treats the index as a position in the vector.
        // The slots are rewritten afterwards, since ReleaseRoot and IndexOfRoot find roots by
        // them.
        scene->Compact();
        move(scene->_roots);
        for (int i = 0; i < static_cast<int>(scene->_roots.size()); ++i) scene->_roots[i]->_rootSlot = i;
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each pass takes one name, so "a/b" looks for "a" here and then "b" below it. The first match
    // at a level is final: if two children are called "a" and only the second has "b", the result
    // is null. An empty path returns this transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& child : at->_children)
            if (child->name() == name) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->transform()->SetParent(nullptr, true);
}

// Hands ownership to the caller and clears the parent link, or returns null and changes nothing
// when `child` is not in the list.
std::unique_ptr<GameObject> Transform::ReleaseChild(const GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        _children.erase(it);
        owned->transform()->_parent = nullptr;
        ++s_hierarchyStamp;
        Runtime::MarkDirty();
        return owned;
    }
    return nullptr;
}

// Does not invalidate the child's cached matrix, so a caller giving it a different parent must
// also call MarkDirty on it, as AddChild and SetParent do.
void Transform::InsertChild(std::unique_ptr<GameObject> child, int index) {
    child->transform()->_parent = this;
    index = std::clamp(index, 0, childCount());
    _children.insert(_children.begin() + index, std::move(child));
    ++s_hierarchyStamp;
    Runtime::MarkDirty();
}

GameObject* Transform::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    GameObject* raw = child.get();
    InsertChild(std::move(child), childCount());
    raw->transform()->MarkDirty();
    raw->SetScene(gameObject()->scene());
    raw->RefreshActive();
    return raw;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    GameObject* go = gameObject();
    // Checked before anything is released: a cycle would leave the objects owning each other, with
    // no root above them.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a child of its own descendant");
        return;
    }
    std::unique_ptr<GameObject> owned;
    Scene* fromScene = go->scene();
    Transform* oldParent = _parent;
    if (_parent)
        owned = _parent->ReleaseChild(go);
    else if (fromScene)
        owned = fromScene->ReleaseRoot(go);
    if (!owned) {
        Log::Error("SetParent: '" + go->name() + "' is a detached root held by its builder; use AddChild");
        return;
    }

    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Scene* toScene = nullptr;
    if (newParent) {
        newParent->InsertChild(std::move(owned), newParent->childCount());
        toScene = newParent->gameObject()->scene();
    } else {
        // An object that becomes a root stays in its own scene; the active scene is used only when
        // it has none.
        toScene = fromScene;
        if (!toScene && Runtime::TryGet()) toScene = Runtime::Get().activeScene();
        if (!toScene) {
            Log::Error("SetParent: no scene to hold '" + go->name() + "' as a root; it stays where it was");
            // Only a former child gets here, as a root would have found its own scene above, so
            // oldParent is not null. The object returns as the last child.
            oldParent->InsertChild(std::move(owned), oldParent->childCount());
            return;
        }
        toScene->InsertRoot(std::move(owned), toScene->rootCount());
    }

    MarkDirty();
    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        lossyScale(worldScale);
    }
    go->SetScene(toScene);
    go->RefreshActive();
}

// Hands the local values, Euler hint, parent link and children to `other`. The parent's own list
// needs no change, because it holds game objects rather than transforms.
void Transform::MoveInto(Transform& other) {
    other._localPosition = _localPosition;
    other._localRotation = _localRotation;
    other._localScale = _localScale;
    other._eulerHint = _eulerHint;
    other._eulerHintValid = _eulerHintValid;
    other._parent = _parent;
    other._children = std::move(_children);
    // Children point at their parent's transform directly, so each must be turned to `other` or it
    // would keep using this one.
    for (auto& child : other._children) child->transform()->_parent = &other;
    other._worldDirty = true;
    _parent = nullptr;
    ++s_hierarchyStamp;
    Runtime::MarkDirty();
}

}  // namespace Engine
