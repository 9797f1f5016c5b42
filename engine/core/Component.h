#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"

namespace Engine {

class GameObject;
class Transform;

// A part of a game object. Non-behaviour components (transforms, colliders, renderers) get
// the lifecycle calls too but have no hooks of their own.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

protected:
    Component() = default;

    // Lifecycle as the engine drives it; behaviours forward these to their hooks.
    virtual void EngineAwake() {}
    virtual void EngineActivated() {}
    virtual void EngineDeactivated() {}
    virtual void EngineDestroyed() {}

private:
    friend class GameObject;
    void DestroyNow(bool immediate) override;

    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _destroyed = false;
};

}  // namespace Engine
