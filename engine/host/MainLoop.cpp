/*
 * Calls `frame` until it returns false, then `finish` if one was given.
 */
#include "engine/host/MainLoop.h"

#include "engine/core/Runtime.h"

namespace Engine {

void MainLoop::Run(Runtime& /*runtime*/, std::function<bool()> frame, std::function<void()> finish) {
    while (frame()) {
    }
    if (finish) finish();
}

}  // namespace Engine
