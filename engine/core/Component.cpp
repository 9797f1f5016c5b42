/*
 * Gives components their object's transform and name, and takes a destroyed one through its
 * lifecycle calls before removing it from its object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return _gameObject ? _gameObject->name() : none;
}

void Component::DestroyNow(bool immediate) {
    // The flag is set before the hooks run, so a hook destroying this component again returns
    // here.
    if (_destroyed) return;
    GameObject* go = _gameObject;
    if (go && go->transform() == this) {
        Log::Error("A transform cannot be destroyed on its own; destroy its game object '" + go->name() + "'");
        return;
    }
    _destroyed = true;
    MarkDead();
    if (go && go->isLive() && go->activeInHierarchy()) EngineDeactivated();
    if (_awoken) EngineDestroyed();
    if (!go) return;

    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != this) continue;
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        // Handing ownership over delays the freeing; with no runtime the component is freed on
        // return even when not immediate.
        if (!immediate && Runtime::TryGet())
            Runtime::Get().Bury(std::move(owned));
        return;  // `owned` frees this component when immediate
    }
}

}  // namespace Engine
