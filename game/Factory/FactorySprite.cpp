/*
 * Serves the loaded tile sets, or an empty list when there is no asset.
 */
#include "game/Factory/FactorySprite.h"

namespace Game {

const FactorySprite& FactorySprite::Get() {
    if (const FactorySprite* asset = instance()) return *asset;
    static const FactorySprite s_defaults;
    return s_defaults;
}

}  // namespace Game
