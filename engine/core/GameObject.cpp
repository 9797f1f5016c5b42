/*
 * Builds scene graph nodes and drives the lifecycle of their components. RefreshActive compares
 * the wanted activity with the cached _activeInHierarchy and runs callbacks when the two differ,
 * while Attach reads the same flag to wake a component added late. DestroyNow marks the whole
 * subtree dead, runs its callbacks, then unhooks it and normally leaves the memory to the runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

GameObject::GameObject(std::string name, bool ui) : _name(std::move(name)) {
    // The transform goes in as component 0; EnsureRectTransform relies on that slot.
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->_gameObject = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Marked before the members are torn down, so handles read null while component destructors
    // run.
    MarkDead();
    for (auto& c : _components) c->MarkDead();
}

std::unique_ptr<GameObject> GameObject::New(std::string name, bool ui) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool ui) {
    auto go = New(std::move(name), ui);
    if (parent) return parent->AddChild(std::move(go));
    Runtime* rt = Runtime::TryGet();
    Scene* scene = rt ? rt->activeScene() : nullptr;
    if (!scene) {
        Log::Error("GameObject::Create('" + go->name() + "'): there is no active scene to put it in");
        return nullptr;
    }
    return scene->AddRoot(std::move(go));
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(_transform); }

bool GameObject::isLive() const { return _scene && _scene->isLoaded(); }

bool GameObject::ComputeActiveInHierarchy() const {
    // Reads _activeSelf at each level, since the cached flag is still false on an object that has
    // never been live.
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value || _destroyed) return;
    _activeSelf = value;
    // Under an inactive parent just _activeSelf changes: the wanted state is still false and no
    // callback runs.
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // On a detached or inactive object the component is just stored; RefreshActive wakes it on the
    // first activation.
    if (isLive() && _activeInHierarchy && !_destroyed) {
        raw->_awoken = true;
        raw->EngineAwake();
        // Checked again because EngineAwake may have deactivated the object or destroyed the
        // component.
        if (_activeInHierarchy && !raw->_destroyed) raw->EngineActivated();
    }
}

Transform* GameObject::EnsureRectTransform() {
    if (auto* rt = dynamic_cast<RectTransform*>(_transform)) return rt;
    auto rt = std::make_unique<RectTransform>();
    rt->_gameObject = this;
    // MoveInto needs the old transform intact, and the assignment to slot 0 below frees it. So the
    // state moves first, old handles are marked dead, and _transform is repointed before the old
    // one goes.
    _transform->MoveInto(*rt);
    _transform->MarkDead();
    _transform = rt.get();
    _components[0] = std::move(rt);
    return _transform;
}

std::vector<Component*> GameObject::ComponentSnapshot() const {
    std::vector<Component*> v;
    v.reserve(_components.size());
    for (const auto& c : _components) v.push_back(c.get());
    return v;
}

void GameObject::SetScene(Scene* scene) {
    _scene = scene;
    // Activity is left alone here; a caller that wants callbacks follows up with RefreshActive.
    for (auto& child : _transform->_children) child->SetScene(scene);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : _transform->_children) child->CollectSubtree(out);
}

// Activation runs parent first: for each object, its components in order (Awake on first
// activation, then OnEnable), then its children in sibling order. Deactivation runs in the same
// order. A callback may (de)activate or destroy anything; every step re-checks its object.
void GameObject::RefreshActive() {
    const Transform* parent = _transform->parent();
    // Uses the parent's cached flag, so a parent has to be refreshed before its children.
    bool want = !_destroyed && isLive() && _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    if (want == _activeInHierarchy) return;
    _activeInHierarchy = want;

    // A snapshot, since callbacks may add components. With the flag already set, Attach wakes a
    // new one itself, and its absence from this list keeps it from being activated twice.
    for (Component* c : ComponentSnapshot()) {
        if (c->_destroyed) continue;
        if (want) {
            if (!_activeInHierarchy) break;
            if (!c->_awoken) {
                c->_awoken = true;
                c->EngineAwake();
            }
            if (_activeInHierarchy && !c->_destroyed) c->EngineActivated();
        } else {
            c->EngineDeactivated();
        }
    }

    // Copied because callbacks may change the child list; the parent test below skips a child that
    // has moved elsewhere meanwhile.
    std::vector<GameObject*> kids;
    kids.reserve(_transform->_children.size());
    for (auto& k : _transform->_children) kids.push_back(k.get());
    for (GameObject* k : kids)
        if (!k->_destroyed && k->_transform->parent() == _transform) k->RefreshActive();
}

void GameObject::DestroyNow(bool immediate) {
    if (_destroyed) return;
    std::vector<GameObject*> tree;
    CollectSubtree(tree);
    // The whole tree is dead before the first callback, so a hook that destroys part of it again
    // has no effect.
    for (GameObject* go : tree) {
        go->_destroyed = true;
        go->MarkDead();
        for (auto& c : go->_components) {
            c->_destroyed = true;
            c->MarkDead();
        }
    }
    // OnDisable over the whole subtree first, then OnDestroy, both parent first.
    for (GameObject* go : tree) {
        if (!go->_activeInHierarchy) continue;
        go->_activeInHierarchy = false;
        for (Component* c : go->ComponentSnapshot()) c->EngineDeactivated();
    }
    // Components that never awoke get no OnDestroy.
    for (GameObject* go : tree)
        for (Component* c : go->ComponentSnapshot())
            if (c->_awoken) c->EngineDestroyed();

    // If it is neither buried nor held elsewhere, owned frees the tree on return; Bury keeps the
    // memory valid until FreeBuried.
    std::unique_ptr<GameObject> owned;
    if (Transform* p = _transform->parent())
        owned = p->ReleaseChild(this);
    else if (_scene)
        owned = _scene->ReleaseRoot(this);
    SetScene(nullptr);
    // A detached root stays with whoever holds it; it is dead either way.
    if (owned && !immediate && Runtime::TryGet()) Runtime::Get().Bury(std::move(owned));
}

}  // namespace Engine
