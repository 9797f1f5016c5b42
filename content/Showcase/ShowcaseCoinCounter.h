#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"

namespace Game {

// The showcase's coin counter: counts up as the collect effect's coins land on it.
class ShowcaseCoinCounter final : public Engine::Behaviour {
public:
    ShowcaseCoinCounter() { _receivesUpdates = false; }

    Engine::Ptr<QorFramework::QorCollectDestination> destination;
    Engine::Ptr<Engine::Text> label;

    int coins() const { return _shown; }
    void coins(int value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Destination_EventReturnBegin(int amount);
    void Destination_EventReturn(float share);
    void Destination_EventReturnEnd();
    void Show(int value);

    int _shown = 0;
    int _from = 0;
    int _to = 0;
};

}  // namespace Game
