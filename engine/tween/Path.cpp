/*
 * Turns waypoints into four-point segments and measures them, so that a point can be found by
 * distance. The constructor fills the segments first, then a table of samples and the running
 * distance to each, two vectors that share an index. PointAt searches the distances and passes a
 * segment and a parameter to SegmentPoint, which evaluates the curve. Without segments both answer
 * with the start point.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

Path::Path(PathType type, Vector3 start, const std::vector<Vector3>& waypoints, int resolution)
    : _type(type), _start(start), _end(start) {
    if (resolution < 1) resolution = 1;
    std::vector<Vector3> points{start};
    if (type == PathType::CubicBezier) {
        size_t groups = waypoints.size() / 3;
        if (waypoints.size() % 3 != 0)
            Log::Warning("tween: a cubic Bezier path takes its waypoints in groups of three; dropping " +
                         std::to_string(waypoints.size() % 3) + " left over");
        for (size_t g = 0; g < groups; ++g) {
            Vector3 end = waypoints[g * 3];
            // Reorders each group from end-first to curve order. Waypoints 3, 4 and 5 make the
            // second segment, which begins at waypoint 0, the end of the first.
            _segments.push_back({points.back(), waypoints[g * 3 + 1], waypoints[g * 3 + 2], end});
            points.push_back(end);
        }
    } else {
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // Start S with waypoints A and B gives the segments {S, S, A, B} and {S, A, B, B}.
            Vector3 before = i > 0 ? points[i - 1] : points[i];
            Vector3 after = i + 2 < points.size() ? points[i + 2] : points[i + 1];
            _segments.push_back({before, points[i], points[i + 1], after});
        }
    }
    if (_segments.empty()) {
        Log::Warning("tween: a path without waypoints stays where it starts");
        return;
    }
    _end = points.back();

    // One step measures a straight segment exactly; a curve is approximated by chords.
    int steps = type == PathType::Linear ? 1 : resolution;
    // The sample at distance 0 gives the first real sample a left neighbour in PointAt.
    _samples.push_back({0, 0});
    _lengths.push_back(0);
    Vector3 last = start;
    for (int s = 0; s < segmentCount(); ++s) {
        for (int i = 1; i <= steps; ++i) {
            float u = static_cast<float>(i) / steps;
            Vector3 p = SegmentPoint(s, u);
            _samples.push_back({s, u});
            _lengths.push_back(_lengths.back() + Vector3::Distance(last, p));
            last = p;
        }
    }
}

Vector3 Path::SegmentPoint(int segment, float u) const {
    if (_segments.empty()) return _start;
    const Segment& g = _segments[std::clamp(segment, 0, segmentCount() - 1)];
    u = std::clamp(u, 0.0f, 1.0f);
    switch (_type) {
        case PathType::Linear:
            return Vector3::LerpUnclamped(g.p1, g.p2, u);
        case PathType::CatmullRom: {
            float u2 = u * u, u3 = u2 * u;
            return (g.p1 * 2 + (g.p2 - g.p0) * u + (g.p0 * 2 - g.p1 * 5 + g.p2 * 4 - g.p3) * u2 +
                    (g.p1 * 3 - g.p0 - g.p2 * 3 + g.p3) * u3) *
                   0.5f;
        }
        case PathType::CubicBezier: {
            float v = 1 - u;
            return g.p0 * (v * v * v) + g.p1 * (3 * v * v * u) + g.p2 * (3 * v * u * u) + g.p3 * (u * u * u);
        }
    }
    return g.p2;
}

Vector3 Path::PointAt(float t) const {
    if (_segments.empty()) return _start;
    if (!(t > 0)) return _start;
    if (t >= 1) return _end;
    float total = length();
    if (total <= 0) return _start;
    float target = t * total;
    size_t k = std::lower_bound(_lengths.begin(), _lengths.end(), target) - _lengths.begin();
    // Keeps k - 1 valid.
    k = std::clamp<size_t>(k, 1, _lengths.size() - 1);
    const Sample& a = _samples[k - 1];
    const Sample& b = _samples[k];
    // When the left sample closes the previous segment, its u of 1 is the same point as u = 0
    // here.
    float fromU = a.segment == b.segment ? a.u : 0.0f;
    float span = _lengths[k] - _lengths[k - 1];
    // A repeated waypoint can give a span of zero, which must not be divided by.
    float f = span > 0 ? (target - _lengths[k - 1]) / span : 0.0f;
    return SegmentPoint(b.segment, fromU + (b.u - fromU) * f);
}

}  // namespace Engine
