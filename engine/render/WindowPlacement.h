#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace Engine {

// Where the game's window stands: its windowed place and size (window coordinates, the client
// area) and whether it is full screen. Remembered in a small JSON file between runs.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // A display's usable area (its bounds less panels and docks), in window coordinates.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The file's placement; none, logged as a warning, when it is missing a field or does not
    // parse. A missing file is none without a word (the first run).
    static std::optional<WindowPlacement> Read(const std::string& path);
    // Written whole to a temporary file and renamed over the old one; false, logged, on failure.
    bool Write(const std::string& path) const;

    // Whether the windowed rectangle lies wholly inside one of the areas.
    bool FitsIn(const std::vector<Area>& areas) const;

    // The largest size of `shape`'s aspect, no larger than `shape` itself, whose outer size (plus
    // the window frame's `frame` pixels across and down) fits `room`. At least 1 x 1.
    static Vector2Int FitShape(Vector2Int shape, Vector2Int room, Vector2Int frame = {});
};

}  // namespace Engine
