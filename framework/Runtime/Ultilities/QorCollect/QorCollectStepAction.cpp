#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAction.h"

#include "engine/tween/Sequence.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

void QorCollectStepAction::Apply(QorCollectItem& item) const {
    const std::shared_ptr<Engine::Sequence>& sequence = item.sequence();
    if (!sequence) return;
    std::shared_ptr<Engine::Tween> tween = GetTween(item);
    if (!tween) return;
    tween->SetEase(_ease);
    tween->SetUpdate(_updateType, _isIndependentUpdate);
    tween->SetLoops(_loopTime, _loopType);
    switch (_addType) {
        case AddType::Append:
            sequence->Append(tween);
            break;
        case AddType::Join:
            sequence->Join(tween);
            break;
        case AddType::Insert:
            sequence->Insert(_insertTime, tween);
            break;
    }
}

std::shared_ptr<Engine::Tween> QorCollectStepAction::GetTween(QorCollectItem&) const {
    return nullptr;
}

void QorCollectStepAction::Read(const nlohmann::json& json, const std::string& source) {
    QorJsonReader reader(json, source);
    reader.Read(*this);
    Validate(source);
}

void QorCollectStepAction::Validate(const std::string& source) {
    auto outside = [&](const char* field, int value, int last) {
        if (value >= 0 && value <= last) return false;
        QOR_LOG_WARNING(source, std::string("field '") + field + "': " + std::to_string(value) +
                                    " names nothing; keeps its default");
        return true;
    };
    if (outside("_addType", static_cast<int>(_addType), 2)) _addType = AddType::Append;
    if (outside("_ease", static_cast<int>(_ease), static_cast<int>(Engine::Ease::InOutBounce)))
        _ease = Engine::Ease::Linear;
    if (outside("_updateType", static_cast<int>(_updateType), 2)) _updateType = Engine::UpdateType::Normal;
    if (outside("_loopType", static_cast<int>(_loopType), 2)) _loopType = Engine::LoopType::Restart;
    if (_duration < 0) {
        QOR_LOG_WARNING(source, "field '_duration': a negative duration reads as 0");
        _duration = 0;
    }
}

}  // namespace QorFramework
