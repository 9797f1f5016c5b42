/*
 * Turns a server's answer into a flat map of texts, checking its size, then its JSON syntax, then
 * its shape; both results grow in locals and are moved out only after the last check, so a refusal
 * writes nothing but the reason.
 */
#include "services/Firebase/RemoteConfigAnswer.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Game {

bool RemoteConfigAnswer::Parse(std::string_view text, std::map<std::string, std::string>& values, std::string& error,
                               Ignored* ignored) {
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
    Ignored left;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Strings skip dump(), which would put quotes around them and escape them; the number 1.5
        // and the boolean true come out of it as 1.5 and true.
        if (v.is_string())
            read[it.key()] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            read[it.key()] = v.dump();
        else
            left.emplace_back(it.key(), v.type_name());
    }
    values = std::move(read);
    if (ignored) *ignored = std::move(left);
    return true;
}

}  // namespace Game
