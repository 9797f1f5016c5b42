#pragma once

#include <string>

namespace Engine {
struct Prefab;
}

namespace Game {

// The drawn side of advertising: the ad break popup, the consent popup, and the house network's
// full-screen ad and banner, registered by the names the game looks them up by.
class AdsTemplates {
public:
    AdsTemplates() = delete;

    // Above every screen and popup of the game; the banner sits just under full-screen ads.
    static constexpr int kFullScreenSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    // Above the game's popups, under the ads.
    static constexpr int kConsentSortingOrder = 30000;

    static void Register();

    // What the consent form tells the player: what is sent, when analytics is set up, and what not.
    static std::string ConsentText(bool analyticsConfigured);

    static const Engine::Prefab& breakPopup();
    static const Engine::Prefab& consentPopup();
    static const Engine::Prefab& fullScreen();
    static const Engine::Prefab& banner();
};

}  // namespace Game
