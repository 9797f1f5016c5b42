#include "services/Firebase/QorFirebaseRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Game {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// from_chars takes no leading '+', which the invariant number form allows.
std::string_view DropPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

bool ParseFloat(std::string_view text, float& out) {
    text = DropPlus(Trim(text));
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Infinity or NaN would stop the ad pacing for good; they are no usable number of seconds.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    text = DropPlus(Trim(text));
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::unique_ptr<QorFirebaseRemoteConfig> QorFirebaseRemoteConfig::FromValues(const Values& values,
                                                                             std::string& error) {
    auto config = std::make_unique<QorFirebaseRemoteConfig>();
    for (const auto& [key, value] : values) {
        bool ok = true;
        if (key == "adsInterTimeStart")
            ok = ParseFloat(value, config->adsInterTimeStart);
        else if (key == "adsInterTimeBetween")
            ok = ParseFloat(value, config->adsInterTimeBetween);
        else if (key == "levelStartToShowInter")
            ok = ParseInt(value, config->levelStartToShowInter);
        else if (key == "levelConfigVersion")
            ok = ParseInt(value, config->levelConfigVersion);
        else if (key == "levelConfigURL")
            config->levelConfigURL = value;
        if (!ok) {
            error = "key '" + key + "': '" + value + "' is not a number of the field's type";
            return nullptr;
        }
    }
    return config;
}

}  // namespace Game
