#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// Where the online services live. Read from ScriptableObjectSingletons/Game.ServicesConfig. An
// empty address switches its service off: the game then runs on its defaults, silently.
class ServicesConfig : public QorFramework::ScriptableObjectSingleton<ServicesConfig> {
public:
    static constexpr std::string_view FullName = "Game.ServicesConfig";

    ServicesConfig() = default;

    // The remote configuration: one JSON object of string keys to values, fetched by GET.
    static const std::string& remoteConfigUrl() { return Get()._remoteConfigUrl; }
    // The analytics collection address (a Measurement Protocol endpoint) and its credentials.
    static const std::string& analyticsUrl() { return Get()._analyticsUrl; }
    static const std::string& analyticsMeasurementId() { return Get()._analyticsMeasurementId; }
    static const std::string& analyticsApiSecret() { return Get()._analyticsApiSecret; }
    // The house-ads inventory.
    static const std::string& adsInventoryUrl() { return Get()._adsInventoryUrl; }
    // The services speak https, and plain http only to a loopback address, unless this is set:
    // then plain http goes anywhere, secrets and all, readable and changeable on the way.
    static bool allowInsecureHttp() { return Get()._allowInsecureHttp; }

    template <class A>
    void Fields(A& a) {
        a("_remoteConfigUrl", _remoteConfigUrl);
        a("_analyticsUrl", _analyticsUrl);
        a("_analyticsMeasurementId", _analyticsMeasurementId);
        a("_analyticsApiSecret", _analyticsApiSecret);
        a("_adsInventoryUrl", _adsInventoryUrl);
        a("_allowInsecureHttp", _allowInsecureHttp);
    }

private:
    static const ServicesConfig& Get();

    std::string _remoteConfigUrl;
    std::string _analyticsUrl;
    std::string _analyticsMeasurementId;
    std::string _analyticsApiSecret;
    std::string _adsInventoryUrl;
    bool _allowInsecureHttp = false;
};

}  // namespace Game
