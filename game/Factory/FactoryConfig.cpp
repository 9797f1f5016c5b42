/*
 * Reads the tuning from the loaded asset, or from the field defaults without one, and picks a
 * booster's price and unlock level by its type.
 */
#include "game/Factory/FactoryConfig.h"

namespace Game {

const FactoryConfig& FactoryConfig::Get() {
    if (const FactoryConfig* asset = instance()) return *asset;
    // Built once, on the first call without an asset, so the returned reference stays valid
    // afterwards.
    static const FactoryConfig s_defaults;
    return s_defaults;
}

int FactoryConfig::GetBoosterPrice(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return boosterUndoPrice();
        case BoosterType::Match:
            return boosterMatchPrice();
        case BoosterType::Shuffle:
            return boosterShufflePrice();
    }
    // Reached only by a number cast from outside the enum, such as 3.
    return 0;
}

int FactoryConfig::GetBoosterUnlockLevel(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return Get()._boosterUndoUnlockLevel;
        case BoosterType::Match:
            return Get()._boosterMatchUnlockLevel;
        case BoosterType::Shuffle:
            return Get()._boosterShuffleUnlockLevel;
    }
    return 0;
}

}  // namespace Game
