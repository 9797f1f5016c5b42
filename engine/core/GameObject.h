#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Scene;
class Transform;
class RectTransform;
struct Prefab;

// A node of the scene graph. It owns its transform and components; its transform owns its
// children. A game object is either live (in a scene: its components get lifecycle calls) or
// detached (being built by a template or scene builder: nothing runs until it is attached).
class GameObject final : public Object {
public:
    // A detached object, for builders. `ui` gives it a RectTransform.
    static std::unique_ptr<GameObject> New(std::string name = "GameObject", bool ui = false);
    // A live object: a root of the active scene, or a child of `parent` (live or not).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr, bool ui = false);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }
    int layer() const { return _layer; }
    void layer(int value) { _layer = value; }
    const std::string& tag() const { return _tag; }
    void tag(std::string value) { _tag = std::move(value); }

    Transform* transform() const { return _transform; }
    RectTransform* rectTransform() const;
    Scene* scene() const { return _scene; }
    // In a loaded scene, so its components get lifecycle calls.
    bool isLive() const;
    // The template this object was made from, if any (pools key on it).
    const Prefab* prefab() const { return _prefab; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_same_v<T, RectTransform>) {
            return static_cast<T*>(EnsureRectTransform());
        } else {
            auto owned = std::make_unique<T>(std::forward<A>(args)...);
            T* raw = owned.get();
            Attach(std::move(owned));
            return raw;
        }
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Whether the hierarchy from here up is active, ignoring liveness (for detached templates).
    bool ComputeActiveInHierarchy() const;

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend GameObject* Instantiate(const Prefab&, Transform*, bool);
    friend GameObject* Instantiate(const Prefab&, Vector3, Quaternion, Transform*);

    GameObject(std::string name, bool ui);
    void DestroyNow(bool immediate) override;
    void Attach(std::unique_ptr<Component> component);
    Transform* EnsureRectTransform();

    // Brings the subtree in line with its activity: Awake, OnEnable / OnDisable as needed.
    void RefreshActive();
    void SetScene(Scene* scene);
    void CollectSubtree(std::vector<GameObject*>& out);
    std::vector<Component*> ComponentSnapshot() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    Scene* _scene = nullptr;
    const Prefab* _prefab = nullptr;
    int _rootSlot = -1;  // place among its scene's roots, -1 when it has a parent or no scene
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Engine

#include "engine/core/GameObject.inl"
