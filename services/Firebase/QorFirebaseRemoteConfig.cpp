/*
 * Turns key and value texts into a typed configuration, all or nothing: one bad number or a value
 * out of range yields null and an error text, never a half-filled object. Accepts puts a set of
 * values through the same conversion and keeps only the verdict, so both apply the same rules.
 */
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
    // "+5" becomes "5". "+-5" keeps its plus, so from_chars refuses it instead of reading -5, and
    // a lone "+" is refused too.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

bool ParseFloat(std::string_view text, float& out) {
    text = DropPlus(Trim(text));
    float value = 0;
    // The end has to be the end of the text, otherwise "3.5s" would pass as 3.5. `out` is written
    // only on success.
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
    // "3.0" stops at the point and is refused, and a number too large for int comes back as an
    // error in ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Has to name the same keys as the chain in FromValues; a field missing here would let Accepts
// pass a value of the wrong type.
bool IsField(const std::string& key) {
    return key == "adsInterTimeStart" || key == "adsInterTimeBetween" || key == "levelStartToShowInter" ||
           key == "levelConfigVersion" || key == "levelConfigURL";
}

}  // namespace

std::unique_ptr<QorFirebaseRemoteConfig> QorFirebaseRemoteConfig::FromValues(const Values& values,
                                                                             std::string& error) {
    // Fields whose key does not occur keep the defaults of the class.
    auto config = std::make_unique<QorFirebaseRemoteConfig>();
    for (const auto& [key, value] : values) {
        bool ok = true;
        // An unknown key matches no branch and is passed over with ok still true. If a key occurs
        // twice, the later value wins, but both must parse.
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
            error = "key '" + key + "': '" + value.substr(0, 40) + "' is not a number of the field's type";
            return nullptr;
        }
    }
    // Holds the rest of the message from the field's name on, which is why the texts have a
    // closing quote without an opening one.
    std::string range;
    if (config->adsInterTimeStart < 0)
        range = "adsInterTimeStart': seconds cannot be negative";
    else if (config->adsInterTimeBetween < 0)
        range = "adsInterTimeBetween': seconds cannot be negative";
    else if (config->levelStartToShowInter < 0)
        range = "levelStartToShowInter': a count of levels cannot be negative";
    else if (config->levelConfigVersion < 0 || config->levelConfigVersion > kMaxLevelConfigVersion)
        range = "levelConfigVersion': outside 0.." + std::to_string(kMaxLevelConfigVersion);
    if (!range.empty()) {
        error = "key '" + range;
        return nullptr;
    }
    return config;
}

bool QorFirebaseRemoteConfig::Accepts(const std::map<std::string, std::string>& values,
                                      const std::vector<std::pair<std::string, std::string>>& ignored,
                                      std::string& error) {
    // Each pair is a key and the type name of its value. Such a value matters only under a field's
    // key; under others it is ignored.
    for (const auto& [key, type] : ignored) {
        if (!IsField(key)) continue;
        error = "key '" + key + "': a " + type + " is no value of the field";
        return false;
    }
    return FromValues(Values(values.begin(), values.end()), error) != nullptr;
}

}  // namespace Game
