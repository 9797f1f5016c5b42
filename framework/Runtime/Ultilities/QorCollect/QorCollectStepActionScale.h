/*
 * Defines a step action that holds a target scale and builds a tween from it for whichever item is
 * passed in. Building is const, so one configured action can serve many items.
 */
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "framework/Runtime/Ultilities/Config/QorJsonVector.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAction.h"

namespace QorFramework {

// Scales the item to a value over the step's duration.
class QorCollectStepActionScale : public QorCollectStepAction {
public:
    std::string displayName() const override { return "QorCollectStepActionScale"; }
    std::shared_ptr<Engine::Tween> GetTween(QorCollectItem& item) const override;

    Engine::Vector3 value() const { return _value.ToVector3(); }

    // The base class's fields are visited before this class's own.
    template <class A>
    void Fields(A& a) {
        QorCollectStepAction::Fields(a);
        a("_value", _value);
    }

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;

private:
    QorJsonVector _value{Engine::Vector3{1, 1, 1}};
};

}  // namespace QorFramework
