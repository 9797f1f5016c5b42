#pragma once

namespace QorFramework {

// Which global volume a sound follows. Configuration files store the number.
enum class AudioType : int {
    Sound = 0,
    Music = 1,
};

}  // namespace QorFramework
