#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/Firebase/RemoteConfigAnswer.h"

using Game::QorFirebaseRemoteConfig;
using Game::RemoteConfigAnswer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values{{"before", "kept"}};
    std::string error;
    RemoteConfigAnswer::Ignored ignored;
    if (!RemoteConfigAnswer::Parse(text, values, error, &ignored)) {
        // A refused answer says why and changes nothing.
        if (error.empty() || values.size() != 1 || values.count("before") != 1) std::abort();
        return 0;
    }
    // Whatever the server sent reaches the record's reader, which converts or refuses whole.
    QorFirebaseRemoteConfig::Values pairs(values.begin(), values.end());
    std::string refused;
    std::unique_ptr<QorFirebaseRemoteConfig> config = QorFirebaseRemoteConfig::FromValues(pairs, refused);
    if (!config && refused.empty()) std::abort();
    // The check before activation agrees with the conversion.
    std::string checked;
    if (QorFirebaseRemoteConfig::Accepts(values, ignored, checked) && !config) std::abort();
    if (config) {
        auto it = values.find("levelConfigURL");
        if (config->levelConfigURL != (it == values.end() ? "" : it->second)) std::abort();
    }
    return 0;
}
