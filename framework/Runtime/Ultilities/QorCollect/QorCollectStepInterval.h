/*
 * Defines a collect step whose one setting is a duration, by which it lengthens the item's
 * sequence. The duration is 0 until the config is read, which amounts to no pause.
 */
#pragma once

#include <string>

#include "framework/Runtime/Ultilities/QorCollect/QorCollectStep.h"

namespace QorFramework {

// A pause in the item's animation.
class QorCollectStepInterval : public QorCollectStep {
public:
    std::string displayName() const override { return "Interval"; }
    void Apply(QorCollectItem& item) const override;

    float duration() const { return _duration; }

    template <class A>
    void Fields(A& a) {
        a("_duration", _duration);
    }

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;

private:
    float _duration = 0;
};

}  // namespace QorFramework
