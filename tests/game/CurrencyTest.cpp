/*
 * Checks how an amount becomes short text and how the currency bar follows the balance. Two tables
 * drive the formatter, one with amounts and one with suffixes alone. The bar tests share a fixture
 * that builds the bar on a canvas; they write the balance through DataCurrency::coin(), advance
 * the engine's clock by hand and read the label back. The last test also sends coins flying, so
 * the balance, the animation's debt and the label can be compared frame by frame. The starting
 * balance is set before the bar is made, because that first amount is expected to appear without
 * counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectHelper.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"
#include "game/Data/DataCurrency.h"
#include "game/Logic/Currency/CurrencyBar.h"
#include "game/Logic/Currency/CurrencyBarAnimation.h"
#include "game/Logic/Utils/UtilsNumber.h"

using Game::CurrencyBar;
using Game::CurrencyBarAnimation;
using Game::DataCurrency;
using Game::UtilsNumber;

namespace {

struct FormatCase {
    float value;
    const char* text;
};

class UtilsNumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(UtilsNumberFormat, ShowsTheShortForm) {
    EXPECT_EQ(UtilsNumber::Format(GetParam().value), GetParam().text) << GetParam().value;
}

// Below 10000 the amount is rounded to a whole number. From 10000 on it is divided by a power of
// 1000 and cut, not rounded, to two decimals, with trailing zeros dropped: 12345 gives 12.345 and
// shows 12.34K, while 10001 shows 10K. The limit is tested before rounding, so 9999.5 shows 10000
// and not 10K. Finite negative amounts stay unshortened, and -0.4 loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, UtilsNumberFormat,
    ::testing::Values(FormatCase{0, "0"}, FormatCase{9999.4f, "9999"}, FormatCase{9999.5f, "10000"},
                      // Ties go to the even neighbour, in both directions.
                      FormatCase{2.5f, "2"}, FormatCase{3.5f, "4"}, FormatCase{-2.5f, "-2"},
                      FormatCase{-0.4f, "0"}, FormatCase{-15000, "-15000"}, FormatCase{-4294967296.0f, "-4294967296"},
                      FormatCase{10000, "10K"}, FormatCase{10001, "10K"}, FormatCase{10010, "10.01K"},
                      FormatCase{12345, "12.34K"}, FormatCase{999999, "999.99K"}, FormatCase{1000000, "1M"},
                      FormatCase{123456789.0f, "123.45M"}, FormatCase{2.5e9f, "2.5B"}, 
                      // The float nearest 10^12 lies just under it, and the cut keeps it there.
                      FormatCase{1e12f, "999.99B"}, FormatCase{1099511627776.0f, "1.09T"},
                      FormatCase{1125899906842624.0f, "1.12aa"}, FormatCase{1152921504606846976.0f, "1.15ab"},
                      FormatCase{std::numeric_limits<float>::max(), "340.28ah"},
                      FormatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      FormatCase{std::numeric_limits<float>::infinity(), "Inf"},
                      FormatCase{-std::numeric_limits<float>::infinity(), "-Inf"}));

struct SuffixCase {
    // The power of 1000. From 5 on, k - 5 is written in two letters as 26 * first + second: 31
    // leaves 26, which is 1 * 26 + 0 and gives "ba"; 57 leaves 52 and gives "ca".
    int k;
    const char* suffix;
};

class UtilsNumberSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(UtilsNumberSuffix, NamesThePowerOfAThousand) {
    EXPECT_EQ(UtilsNumber::Suffix(GetParam().k), GetParam().suffix) << "k = " << GetParam().k;
}

// A float stops near 1000^12, so the two-letter steps past it are checked on the suffix alone.
INSTANTIATE_TEST_SUITE_P(Table, UtilsNumberSuffix,
                         ::testing::Values(SuffixCase{0, ""}, SuffixCase{1, "K"}, SuffixCase{4, "T"},
                                           SuffixCase{5, "aa"}, SuffixCase{6, "ab"}, SuffixCase{30, "az"},
                                           SuffixCase{31, "ba"}, SuffixCase{56, "bz"}, SuffixCase{57, "ca"}));

// A coin bar on a canvas, built inactive so its fields are authored before it comes to life;
// with `animated`, the collect destination and the animation on the same object.
class CurrencyFixture : public GameTests::GameFixture {
protected:
    CurrencyFixture() {
        canvas = Engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
    }

    // The label already holds the balance when this returns, with no engine step needed. The
    // members icon, cover and animation stay null unless `animated` is set.
    CurrencyBar* MakeBar(bool animated = false) {
        Engine::GameObject* go = Engine::GameObject::Create("CurrencyBar", canvas->transform(), true);
        go->SetActive(false);
        go->rectTransform()->sizeDelta({300, 100});
        text = Engine::GameObject::Create("Count", go->transform(), true)->AddComponent<Engine::Text>();
        auto* bar = go->AddComponent<CurrencyBar>();
        bar->txtCount(text);
        if (animated) {
            icon = Engine::GameObject::Create("Icon", go->transform(), true);
            cover = Engine::GameObject::Create("Cover", go->transform(), true)->AddComponent<Engine::Image>();
            auto* destination = go->AddComponent<QorFramework::QorCollectDestination>();
            // The destination gets a plain pointer into the fixture's config member. The
            // flying-coins test spawns with the same object.
            destination->config(CoinConfig());
            animation = go->AddComponent<CurrencyBarAnimation>();
            animation->target(icon->transform());
            animation->imgCover(cover);
            // The tweens are short and linear, so a pulse (0.05 s up, 0.05 s down) and the cover's
            // 0.1 s fade are both over within the 0.5 s the test waits after the last landing.
            animation->targetScaleIn(1.2f, 0.05f, Engine::Ease::Linear);
            animation->targetScaleOut(1, 0.05f, Engine::Ease::Linear);
            animation->coverFadeIn(0.5f, 0.1f, Engine::Ease::Linear);
            animation->coverFadeOut(0.1f, Engine::Ease::Linear);
        }
        go->SetActive(true);
        return bar;
    }

    // One flying coin per coin up to 10, each flying 0.3 s straight to the bar.
    const QorFramework::QorCollectConfig* CoinConfig() {
        // Both count ranges end at 10, so a reward of 30 flies as ten coins worth about 3 each.
        nlohmann::json j = {{"_spawnDuration", 0.5f},
                            {"_spawnSamplePositions", nlohmann::json::array({{{"x", 0}, {"y", 0}}})},
                            {"_spawnCountInput", {1, 10}},
                            {"_spawnCountOutput", {1, 10}},
                            {"_steps", nlohmann::json::array({{{"type", "QorCollectStepActionMoveStraight"},
                                                               {"_journey", 1},
                                                               {"_duration", 0.3f}}})}};
        // Replacing config destroys the previous one, so a pointer returned by an earlier call is
        // no longer valid.
        config = QorFramework::QorCollectConfig::Parse(j, "tests/coin");
        // The config is handed the address of the fixture's own prefab, which must therefore stay
        // in place while coins are spawned.
        config->spawnPrefab(&coin);
        return config.get();
    }

    Engine::Canvas* canvas = nullptr;
    Engine::Text* text = nullptr;
    Engine::GameObject* icon = nullptr;
    Engine::Image* cover = nullptr;
    CurrencyBarAnimation* animation = nullptr;
    std::unique_ptr<QorFramework::QorCollectConfig> config;
    Engine::Prefab coin{"TestCoin", [] {
                            auto go = Engine::GameObject::New("Coin", true);
                            go->rectTransform()->sizeDelta({40, 40});
                            go->AddComponent<QorFramework::QorCollectItem>();
                            return go;
                        }};
};

TEST_F(CurrencyFixture, ShowsTheBalanceAndCountsOnRealTimeWhilePaused) {
    DataCurrency::coin().value(10000);
    CurrencyBar* bar = MakeBar();
    EXPECT_EQ(text->text(), "10K");

    DataCurrency::coin().value(50);
    Engine::Time::timeScale(0);
    // A time scale of 0 would freeze a count that ran on scaled time; the value has to move
    // anyway. The two waits add up to 0.75 s, by which the count must have ended.
    engine->StepSeconds(0.35);
    const float midway = bar->currentValue();
    EXPECT_GT(midway, 50);
    EXPECT_LT(midway, 10000);
    EXPECT_EQ(text->text(), UtilsNumber::Format(midway)) << "the shown text is the current value";
    engine->StepSeconds(0.4);
    EXPECT_EQ(text->text(), "50");
    EXPECT_FLOAT_EQ(bar->currentValue(), 50);
    // The time scale is global to the engine, so it is put back. Only EXPECT checks come before
    // this line, and a failed EXPECT does not leave the test.
    Engine::Time::timeScale(1);
}

TEST_F(CurrencyFixture, AnInterruptedCountGoesOnFromTheShownAmount) {
    DataCurrency::coin().value(1000);
    CurrencyBar* bar = MakeBar();
    DataCurrency::coin().value(900);
    engine->StepSeconds(0.2);
    const float shown = bar->currentValue();
    // These are ASSERTs because the rest of the test only makes sense if the first count was
    // caught halfway between 1000 and 900.
    ASSERT_LT(shown, 1000);
    ASSERT_GT(shown, 900);

    DataCurrency::coin().value(700);
    engine->Step();
    // The new count starts where the screen stood, not at 900 or 1000.
    EXPECT_LE(bar->currentValue(), shown);
    // A value still above 700 shows that the new count runs over time and does not jump to its
    // end.
    EXPECT_GT(bar->currentValue(), 700);
    engine->StepSeconds(0.8);
    EXPECT_EQ(text->text(), "700");
}

TEST_F(CurrencyFixture, ZeroDurationAndManualUpdatesShowAtOnce) {
    DataCurrency::coin().value(5);
    CurrencyBar* bar = MakeBar();
    bar->updateDuration(0);
    DataCurrency::coin().value(12345);
    // No engine step comes before this check: with a duration of 0 the label changes within the
    // call that sets the balance.
    EXPECT_EQ(text->text(), "12.34K");

    bar->updateDuration(0.7f);
    DataCurrency::coin().value(0);
    engine->StepSeconds(0.1);
    // The balance is 0 and a count towards it is under way. If that count kept running, the label
    // would read 0 after the next second instead of 42.
    bar->UpdateValueManual(42);
    engine->StepSeconds(1);
    EXPECT_EQ(text->text(), "42") << "the manual value stops the running count";
}

TEST_F(CurrencyFixture, FlyingCoinsDropTheBarBackAndRaiseItPerLanding) {
    DataCurrency::coin().value(100);
    CurrencyBar* bar = MakeBar(/*animated=*/true);
    engine->Step();
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "the cover waits hidden";

    // The reward is in the balance before its coins fly.
    bar->updateDuration(0);
    DataCurrency::coin().value(130);
    QorFramework::QorCollectHelper::Spawn(config.get(), 30, {0, 0, 0});
    // The bar shows the balance less the debt of coins still in the air: 130 - 30 = 100. Each
    // landing pays off part of the debt.
    EXPECT_EQ(animation->debt(), 30);
    EXPECT_EQ(text->text(), "100");
    EXPECT_TRUE(cover->gameObject()->activeSelf());

    std::vector<int> shown{100};
    bool pulsed = false;
    // The limit of 200 steps ends the loop if the label never reaches 130. std::stoi can read the
    // label because amounts this small carry no suffix.
    for (int i = 0; i < 200 && shown.back() != 130; ++i) {
        engine->Step();
        const int now = std::stoi(text->text());
        if (now != shown.back()) shown.push_back(now);
        pulsed = pulsed || icon->transform()->localScale().x > 1.01f;
    }
    EXPECT_EQ(shown.back(), 130);
    // The starting 100 plus ten landings. Each coin has to land on a frame of its own, since two
    // landings on one frame would leave a single entry.
    EXPECT_EQ(shown.size(), 11u) << "ten landings, each a step of about 3";
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(shown[i], shown[i - 1]);
        // 30 over ten coins is 3 each; the limit of 4 leaves room for rounding.
        EXPECT_LE(shown[i] - shown[i - 1], 4);
    }
    EXPECT_TRUE(pulsed);
    EXPECT_EQ(animation->debt(), 0);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "the cover fades out and hides";
    EXPECT_NEAR(icon->transform()->localScale().x, 1, 1e-4);
}

}  // namespace
