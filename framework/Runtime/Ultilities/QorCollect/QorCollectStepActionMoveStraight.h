/*
 * Declares a collect step action that brings its own display name, its own config reading and its
 * own tween for an item, on top of the shared move action.
 */
#pragma once

#include <string>

#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMove.h"

namespace QorFramework {

// A straight move over the step's duration.
class QorCollectStepActionMoveStraight : public QorCollectStepActionMove {
public:
    std::string displayName() const override;
    std::shared_ptr<Engine::Tween> GetTween(QorCollectItem& item) const override;

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;
};

}  // namespace QorFramework
