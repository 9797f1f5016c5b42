/*
 * Maps names to templates without owning them: the table holds plain pointers, so a template has
 * to be unregistered before it dies.
 */
#include "engine/core/PrefabRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace Engine {

namespace {
// The transparent comparator lets Find look up a string_view without building a string.
std::map<std::string, const Prefab*, std::less<>>& Table() {
    static std::map<std::string, const Prefab*, std::less<>> table;
    return table;
}
}  // namespace

void PrefabRegistry::Register(const Prefab& prefab) {
    if (prefab.name.empty()) {
        Log::Warning("PrefabRegistry: a template without a name cannot be registered");
        return;
    }
    const Prefab*& slot = Table()[prefab.name];
    // Registering the same template twice is silent; another address under the name is logged.
    if (slot && slot != &prefab)
        Log::Warning("PrefabRegistry: template '" + prefab.name + "' replaces the one registered before");
    slot = &prefab;
}

void PrefabRegistry::Unregister(const Prefab& prefab) {
    auto it = Table().find(prefab.name);
    // The address is compared too, so a replaced template cannot remove its successor.
    if (it != Table().end() && it->second == &prefab) Table().erase(it);
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace Engine
