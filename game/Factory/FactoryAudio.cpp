/*
 * Resolves sound paths to configurations; without a loaded asset every path is empty, so each
 * sound is none.
 */
#include "game/Factory/FactoryAudio.h"

namespace Game {

const FactoryAudio& FactoryAudio::Get() {
    if (const FactoryAudio* asset = instance()) return *asset;
    static const FactoryAudio s_defaults;
    return s_defaults;
}

const QorFramework::AudioConfig* FactoryAudio::Load(const std::string& path) {
    // An empty path never reaches the loader.
    return path.empty() ? nullptr : QorFramework::AudioConfig::Load(path);
}

}  // namespace Game
