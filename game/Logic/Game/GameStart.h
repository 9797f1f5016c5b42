#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

namespace Game {

// The game scene's way in: opens the loading popup and starts the main music; once the popup has
// closed, a consent form the ads held back comes, and once their consent question is over
// (answered, or not asked), a player who has not won a level yet goes straight into level 1 and
// everybody else lands on the home screen. A stage reward won and never claimed (the game ended before the
// Claim) is offered there again, in its locked popup, until it is claimed.
class GameStart : public QorFramework::MonoCached {
public:
    GameStart() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void loadingPopup(const Engine::Prefab* value) { _loadingPopup = value; }
    void bgmMain(const QorFramework::AudioConfig* value) { _bgmMain = value; }
    void rewardPopup(const Engine::Prefab* value) { _rewardPopup = value; }

    void LoadingPopup_OnCloseEnd();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void EnterGame();
    void OfferPendingReward();

    const Engine::Prefab* _loadingPopup = nullptr;
    const QorFramework::AudioConfig* _bgmMain = nullptr;
    const Engine::Prefab* _rewardPopup = nullptr;
    bool _entered = false;
    std::shared_ptr<Engine::Sequence> _levelComing;
};

}  // namespace Game
