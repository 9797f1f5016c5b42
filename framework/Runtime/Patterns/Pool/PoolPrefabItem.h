#pragma once

#include "engine/core/Scene.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"

namespace QorFramework {

// Sits on the copies of a template whose pool keeps them across scene loads: when the active
// scene changes, a copy still in use goes back to its pool, so every such copy is parked again.
class PoolPrefabItem : public MonoCached {
public:
    PoolPrefabItem() { _receivesUpdates = false; }

    // Authored: the configuration of the pool this object belongs to.
    const PoolPrefabConfig* config() const { return _config; }
    void config(const PoolPrefabConfig* value) { _config = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MonoCallback_EventActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);

    const PoolPrefabConfig* _config = nullptr;
    bool _subscribed = false;
};

}  // namespace QorFramework
