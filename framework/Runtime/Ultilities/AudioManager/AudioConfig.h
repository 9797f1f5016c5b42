#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioType.h"
#include "framework/Runtime/Ultilities/Config/QorJsonVector.h"

namespace QorFramework {

// One sound: its clip, whether it is a sound effect or music, positional or flat, its roll-off
// distances and a scale on the global volume of its type. As a file:
//   {"_clip": "audio/button_click", "_type": 0, "_is3D": false, "_distance": {"x": 1, "y": 10},
//    "_volumeScale": 1}
// with the clip's path inside the assets folder. Like every configuration asset it lives for
// the rest of the run once made: players keep its address while they play it.
class AudioConfig {
public:
    AudioConfig() = default;

    // The asset at `path` inside the assets folder, shared by every caller; null (logged) when
    // the file is missing or unreadable. A clip that does not load is logged and leaves the
    // config silent.
    static const AudioConfig* Load(const std::string& path);

    // Sets the clip, for configs made at run time.
    void Construct(std::shared_ptr<Engine::AudioClip> clip) { _clip = std::move(clip); }

    const std::shared_ptr<Engine::AudioClip>& clip() const { return _clip; }
    AudioType type() const { return _type; }
    bool is3D() const { return _is3D; }
    Engine::Vector2 distance() const { return _distance.ToVector2(); }
    float volumeScale() const { return _volumeScale; }

    template <class A>
    void Fields(A& a) {
        a("_clip", _clipPath);
        a("_type", _type);
        a("_is3D", _is3D);
        a("_distance", _distance);
        a("_volumeScale", _volumeScale);
    }
    void Resolve(const nlohmann::json& json, const std::string& path);

private:
    std::shared_ptr<Engine::AudioClip> _clip;
    AudioType _type = AudioType::Sound;
    bool _is3D = false;
    QorJsonVector _distance{Engine::Vector2{1, 10}};
    float _volumeScale = 1;
    std::string _clipPath;
};

}  // namespace QorFramework
