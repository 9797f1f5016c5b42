#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"

namespace QorFramework {

// Configuration assets of which a game has many (one per sound, per pool, per effect), each a
// JSON file somewhere in the assets folder. Load reads a file once and hands out the same asset
// for the same path for the rest of the run, so an asset's address is its identity, as a
// template's is. T lists its fields (QorJsonReader.h); missing fields keep T's defaults. A T
// with `void Resolve(const nlohmann::json&, const std::string& path)` finishes itself there
// (references to clips, templates, other assets). A missing or unreadable file gives null, is
// logged, and is tried again next time.
template <class T>
class QorConfigAsset {
public:
    QorConfigAsset() = delete;

    static const T* Load(std::string path) {
        Prepare();
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
        if (auto it = s_loaded.find(path); it != s_loaded.end()) return it->second.get();
        // Resources refuses paths that leave the assets folder and logs every failure itself.
        std::optional<nlohmann::json> json = Engine::Resources::LoadJson(path);
        if (!json) return nullptr;
        auto asset = std::make_unique<T>();
        QorJsonReader reader(*json, path);
        if (!reader.Read(*asset)) return nullptr;
        if constexpr (requires { asset->Resolve(*json, path); }) asset->Resolve(*json, path);
        return s_loaded.emplace(path, std::move(asset)).first->second.get();
    }

private:
    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() { s_loaded.clear(); }

    static inline std::map<std::string, std::unique_ptr<T>> s_loaded;
};

}  // namespace QorFramework
