/*
 * Makes the single straight tween of a journey: Return moves in world space to the destination,
 * Spawn in the parent's space to the sample position. Ends supplies both points, but each branch
 * passes just one, because the other is the item's present position.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMoveStraight.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

std::string QorCollectStepActionMoveStraight::displayName() const {
    return std::string("Move Straight (") + JourneyName(_journey) + ")";
}

std::shared_ptr<Engine::Tween> QorCollectStepActionMoveStraight::GetTween(QorCollectItem& item) const {
    Engine::Vector3 start, end;
    Ends(item, start, end);
    Engine::Transform* t = item.transformCached();
    if (_journey == Journey::Return) return Engine::Tweens::Move(t, end, _duration);
    // From the start to where the item was released; it shows the start at once.
    return Engine::Tweens::LocalMove(t, start, _duration)->From();
}

void QorCollectStepActionMoveStraight::Read(const nlohmann::json& json, const std::string& source) {
    // Read is repeated in this class so that *this has its type and the journey fields are visited
    // too.
    QorJsonReader reader(json, source);
    reader.Read(*this);
    Validate(source);
}

}  // namespace QorFramework
