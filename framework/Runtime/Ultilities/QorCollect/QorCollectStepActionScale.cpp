/*
 * Reads the scale action's settings from JSON and turns them into a tween on one item's cached
 * transform, ending at the configured value.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionScale.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> QorCollectStepActionScale::GetTween(QorCollectItem& item) const {
    return Engine::Tweens::Scale(item.transformCached(), _value.ToVector3(), _duration);
}

void QorCollectStepActionScale::Read(const nlohmann::json& json, const std::string& source) {
    QorJsonReader reader(json, source);
    reader.Read(*this);
    // Runs after the reader, so it checks the values just read and not the defaults.
    Validate(source);
}

}  // namespace QorFramework
