#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenTypes.h"
#include "framework/Runtime/Ultilities/Config/QorJsonVector.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMove.h"

namespace QorFramework {

// A move along a path between the journey's start and end. Each point is a fraction, axis by
// axis, of the way from start to end. A cubic Bezier path takes exactly two points, the control
// points of its one segment; the other kinds pass through the points in order.
class QorCollectStepActionMovePath : public QorCollectStepActionMove {
public:
    std::string displayName() const override { return "Move Path"; }
    std::shared_ptr<Engine::Tween> GetTween(QorCollectItem& item) const override;

    Engine::PathType pathType() const { return _pathType; }

    template <class A>
    void Fields(A& a) {
        QorCollectStepActionMove::Fields(a);
        a("_pathType", _pathType);
        a("_points", _points);
    }

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;

private:
    static constexpr int kResolution = 10;

    Engine::PathType _pathType = Engine::PathType::Linear;
    std::vector<QorJsonVector> _points;
};

}  // namespace QorFramework
