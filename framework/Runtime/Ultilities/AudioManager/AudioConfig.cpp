#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

#include "engine/assets/Resources.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Config/QorConfigAsset.h"

namespace QorFramework {

const AudioConfig* AudioConfig::Load(const std::string& path) {
    return QorConfigAsset<AudioConfig>::Load(path);
}

void AudioConfig::Resolve(const nlohmann::json&, const std::string&) {
    if (_clipPath.empty()) return;
    // Resources logs a missing or undecodable clip, naming the file.
    _clip = Engine::Resources::LoadClip(_clipPath);
}

}  // namespace QorFramework
