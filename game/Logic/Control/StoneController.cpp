/*
 * Turns world-space presses and releases into focus, shake and collect actions on stones. A press
 * looks up the pickable stone by physics and stores it in _stoneDict under its pointer id; the
 * release takes that entry out and looks the position up again. Collecting happens when both
 * lookups give the same stone, and it runs as a command through CommandManager. A press that finds
 * no pickable stone falls back to a geometric search of the level, used just for the covered-stone
 * response.
 */
#include "game/Logic/Control/StoneController.h"

#include <cmath>
#include <memory>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Event/Control/EventControlDown.h"
#include "game/Event/Control/EventControlUp.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

void StoneController::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &StoneController::StaticBus_LevelStart);
    StaticBus<EventControlDown>::Subscribe(this, &StoneController::StaticBus_ControlDown);
    StaticBus<EventControlUp>::Subscribe(this, &StoneController::StaticBus_ControlUp);
}

void StoneController::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &StoneController::StaticBus_LevelStart);
    StaticBus<EventControlDown>::Unsubscribe(this, &StoneController::StaticBus_ControlDown);
    StaticBus<EventControlUp>::Unsubscribe(this, &StoneController::StaticBus_ControlUp);
}

void StoneController::StaticBus_LevelStart(const EventLevelStart&) {
    // Presses held over from the previous level must not match a release in the new one.
    _stoneDict.clear();
}

void StoneController::StaticBus_ControlDown(const EventControlDown& e) {
    Stone* stone = GetStoneAtPosisiton(e.position());
    if (!stone) {
        // A press on a covered stone is answered, so a new player can tell it from a miss.
        if (Stone* covered = GetBoardStoneAt(e.position())) {
            covered->Shake();
            PlayCoveredSound();
        }
        return;
    }
    // emplace leaves an existing entry untouched, so when added is false, it->second is still the
    // stone of the earlier press.
    auto [it, added] = _stoneDict.emplace(e.id(), stone);
    if (!added) {
        // A press whose release never came: that stone shrinks back and the new press counts.
        QOR_LOG_WARNING_T(StoneController,
                          "pointer " + std::to_string(e.id()) + " pressed again without a release");
        // The same stone pressed twice keeps its focus; the entry may also be null if its stone is
        // gone.
        if (Stone* old = it->second.get(); old && old != stone) old->Unfocus();
        it->second = stone;
    }
    stone->Focus();
}

void StoneController::StaticBus_ControlUp(const EventControlUp& e) {
    auto it = _stoneDict.find(e.id());
    if (it == _stoneDict.end()) return;
    // Copied out first, because erase invalidates the iterator. The entry goes whatever the
    // outcome, so the pointer starts its next press with no leftover.
    Engine::Ptr<Stone> pressed = it->second;
    _stoneDict.erase(it);
    // The board may have been emptied since the press, or another pointer has collected the
    // stone meanwhile: shrinking it now would stop its flight to the tray in mid-air.
    if (!pressed || pressed->isCollected()) return;
    // Focus ends on a release anywhere; sliding off the stone before letting go cancels the pick.
    pressed->Unfocus();
    Stone* stone = GetStoneAtPosisiton(e.position());
    if (!stone || stone != pressed.get()) return;
    PlayCollectSound();
    CommandManager::Execute(std::make_shared<CommandStoneCollect>(stone));
}

Stone* StoneController::GetStoneAtPosisiton(Engine::Vector3 position) const {
    // A ray of length 0.1 going up from the point, limited to the layers in _stoneLayerMask. A hit
    // object without a Stone component also gives null.
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast({position.x, position.y}, {0, 1}, 0.1f, _stoneLayerMask);
    if (!hit) return nullptr;
    return hit.collider()->gameObject()->GetComponent<Stone>();
}

Stone* StoneController::GetBoardStoneAt(Engine::Vector3 position) {
    Level* level = Engine::FindObjectOfType<Level>();
    if (!level) return nullptr;
    Stone* top = nullptr;
    float topZ = 0;
    // Positions are compared directly here, since the masked ray has already found nothing at this
    // point.
    for (const Engine::Ptr<Stone>& entry : level->stones()) {
        Stone* stone = entry.get();
        if (!stone || stone->isCollected() || !stone->gameObject()->activeInHierarchy()) continue;
        Engine::Vector3 at = stone->transformCached()->position();
        Engine::Vector3 scale = stone->transformCached()->lossyScale();
        // Treats a stone as a one-unit square times its scale, edges included and rotation
        // ignored: at x = 3 with scale 2 it spans x from 2 to 4.
        if (std::abs(position.x - at.x) > 0.5f * scale.x || std::abs(position.y - at.y) > 0.5f * scale.y)
            continue;
        // Higher layers stand nearer the camera.
        if (!top || at.z < topZ) {
            top = stone;
            topZ = at.z;
        }
    }
    return top;
}

}  // namespace Game

namespace Game {

void StoneController::PlayCoveredSound() {
    const QorFramework::AudioConfig* sound = FactoryAudio::stoneCovered();
    QorFramework::AudioManager::Play(sound);
    eventPlaySound.Raise(sound);
}

void StoneController::PlayCollectSound() {
    const QorFramework::AudioConfig* sound = FactoryAudio::stoneCollect();
    QorFramework::AudioManager::Play(sound);
    eventPlaySound.Raise(sound);
}

}  // namespace Game
