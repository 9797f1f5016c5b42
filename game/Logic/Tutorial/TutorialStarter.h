#pragma once

#include "engine/core/Prefab.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventLevelStart;

// Opens the tutorial popup at every start of the first level.
class TutorialStarter : public QorFramework::MonoCached {
public:
    TutorialStarter() { _receivesUpdates = false; }

    // Authored.
    void popup(const Engine::Prefab* value) { _popup = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);

    const Engine::Prefab* _popup = nullptr;
};

}  // namespace Game
