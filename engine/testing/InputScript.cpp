/*
 * Turns a text script into a list of timed pointer and key events, then plays them into Input as
 * frames pass. Parse() expands a tap or a key into a press followed directly by its release, and
 * the player relies on that adjacency to time the release from the press.
 * InputScriptPlayer::BeginFrame() is to be called once per frame; it fires the events that have
 * come due, in script order, and records the frame of each so that none fires twice.
 */
#include "engine/testing/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/RegularFile.h"

namespace Engine {

namespace {

// Only finite numbers: "nan" or "inf" as a time would never come due.
bool ToDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}
// The whole word must be a number: "12x", an empty word and a value too large for int all fail.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

// Stops at the first bad line with its number in the error and returns no partial script. Blank
// and comment lines still count towards the numbering.
std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (w.size() < 2) return fail("expected a time and an action");

        Event e;
        e.line = lineNo;
        // "@30" means frame 30, and frames count from 1, so "@0" is refused. "1.5s" loses its last
        // letter and is read as 1.5 seconds.
        if (w[0][0] == '@') {
            int f = 0;
            if (!ToInt(w[0].substr(1), f) || f < 1) return fail("bad frame '" + w[0] + "'");
            e.frame = f;
        } else if (w[0].back() == 's') {
            if (!ToDouble(w[0].substr(0, w[0].size() - 1), e.seconds) || e.seconds < 0)
                return fail("bad time '" + w[0] + "'");
        } else {
            return fail("a time is @FRAME or SECONDSs, got '" + w[0] + "'");
        }

        const std::string& action = w[1];
        if (action == "key") {
            if (w.size() != 3) return fail("key wants one key name");
            e.key = Input::KeyFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + w[2] + "'");
            e.action = Action::KeyDown;
            script.events.push_back(e);
            // The release has no time of its own: the frame is cleared and it waits one frame
            // after the event before it. A key at @30 goes down in frame 30 and up in frame 31.
            // The two must stay next to each other in the list.
            Event up = e;
            up.action = Action::KeyUp;
            up.frame.reset();
            up.framesAfterPrevious = 1;
            script.events.push_back(up);
            continue;
        }
        if (action != "tap" && action != "down" && action != "move" && action != "up")
            return fail("unknown action '" + action + "'");
        if (w.size() < 4) return fail(action + " wants X Y");
        double x = 0, y = 0;
        if (!ToDouble(w[2], x) || !ToDouble(w[3], y)) return fail("bad point '" + w[2] + " " + w[3] + "'");
        e.point = {static_cast<float>(x), static_cast<float>(y)};
        // The optional words may come in either order. "id" needs a number that is not negative
        // after it, and the bounds test comes first so that a trailing "id" is reported rather
        // than read past.
        for (size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "ref") {
                e.reference = true;
            } else if (w[i] == "id" && i + 1 < w.size() && ToInt(w[i + 1], e.pointerId) && e.pointerId >= 0) {
                ++i;
            } else {
                return fail("unexpected '" + w[i] + "'");
            }
        }
        if (action == "tap") {
            e.action = Action::Down;
            script.events.push_back(e);
            // The copy keeps the point, pointer id and reference flag, so the release lands where
            // the press did, two frames later: @30 gives frames 30 and 32.
            Event up = e;
            up.action = Action::Up;
            up.frame.reset();
            up.framesAfterPrevious = 2;
            script.events.push_back(up);
            continue;
        }
        e.action = action == "down" ? Action::Down : action == "move" ? Action::Move : Action::Up;
        script.events.push_back(e);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A script is a few lines per event; the limit keeps a link to a device from being read on.
    constexpr std::size_t kMaxScriptBytes = 1u << 20;
    std::string text, why;
    if (RegularFile::Read(path, kMaxScriptBytes, text, why) != RegularFile::Status::Ok) {
        error = "cannot open input script " + why;
        return std::nullopt;
    }
    auto script = Parse(text, error);
    // Puts the path ahead of the line number that Parse() reported.
    if (!script) error = path + ": " + error;
    return script;
}

// The counts come from _script because the parameter has been moved from by then; this needs
// _script to be declared before _firedAt and _remaining. A zero in _firedAt means not fired yet.
InputScriptPlayer::InputScriptPlayer(InputScript script, std::function<Vector2Int()> screenSize)
    : _script(std::move(script)),
      _screenSize(std::move(screenSize)),
      _firedAt(_script.events.size(), 0),
      _remaining(_script.events.size()) {}

// The size is asked for when an event fires, so a resize during the script is followed. On a 720 x
// 1280 screen the reference point (540, 480) scales to (360, 320), then y flips to 1280 - 320 =
// 960.
Vector2 InputScriptPlayer::ToScreen(const InputScript::Event& e) const {
    Vector2Int size = _screenSize ? _screenSize() : Vector2Int{1080, 1920};
    Vector2 p = e.point;
    if (e.reference) p = {p.x * size.x / 1080.0f, p.y * size.y / 1920.0f};
    return {p.x, static_cast<float>(size.y) - p.y};  // the engine's screen origin is bottom-left
}

void InputScriptPlayer::BeginFrame() {
    if (_remaining == 0) return;
    // BeginFrame runs before the frame counter moves on: this is frame frameCount() + 1.
    int frame = Time::frameCount() + 1;
    double now = Time::unscaledTimeAsDouble();
    for (size_t i = 0; i < _script.events.size(); ++i) {
        if (_firedAt[i]) continue;
        const InputScript::Event& e = _script.events[i];
        // A release counts from the frame its press really fired in, so a late press is still held
        // for its full length; i - 1 is valid because Parse() puts a press before each release.
        // The other tests use <=, so an event whose moment was passed over still fires. The small
        // slack lets "0.5s" fire when the clock reads 0.4999995.
        bool due;
        if (e.framesAfterPrevious > 0)
            due = _firedAt[i - 1] && frame >= _firedAt[i - 1] + e.framesAfterPrevious;
        else if (e.frame)
            due = *e.frame <= frame;
        else
            due = e.seconds <= now + 1e-6;
        if (!due) continue;
        switch (e.action) {
            case InputScript::Action::Down: Input::InjectPointerDown(e.pointerId, ToScreen(e)); break;
            case InputScript::Action::Move: Input::InjectPointerMove(e.pointerId, ToScreen(e)); break;
            case InputScript::Action::Up: Input::InjectPointerUp(e.pointerId, ToScreen(e)); break;
            case InputScript::Action::KeyDown: Input::InjectKeyDown(e.key); break;
            case InputScript::Action::KeyUp: Input::InjectKeyUp(e.key); break;
        }
        // Set during the pass, yet the release that follows cannot fire in this same frame, since
        // it needs at least one more.
        _firedAt[i] = frame;
        --_remaining;
    }
}

}  // namespace Engine
