#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class CameraFitRectTransform;
class EventLevelConstructed;

// Fits the board camera to every board as soon as it is built, centred in the target region.
class CameraManager : public QorFramework::MonoCached {
public:
    CameraManager() { _receivesUpdates = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);

    Engine::Ptr<CameraFitRectTransform> _fitRectTransform;
};

}  // namespace Game
