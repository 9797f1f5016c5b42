#pragma once

#include <string>

namespace Engine {

// Where the game's files are, what build this is, and the frame pacing it asks for.
class Application {
public:
    // The per-user folder for save files (PerUserDataPath), or the folder given with --data-dir.
    // Created on first use. Ends without a slash. Setting "" goes back to the per-user folder.
    // Empty, with an error logged, when there is no per-user folder: the app stops before that.
    static const std::string& persistentDataPath();
    static void persistentDataPath(std::string folder);
    // The per-user folder, made if missing: "TrioTiles/TrioTiles" under $XDG_DATA_HOME, or under
    // $HOME/.local/share when that is unset, empty or relative (the XDG rules ignore a relative
    // one). Empty, saying why in `error`, when HOME is unset, empty or relative too, or the folder
    // cannot be made: a shared fallback such as /tmp would let another user prepare it first.
    static std::string PerUserDataPath(std::string& error);
    // Shows `message` in a window of its own until the player closes it, for a game started from
    // a desktop menu that stops before its own window opens: nobody reads its stderr. Nothing
    // happens without a display.
    static void Alert(const std::string& message);
    // The assets folder: the --assets option, else the installed one relative to the executable
    // (../share/triotiles from bin/), else "assets" next to it or one level up, else the one a
    // build tree's marker (kAssetsMarker, in a folder above the executable) names. Ends without a
    // slash. Setting "" goes back to that search.
    static const std::string& dataPath();
    static void dataPath(std::string folder);
    // The assets folder the search finds for a given executable (the installed place when none).
    static std::string FindDataPath(const std::string& executable);
    // A file whose first line is the path of an assets folder, written at the top of a build tree.
    static constexpr const char* kAssetsMarker = "triotiles-assets.path";
    static const std::string& version();
    static bool isHeadless();
    static void isHeadless(bool value);

    // Forwarded to the running engine (-1: no cap); remembered when none runs yet.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    static int vSyncCount();
    static void vSyncCount(int count);

    // Opens an http or https address in the browser; anything else is refused and logged (false).
    // Headless runs only log the address.
    static bool OpenURL(const std::string& url);
    static void Quit();
};

}  // namespace Engine
