#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"

namespace Game {

class EventLevelContinue;
class EventLevelExit;
class EventLevelResult;
class EventLevelStart;
class LevelGUIShowCondition;

// The controls over the board: shown at every level start, frozen at the result and hidden
// shortly after, and shown again when a lost level plays on. The pause button opens the pause
// menu; the back button asks whether to leave (the board would be lost). Once the level is left
// (EventLevelExit) the controls hide and then the player goes home.
class LevelGUI : public QorFramework::MonoCached {
public:
    LevelGUI() { _receivesUpdates = false; }

    // Authored.
    void uiGroup(QorFramework::UIGroup* value) { _uiGroup = value; }
    void btnBack(Engine::Button* value) { _btnBack = value; }
    void btnPause(Engine::Button* value) { _btnPause = value; }
    // The pause menu, and the question before leaving; without one the back button leaves at once.
    void popupPause(const Engine::Prefab* value) { _popupPause = value; }
    void popupLeave(const Engine::Prefab* value) { _popupLeave = value; }
    float endDelay() const { return _endDelay; }
    void endDelay(float value) { _endDelay = value; }

    QorFramework::UIGroup* uiGroup() const { return _uiGroup.get(); }
    Engine::Button* btnBack() const { return _btnBack.get(); }
    Engine::Button* btnPause() const { return _btnPause.get(); }
    // The pause menu while it is up.
    QorFramework::Popup* pauseMenu() const { return _pauseMenu.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void StaticBus_LevelExit(const EventLevelExit& e);
    void StaticBus_LevelContinue(const EventLevelContinue& e);
    void BtnBack_OnClick();
    void BtnPause_OnClick();
    void ReturnHome();

    Engine::Ptr<QorFramework::UIGroup> _uiGroup;
    Engine::Ptr<Engine::Button> _btnBack;
    Engine::Ptr<Engine::Button> _btnPause;
    const Engine::Prefab* _popupPause = nullptr;
    const Engine::Prefab* _popupLeave = nullptr;
    float _endDelay = 0.5f;
    Engine::Ptr<LevelGUIShowCondition> _showCondition;
    Engine::Ptr<QorFramework::Popup> _pauseMenu;
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace Game
