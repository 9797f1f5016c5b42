/*
 * Starts an effect in one pass: finds the configuration's current destination, creates an object
 * under the same parent, places it, and hands it to QorCollect::Construct along with the callback.
 * If the configuration, the destination or the object is missing, Spawn runs the callback itself
 * before returning null, so a caller waiting for completion still gets it.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestinationHelper.h"

namespace QorFramework {

QorCollect* QorCollectHelper::Spawn(const QorCollectConfig* config, int count, Engine::Vector3 spawnPosition,
                                    std::function<void()> onComplete) {
    if (!config) QOR_LOG_ERROR("QorCollectHelper", "Spawn without a configuration shows nothing");
    QorCollectDestination* destination = config ? QorCollectDestinationHelper::Get(config) : nullptr;
    if (!destination) {
        if (onComplete) onComplete();
        return nullptr;
    }
    Engine::GameObject* go =
        Engine::GameObject::Create(config->name(), destination->transformCached()->parent(), true);
    if (!go) {
        if (onComplete) onComplete();
        return nullptr;
    }
    go->transform()->SetAsLastSibling();
    // Placed before Construct, which therefore already finds the object at its starting point.
    go->transform()->position(spawnPosition);
    QorCollect* collect = go->AddComponent<QorCollect>();
    collect->Construct(config, destination, count, std::move(onComplete));
    return collect;
}

}  // namespace QorFramework
