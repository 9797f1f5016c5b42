#pragma once

#include <functional>

namespace Engine {

class Runtime;

// Runs a game's frames. `frame` does one (it calls Runtime::Step) and says whether to go on;
// `finish` runs once after the last.
//
// On the desktop, Run loops until `frame` says stop, Step pacing itself, then runs `finish` and
// returns. In the browser (web/MainLoop.cpp) the page drives the frames from its animation
// frames, at the display's rate while anything changes; while the runtime is quiet it waits for
// input, a resize or the next due time instead, so an idle tab costs nothing. There Run never
// returns: the page goes on calling in, and the caller's locals stay alive for it.
class MainLoop {
public:
    static void Run(Runtime& runtime, std::function<bool()> frame, std::function<void()> finish);
};

}  // namespace Engine
