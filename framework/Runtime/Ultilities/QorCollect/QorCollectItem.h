#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"

namespace QorFramework {

// One flying item, on the configuration's item template: it performs the configuration's steps
// and, when they are done, lands on its destination and goes.
class QorCollectItem : public MonoCached {
public:
    QorCollectItem() { _receivesUpdates = false; }

    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }
    QorCollectDestination* destination() const { return _destination.get(); }
    // Its UI rectangle, fetched on first use.
    Engine::RectTransform* rectTransform();

    void Construct(const QorCollectConfig* config, QorCollectDestination* destination);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Sequence> _sequence;
    Engine::Ptr<QorCollectDestination> _destination;
    Engine::Ptr<Engine::RectTransform> _rectTransform;
};

}  // namespace QorFramework
