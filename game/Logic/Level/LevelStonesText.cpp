/*
 * Recounts the whole board on each event instead of adjusting a running number, so a missed or
 * repeated event cannot leave the count drifting. The subscriptions last from Awake to OnDestroy,
 * and OnEnable recounts as well.
 */
#include "game/Logic/Level/LevelStonesText.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventBoardChanged.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Event/Level/EventLevelResume.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

void LevelStonesText::Awake() {
    UITextBase::Awake();
    StaticBus<EventLevelConstructed>::Subscribe(this, &LevelStonesText::StaticBus_LevelConstructed);
    StaticBus<EventBoardChanged>::Subscribe(this, &LevelStonesText::StaticBus_BoardChanged);
    StaticBus<EventLevelResume>::Subscribe(this, &LevelStonesText::StaticBus_LevelResume);
}

// The controls first wake after the first board was built: the board is found then.
void LevelStonesText::OnEnable() {
    // A level already received from an event is kept; the scene is searched only when there is
    // none.
    if (!_level) _level = Engine::FindObjectOfType<Level>();
    Refresh();
}

void LevelStonesText::OnDestroy() {
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &LevelStonesText::StaticBus_LevelConstructed);
    StaticBus<EventBoardChanged>::Unsubscribe(this, &LevelStonesText::StaticBus_BoardChanged);
    StaticBus<EventLevelResume>::Unsubscribe(this, &LevelStonesText::StaticBus_LevelResume);
}

void LevelStonesText::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    // The event's level replaces the old one before the recount, so the number belongs to the new
    // board.
    _level = e.level();
    Refresh();
}

void LevelStonesText::StaticBus_BoardChanged(const EventBoardChanged&) {
    Refresh();
}

void LevelStonesText::StaticBus_LevelResume(const EventLevelResume&) {
    Refresh();
}

void LevelStonesText::Refresh() {
    int left = 0;
    // With no level the count stays 0 and the label reads "0 stones left".
    if (Level* level = _level.get())
        for (const Engine::Ptr<Stone>& stone : level->stones())
            if (stone && !stone->isCollected()) ++left;
    _stonesLeft = left;
    // The count is stored before this check, so stonesLeft() is right even without a label.
    if (Engine::Text* label = text())
        label->text(left == 1 ? "1 stone left" : std::to_string(left) + " stones left");
}

}  // namespace Game
