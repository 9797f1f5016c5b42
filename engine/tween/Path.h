#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

// A path from a start point through waypoints, walked by distance so a path tween moves at an
// even speed. Linear paths are straight segments; Catmull-Rom passes smoothly through every
// waypoint (the ends are held by repeating the end points); cubic Bezier takes the waypoints in
// groups of three: the segment's end point, the control point near the segment's start, then the
// control point near its end. Curved segments are measured with `resolution` samples each.
class Path {
public:
    Path() = default;
    Path(PathType type, Vector3 start, const std::vector<Vector3>& waypoints, int resolution = 10);

    PathType type() const { return _type; }
    float length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    Vector3 start() const { return _start; }
    Vector3 end() const { return _end; }
    int segmentCount() const { return static_cast<int>(_segments.size()); }

    // The point `t` (0..1, clamped) of the way along the path, by distance.
    Vector3 PointAt(float t) const;
    // The point of one segment at its own curve parameter `u` (0..1).
    Vector3 SegmentPoint(int segment, float u) const;

private:
    struct Segment {
        Vector3 p0, p1, p2, p3;  // linear: p1 -> p2; Catmull-Rom: four points; Bezier: p0, controls, p3
    };
    struct Sample {
        int segment;
        float u;
    };

    PathType _type = PathType::Linear;
    Vector3 _start, _end;
    std::vector<Segment> _segments;
    std::vector<Sample> _samples;  // the measuring points, in order along the path
    std::vector<float> _lengths;   // distance from the start to each sample
};

}  // namespace Engine
