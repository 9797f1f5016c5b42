#pragma once

#include <vector>

#include "engine/tween/Path.h"
#include "engine/tween/Tweener.h"

namespace Engine {

// A position tween along a path that starts where the target stands when the tween starts. With
// SetRelative the waypoints are offsets from that start; incremental loops carry on from the end.
class PathTweener final : public Tweener<Vector3> {
public:
    PathTweener(Tween::Token token, Getter getter, Setter setter, std::vector<Vector3> waypoints,
                float duration, PathType type, int resolution);

    // The path being walked (built when the tween starts).
    const Path& path() const { return _path; }

protected:
    void ResolveChange() override;
    Vector3 ValueAt(double eased, int loopOffset) const override;
    double Distance() const override { return _path.length(); }
    bool CanPlayFrom() const override { return false; }

private:
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;
    Path _path;
};

}  // namespace Engine
