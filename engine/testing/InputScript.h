#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace Engine {

// A script of timed input for headless runs. One event per line; '#' starts a comment:
//   @FRAME ACTION ...    at the start of that frame (frames count from 1)
//   SECONDSs ACTION ...  at the first frame that starts at or after that clock time
// Actions:
//   tap X Y [ref] [id N]    press, then release two frames later
//   down X Y [ref] [id N] | move X Y [ref] [id N] | up X Y [ref] [id N]
//   key NAME                press, then release the next frame
// X Y are pixels from the top-left of the screen, or with `ref` of the 1080 x 1920 reference
// canvas, scaled to the screen.
struct InputScript {
    enum class Action { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        std::optional<int> frame;
        double seconds = 0;
        Action action = Action::Down;
        Vector2 point;
        bool reference = false;
        int pointerId = 0;
        KeyCode key = KeyCode::None;
        int line = 0;
        // The release of a tap or key: due this many frames after the event before it fired.
        int framesAfterPrevious = 0;
    };

    std::vector<Event> events;

    // On a bad line, returns none and names the line and the fault in `error`.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

// Plays a script into Input; add it before the input subsystem so events land the same frame.
class InputScriptPlayer : public Subsystem {
public:
    InputScriptPlayer(InputScript script, std::function<Vector2Int()> screenSize);
    void BeginFrame() override;
    // Frames come one after another while the script has events left.
    double QuietFor() const override { return _remaining > 0 ? 0 : Subsystem::QuietFor(); }
    bool finished() const { return _remaining == 0; }

private:
    Vector2 ToScreen(const InputScript::Event& e) const;

    InputScript _script;
    std::function<Vector2Int()> _screenSize;
    std::vector<int> _firedAt;  // frame each event fired in, 0 while pending
    size_t _remaining;
};

}  // namespace Engine
