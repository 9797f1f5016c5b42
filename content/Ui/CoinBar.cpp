/*
 * Assembles the coin bar and connects three components to its parts: the currency display to the
 * count, and the collect destination and the animation to the same coin icon, so coins land on the
 * icon that pulses. The bar is switched off while this happens and gets its former state back at
 * the end.
 */
#include "content/Ui/CoinBar.h"

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"
#include "game/Logic/Currency/CurrencyBar.h"
#include "game/Logic/Currency/CurrencyBarAnimation.h"

namespace Game {

using namespace Engine;

CurrencyBar* CoinBar::Build(GameObject& parent, Vector2 anchor, Vector2 position) {
    Image* pill = GameUi::Panel(parent, "CurrencyBar", anchor, position, {kWidth, kHeight}, GameUi::kPanel);
    pill->raycastTarget(false);
    GameObject& bar = *pill->gameObject();
    // Authored before the bar comes to life.
    const bool wasActive = bar.activeSelf();
    bar.SetActive(false);
    // Created before the coin and the count, so it is drawn behind them.
    Image* cover = GameUi::Panel(bar, "Cover", {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight}, GameUi::kGold);
    cover->raycastTarget(false);
    Image* coin = GameUi::Icon(bar, "Coin", "coin", {0, 0.5f}, {kHeight / 2, 0}, 86);
    // The text takes what is left right of the coin, less a margin of 24: 320 - 110 - 24 = 186
    // wide, centred at 110 + 93 = 203, so it runs from 110 to 296.
    Text* count = GameUi::Label(bar, "Count", {0, 0.5f}, {kHeight + (kWidth - kHeight - 24) / 2, 0},
                                {kWidth - kHeight - 24, kHeight}, "0", 52, GameUi::kInk);
    auto* currency = bar.AddComponent<CurrencyBar>();
    currency->txtCount(count);
    auto* destination = bar.AddComponent<QorFramework::QorCollectDestination>();
    destination->target(coin->transform());
    destination->config(QorFramework::QorCollectConfig::Load(kCollectConfig));
    auto* animation = bar.AddComponent<CurrencyBarAnimation>();
    animation->target(coin->transform());
    animation->imgCover(cover);
    animation->targetScaleIn(1.25f, 0.08f, Ease::OutSine);
    animation->targetScaleOut(1, 0.12f, Ease::OutSine);
    animation->coverFadeIn(0.35f, 0.15f, Ease::OutSine);
    animation->coverFadeOut(0.3f, Ease::OutSine);
    bar.SetActive(wasActive);
    return currency;
}

}  // namespace Game
