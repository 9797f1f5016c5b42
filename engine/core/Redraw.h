#pragma once

namespace Engine {

// Whether the next frame has to be drawn. Whatever changes what a frame shows marks it; the
// runtime skips drawing a frame with nothing marked (see Runtime). A header of its own so that
// every setter can mark without pulling in the runtime.
class Redraw {
public:
    static void Mark() { s_pending = true; }
    static bool pending() { return s_pending; }

private:
    friend class Runtime;
    static inline bool s_pending = true;
};

}  // namespace Engine
