#pragma once

#include <string>

namespace Game {

// What the ad policy reads from the other services: the remote pacing values and the player
// notification.
class AdsPacing {
public:
    AdsPacing() = delete;

    static float adsInterTimeStart();
    static float adsInterTimeBetween();
    static void Notify(const std::string& message);
};

}  // namespace Game
