/*
 * Appends a pause to the end of an item's sequence, so steps appended later start after it. An
 * item without a sequence is left alone, and the length comes from the step's JSON.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepInterval.h"

#include "engine/tween/Sequence.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

void QorCollectStepInterval::Apply(QorCollectItem& item) const {
    if (const std::shared_ptr<Engine::Sequence>& sequence = item.sequence())
        sequence->AppendInterval(_duration);
}

void QorCollectStepInterval::Read(const nlohmann::json& json, const std::string& source) {
    QorJsonReader reader(json, source);
    reader.Read(*this);
}

}  // namespace QorFramework
