#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

// Cryptographically strong bytes from the system (getentropy: the kernel, or the browser's crypto), for anything an outsider must not
// guess: ids, tokens, seeds. Thread-safe. Tests may swap in a source of their own.
class SecureRandom {
public:
    using Source = std::function<void(uint8_t*, size_t)>;

    // Fills `out`. False (and an error in the log) only if the kernel gave nothing, in which case
    // the bytes come from std::random_device instead.
    static bool Bytes(uint8_t* out, size_t count);
    static uint8_t Byte();
    // Replaces the source; an empty function restores the system's.
    static void SetSource(Source source);
};

}  // namespace Engine
