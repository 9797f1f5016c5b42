#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct Prefab;

// Templates by name, so data files (configuration assets) can name the template they mean the
// way they name a sprite by its path. Content registers its templates once; a template must
// outlive its registration, which it does, since templates live as long as the run.
class PrefabRegistry {
public:
    PrefabRegistry() = delete;

    // Under the template's own name; registering another template of that name replaces it (logged).
    static void Register(const Prefab& prefab);
    // Forgets the template if it is the one registered under its name.
    static void Unregister(const Prefab& prefab);
    // Null when no template has that name.
    static const Prefab* Find(std::string_view name);
};

}  // namespace Engine
