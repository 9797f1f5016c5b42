#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "content/Level/LevelEffectsTemplate.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefab.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioScript.h"
#include "game/Data/DataSettings.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/UI/UIBurst.h"
#include "game/Logic/UI/UIConfetti.h"

namespace {

using namespace PlayTest;
using Game::LevelEffectsTemplate;
using QorFramework::PoolPrefabGlobal;

class LevelEffects : public PlayFixture {
public:
    // Copies of an effect made so far, and how many of them are out of the pool.
    static int Made(const Prefab& prefab) {
        QorFramework::PoolPrefab* pool = PoolPrefabGlobal::GetPool(prefab);
        return pool ? pool->countAll() : 0;
    }
    static int Out(const Prefab& prefab) {
        QorFramework::PoolPrefab* pool = PoolPrefabGlobal::GetPool(prefab);
        return pool ? pool->countAll() - pool->countInactive() : 0;
    }
    // Images of the effects drawn now.
    template <class T>
    static int Shown() {
        int n = 0;
        for (T* effect : FindObjectsOfType<T>())
            for (Image* image : effect->gameObject()->template GetComponentsInChildren<Image>())
                n += image->isActiveAndEnabled() ? 1 : 0;
        return n;
    }
    // Collects the three stones of the first id on the board: a triple.
    void Triple() {
        ASSERT_FALSE(FreeStones().empty());
        std::vector<Stone*> three = FreeOfId(FreeStones().front()->id());
        ASSERT_GE(three.size(), 3u);
        for (int i = 0; i < 3; ++i) Tap(three[i]);
        middle = three[1];
    }
    // Clear sounds lent out now, and whether every one of them is silent.
    static int ClearSounds(bool& allMuted) {
        int n = 0;
        allMuted = true;
        for (QorFramework::AudioScript* player : FindObjectsOfType<QorFramework::AudioScript>()) {
            if (player->config() != Game::FactoryAudio::Sound("stoneClear")) continue;
            ++n;
            allMuted = allMuted && player->audioSource()->mute();
        }
        return n;
    }

    Stone* middle = nullptr;
};

TEST_F(LevelEffects, ATripleBurstsFromItsTrayPlaceWithASoundAndLeavesNothingBehind) {
    Build(RowLayout(21));
    Triple();
    // Nothing before the stones have started to vanish.
    StepSeconds(0.3);
    EXPECT_EQ(Shown<Game::UIBurst>(), 0);
    ASSERT_TRUE(StepUntil([] { return Shown<Game::UIBurst>() > 0; }, 1));
    EXPECT_EQ(Out(LevelEffectsTemplate::Burst()), 1);
    Game::UIBurst* burst = FindObjectOfType<Game::UIBurst>();
    ASSERT_NE(burst, nullptr);
    const Vector3 at = burst->transform()->position();
    const Vector2 stone = ScreenOf(middle);
    EXPECT_NEAR(at.x, stone.x, 2);
    EXPECT_NEAR(at.y, stone.y, 2);
    bool muted = false;
    EXPECT_EQ(ClearSounds(muted), 1);
    EXPECT_FALSE(muted);

    // Over within its half second: parked again, nothing of it drawn, and the frame loop idle.
    StepSeconds(0.6);
    EXPECT_EQ(Out(LevelEffectsTemplate::Burst()), 0);
    EXPECT_EQ(Shown<Game::UIBurst>(), 0);
    StepSeconds(1);
    const uint64_t drawn = host->runtime().framesDrawn();
    Step(30);
    EXPECT_EQ(host->runtime().framesDrawn(), drawn) << "nothing is drawn while the level stands still";

    // Later triples reuse the parked copy; the Sound switch silences them.
    Game::DataSettings::soundVolume().value(0);
    Step();
    for (int round = 0; round < 2; ++round) {
        Triple();
        ASSERT_TRUE(StepUntil([] { return Shown<Game::UIBurst>() > 0; }, 1.5));
        EXPECT_EQ(ClearSounds(muted), 1);
        EXPECT_TRUE(muted);
        StepSeconds(1);
    }
    EXPECT_EQ(Made(LevelEffectsTemplate::Burst()), 1);
}

TEST_F(LevelEffects, TriplesInQuickSuccessionEachGetTheirOwnBurst) {
    Build(RowLayout(21));
    // Two kinds of three, taken one kind after the other.
    const int first = FreeStones().front()->id();
    int second = -1;
    for (Stone* s : FreeStones())
        if (s->id() != first && FreeOfId(s->id()).size() == 3) second = s->id();
    ASSERT_NE(second, -1);
    ASSERT_EQ(FreeOfId(first).size(), 3u);
    for (int id : {first, second})
        for (Stone* s : FreeOfId(id)) Tap(s);
    ASSERT_TRUE(StepUntil([] { return Out(LevelEffectsTemplate::Burst()) == 2; }, 1));
    StepSeconds(1.5);
    EXPECT_EQ(Out(LevelEffectsTemplate::Burst()), 0);
    EXPECT_EQ(Made(LevelEffectsTemplate::Burst()), 2);
}

TEST_F(LevelEffects, AWinRainsConfettiOverTheWinPopupAndThenParksIt) {
    Build(RowLayout(3));
    Triple();
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(StepUntil([] { return Shown<Game::UIConfetti>() > 0; }, 1.5));
    EXPECT_EQ(Out(LevelEffectsTemplate::Confetti()), 1);
    // Still falling as the win popup opens under it.
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWin>() != nullptr; }, 2));
    EXPECT_GT(Shown<Game::UIConfetti>(), 0);
    StepSeconds(3);
    EXPECT_EQ(Out(LevelEffectsTemplate::Confetti()), 0);
    EXPECT_EQ(Shown<Game::UIConfetti>(), 0);
}

}  // namespace
