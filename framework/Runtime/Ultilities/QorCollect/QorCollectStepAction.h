#pragma once

#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStep.h"

namespace QorFramework {

// Base of the steps that add a tween: the tween gets the step's ease, update kind and loops,
// and goes into the item's sequence by the step's add type (after what is there, at the start
// of the tween placed last, or at a set time).
class QorCollectStepAction : public QorCollectStep {
public:
    std::string displayName() const override { return "QorCollectStepAction"; }
    void Apply(QorCollectItem& item) const override;
    // The step's tween, made for this item; none in the base.
    virtual std::shared_ptr<Engine::Tween> GetTween(QorCollectItem& item) const;

    AddType addType() const { return _addType; }
    float insertTime() const { return _insertTime; }
    float duration() const { return _duration; }
    Engine::Ease ease() const { return _ease; }
    Engine::UpdateType updateType() const { return _updateType; }
    bool isIndependentUpdate() const { return _isIndependentUpdate; }
    int loopTime() const { return _loopTime; }
    Engine::LoopType loopType() const { return _loopType; }

    template <class A>
    void Fields(A& a) {
        a("_addType", _addType);
        a("_insertTime", _insertTime);
        a("_duration", _duration);
        a("_ease", _ease);
        a("_updateType", _updateType);
        a("_isIndependentUpdate", _isIndependentUpdate);
        a("_loopTime", _loopTime);
        a("_loopType", _loopType);
    }

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;
    // Puts enum fields read as numbers that name nothing back to their defaults (logged).
    void Validate(const std::string& source);

    AddType _addType = AddType::Append;
    float _insertTime = 0;
    float _duration = 1;
    Engine::Ease _ease = Engine::Ease::Linear;
    Engine::UpdateType _updateType = Engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;
    int _loopTime = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
};

}  // namespace QorFramework
