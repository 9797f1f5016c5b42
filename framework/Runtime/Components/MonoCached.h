#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"

namespace QorFramework {

// Base of the framework's and the game's scene components: keeps its object and transform in
// fields so hot paths do not ask the engine each time. A cache that holds a destroyed object
// (a transform swapped for a rect transform, say) is filled again on the next read.
class MonoCached : public Engine::Behaviour {
public:
    Engine::Transform* transformCached() {
        if (Engine::Transform* t = _transform.get()) return t;
        _transform = transform();
        return _transform.get();
    }
    Engine::GameObject* gameObjectCached() {
        if (Engine::GameObject* go = _gameObject.get()) return go;
        _gameObject = gameObject();
        return _gameObject.get();
    }

protected:
    MonoCached() = default;

private:
    Engine::Ptr<Engine::GameObject> _gameObject;
    Engine::Ptr<Engine::Transform> _transform;
};

}  // namespace QorFramework
