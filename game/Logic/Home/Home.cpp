#include "game/Logic/Home/Home.h"

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelComing.h"
#include "game/Event/Level/EventLevelStart.h"

namespace Game {

using QorFramework::StaticBus;

void Home::Awake() {
    // Subscribed in Awake, not Start, so that a home start posted between the two is heard;
    // `_shownEarly` then keeps Start from hiding the screen again.
    StaticBus<EventHomeStart>::Subscribe(this, &Home::StaticBus_HomeStart);
}

void Home::Start() {
    if (Engine::Button* play = _btnPlay.get()) play->onClick.Add(this, &Home::BtnPlay_OnClick);
    // An EventHomeStart heard before this first Start has already shown the screen.
    if (QorFramework::UIGroup* group = _uiGroup.get(); group && !_shownEarly) group->Hide(nullptr, true);
}

void Home::OnDestroy() {
    StaticBus<EventHomeStart>::Unsubscribe(this, &Home::StaticBus_HomeStart);
    if (Engine::Button* play = _btnPlay.get()) play->onClick.Remove(this, &Home::BtnPlay_OnClick);
}

void Home::StaticBus_HomeStart(const EventHomeStart&) {
    _shownEarly = true;
    _isLeaving = false;
    if (QorFramework::UIGroup* group = _uiGroup.get()) group->Show();
}

void Home::BtnPlay_OnClick() {
    _isLeaving = true;
    QorFramework::UIGroup* group = _uiGroup.get();
    if (!group) {
        StaticBus<EventLevelStart>::Post();
        return;
    }
    // The board is built once the home screen is gone; its art is made ready meanwhile.
    StaticBus<EventLevelComing>::Post();
    group->Hide([] { StaticBus<EventLevelStart>::Post(); });
}

}  // namespace Game
