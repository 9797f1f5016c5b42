/*
 * Builds a path tween from authored fractions: GetTween takes the journey's start and end from
 * Ends, scales the points between them, and lays out the waypoints in the order the path type
 * needs. Read fills and checks the fields beforehand.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMovePath.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> QorCollectStepActionMovePath::GetTween(QorCollectItem& item) const {
    Engine::Vector3 start, end;
    Ends(item, start, end);
    // From (0, 0) to (200, 100), the point (0.5, 1) becomes (100, 100). On an axis where start and
    // end agree, the fraction has no effect.
    auto at = [&](const QorJsonVector& p) {
        return start + Engine::Vector3::Scale(end - start, p.ToVector3());
    };

    std::vector<Engine::Vector3> waypoints;
    if (_pathType == Engine::PathType::CubicBezier) {
        // One segment: its end, then the control points near its start and near its end.
        waypoints.push_back(end);
        // A missing control point falls back to the nearer end, so the indexing stays in range
        // with fewer than two points; points past the second are ignored.
        waypoints.push_back(_points.size() > 0 ? at(_points[0]) : start);
        waypoints.push_back(_points.size() > 1 ? at(_points[1]) : end);
    } else {
        // The start is given explicitly because a Spawn item is standing at the end of its path
        // when this runs.
        waypoints.push_back(start);
        for (const QorJsonVector& p : _points) waypoints.push_back(at(p));
        waypoints.push_back(end);
    }
    Engine::Transform* t = item.transformCached();
    // A Spawn path is worked out in the parent's space, so it is walked there too.
    if (_journey == Journey::Spawn)
        return Engine::Tweens::LocalPath(t, std::move(waypoints), _duration, _pathType, kResolution);
    return Engine::Tweens::Path(t, std::move(waypoints), _duration, _pathType, kResolution);
}

void QorCollectStepActionMovePath::Read(const nlohmann::json& json, const std::string& source) {
    QorJsonReader reader(json, source);
    reader.Read(*this);
    // This finds the move's Validate, which checks the journey and, through the base, the
    // duration.
    Validate(source);
    const int type = static_cast<int>(_pathType);
    if (type < 0 || type > 2) {
        QOR_LOG_WARNING(source,
                        "field '_pathType': " + std::to_string(type) + " names nothing; reads as linear");
        _pathType = Engine::PathType::Linear;
    }
    // Tested after the type is settled, and it warns without dropping the step, since GetTween
    // copes with other counts.
    if (_pathType == Engine::PathType::CubicBezier && _points.size() != 2)
        QOR_LOG_WARNING(source,
                        "field '_points': a cubic Bezier path takes exactly two control points, found " +
                            std::to_string(_points.size()));
}

}  // namespace QorFramework
