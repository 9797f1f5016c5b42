/*
 * Passes the bounds of each newly constructed level to the CameraFitRectTransform found on its own
 * object in Awake. The event subscription lasts from Awake to OnDestroy, so the bus keeps no
 * handler on a destroyed manager.
 */
#include "game/Logic/Camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Logic/Camera/CameraFitRectTransform.h"
#include "game/Logic/Level/Level.h"

namespace Game {

using QorFramework::StaticBus;

void CameraManager::Awake() {
    StaticBus<EventLevelConstructed>::Subscribe(this, &CameraManager::StaticBus_LevelConstructed);
    _fitRectTransform = GetComponent<CameraFitRectTransform>();
    if (!_fitRectTransform)
        QOR_LOG_ERROR_T(CameraManager, "no CameraFitRectTransform on its object: boards are not fitted");
}

void CameraManager::OnDestroy() {
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &CameraManager::StaticBus_LevelConstructed);
}

void CameraManager::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    CameraFitRectTransform* fit = _fitRectTransform.get();
    // Without a fitter or a level the camera keeps its current zoom and position.
    if (!fit || !e.level()) return;
    fit->Fit(e.level()->bounds(), {0.5f, 0.5f});
}

}  // namespace Game
