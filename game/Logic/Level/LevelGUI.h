#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"

namespace Game {

class EventLevelResult;
class EventLevelStart;
class LevelGUIShowCondition;

// The controls over the board: shown at every level start, frozen at the result and hidden
// shortly after; the back button hides them and then takes the player home.
class LevelGUI : public QorFramework::MonoCached {
public:
    LevelGUI() { _receivesUpdates = false; }

    // Authored.
    void uiGroup(QorFramework::UIGroup* value) { _uiGroup = value; }
    void btnBack(Engine::Button* value) { _btnBack = value; }
    float endDelay() const { return _endDelay; }
    void endDelay(float value) { _endDelay = value; }

    QorFramework::UIGroup* uiGroup() const { return _uiGroup.get(); }
    Engine::Button* btnBack() const { return _btnBack.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void BtnBack_OnClick();
    void ReturnHome();

    Engine::Ptr<QorFramework::UIGroup> _uiGroup;
    Engine::Ptr<Engine::Button> _btnBack;
    float _endDelay = 0.5f;
    Engine::Ptr<LevelGUIShowCondition> _showCondition;
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace Game
