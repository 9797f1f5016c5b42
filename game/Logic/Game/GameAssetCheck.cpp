/*
 * Gathers every problem it finds in the configuration assets into one list instead of stopping at
 * the first. Run takes the assets one by one: Check proves that the file can be read, parsed and
 * loaded, and only then are the files or templates named inside it looked up, since those lookups
 * go through the loaded asset. Check also hands back the file's path, which the follow-up checks
 * put at the head of their messages.
 */
#include "game/Logic/Game/GameAssetCheck.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/platform/RegularFile.h"
#include "framework/Runtime/Data/QorTypeName.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Factory/FactorySprite.h"
#include "services/Factory/FactoryAds.h"
#include "services/Factory/ServicesConfig.h"

namespace Game {

namespace {

// Appends the parts from left to right; each must be something std::string::append takes alone,
// such as a string or a C string, so a number has to be converted first.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

// Reads and parses the asset's file itself, to say exactly what is wrong; then loads it the
// way the game will. False, with the problem added, when it cannot be used.
template <class T>
bool Check(std::vector<std::string>& problems, std::string& file) {
    // The file is found by type: the asset's root folder, a slash, its full type name and .json.
    const std::string path =
        Cat(std::string(T::s_rootFolderName()), "/", std::string(QorFramework::QorFullName<T>()), ".json");
    file = Engine::Resources::FullPath(path);
    // An empty full path falls back to the relative one, so that the messages below still have a
    // file to name.
    if (file.empty()) file = path;
    std::string text, error;
    // Configurations are small; the limit stops a link to a device from being read on.
    const auto status = Engine::RegularFile::Read(file, 16u << 20, text, error);
    // A missing file gets its message here, while for the other failures the reader's own error
    // text is passed on.
    if (status == Engine::RegularFile::Status::Missing) {
        problems.push_back(Cat(file, ": the configuration file is missing or cannot be read"));
        return false;
    }
    if (status != Engine::RegularFile::Status::Ok) {
        problems.push_back(error);
        return false;
    }
    // The parsed object serves the check alone and is dropped; parsing here is what lets the
    // message carry the parser's reason.
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            problems.push_back(Cat(file, ": expected a JSON object, found ", json.type_name()));
            return false;
        }
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(Cat(file, ": not valid JSON: ", e.what()));
        return false;
    }
    // Well-formed JSON may still fail to load as this type, so the game's own way of loading has
    // the last word.
    if (!T::instance()) {
        problems.push_back(Cat(file, ": could not be loaded"));
        return false;
    }
    return true;
}

// Whether the asset path names a file, as given or with one of the extensions its loader tries.
bool Exists(const std::string& path, std::initializer_list<const char*> extensions) {
    // A path that fails the safety test counts as missing and is never looked up on disk.
    if (!Engine::Resources::IsSafePath(path)) return false;
    const std::string full = Engine::Resources::FullPath(path);
    if (full.empty()) return false;
    // With an error code the file test returns false on a failure instead of throwing, so an
    // unreadable place also counts as missing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(full, ec)) return true;
    // For a layout "a/b" the names tried are "a/b", then "a/b.txt", then "a/b.json".
    for (const char* extension : extensions)
        if (std::filesystem::is_regular_file(full + extension, ec)) return true;
    return false;
}

// Every sound the asset names: its configuration, and the clip that names.
void CheckSounds(std::vector<std::string>& problems, const std::string& file) {
    for (const auto& [name, path] : FactoryAudio::sounds()) {
        // An empty path is not loaded at all and is reported like a broken configuration.
        const QorFramework::AudioConfig* config = path.empty() ? nullptr : QorFramework::AudioConfig::Load(path);
        if (!config) {
            problems.push_back(Cat(file, ": ", name, " names the sound configuration '", path,
                                   "', which is missing or broken"));
        } else if (!config->clip()) {
            std::string clip;
            // The configuration loaded but its clip did not, so the JSON is read again just to
            // name the clip; without a "_clip" entry the name in the message stays empty.
            if (auto json = Engine::Resources::LoadJson(path); json && json->is_object())
                clip = json->value("_clip", std::string());
            problems.push_back(Cat(file, ": ", name, ": the sound configuration '", path, "' names the clip '", clip,
                                   "', which is missing or cannot be read"));
        }
    }
}

void CheckLayouts(std::vector<std::string>& problems, const std::string& file) {
    for (const std::string& path : FactoryLevel::configs())
        if (!Exists(path, {".txt", ".json"}))
            problems.push_back(Cat(file, ": the level layout '", path, "' is missing"));
}

void CheckIcons(std::vector<std::string>& problems, const std::string& file) {
    for (const StoneTileset& set : FactorySprite::stoneTilesets())
        for (const std::string& path : set.iconPaths())
            if (!Exists(path, {".svg", ".png"}))
                problems.push_back(Cat(file, ": tile set '", set.title(), "': the icon '", path, "' is missing"));
}

// Every template the prefab asset names is registered. The debug popup is registered in
// development builds only, and no flow opens it.
void CheckTemplates(std::vector<std::string>& problems, const std::string& file) {
    // A collector handed to Fields, which calls it with a field's label and the template name it
    // holds; the pairs are kept so that a message can name the field.
    struct Names {
        std::vector<std::pair<std::string, std::string>> all;
        void operator()(const char* field, const std::string& name) { all.emplace_back(field, name); }
    } names;
    FactoryPrefab::instance()->Fields(names);
    for (const auto& [field, name] : names.all) {
#ifndef QOR_DEVELOPMENT
        if (field == "_debugPopup") continue;
#endif
        // An empty name is reported too, without asking the registry.
        if (name.empty() || !Engine::PrefabRegistry::Find(name))
            problems.push_back(Cat(file, ": ", field, " names the template '", name, "', which nothing registered"));
    }
}

}  // namespace

// The order matters within each step: Check overwrites file, so the messages about an asset's
// contents have to be added before the next Check. A failed Check skips the content checks of that
// asset but not the assets after it.
std::vector<std::string> GameAssetCheck::Run(Templates templates) {
    std::vector<std::string> problems;
    std::string file;
    Check<FactoryConfig>(problems, file);
    if (Check<FactoryLevel>(problems, file)) {
        if (FactoryLevel::configs().empty()) problems.push_back(Cat(file, ": lists no level layouts in _configs"));
        CheckLayouts(problems, file);
    }
    if (Check<FactorySprite>(problems, file)) {
        if (FactorySprite::stoneTilesets().empty())
            problems.push_back(Cat(file, ": lists no tile sets in _stoneTilesets"));
        CheckIcons(problems, file);
    }
    if (Check<FactoryAudio>(problems, file)) CheckSounds(problems, file);
    // Check stands first in the condition, so the prefab asset itself is checked even when the
    // caller leaves the templates unchecked.
    if (Check<FactoryPrefab>(problems, file) && templates == Templates::Registered) CheckTemplates(problems, file);
    Check<FactoryAds>(problems, file);
    Check<ServicesConfig>(problems, file);
    return problems;
}

}  // namespace Game
