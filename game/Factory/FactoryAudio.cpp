#include "game/Factory/FactoryAudio.h"

namespace Game {

const FactoryAudio& FactoryAudio::Get() {
    if (const FactoryAudio* asset = instance()) return *asset;
    static const FactoryAudio s_defaults;
    return s_defaults;
}

}  // namespace Game
