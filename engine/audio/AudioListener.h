#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

// Where the player's ears are, for sources with a spatial blend. Put one on the main camera.
// With several, the first enabled one hears; with none, every source plays as if 2D.
class AudioListener : public Behaviour {
public:
    AudioListener() { _receivesUpdates = false; }

    static AudioListener* main() { return s_active.empty() ? nullptr : s_active.front(); }

protected:
    void OnEnable() override { s_active.push_back(this); }
    void OnDisable() override { std::erase(s_active, this); }

private:
    static inline std::vector<AudioListener*> s_active;
};

}  // namespace Engine
