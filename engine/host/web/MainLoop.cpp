// The browser's frame loop: the page calls in on its animation frames; while nothing changes it
// waits for an input event, a resize, the tab coming back or the next due time.
#include "engine/host/MainLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct Loop {
    Runtime* runtime = nullptr;
    std::function<bool()> frame;
    std::function<void()> finish;
    bool stopped = false;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// The next frame: on the next animation frame (`waitMs` <= 0), else after `waitMs` or at the
// first event that may change the picture, whichever comes first. Hidden tabs get no animation
// frames; the browser brings them back with the tab.
EM_JS(void, trio_schedule_frame, (double waitMs), {
    const loop = Module.trioLoop || (Module.trioLoop = {timer: 0, raf: 0, armed: false});
    // Each drawn frame's main-thread time (the last 600) and the first one's moment, for the
    // page's measurements.
    const stats = Module.trioFrames || (Module.trioFrames = {drawnMs: [], firstFrameAt: 0, frames: 0});
    const run = () => {
        // Called by an animation frame or, in a tab being hidden, by a timer: one frame either way.
        if (loop.raf) cancelAnimationFrame(loop.raf);
        loop.raf = 0;
        if (loop.timer) {
            clearTimeout(loop.timer);
            loop.timer = 0;
        }
        const start = performance.now();
        const drawn = _trio_main_loop_frame();
        stats.frames++;
        if (drawn) {
            const end = performance.now();
            if (!stats.firstFrameAt) {
                stats.firstFrameAt = end;
                performance.mark("trio-first-frame");
            }
            stats.drawnMs.push(end - start);
            if (stats.drawnMs.length > 600) stats.drawnMs.shift();
        }
    };
    const now = () => {
        if (!loop.raf) loop.raf = requestAnimationFrame(run);
    };
    if (!loop.armed) {
        loop.armed = true;
        const wake = () => { if (loop.timer) now(); };
        for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove",
                            "touchend", "touchcancel", "mousedown", "mouseup", "mousemove", "wheel", "keydown", "keyup",
                            "resize", "focus", "blur"])
            window.addEventListener(type, wake, {capture: true, passive: true});
        // A hidden tab gets no animation frames, so the frame that hears it was hidden (and pauses
        // the music, as a minimised window does) runs on a timer.
        document.addEventListener("visibilitychange", () => {
            if (!document.hidden) {
                wake();
                return;
            }
            setTimeout(run, 0);
        }, {capture: true, passive: true});
        loop.wake = wake;
    }
    if (waitMs <= 0) {
        now();
    } else if (!loop.raf) {
        loop.timer = setTimeout(() => {
            loop.timer = 0;
            now();
        }, waitMs);
    }
});

}  // namespace

void MainLoop::Run(Runtime& runtime, std::function<bool()> frame, std::function<void()> finish) {
    Loop& loop = TheLoop();
    loop.runtime = &runtime;
    loop.frame = std::move(frame);
    loop.finish = std::move(finish);
    runtime.pacedByHost(true);
    trio_schedule_frame(0);
    // Leaves main without unwinding it: its locals, which `frame` may use, stay where they are.
    emscripten_exit_with_live_runtime();
}

}  // namespace Engine

// One frame; 1 when it was drawn.
extern "C" EMSCRIPTEN_KEEPALIVE int trio_main_loop_frame() {
    using Engine::Runtime;
    Engine::Loop& loop = Engine::TheLoop();
    if (loop.stopped || !loop.runtime) return 0;
    if (!loop.frame()) {
        loop.stopped = true;
        if (loop.finish) loop.finish();
        return 0;
    }
    Runtime& runtime = *loop.runtime;
    const int drawn = runtime.lastFrameDrawn() ? 1 : 0;
    if (drawn || Runtime::frameDirty()) {
        Engine::trio_schedule_frame(0);
        return drawn;
    }
    // Quiet: as on the desktop, never longer than most of the clamp, so polling behaviours
    // still run a few times a second.
    const double wait = std::min(runtime.QuietFor(), 0.9 * static_cast<double>(Engine::Time::maximumDeltaTime()));
    const double frameMs = runtime.targetFrameRate() > 0 ? 1000.0 / runtime.targetFrameRate() : 0;
    const double waitMs = wait * 1000.0;
    Engine::trio_schedule_frame(waitMs > frameMs ? waitMs : 0);
    return 0;
}
