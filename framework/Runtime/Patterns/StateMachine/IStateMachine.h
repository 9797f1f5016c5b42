#pragma once

namespace QorFramework {

// An object that backs one state of a StateMachine. Init runs once, when the state is added.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    virtual void Init() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStop() = 0;
};

}  // namespace QorFramework
