/*
 * Runs commands on a shared stack and reports the outcome over the static bus. Execute pushes a
 * command, runs it, lets it wipe its own id and posts whether Undo has anything left; Undo pops
 * the newest command and calls its Undo. Both hold a Batch, and the outermost one posts
 * EventBoardChanged as it ends. A level start empties the stack, while a resumed level refills it.
 */
#include "game/Logic/Command/CommandManager.h"

#include <utility>

#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Event/Level/EventBoardChanged.h"
#include "game/Event/Level/EventLevelResume.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Command/ICommand.h"

namespace Game {

using QorFramework::StaticBus;

void CommandManager::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &CommandManager::StaticBus_LevelStart);
    StaticBus<EventBoosterActive>::Subscribe(this, &CommandManager::StaticBus_BoosterActive);
    StaticBus<EventLevelResume>::Subscribe(this, &CommandManager::StaticBus_LevelResume);
}

void CommandManager::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &CommandManager::StaticBus_LevelStart);
    StaticBus<EventBoosterActive>::Unsubscribe(this, &CommandManager::StaticBus_BoosterActive);
    StaticBus<EventLevelResume>::Unsubscribe(this, &CommandManager::StaticBus_LevelResume);
}

// Nested batches post once: a score executed inside a collect takes _depth from 1 to 2 and back to
// 1, and the collect's own batch then reaches 0 and posts.
CommandManager::Batch::~Batch() {
    if (--_depth == 0) StaticBus<EventBoardChanged>::Post();
}

void CommandManager::Execute(std::shared_ptr<ICommand> command) {
    if (!command) {
        QOR_LOG_ERROR_T(CommandManager, "Execute: no command");
        return;
    }
    Prepare();
    Batch batch;
    // Pushed before it runs, so a command executed from inside it lands above it.
    _stack.push_back(command);
    // A nested Execute may grow or shrink the stack meanwhile; `command` keeps this one alive.
    command->Execute();
    if (command->ClearSameID()) {
        // The index stays put after an erase because the next entry slides into its place: ids 5,
        // 7, 5 wiped for 5 leave just 7.
        for (size_t i = 0; i < _stack.size();) {
            if (_stack[i]->ID() == command->ID())
                _stack.erase(_stack.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    StaticBus<EventBoosterEnable>::Post(EventBoosterEnable(BoosterType::Undo, !_stack.empty()));
}

void CommandManager::Undo() {
    if (_stack.empty()) return;
    Batch batch;
    std::shared_ptr<ICommand> command = std::move(_stack.back());
    _stack.pop_back();
    command->Undo();
    if (_stack.empty()) StaticBus<EventBoosterEnable>::Post(EventBoosterEnable(BoosterType::Undo, false));
}

void CommandManager::StaticBus_LevelStart(const EventLevelStart&) {
    _stack.clear();
}

void CommandManager::StaticBus_LevelResume(const EventLevelResume& e) {
    _stack.clear();
    // Restored commands are pushed without being run, and the last entry of undo() is the first to
    // be taken back.
    for (const EventLevelResume::Collect& collect : e.undo())
        if (collect.stone) _stack.push_back(CommandStoneCollect::Restored(collect.stone, collect.position));
    StaticBus<EventBoosterEnable>::Post(EventBoosterEnable(BoosterType::Undo, !_stack.empty()));
}

void CommandManager::StaticBus_BoosterActive(const EventBoosterActive& e) {
    if (e.type() == BoosterType::Undo) Undo();
}

void CommandManager::Prepare() {
    // A local static is initialised once, so the reset callback is registered on the first Execute
    // alone.
    static const bool registered = (QorFramework::QorStatics::Register([] {
                                        _stack.clear();
                                        _depth = 0;
                                    }),
                                    true);
    (void)registered;
}

}  // namespace Game
