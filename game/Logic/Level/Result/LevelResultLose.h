#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The lose popup: its replay button builds the same level again, its home button goes home, and
// once Undo is unlocked its undo button takes the stone that filled the tray back to the board,
// paid as the Undo booster is (stock, else coins, else a rewarded ad, with the same badges), and
// the level plays on (EventLevelContinue, then the Undo booster fires).
class LevelResultLose : public QorFramework::MonoCached {
public:
    LevelResultLose() { _receivesUpdates = false; }

    // Authored.
    void btnReplay(Engine::Button* value) { _btnReplay = value; }
    void btnHome(Engine::Button* value) { _btnHome = value; }
    void btnUndo(Engine::Button* value) { _btnUndo = value; }
    // What it costs: the stock left, the price in coins, or an ad.
    void undoBadges(Engine::GameObject* count, Engine::Text* txtCount, Engine::GameObject* price,
                    Engine::Text* txtPrice, Engine::GameObject* ads) {
        _objCount = count;
        _txtCount = txtCount;
        _objPrice = price;
        _txtPrice = txtPrice;
        _objAds = ads;
    }
    // With Undo still locked its row goes and the panel is `undoRowHeight` shorter.
    void panel(Engine::RectTransform* value, float undoRowHeight) {
        _panel = value;
        _undoRowHeight = undoRowHeight;
    }
    void sfxUndo(const QorFramework::AudioConfig* value) { _sfxUndo = value; }

    // Undo is open at this level.
    bool offersUndo() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BtnReplay_OnClick();
    void BtnHome_OnClick();
    void BtnUndo_OnClick();
    void DataCurrencyCoin_EventValueChanged(float coin);

    void UpdateBadges();
    void PlayOn();

    Engine::Ptr<Engine::Button> _btnReplay;
    Engine::Ptr<Engine::Button> _btnHome;
    Engine::Ptr<Engine::Button> _btnUndo;
    Engine::Ptr<Engine::GameObject> _objCount;
    Engine::Ptr<Engine::Text> _txtCount;
    Engine::Ptr<Engine::GameObject> _objPrice;
    Engine::Ptr<Engine::Text> _txtPrice;
    Engine::Ptr<Engine::GameObject> _objAds;
    Engine::Ptr<Engine::RectTransform> _panel;
    float _undoRowHeight = 0;
    const QorFramework::AudioConfig* _sfxUndo = nullptr;
    Engine::Ptr<QorFramework::Popup> _popup;
    // One way out per popup, however many presses reach the buttons.
    bool _isPressed = false;
};

}  // namespace Game
