/*
 * Works out the two end points that the straight and path moves share, and checks the journey they
 * depend on. Ends reads positions at the moment the step is applied, so a destination that moves
 * later is not followed.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMove.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsRectTransform.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

const char* QorCollectStepActionMove::JourneyName(Journey journey) {
    return journey == Journey::Return ? "Return" : "Spawn";
}

// Hides the base version instead of overriding it, so the base checks have to be called by name.
void QorCollectStepActionMove::Validate(const std::string& source) {
    QorCollectStepAction::Validate(source);
    const int journey = static_cast<int>(_journey);
    if (journey == 0 || journey == 1) return;
    QOR_LOG_WARNING(source,
                    "field '_journey': " + std::to_string(journey) + " names nothing; reads as Spawn");
    _journey = Journey::Spawn;
}

void QorCollectStepActionMove::Ends(QorCollectItem& item, Engine::Vector3& start,
                                    Engine::Vector3& end) const {
    Engine::Transform* t = item.transformCached();
    if (_journey == Journey::Return) {
        start = t->position();
        QorCollectDestination* destination = item.destination();
        // With the destination gone, the end equals the start and the item stays where it is.
        end = destination ? destination->position() : start;
        return;
    }
    // For Spawn the item already stands at its sample position, so that is the end and the start
    // is derived.
    end = t->localPosition();
    if (_startAtCenter) {
        start = Engine::Vector3{};
        return;
    }
    // The offset is authored in pixels of the item's rectangle.
    const float unitPerPixel = ExtensionsRectTransform::GetUnitPerPixel(item.rectTransform());
    // With end (10, 40), offset (0, 50) and 0.5 units per pixel, the start is (10, 65).
    start = end + _startOffset.ToVector3() * unitPerPixel;
}

}  // namespace QorFramework
