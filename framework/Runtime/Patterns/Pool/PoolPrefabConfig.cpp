#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"

namespace QorFramework {

PoolPrefabConfig::PoolPrefabConfig(const Engine::Prefab* prefab, bool dontDestroyOnLoad, int spawnAtStart,
                                   int spawnCapacity, int spawnCapacityMax)
    : _prefab(prefab),
      _dontDestroyOnLoad(dontDestroyOnLoad),
      _spawnAtStart(spawnAtStart),
      _spawnCapacity(spawnCapacity),
      _spawnCapacityMax(spawnCapacityMax) {}

}  // namespace QorFramework
