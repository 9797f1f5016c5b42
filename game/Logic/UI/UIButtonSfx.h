#pragma once

#include "engine/ui/IPointerDownHandler.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

namespace Game {

// The click sound of a button, on the press rather than the release, so it answers at once.
class UIButtonSfx : public QorFramework::MonoCached, public Engine::IPointerDownHandler {
public:
    UIButtonSfx() { _receivesUpdates = false; }

    // Optional; the game's button click otherwise.
    void sfxOverride(const QorFramework::AudioConfig* value) { _sfxOverride = value; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;

private:
    const QorFramework::AudioConfig* _sfxOverride = nullptr;
};

}  // namespace Game
