#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent. The transform owns
// the child game objects, in sibling order. Euler angles are in degrees.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void localPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void localRotation(Quaternion value);
    // The angles last set are given back as set (so 720 reads 720), otherwise those of the rotation.
    Vector3 localEulerAngles() const;
    void localEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return _localScale; }
    void localScale(Vector3 value);

    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 degrees) { rotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of the scales up the chain (rotation shear ignored).
    Vector3 lossyScale() const;
    void lossyScale(Vector3 world);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 delta, bool relativeToSelf = true);
    void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);

    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    Transform* root() const;
    // Moves this object under `parent` (null: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // For builders: adopts a detached object as the last child, keeping its local values.
    GameObject* AddChild(std::unique_ptr<GameObject> child);

    // Bumps on any change of this transform's world matrix source (used by caches).
    uint64_t changeStamp() const { return _changeStamp; }
    // Bumps whenever any hierarchy in the process changes shape (reparent, reorder, add, remove).
    static uint64_t hierarchyStamp() { return s_hierarchyStamp; }

protected:
    // The subtree's world matrices went stale.
    virtual void OnWorldChanged() {}
    void MarkDirty();

    static uint64_t s_hierarchyStamp;

private:
    friend class GameObject;
    friend class Scene;

    std::unique_ptr<GameObject> ReleaseChild(const GameObject* child);
    void InsertChild(std::unique_ptr<GameObject> child, int index);
    // Copies local values, parent and children onto a replacement (a RectTransform).
    void MoveInto(Transform& other);

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Vector3 _eulerHint;
    bool _eulerHintValid = true;

    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;

    mutable Matrix4x4 _world;
    mutable bool _worldDirty = true;
    uint64_t _changeStamp = 1;
};

}  // namespace Engine
