#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Event.h"
#include "framework/Runtime/Patterns/StateMachine/IStateMachine.h"
#include "framework/Runtime/Patterns/StateMachine/LabelText.h"

namespace QorFramework {

// A finite-state machine whose states are named by labels. The owner adds its states, enters the
// first by writing CurrentState, calls Update() from its own frame step and changes state by
// writing CurrentState again. Main thread only.
//
// A change to label L: the current state is remembered as the previous one, its stop handler
// runs, the state under L becomes current, its start handler runs, then OnStateChanged is raised.
// Changing to the current label runs stop and start again. A handler may change state itself; the
// inner change runs to the end before the outer one goes on. A handler that throws ends the
// change where it stands.
//
// Errors: changing to a label never added throws std::out_of_range after the stop handler has
// run (the old state stays current); reading CurrentState, PreviousState or ToString() before the
// first change throws std::logic_error.
template <class TLabel>
class StateMachine {
public:
    using Action = std::function<void()>;

    struct State {
        State(TLabel label_, Action onStart_, Action onUpdate_, Action onStop_)
            : label(std::move(label_)),
              onStart(std::move(onStart_)),
              onStop(std::move(onStop_)),
              onUpdate(std::move(onUpdate_)) {}

        const TLabel label;
        const Action onStart;
        const Action onStop;
        const Action onUpdate;
    };

    StateMachine() = default;

    // Replaces a state of the same label without notice; a current state so replaced keeps
    // running its old handlers until the next change.
    void AddState(TLabel label, Action onStart, Action onUpdate, Action onStop) {
        auto state =
            std::make_shared<const State>(label, std::move(onStart), std::move(onUpdate), std::move(onStop));
        stateDictionary.insert_or_assign(std::move(label), std::move(state));
    }
    void AddState(TLabel label, Action onStart, Action onUpdate) {
        AddState(std::move(label), std::move(onStart), std::move(onUpdate), nullptr);
    }
    void AddState(TLabel label, Action onStart) {
        AddState(std::move(label), std::move(onStart), nullptr, nullptr);
    }
    void AddState(TLabel label) { AddState(std::move(label), nullptr, nullptr, nullptr); }

    // Init() runs at once. The object must outlive the machine.
    void AddState(TLabel label, IStateMachine& stateMachine) {
        stateMachine.Init();
        IStateMachine* backing = &stateMachine;
        AddState(
            std::move(label), [backing] { backing->OnStart(); }, [backing] { backing->OnUpdate(); },
            [backing] { backing->OnStop(); });
    }

    // Entering the state restarts the sub-machine at its start state; updating it updates the
    // sub-machine; leaving it leaves the sub-machine as it is. The sub-machine must outlive this one.
    template <class TSubStateLabel>
    void AddState(TLabel label, StateMachine<TSubStateLabel>& subMachine,
                  TSubStateLabel subMachineStartState) {
        StateMachine<TSubStateLabel>* sub = &subMachine;
        AddState(
            std::move(label), [sub, start = std::move(subMachineStartState)] { sub->CurrentState(start); },
            [sub] { sub->Update(); });
    }

    TLabel CurrentState() const { return Require(currentState, "CurrentState").label; }

    void CurrentState(const TLabel& label) {
        previousState = currentState;
        // Held here so that a handler re-adding or leaving its own state cannot free it mid-call.
        std::shared_ptr<const State> leaving = currentState;
        if (leaving && leaving->onStop) leaving->onStop();

        auto found = stateDictionary.find(label);
        if (found == stateDictionary.end())
            throw std::out_of_range("StateMachine: no state was added under the label '" + LabelText(label) +
                                    "'");
        currentState = found->second;

        std::shared_ptr<const State> entering = currentState;
        if (entering->onStart) entering->onStart();
        OnStateChanged.Raise();
    }

    // The label before the last change; the current label until there has been a second change.
    TLabel PreviousState() const {
        if (previousState) return previousState->label;
        return Require(currentState, "PreviousState").label;
    }

    void Update() {
        std::shared_ptr<const State> state = currentState;
        if (state && state->onUpdate) state->onUpdate();
    }

    std::string ToString() const { return LabelText(Require(currentState, "ToString").label); }

    Engine::Event<> OnStateChanged;

private:
    static const State& Require(const std::shared_ptr<const State>& state, const char* what) {
        if (!state)
            throw std::logic_error(std::string("StateMachine::") + what +
                                   ": there is no state before the first change");
        return *state;
    }

    std::unordered_map<TLabel, std::shared_ptr<const State>> stateDictionary;
    std::shared_ptr<const State> currentState;
    std::shared_ptr<const State> previousState;
};

}  // namespace QorFramework
