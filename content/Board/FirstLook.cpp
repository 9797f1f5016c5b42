/*
 * Starts the level and fits the camera to the board once it is built. The work is driven by
 * events: Start posts the level start, and the handler for the constructed event moves the camera.
 */
#include "content/Board/FirstLook.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Level.h"

namespace Game {

using QorFramework::StaticBus;

FirstLook::FirstLook() {
    _receivesUpdates = false;
}

void FirstLook::Awake() {
    // Subscribing in Awake comes before the post in Start, so a board built in answer to that post
    // is not missed.
    StaticBus<EventLevelConstructed>::Subscribe(this, &FirstLook::StaticBus_LevelConstructed);
}

void FirstLook::Start() {
    StaticBus<EventLevelStart>::Post();
}

void FirstLook::OnDestroy() {
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &FirstLook::StaticBus_LevelConstructed);
}

void FirstLook::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    Engine::Camera* camera = _camera.get();
    if (!camera || !e.level()) return;
    Engine::Rect bounds = e.level()->bounds();
    float width = bounds.width + 2 * kMargin, height = bounds.height + 2 * kMargin;
    camera->orthographic(true);
    // The orthographic size is half the visible height, so the width is first turned into the
    // height it needs. A board of 8 by 6 becomes 9 by 7 with margins; at aspect 0.5 that is max(7,
    // 18) / 2 = 9.
    camera->orthographicSize(std::max(height, width / camera->aspect()) / 2);
    Engine::Vector2 centre = bounds.center();
    Engine::Transform* t = camera->transform();
    // The camera's z is kept, since the board must stay in front of it.
    t->position({centre.x, centre.y, t->position().z});
}

}  // namespace Game
