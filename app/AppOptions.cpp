/*
 * Turns the command line's words into one settings struct and holds the help text that describes
 * them. Parse walks the words once, left to right: it splits off a value attached with '=',
 * matches the option's name, then converts and range-checks the value through the small number
 * helpers. The first bad word ends the walk with a message in `error`, and the half-filled struct
 * is dropped. Checks that need two options together wait until the walk is over.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

namespace App {

namespace {

// Succeeds only if the number uses up the whole text, so "60" passes while "60fps", "" and " 60"
// fail. A value that doesn't fit T fails too, and `out` then keeps what it had.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not a
// whole number. Both sides must lie in 1 to 8192. `w` may already be written when `h` turns out
// bad, so a caller must not use either after false.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

}  // namespace

// The text is a literal, so the caller must not free it. Nothing ties it to the branches in Parse:
// a new option has to be added in both places.
const char* AppOptions::Usage() {
    return "Usage: triotiles [options]\n"
           "An option's value follows it as the next word or after '=' (--size=540x960).\n"
           "  --headless              run without a window (software renderer, no sound device)\n"
           "  --size WxH              screen size in pixels (window: 540x960 fitted to the display, or\n"
           "                          the last window's size; headless 1080x1920)\n"
           "  --fixed-dt S            advance the clock by S seconds per frame (deterministic runs)\n"
           "  --seed N                seed every random source (a reproducible run)\n"
           "  --data-dir DIR          keep save files in DIR instead of the per-user folder\n"
           "  --assets DIR            load assets from DIR\n"
           "  --input FILE            play a script of timed taps, presses, releases and keys\n"
           "  --screenshot-at F:FILE  save a PNG of frame F (repeatable)\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S seconds of clock time\n"
           "  --scene INDEX           start in the scene with this build index\n"
           "  --ads house|test        the ad network: our own house ads (default), or the scripted one\n"
           "  --renderer KIND         software or accelerated drawing in the window\n"
           "  --verbose               log the detail too, not only warnings and errors\n"
           "  --version               print the version and exit\n"
           "  --help                  print this help and exit\n"
           "\n"
           "Keys (a game controller's in brackets):\n"
           "  arrows (d-pad, stick)   move the focus over the free stones, or between the buttons\n"
           "  Enter, Space (south)    pick the focused stone or press the focused button; with no\n"
           "                          focus, the top popup's main button\n"
           "  U, M, S (left shoulder, north, right shoulder)\n"
           "                          the Undo, Match and Shuffle boosters\n"
           "  P (start)               pause the level, or resume from the pause menu\n"
           "  Escape (east)           back: closes the top popup, asks to leave the level, asks to quit\n"
           "                          on home\n"
           "  F11, Alt+Enter          full screen on or off\n"
           "\n"
           "Saves live in $XDG_DATA_HOME/TrioTiles/TrioTiles/ (~/.local/share/TrioTiles/TrioTiles/ by\n"
           "default), or in the --data-dir folder: the progress in QorFramework/, the window's place in\n"
           "window.json.\n";
}

// Repeating an option is allowed: the later value replaces the earlier one, except that
// screenshots add up. `error` is written only on failure, so it means something only when the
// result is empty.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // GNU style: "--size=540x960" is "--size 540x960".
        std::string a = args[i];
        std::optional<std::string> attached;
        // Only words starting with "--" are split, and only at the first '=', so a value may hold
        // more of them: "--data-dir=a=b" becomes "--data-dir" and "a=b".
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        // Hands over the attached value if there is one, otherwise takes the next word and moves
        // `i` past it, so the loop doesn't read that value as an option. The next word is taken
        // whatever it looks like, even if it starts with "--".
        auto value = [&](std::string& out) {
            if (attached) {
                out = *attached;
                attached.reset();
                return true;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        static const char* const kFlags[] = {"--headless", "--help", "--version", "--verbose"};
        // The flag branches below never look at `attached`, so without this test "--headless=no"
        // would switch headless on. A new flag without a value belongs in kFlags as well.
        if (attached && std::find(std::begin(kFlags), std::end(kFlags), a) != std::end(kFlags)) {
            error = a + " takes no value, got '" + *attached + "'";
            return std::nullopt;
        }
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            double dt = 0;
            // Written as !(dt > 0) because from_chars accepts "nan", which compares false with
            // everything and would slip past dt <= 0. Exactly 1 is allowed, 0 is not.
            if (!ParseNumber(v, dt) || !(dt > 0) || dt > 1) {
                error = "--fixed-dt wants seconds between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
            o.fixedDt = dt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The unsigned 32-bit type sets the range: 4294967295 is accepted, 4294967296 and "-1"
            // are refused.
            uint32_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--seed wants a whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty name would quietly mean the player's own folder.
            if (o.dataDir.empty()) {
                error = "--data-dir wants a folder, got an empty name";
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--screenshot-at") {
            if (!value(v)) return std::nullopt;
            size_t colon = v.find(':');
            Screenshot shot;
            // The colon test must come first, since the later ones rely on its position. For
            // "12:out.png" the colon is at 2, the frame is 12 and the path starts at 3; "12:" is
            // refused because nothing follows. Later colons stay in the path.
            if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), shot.frame) ||
                shot.frame < 1 || colon + 1 >= v.size()) {
                error = "--screenshot-at wants FRAME:FILE.png with FRAME >= 1, got '" + v + "'";
                return std::nullopt;
            }
            shot.path = v.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            // Zero is a valid count: main compares it before each step, so no frame runs.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames wants a count, got '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            // The negated comparison refuses "nan" and isfinite refuses "inf", which would
            // otherwise be a limit that is never reached.
            if (!ParseNumber(v, s) || !(s >= 0) || !std::isfinite(s)) {
                error = "--seconds wants a duration, got '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            int index = 0;
            // Only the sign is checked here; whether the scene exists is known once main has
            // registered the scenes.
            if (!ParseNumber(v, index) || index < 0) {
                error = "--scene wants a build index, got '" + v + "'";
                return std::nullopt;
            }
            o.scene = index;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "house" && v != "test") {
                error = "--ads wants house or test, got '" + v + "'";
                return std::nullopt;
            }
            o.ads = v;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
            if (o.renderer != "software" && o.renderer != "accelerated") {
                error = "--renderer wants software or accelerated, got '" + o.renderer + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Done after the loop because --frames may come after --screenshot-at. With --frames 5, a shot
    // of frame 5 passes and one of frame 6 is refused. A run cut short by --seconds can't be
    // foreseen here, so main reports those missed shots when it finishes.
    for (const Screenshot& shot : o.screenshots) {
        if (o.frames && shot.frame > *o.frames) {
            error = "--screenshot-at " + std::to_string(shot.frame) + " is past --frames " + std::to_string(*o.frames) +
                    ": that frame is never drawn";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace App
