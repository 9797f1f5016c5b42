#pragma once

#include <memory>
#include <vector>

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventBoosterActive;
class EventLevelResume;
class EventLevelStart;
class ICommand;

// Runs the board's commands and keeps them on one stack for the level, shared by every instance,
// so the Undo booster can take back the latest collect. It tells the booster buttons through
// EventBoosterEnable(Undo, ...) whether anything is left to undo, and the rest of the game through
// EventBoardChanged when a move is whole.
class CommandManager : public QorFramework::MonoCached {
public:
    // Records and runs the command. Re-entrant: a collect may execute a score inside its own run.
    static void Execute(std::shared_ptr<ICommand> command);
    // Takes back the most recent command; nothing (and no post) on an empty stack.
    static void Undo();

    // Holds EventBoardChanged back while it lives, so that a move made of several commands (a
    // Match) is told once, when it is whole.
    class Batch {
    public:
        Batch() { ++_depth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The stack, oldest first.
    static const std::vector<std::shared_ptr<ICommand>>& stack() { return _stack; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_BoosterActive(const EventBoosterActive& e);
    void StaticBus_LevelResume(const EventLevelResume& e);

    static void Prepare();

    static inline std::vector<std::shared_ptr<ICommand>> _stack;
    // Commands and batches under way; the board has changed once it is back to 0.
    static inline int _depth = 0;
};

}  // namespace Game
