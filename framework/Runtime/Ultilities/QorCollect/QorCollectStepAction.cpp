/*
 * Puts a step's tween into the item's sequence: Apply asks the virtual GetTween for the tween,
 * gives it the authored settings and places it by add type. An item without a sequence, or a step
 * without a tween, adds nothing.
 */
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
    // After unlooped tweens of 0.2 and 0.5 seconds were appended, Append starts at 0.7 and Join at
    // 0.2, while Insert starts at _insertTime whatever is there.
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
    // *this has the base type here, so the base Fields are visited; a derived step with more
    // fields needs its own Read.
    reader.Read(*this);
    Validate(source);
}

void QorCollectStepAction::Validate(const std::string& source) {
    // The reader has already refused enum numbers that name nothing.
    if (_duration < 0) {
        QOR_LOG_WARNING(source, "field '_duration': a negative duration reads as 0");
        _duration = 0;
    }
}

}  // namespace QorFramework
