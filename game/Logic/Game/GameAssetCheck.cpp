#include "game/Logic/Game/GameAssetCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/assets/Resources.h"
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
    const std::string path =
        Cat(std::string(T::s_rootFolderName()), "/", std::string(QorFramework::QorFullName<T>()), ".json");
    file = Engine::Resources::FullPath(path);
    if (file.empty()) file = path;
    std::string text, error;
    // Configurations are small; the limit stops a link to a device from being read on.
    const auto status = Engine::RegularFile::Read(file, 16u << 20, text, error);
    if (status == Engine::RegularFile::Status::Missing) {
        problems.push_back(Cat(file, ": the configuration file is missing or cannot be read"));
        return false;
    }
    if (status != Engine::RegularFile::Status::Ok) {
        problems.push_back(error);
        return false;
    }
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
    if (!T::instance()) {
        problems.push_back(Cat(file, ": could not be loaded"));
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> GameAssetCheck::Run() {
    std::vector<std::string> problems;
    std::string file;
    Check<FactoryConfig>(problems, file);
    if (Check<FactoryLevel>(problems, file) && FactoryLevel::configs().empty())
        problems.push_back(Cat(file, ": lists no level layouts in _configs"));
    if (Check<FactorySprite>(problems, file) && FactorySprite::stoneTilesets().empty())
        problems.push_back(Cat(file, ": lists no tile sets in _stoneTilesets"));
    Check<FactoryAudio>(problems, file);
    Check<FactoryPrefab>(problems, file);
    Check<FactoryAds>(problems, file);
    Check<ServicesConfig>(problems, file);
    return problems;
}

}  // namespace Game
