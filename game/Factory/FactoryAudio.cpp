/*
 * Turns a sound's short name into its loaded configuration. Sound adds the underscore, finds the
 * path in the map that from_json filled, and passes it to AudioConfig::Load.
 */
#include "game/Factory/FactoryAudio.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Game {

const FactoryAudio& FactoryAudio::Get() {
    if (const FactoryAudio* asset = instance()) return *asset;
    // Built once and with no sounds, so without an asset every lookup gives null instead of
    // crashing.
    static const FactoryAudio s_defaults;
    return s_defaults;
}

const std::map<std::string, std::string>& FactoryAudio::sounds() {
    return Get()._sounds;
}

const QorFramework::AudioConfig* FactoryAudio::Sound(std::string_view name) {
    const auto& all = Get()._sounds;
    std::string key;
    // One extra character for the leading underscore.
    key.reserve(name.size() + 1);
    key += '_';
    key += name;
    auto it = all.find(key);
    // An empty path counts as no sound, so the loader is not called for it.
    if (it == all.end() || it->second.empty()) return nullptr;
    return QorFramework::AudioConfig::Load(it->second);
}

void from_json(const nlohmann::json& json, FactoryAudio& asset) {
    // Throws, and so refuses the file, when it is not an object.
    const auto fields = json.get<std::map<std::string, nlohmann::json>>();
    for (const auto& [name, value] : fields) {
        if (!value.is_string()) {
            Engine::Log::Warning("ScriptableObjectSingletons/" + std::string(FactoryAudio::FullName) + ": field '" +
                                 name + "': expected a string, found " + value.type_name() + "; left out");
            continue;
        }
        asset._sounds[name] = value.get<std::string>();
    }
}

}  // namespace Game
