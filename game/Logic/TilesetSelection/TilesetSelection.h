#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The tile-set screen's list: one item per tile set, in the order of FactorySprite.
class TilesetSelection : public QorFramework::MonoCached {
public:
    TilesetSelection() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void root(Engine::Transform* value) { _root = value; }
    void itemPrefab(const Engine::Prefab* value) { _itemPrefab = value; }

protected:
    void Start() override;

private:
    Engine::Ptr<Engine::Transform> _root;
    const Engine::Prefab* _itemPrefab = nullptr;
};

}  // namespace Game
