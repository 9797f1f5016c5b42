/*
 * Scans the animator's clips in order for a clip's length; null entries are skipped, and an
 * unknown name gives 0 without a log entry.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsAnimator.h"

#include "engine/core/Log.h"

namespace QorFramework {

float ExtensionsAnimator::GetLength(const Engine::Animator* animator, std::string_view clipName) {
    if (!animator) {
        Engine::Log::Error("ExtensionsAnimator::GetLength: the animator is null");
        return 0;
    }
    for (const Engine::AnimationClip* clip : animator->clips())
        if (clip && clip->name == clipName) return clip->length;
    return 0;
}

}  // namespace QorFramework
