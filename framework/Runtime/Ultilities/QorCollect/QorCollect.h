#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"

namespace QorFramework {

// One running effect: releases its items one after another over the configuration's spawn
// duration, then watches until the last one has gone and ends.
class QorCollect : public MonoCached {
public:
    QorCollect() { _receivesUpdates = false; }

    void Construct(const QorCollectConfig* config, QorCollectDestination* destination, int count,
                   std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    void ReleaseItem(int index);
    void CheckEmpty();

    const QorCollectConfig* _config = nullptr;
    Engine::Ptr<QorCollectDestination> _destination;
    // The release sequence, then the emptiness check.
    std::shared_ptr<Engine::Sequence> _tween;
    std::function<void()> _onComplete;
    bool _ended = false;
};

}  // namespace QorFramework
