#pragma once

#include <functional>
#include <string>

namespace Engine {

// An authored animation: how long it runs, whether it repeats, and the pose at a point of it.
// `sample` gets the normalized time in [0, 1] and applies the pose (moves, fades, scales ...).
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::function<void(float normalizedTime)> sample;
};

}  // namespace Engine
