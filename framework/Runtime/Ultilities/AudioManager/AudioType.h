#pragma once

#include "framework/Runtime/Ultilities/Config/QorEnumRange.h"

namespace QorFramework {

// Which global volume a sound follows. Configuration files store the number.
enum class AudioType : int {
    Sound = 0,
    Music = 1,
};

template <>
struct QorEnumRange<AudioType> : QorEnumSpan<AudioType, AudioType::Sound, AudioType::Music> {};

}  // namespace QorFramework
