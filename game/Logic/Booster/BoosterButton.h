#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"
#include "game/Event/Booster/BoosterType.h"

namespace Engine {
class GameObject;
}

namespace Game {

class EventBoosterEnable;
class EventLevelStart;

// One booster's button on the level screen. It shows the booster locked below its unlock level,
// else its stock, or with none in stock its price when the coins cover it, or else a rewarded-ad
// offer. A tap spends one from stock, pays the price, or plays a rewarded ad, and then fires the
// booster with EventBoosterActive.
class BoosterButton : public QorFramework::UIButtonBase {
public:
    BoosterButton() { _receivesUpdates = false; }

    // Authored before the object comes to life.
    void objCount(Engine::GameObject* value) { _objCount = value; }
    void objPrice(Engine::GameObject* value) { _objPrice = value; }
    void objAds(Engine::GameObject* value) { _objAds = value; }
    void objLocked(Engine::GameObject* value) { _objLocked = value; }
    void objUnlocked(Engine::GameObject* value) { _objUnlocked = value; }
    void txtCount(Engine::Text* value) { _txtCount = value; }
    void txtPrice(Engine::Text* value) { _txtPrice = value; }
    void txtLocked(Engine::Text* value) { _txtLocked = value; }
    void type(BoosterType value) { _type = value; }
    void sfxActive(const QorFramework::AudioConfig* value) { _sfxActive = value; }
    // The tile's face and its colours, and the group over its icon and badges: with nothing to
    // undo the Undo tile shows grey and faded, as a locked one does.
    void face(Engine::Image* value, Engine::Color normal, Engine::Color unavailable) {
        _face = value;
        _faceNormal = normal;
        _faceUnavailable = unavailable;
    }
    void groupUnlocked(Engine::CanvasGroup* value) { _groupUnlocked = value; }

    BoosterType type() const { return _type; }
    bool enabled() const { return _enabled; }
    bool available() const { return _available; }
    // Undo with nothing to take back: drawn unavailable, and a tap says why.
    bool nothingToUndo() const { return _type == BoosterType::Undo && !_available; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Button_OnClick() override;

private:
    void StaticBus_BoosterEnabled(const EventBoosterEnable& e);
    void StaticBus_LevelStart(const EventLevelStart& e);
    void DataCurrencyCoin_EventValueChanged(float coin);
    void DataBoosterStock_EventValueChanged(int stock);

    void Refresh();
    void UpdateUnlocked();
    void UpdateButton();
    void ActiveBooster();
    void UpdateLook();

    Engine::Ptr<Engine::GameObject> _objCount;
    Engine::Ptr<Engine::GameObject> _objPrice;
    Engine::Ptr<Engine::GameObject> _objAds;
    Engine::Ptr<Engine::GameObject> _objLocked;
    Engine::Ptr<Engine::GameObject> _objUnlocked;
    Engine::Ptr<Engine::Text> _txtCount;
    Engine::Ptr<Engine::Text> _txtPrice;
    Engine::Ptr<Engine::Text> _txtLocked;
    BoosterType _type = BoosterType::Undo;
    const QorFramework::AudioConfig* _sfxActive = nullptr;
    Engine::Ptr<Engine::Image> _face;
    Engine::Color _faceNormal{1, 1, 1, 1};
    Engine::Color _faceUnavailable{1, 1, 1, 1};
    Engine::Ptr<Engine::CanvasGroup> _groupUnlocked;
    bool _enabled = false;
    bool _available = false;
};

}  // namespace Game
