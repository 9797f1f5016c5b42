#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/tween/Ease.h"
#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Factory/FactoryJson.h"

namespace Game {

// Stone animation timings and eases, the queue scale, the blocked tint, booster stocks, prices
// and unlock levels, the wisdom range. Read from ScriptableObjectSingletons/Game.FactoryConfig.
class FactoryConfig : public QorFramework::ScriptableObjectSingleton<FactoryConfig> {
public:
    static constexpr std::string_view FullName = "Game.FactoryConfig";

    FactoryConfig() = default;

    static Engine::Color stoneBlockedColor() { return Get()._stoneBlockedColor; }
    static float stoneQueueScale() { return Get()._stoneScaleInQueue; }
    static float stoneAnimationMoveDuration() { return Get()._stoneAnimationMoveDuration; }
    static Engine::Ease stoneAnimationMoveEase() { return Get()._stoneAnimationMoveEase; }
    static float stoneAnimationDimDuration() { return Get()._stoneAnimationDimDuration; }
    static Engine::Ease stoneAnimationDimEase() { return Get()._stoneAnimationDimEase; }
    static float stoneAnimationFocusScale() { return Get()._stoneAnimationFocusScale; }
    static float stoneAnimationFocusDuration() { return Get()._stoneAnimationFocusDuration; }
    static Engine::Ease stoneAnimationFocusEase() { return Get()._stoneAnimationFocusEase; }
    static float stoneAnimationUnfocusDuration() { return Get()._stoneAnimationUnfocusDuration; }
    static Engine::Ease stoneAnimationUnfocusEase() { return Get()._stoneAnimationUnfocusEase; }
    static float stoneAnimationScoreDuration() { return Get()._stoneAnimationScoreDuration; }
    static Engine::Ease stoneAnimationScoreEase() { return Get()._stoneAnimationScoreEase; }
    static float stoneAnimationScoreDelayBetween() { return Get()._stoneAnimationScoreDelayBetween; }
    static float stoneAnimationShuffleDuration() { return Get()._stoneAnimationShuffleDuration; }
    static Engine::Ease stoneAnimationShuffleEase() { return Get()._stoneAnimationShuffleEase; }
    static int boosterUndoStart() { return Get()._boosterUndoStart; }
    static int boosterMatchStart() { return Get()._boosterMatchStart; }
    static int boosterShuffleStart() { return Get()._boosterShuffleStart; }
    static int boosterUndoPrice() { return Get()._boosterUndoPrice; }
    static int boosterMatchPrice() { return Get()._boosterMatchPrice; }
    static int boosterShufflePrice() { return Get()._boosterShufflePrice; }
    // Wisdom gained per win: a whole number from x up to but not including y.
    static Engine::Vector2Int wisdomRange() { return Get()._wisdomRange; }
    // Deals that can be won: a level start whose deal the solver proves lost within
    // levelDealWinnableNodes positions deals the ids again, at most levelDealWinnableTries times.
    static bool levelDealWinnable() { return Get()._levelDealWinnable; }
    static int levelDealWinnableNodes() { return Get()._levelDealWinnableNodes; }
    static int levelDealWinnableTries() { return Get()._levelDealWinnableTries; }

    // 0 for a value outside the enum.
    static int GetBoosterPrice(BoosterType type);
    // The first level number (index + 1) at which the booster can be used; 0 outside the enum.
    static int GetBoosterUnlockLevel(BoosterType type);

    template <class A>
    void Fields(A& a) {
        a("_stoneBlockedColor", _stoneBlockedColor);
        a("_stoneScaleInQueue", _stoneScaleInQueue);
        a("_stoneAnimationMoveDuration", _stoneAnimationMoveDuration);
        a("_stoneAnimationMoveEase", _stoneAnimationMoveEase);
        a("_stoneAnimationDimDuration", _stoneAnimationDimDuration);
        a("_stoneAnimationDimEase", _stoneAnimationDimEase);
        a("_stoneAnimationFocusScale", _stoneAnimationFocusScale);
        a("_stoneAnimationFocusDuration", _stoneAnimationFocusDuration);
        a("_stoneAnimationFocusEase", _stoneAnimationFocusEase);
        a("_stoneAnimationUnfocusDuration", _stoneAnimationUnfocusDuration);
        a("_stoneAnimationUnfocusEase", _stoneAnimationUnfocusEase);
        a("_stoneAnimationScoreDuration", _stoneAnimationScoreDuration);
        a("_stoneAnimationScoreEase", _stoneAnimationScoreEase);
        a("_stoneAnimationScoreDelayBetween", _stoneAnimationScoreDelayBetween);
        a("_stoneAnimationShuffleDuration", _stoneAnimationShuffleDuration);
        a("_stoneAnimationShuffleEase", _stoneAnimationShuffleEase);
        a("_boosterUndoStart", _boosterUndoStart);
        a("_boosterMatchStart", _boosterMatchStart);
        a("_boosterShuffleStart", _boosterShuffleStart);
        a("_boosterUndoPrice", _boosterUndoPrice);
        a("_boosterMatchPrice", _boosterMatchPrice);
        a("_boosterShufflePrice", _boosterShufflePrice);
        a("_boosterUndoUnlockLevel", _boosterUndoUnlockLevel);
        a("_boosterMatchUnlockLevel", _boosterMatchUnlockLevel);
        a("_boosterShuffleUnlockLevel", _boosterShuffleUnlockLevel);
        a("_wisdomRange", _wisdomRange);
        a("_levelDealWinnable", _levelDealWinnable);
        a("_levelDealWinnableNodes", _levelDealWinnableNodes);
        a("_levelDealWinnableTries", _levelDealWinnableTries);
    }

private:
    // The loaded asset; the type's defaults when it cannot be loaded (the start-up check has
    // already stopped the game then, so this only keeps tools and tests from crashing).
    static const FactoryConfig& Get();

    Engine::Color _stoneBlockedColor{0, 0, 0, 0};
    float _stoneScaleInQueue = 60;
    float _stoneAnimationMoveDuration = 0.3f;
    Engine::Ease _stoneAnimationMoveEase = Engine::Ease::OutSine;
    float _stoneAnimationDimDuration = 0.3f;
    Engine::Ease _stoneAnimationDimEase = Engine::Ease::OutSine;
    float _stoneAnimationFocusScale = 1.2f;
    float _stoneAnimationFocusDuration = 0.3f;
    Engine::Ease _stoneAnimationFocusEase = Engine::Ease::OutBack;
    float _stoneAnimationUnfocusDuration = 0.15f;
    Engine::Ease _stoneAnimationUnfocusEase = Engine::Ease::InBack;
    float _stoneAnimationScoreDuration = 0.3f;
    Engine::Ease _stoneAnimationScoreEase = Engine::Ease::InBack;
    float _stoneAnimationScoreDelayBetween = 0.1f;
    float _stoneAnimationShuffleDuration = 0;
    Engine::Ease _stoneAnimationShuffleEase = Engine::Ease::Unset;
    int _boosterUndoStart = 5;
    int _boosterMatchStart = 4;
    int _boosterShuffleStart = 3;
    int _boosterUndoPrice = 100;
    int _boosterMatchPrice = 200;
    int _boosterShufflePrice = 300;
    int _boosterUndoUnlockLevel = 2;
    int _boosterMatchUnlockLevel = 5;
    int _boosterShuffleUnlockLevel = 4;
    Engine::Vector2Int _wisdomRange{9, 15};
    // Off by default, so a new asset deals by the plain rule.
    bool _levelDealWinnable = false;
    int _levelDealWinnableNodes = 4000;
    int _levelDealWinnableTries = 3;
};

}  // namespace Game
