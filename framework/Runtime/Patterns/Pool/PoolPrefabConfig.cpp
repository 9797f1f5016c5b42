/*
 * Builds a pool's settings either from arguments or from a file through QorConfigAsset. For a
 * file, Resolve turns the template's name into a pointer; problems are logged as warnings and
 * nothing is thrown here.
 */
#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"

#include "engine/core/PrefabRegistry.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Config/QorConfigAsset.h"

namespace QorFramework {

PoolPrefabConfig::PoolPrefabConfig(const Engine::Prefab* prefab, bool dontDestroyOnLoad, int spawnAtStart,
                                   int spawnCapacity, int spawnCapacityMax)
    : _prefab(prefab),
      _dontDestroyOnLoad(dontDestroyOnLoad),
      _spawnAtStart(spawnAtStart),
      _spawnCapacity(spawnCapacity),
      _spawnCapacityMax(spawnCapacityMax) {}

const PoolPrefabConfig* PoolPrefabConfig::Load(const std::string& path) {
    return QorConfigAsset<PoolPrefabConfig>::Load(path);
}

// Needs _prefabName already filled through Fields; the json itself is not read.
void PoolPrefabConfig::Resolve(const nlohmann::json&, const std::string& path) {
    if (_prefabName.empty()) {
        QOR_LOG_WARNING(path, "field '_prefab': names no template; the pool cannot be made");
    } else {
        // A miss leaves _prefab null, and PoolPrefabGlobal then logs an error and makes no pool
        // for this configuration.
        _prefab = Engine::PrefabRegistry::Find(_prefabName);
        if (!_prefab)
            QOR_LOG_WARNING(path, "field '_prefab': no template is registered as '" + _prefabName + "'");
    }
    // The pool keeps room for one parked copy at least.
    if (_spawnCapacityMax < 1)
        QOR_LOG_WARNING(path, "field '_spawnCapacityMax': below 1; keeps one parked copy");
}

}  // namespace QorFramework
