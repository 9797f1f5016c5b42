#pragma once

namespace Engine {

// How a tween with several loops repeats.
enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // loops alternate forward and backward
    Incremental,  // every loop continues from where the last one ended (sequences restart)
};

// Which phase of the frame advances a tween.
enum class UpdateType {
    Normal,  // after the behaviours' Update
    Late,    // after LateUpdate
    Fixed,   // after every fixed step
};

// How an Euler rotation tween reaches its end angles.
enum class RotateMode {
    Shortest,   // the short way round on each axis (0 -> 270 turns -90)
    Beyond360,  // the full way, so 0 -> 720 turns twice
};

// How a path tween runs through its waypoints.
enum class PathType {
    Linear,       // straight lines
    CatmullRom,   // a smooth curve through every waypoint
    CubicBezier,  // waypoints in groups of three: point, control near the previous point, control near this
                  // one
};

}  // namespace Engine
