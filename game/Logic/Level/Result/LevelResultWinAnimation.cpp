/*
 * Builds one tween sequence when the win popup wakes and lets it run the whole celebration. The
 * start values come from LevelResult's statics, the final wisdom from DataPlayer, and the bar from
 * the won level's place in its reward stage. The sequence ends in one of two ways: straight to the
 * next-level button, or through the reward popup, whose closing brings the button. Both routes,
 * and the fallbacks for a missing stage or popup, meet in ShowNextLevelButton, which replaces the
 * sequence with its own.
 */
#include "game/Logic/Level/Result/LevelResultWinAnimation.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Level/Result/LevelResult.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"

namespace Game {

using Engine::Tweens;
using Engine::Vector3;

void LevelResultWinAnimation::Awake() {
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (Engine::Transform* button = _continue.get()) button->localScale({0, 0, 0});
    InitSequence();
}

void LevelResultWinAnimation::OnDestroy() {
    // The callbacks capture a bare `this`, so the sequence must not outlive the component.
    if (_sequence) _sequence->Kill();
}

void LevelResultWinAnimation::InitSequence() {
    int progress = 0;
    // Looked up by the index kept at the win, because the current level index has already moved
    // on. `progress` includes the won level: the third of five gives 3, so the bar starts from 2.
    const LevelRewardConfig* stage = FactoryLevel::GetRewardConfig(LevelResult::indexBegin(), progress);
    const int count = stage ? stage->completeCount() : 0;
    const int wisdomBegin = LevelResult::wisdomBegin();
    // The wisdom was granted before the popup opened, so the stored value is already the end of
    // the count.
    const int wisdomEnd = DataPlayer::wisdom();

    if (_sequence) _sequence->Kill();
    _sequence = Tweens::NewSequence();
    _sequence->SetUpdate(false);
    _sequence->AppendCallback([this, wisdomBegin] {
        if (Engine::Text* text = _txtWisdom.get()) text->text(std::to_string(wisdomBegin));
    });
    _sequence->AppendCallback([this, progress, count] {
        ShowProgress(progress - 1, count);
        // The bar shows the stage as it stood before this win while the wisdom counts up.
        if (Engine::Image* bar = _imgRewardProgress.get(); bar && count > 0)
            bar->fillAmount(static_cast<float>(progress - 1) / static_cast<float>(count));
    });
    _sequence->AppendInterval(_appearDelay);
    const Engine::Ptr<Engine::Transform> panels[] = {_title, _wisdom, _reward};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) _sequence->AppendInterval(_appearDelayBetween);
        // A missing panel still takes up its time, so the steps after it keep their timing.
        if (Engine::Transform* panel = panels[i].get())
            _sequence->Append(Tweens::Scale(panel, Vector3{1, 1, 1}, _appearDuration)
                                  ->SetStartValue(Vector3{0, 0, 0})
                                  ->SetEase(_appearEase));
        else
            _sequence->AppendInterval(_appearDuration);
    }
    _sequence->AppendInterval(_wisdomDelay);
    if (Engine::Transform* wisdom = _wisdom.get()) {
        _sequence->Append(
            Tweens::Scale(wisdom, _wisdomScaleValue, _wisdomInDuration)->SetEase(_wisdomInEase));
        _sequence->Join(Tweens::Value<int>(wisdomBegin, wisdomEnd, _wisdomInDuration, [this](int value) {
                            if (Engine::Text* text = _txtWisdom.get()) text->text(std::to_string(value));
                        })->SetEase(_wisdomInEase));
        _sequence->Append(Tweens::Scale(wisdom, 1.0f, _wisdomOutDuration)->SetEase(_wisdomOutEase));
    }
    _sequence->AppendInterval(_rewardDelay);

    if (count <= 0) {
        // No stage to advance (logged by the lookup): the player still goes on.
        _sequence->AppendCallback([this] { ShowNextLevelButton(); });
        return;
    }
    // For the third level of five the bar goes from 0.4 to 0.6, and the text from "2/5" to "3/5".
    const float from = static_cast<float>(progress - 1) / static_cast<float>(count);
    const float to = static_cast<float>(progress) / static_cast<float>(count);
    // Without a bar, an idle tween of the same length gives the joined text something to run
    // beside and keeps the timing.
    if (Engine::Image* bar = _imgRewardProgress.get())
        _sequence->Append(
            Tweens::FillAmount(bar, to, _rewardDuration)->SetStartValue(from)->SetEase(_rewardEase));
    else
        _sequence->Append(Tweens::Value<float>(from, to, _rewardDuration, [](float) {}));
    _sequence->Join(Tweens::Value<int>(progress - 1, progress, _rewardDuration,
                                       [this, count](int value) { ShowProgress(value, count); }));

    // Reached when the won level is the last of its stage: 5 of 5 gives exactly 1.
    if (to >= 1) {
        int amount = 0;
        if (stage->items().empty())
            QOR_LOG_ERROR_T(LevelResultWinAnimation, "the reward stage of level index " +
                                                         std::to_string(LevelResult::indexBegin()) +
                                                         " has no items: nothing to pay");
        else
            amount = stage->items().front().amount();
        // With no items the popup still opens, with an amount of 0, and its closing still brings
        // the button.
        _sequence->AppendCallback([this, amount] { OpenRewardPopup(amount); });
        if (Engine::CanvasGroup* group = _canvasGroup.get())
            _sequence->Append(Tweens::Fade(group, 0.0f, 0.3f)->SetEase(Engine::Ease::OutSine));
    } else {
        _sequence->AppendCallback([this] { ShowNextLevelButton(); });
    }
}

void LevelResultWinAnimation::OpenRewardPopup(int rewardCount) {
    QorFramework::Popup* popup = _rewardPopup ? QorFramework::PopupManager::Create(*_rewardPopup) : nullptr;
    if (!popup) {
        // Without the reward popup the player must still be able to go on.
        QOR_LOG_ERROR_T(LevelResultWinAnimation, "no reward popup to open");
        ShowNextLevelButton();
        return;
    }
    if (LevelResultWinReward* reward = popup->GetComponent<LevelResultWinReward>())
        reward->Construct(rewardCount);
    else
        QOR_LOG_ERROR_T(LevelResultWinAnimation, "the reward popup has no LevelResultWinReward");
    // The popup is a separate object that may close after this component is gone, so the callback
    // checks a handle instead of using `this`.
    Engine::Ptr<LevelResultWinAnimation> self(this);
    popup->onCloseEnd().Add(this, [self] {
        if (LevelResultWinAnimation* animation = self.get()) animation->ShowNextLevelButton();
    });
}

void LevelResultWinAnimation::ShowNextLevelButton() {
    // Undoes the fade behind the reward popup; killing the sequence stops a fade still running
    // from pulling the alpha down again. When no popup could be created, the kill also cancels the
    // fade before it starts.
    if (Engine::CanvasGroup* group = _canvasGroup.get()) group->alpha(1);
    if (_sequence) _sequence->Kill();
    _sequence = Tweens::NewSequence();
    if (Engine::Transform* button = _continue.get())
        _sequence->Append(Tweens::Scale(button, 1.0f, 0.3f)->SetEase(Engine::Ease::OutBack));
}

void LevelResultWinAnimation::ShowProgress(int done, int count) {
    if (Engine::Text* text = _txtRewardProgress.get())
        text->text(std::to_string(done) + "/" + std::to_string(count));
}

}  // namespace Game
