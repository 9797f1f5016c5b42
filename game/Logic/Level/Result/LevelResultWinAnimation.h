#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The celebration of the win popup: the title, wisdom and reward panels pop in one after
// another, the wisdom counts up to the new value while its panel swells, then the reward bar
// advances by the won level. The last level of a reward stage opens the reward popup (the win
// popup fades out behind it); otherwise, or once the reward popup has closed, the next-level
// button pops in.
class LevelResultWinAnimation : public QorFramework::MonoCached {
public:
    LevelResultWinAnimation() { _receivesUpdates = false; }

    // Authored.
    void title(Engine::Transform* value) { _title = value; }
    void wisdom(Engine::Transform* value) { _wisdom = value; }
    void reward(Engine::Transform* value) { _reward = value; }
    void continueButton(Engine::Transform* value) { _continue = value; }
    void txtWisdom(Engine::Text* value) { _txtWisdom = value; }
    void txtRewardProgress(Engine::Text* value) { _txtRewardProgress = value; }
    void imgRewardProgress(Engine::Image* value) { _imgRewardProgress = value; }
    void rewardPopup(const Engine::Prefab* value) { _rewardPopup = value; }

    float appearDelay() const { return _appearDelay; }
    float appearDelayBetween() const { return _appearDelayBetween; }
    float appearDuration() const { return _appearDuration; }
    float wisdomDelay() const { return _wisdomDelay; }
    float wisdomInDuration() const { return _wisdomInDuration; }
    float wisdomOutDuration() const { return _wisdomOutDuration; }
    float rewardDelay() const { return _rewardDelay; }
    float rewardDuration() const { return _rewardDuration; }

    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitSequence();
    void ShowNextLevelButton();
    void OpenRewardPopup(int rewardCount);
    void ShowProgress(int done, int count);

    Engine::Ptr<Engine::Transform> _title;
    Engine::Ptr<Engine::Transform> _wisdom;
    Engine::Ptr<Engine::Transform> _reward;
    Engine::Ptr<Engine::Transform> _continue;
    Engine::Ptr<Engine::Text> _txtWisdom;
    Engine::Ptr<Engine::Text> _txtRewardProgress;
    Engine::Ptr<Engine::Image> _imgRewardProgress;
    float _appearDelay = 0.5f;
    float _appearDelayBetween = 0.1f;
    float _appearDuration = 0.45f;
    Engine::Ease _appearEase = Engine::Ease::OutBack;
    float _wisdomDelay = 0.2f;
    float _wisdomScaleValue = 1.5f;
    float _wisdomInDuration = 0.7f;
    Engine::Ease _wisdomInEase = Engine::Ease::OutSine;
    float _wisdomOutDuration = 0.3f;
    Engine::Ease _wisdomOutEase = Engine::Ease::Linear;
    float _rewardDelay = 0.1f;
    float _rewardDuration = 0.5f;
    Engine::Ease _rewardEase = Engine::Ease::OutSine;
    const Engine::Prefab* _rewardPopup = nullptr;
    std::shared_ptr<Engine::Sequence> _sequence;
    Engine::Ptr<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace Game
