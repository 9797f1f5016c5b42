#pragma once

#include "engine/core/Prefab.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The back key (Escape on the desktop) on the home screen with no popup open asks whether to
// quit; with a popup open the popup itself answers it by closing.
class HomeBackKey : public QorFramework::MonoCached {
public:
    HomeBackKey() = default;

    // Authored: the question's popup.
    void quitPopup(const Engine::Prefab* value) { _quitPopup = value; }

protected:
    void Update() override;

private:
    const Engine::Prefab* _quitPopup = nullptr;
};

}  // namespace Game
