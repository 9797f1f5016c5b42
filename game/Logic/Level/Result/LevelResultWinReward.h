#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The reward popup at the end of a reward stage, or at a start with a reward still unclaimed:
// shows the coins and grants them once, on Claim, clearing the pending reward.
class LevelResultWinReward : public QorFramework::MonoCached {
public:
    LevelResultWinReward() { _receivesUpdates = false; }

    // Authored.
    void txtRewardCount(Engine::Text* value) { _txtRewardCount = value; }
    void btnClaim(Engine::Button* value) { _btnClaim = value; }

    void Construct(int rewardCount);
    int rewardCount() const { return _rewardCount; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BtnClaim_OnClick();

    Engine::Ptr<Engine::Text> _txtRewardCount;
    Engine::Ptr<Engine::Button> _btnClaim;
    int _rewardCount = 0;
    bool _isClaimed = false;
};

}  // namespace Game
