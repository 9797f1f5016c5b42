#pragma once

#include <functional>

#include "game/Event/Booster/BoosterType.h"

namespace Game {

// How one use of a booster is paid, wherever it is asked for (its button, the lose popup's Undo):
// from stock first, else with coins when they cover the price, else by a rewarded ad.
class BoosterPayment {
public:
    enum class Way { Stock, Coins, Ad };

    BoosterPayment() = delete;

    // The way the next use would be paid now.
    static Way WayFor(BoosterType type);

    // Pays for one use and calls `fire` once it is paid. From stock or coins `fire` runs at once,
    // before the stock or the coins go down, and the record that paid is saved right after, with
    // the move it paid for: a board resumed after a kill must not get it back. By ad, `fire` runs
    // when the ad has been watched to its reward, and not at all otherwise; stock and coins stay.
    // Returns the way taken.
    static Way Pay(BoosterType type, std::function<void()> fire);
};

}  // namespace Game
