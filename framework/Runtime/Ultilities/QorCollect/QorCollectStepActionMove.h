#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "framework/Runtime/Ultilities/Config/QorEnumRange.h"
#include "framework/Runtime/Ultilities/Config/QorJsonVector.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAction.h"

namespace QorFramework {

// Base of the moves. A Spawn journey brings the item in its parent's space to where it was
// released (its sample position), from the effect's centre or from an offset in pixels of its
// rectangle; a Return journey takes it in world space from where it is to the destination.
class QorCollectStepActionMove : public QorCollectStepAction {
public:
    enum class Journey : int {
        Spawn = 0,
        Return = 1,
    };

    Journey journey() const { return _journey; }
    bool startAtCenter() const { return _startAtCenter; }
    Engine::Vector3 startOffset() const { return _startOffset.ToVector3(); }

    template <class A>
    void Fields(A& a) {
        QorCollectStepAction::Fields(a);
        a("_journey", _journey);
        a("_startAtCenter", _startAtCenter);
        a("_startOffset", _startOffset);
    }

protected:
    static const char* JourneyName(Journey journey);
    void Validate(const std::string& source);
    // Where the move starts and ends: world positions for Return, local ones for Spawn.
    void Ends(QorCollectItem& item, Engine::Vector3& start, Engine::Vector3& end) const;

    Journey _journey = Journey::Spawn;
    bool _startAtCenter = false;
    QorJsonVector _startOffset;
};

template <>
struct QorEnumRange<QorCollectStepActionMove::Journey>
    : QorEnumSpan<QorCollectStepActionMove::Journey, QorCollectStepActionMove::Journey::Spawn,
                  QorCollectStepActionMove::Journey::Return> {};

}  // namespace QorFramework
