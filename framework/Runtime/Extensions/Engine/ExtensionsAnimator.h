#pragma once

#include <string_view>

#include "engine/anim/Animator.h"

namespace QorFramework {

class ExtensionsAnimator {
public:
    ExtensionsAnimator() = delete;

    // Seconds of the first of the animator's clips whose name is exactly clipName; 0 when none
    // is (or the animator is null, which is logged).
    static float GetLength(const Engine::Animator* animator, std::string_view clipName);
};

}  // namespace QorFramework
