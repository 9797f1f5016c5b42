#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Runtime/Patterns/Singleton/Singleton.h"

namespace Game {

// The remote tuning values. The field names are the key names on the remote-configuration
// service; a fresh record holds the game's own defaults. QorFirebaseManager replaces the
// instance as a whole on every load, so a reader sees all old or all new values.
class QorFirebaseRemoteConfig : public QorFramework::Singleton<QorFirebaseRemoteConfig> {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The newest sheet version taken: a version far past it would stop the sheet for good.
    static constexpr int kMaxLevelConfigVersion = 1000000;

    // Seconds of unscaled time before the first interstitial or app-open ad.
    float adsInterTimeStart = 60;
    // Seconds after the last interstitial request before the next one.
    float adsInterTimeBetween = 60;
    int levelStartToShowInter = 2;
    // Version and address of the level-tuning sheet.
    int levelConfigVersion = 0;
    std::string levelConfigURL;

    QorFirebaseRemoteConfig() = default;

    void Init() {}

    // A record with the defaults, then every key that names a field set from its text: numbers
    // in the invariant form (a point for decimals), the string taken as it is; other keys are
    // ignored. Null, with the key and value in `error`, when a value does not convert or is out
    // of its field's range (negative seconds or level counts, a sheet version outside
    // 0..kMaxLevelConfigVersion).
    static std::unique_ptr<QorFirebaseRemoteConfig> FromValues(const Values& values, std::string& error);
    // Whether a server's answer would load: its values convert, and no key naming a field came
    // with a value of another kind (`ignored`: keys left out of `values`, with their type).
    static bool Accepts(const std::map<std::string, std::string>& values,
                        const std::vector<std::pair<std::string, std::string>>& ignored, std::string& error);
};

}  // namespace Game
