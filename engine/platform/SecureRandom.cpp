/*
 * Fills byte buffers from a replaceable source or, when none is set, from getentropy with
 * std::random_device as the fallback. The source sits in a function-local static behind a mutex,
 * so one thread can replace it while another draws bytes.
 */
#include "engine/platform/SecureRandom.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

SecureRandom::Source& CustomSource() {
    static SecureRandom::Source source;
    return source;
}

// getentropy: the kernel's getrandom on Linux, the browser's crypto in a page. It gives at most
// 256 bytes a call.
bool FromKernel(uint8_t* out, size_t count) {
    while (count > 0) {
        // A request for 600 bytes is served as 256, 256 and 88.
        const size_t n = count < 256 ? count : 256;
        if (getentropy(out, n) != 0) {
            Log::Error(std::string("SecureRandom: getentropy failed: ") + std::strerror(errno));
            return false;
        }
        out += n;
        count -= n;
    }
    return true;
}

}  // namespace

bool SecureRandom::Bytes(uint8_t* out, size_t count) {
    if (count == 0) return true;
    Source custom;
    {
        // The source is copied under the lock and called after its release, so it may itself call
        // SetSource without deadlocking.
        std::lock_guard lock(SourceMutex());
        custom = CustomSource();
    }
    if (custom) {
        custom(out, count);
        return true;
    }
    if (FromKernel(out, count)) return true;
    std::random_device device;
    // Refills the buffer from its start, including whatever getentropy wrote before it failed.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(device());
    return false;
}

uint8_t SecureRandom::Byte() {
    uint8_t b = 0;
    Bytes(&b, 1);
    return b;
}

void SecureRandom::SetSource(Source source) {
    std::lock_guard lock(SourceMutex());
    CustomSource() = std::move(source);
}

}  // namespace Engine
