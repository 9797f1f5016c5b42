#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollect.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"

namespace QorFramework {

// Starts collect effects.
class QorCollectHelper {
public:
    QorCollectHelper() = delete;

    // Sends an effect standing for `count` from `spawnPosition` (world space) to the current
    // destination of `config`. Without a destination nothing is shown and onComplete runs at
    // once; the effect is returned otherwise (it goes by itself when over).
    static QorCollect* Spawn(const QorCollectConfig* config, int count, Engine::Vector3 spawnPosition,
                             std::function<void()> onComplete = nullptr);
};

}  // namespace QorFramework
