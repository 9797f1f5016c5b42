#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"

namespace Game {

class EventHomeStart;

// The home screen: hidden until EventHomeStart, shown with its group's animation; Play hides it
// and only then starts the level, so the board is built behind a screen already gone.
class Home : public QorFramework::MonoCached {
public:
    Home() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void uiGroup(QorFramework::UIGroup* value) { _uiGroup = value; }
    void btnPlay(Engine::Button* value) { _btnPlay = value; }

    // From the Play press until the next EventHomeStart: the screen is going, and takes no keys.
    bool isLeaving() const { return _isLeaving; }

    void BtnPlay_OnClick();
    void StaticBus_HomeStart(const EventHomeStart& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ptr<QorFramework::UIGroup> _uiGroup;
    Engine::Ptr<Engine::Button> _btnPlay;
    bool _shownEarly = false;
    bool _isLeaving = false;
};

}  // namespace Game
