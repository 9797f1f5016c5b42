#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// A level lost to a full tray plays on: the player paid to take the stone that filled it back.
// Posted with no event object, just before that Undo runs: the level is open again (input, the
// saved board, the controls), and it records no loss.
class EventLevelContinue : public QorFramework::IEvent {};

}  // namespace Game
