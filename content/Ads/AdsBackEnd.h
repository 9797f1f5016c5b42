#pragma once

#include <string>

namespace Game {

// Chooses the ad network and consent service the game's ads talk to.
class AdsBackEnd {
public:
    AdsBackEnd() = delete;

    // "house": our own ads (the bundled inventory, or the services configuration's
    // _adsInventoryUrl) with the consent popup; "test": the scripted network, which fills every
    // load and closes every ad at once, with consent given. False for any other name.
    static bool Install(const std::string& kind);
};

}  // namespace Game
