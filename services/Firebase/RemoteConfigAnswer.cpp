#include "services/Firebase/RemoteConfigAnswer.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Game {

bool RemoteConfigAnswer::Parse(std::string_view text, std::map<std::string, std::string>& values, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the answer is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "the answer is not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        error = std::string("the answer must be a JSON object, not ") + json.type_name();
        return false;
    }
    std::map<std::string, std::string> read;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string())
            read[it.key()] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            read[it.key()] = v.dump();
        else {
            error = "key '" + it.key() + "': a value must be a string, a number or a boolean, not " + v.type_name();
            return false;
        }
    }
    values = std::move(read);
    return true;
}

}  // namespace Game
