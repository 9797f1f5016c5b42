/*
 * Plugs a Path into the base tweener: ResolveChange builds it from the start value, and ValueAt
 * then reads it.
 */
#include "engine/tween/PathTweener.h"

namespace Engine {

namespace {
// A Bezier group lists its end first, so seven points give index (7 / 3 - 1) * 3 = 3.
Vector3 LastPoint(const std::vector<Vector3>& points, PathType type) {
    if (points.empty()) return {};
    if (type == PathType::CubicBezier)
        return points.size() >= 3 ? points[(points.size() / 3 - 1) * 3] : Vector3{};
    return points.back();
}
}  // namespace

PathTweener::PathTweener(Tween::Token token, Getter getter, Setter setter, std::vector<Vector3> waypoints,
                         float duration, PathType type, int resolution)
    : Tweener<Vector3>(token, std::move(getter), std::move(setter), LastPoint(waypoints, type), duration),
      _waypoints(std::move(waypoints)),
      _type(type),
      _resolution(resolution) {}

void PathTweener::ResolveChange() {
    // Works on a copy, so resolving again does not add the start twice.
    std::vector<Vector3> points = _waypoints;
    if (_relative)
        for (Vector3& p : points) p += _start;
    _path = Path(_type, _start, points, _resolution);
    _end = _path.end();
    _change = _end - _start;
}

Vector3 PathTweener::ValueAt(double eased, int loopOffset) const {
    // Each loop counted in the offset adds the whole start-to-end displacement.
    Vector3 p = _path.PointAt(static_cast<float>(eased)) + _change * static_cast<float>(loopOffset);
    return Snap(p);
}

}  // namespace Engine
