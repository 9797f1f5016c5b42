#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorTypeName.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"

namespace QorFramework {

// A configuration asset: loaded on first read from the JSON file
// "ScriptableObjectSingletons/<full type name>.json" in the assets folder and kept for the run.
// T lists its fields (QorJsonReader.h) or has a from_json of its own; fields missing from the file
// keep T's defaults. A missing or unreadable file gives null, is logged, and is tried again on the
// next read: nothing is cached for a failure.
template <class T>
class ScriptableObjectSingleton {
public:
    static T* instance() {
        if (s_instance) return s_instance.get();
        Prepare();
        s_instance = Load();
        return s_instance.get();
    }

    static std::string_view s_rootFolderName() { return "ScriptableObjectSingletons"; }

protected:
    ScriptableObjectSingleton() = default;
    ~ScriptableObjectSingleton() = default;

private:
    static std::unique_ptr<T> Load() {
        const std::string path = std::string(s_rootFolderName()) + "/" + std::string(QorFullName<T>());
        // Resources logs a missing file or a parse error itself, naming the file.
        std::optional<nlohmann::json> json = Engine::Resources::LoadJson(path);
        if (!json) return nullptr;
        std::unique_ptr<T> asset(new T());
        if constexpr (QorJsonReader::ListsFields<T>) {
            QorJsonReader reader(*json, path);
            if (!reader.Read(*asset)) return nullptr;
        } else {
            try {
                json->get_to(*asset);
            } catch (const nlohmann::json::exception& e) {
                Engine::Log::Error(path + ": " + e.what());
                return nullptr;
            }
        }
        return asset;
    }

    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() { s_instance.reset(); }

    static inline std::unique_ptr<T> s_instance;
};

}  // namespace QorFramework
