/*
 * Holds the ad settings in one record, filled through Fields and read through static getters. The
 * getters go through Get, which returns the built-in defaults when there is no asset. In that case
 * the units are empty, so no format loads. Strings are returned by reference into the record, not
 * as copies.
 */
#pragma once

#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The ad units of the game and the reload policy. Read from
// ScriptableObjectSingletons/Game.AdsAdmobConfig; an empty unit switches its format off.
class AdsAdmobConfig : public QorFramework::ScriptableObjectSingleton<AdsAdmobConfig> {
public:
    static constexpr std::string_view FullName = "Game.AdsAdmobConfig";

    AdsAdmobConfig() = default;

    static const std::string& banner() { return Get()._banner; }
    static const std::string& interstitial() { return Get()._interstitial; }
    static const std::string& rewarded() { return Get()._rewarded; }
    static const std::string& appOpen() { return Get()._appOpen; }
    static const std::string& native() { return Get()._native; }
    static bool bannerCollapsible() { return Get()._bannerCollapsible; }
    static int reloadMaxAttempt() { return Get()._reloadMaxAttempt; }
    static float reloadInterval() { return Get()._reloadInterval; }

    // Hands each key and its member to the visitor by reference, so a visitor can read or write
    // them. The keys must match the names in the stored asset, and a new setting has to be listed
    // here to be filled.
    template <class A>
    void Fields(A& a) {
        a("_banner", _banner);
        a("_interstitial", _interstitial);
        a("_rewarded", _rewarded);
        a("_appOpen", _appOpen);
        a("_native", _native);
        a("_bannerIos", _bannerIos);
        a("_interstitialIos", _interstitialIos);
        a("_rewardedIos", _rewardedIos);
        a("_appOpenIos", _appOpenIos);
        a("_nativeIos", _nativeIos);
        a("_bannerCollapsible", _bannerCollapsible);
        a("_useTestAdsOnDevelopmentBuild", _useTestAdsOnDevelopmentBuild);
        a("_reloadMaxAttempt", _reloadMaxAttempt);
        a("_reloadInterval", _reloadInterval);
    }

private:
    static const AdsAdmobConfig& Get();

    std::string _banner;
    std::string _interstitial;
    std::string _rewarded;
    std::string _appOpen;
    std::string _native;
    // Kept for the iOS build's content; this build reads the plain units.
    std::string _bannerIos;
    std::string _interstitialIos;
    std::string _rewardedIos;
    std::string _appOpenIos;
    std::string _nativeIos;
    bool _bannerCollapsible = false;
    bool _useTestAdsOnDevelopmentBuild = false;
    // The number of failures in a row that ends the retries: 3 allows two retries after the first
    // failure.
    int _reloadMaxAttempt = 3;
    // Multiplied by the failures so far, so 5 gives waits of 5 and then 10.
    float _reloadInterval = 5;
};

}  // namespace Game
