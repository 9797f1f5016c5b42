#pragma once

#include <cstdint>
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

    // The UI parts that tree walks look for on every node each frame, told without a cast.
    enum Kind : uint8_t { kGraphic = 1, kRectMask = 2, kCanvasGroup = 4, kCanvas = 8 };
    bool Is(Kind kind) const { return (_kinds & kind) != 0; }

protected:
    Component() = default;
    void AddKind(Kind kind) { _kinds = static_cast<uint8_t>(_kinds | kind); }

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
    uint8_t _kinds = 0;
};

}  // namespace Engine
