#pragma once

#include <map>
#include <vector>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"

namespace QorFramework {

// The destinations of each configuration, as a stack: the latest enabled one is the landing
// target, and the one under it takes over when it goes.
class QorCollectDestinationHelper {
public:
    QorCollectDestinationHelper() = delete;

    // Onto the stack of the destination's configuration.
    static void Push(QorCollectDestination* destination);
    // Takes the destination's latest entry off the stack of its configuration.
    static void Pop(QorCollectDestination* destination);
    // The top of the configuration's stack, or null.
    static QorCollectDestination* Get(const QorCollectConfig* config);

private:
    friend class QorCollectDestination;

    static void Push(const QorCollectConfig* config, QorCollectDestination* destination);
    static void Pop(const QorCollectConfig* config, QorCollectDestination* destination);
    static void Prepare();
    static void Reset();

    static inline std::map<const QorCollectConfig*, std::vector<Engine::Ptr<QorCollectDestination>>> s_stacks;
};

}  // namespace QorFramework
