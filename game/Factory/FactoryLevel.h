#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"
#include "game/Factory/LevelRewardConfig.h"

namespace Game {

// The level layouts in play order and the level-reward cycle. Read from
// ScriptableObjectSingletons/Game.FactoryLevel.
class FactoryLevel : public QorFramework::ScriptableObjectSingleton<FactoryLevel> {
public:
    static constexpr std::string_view FullName = "Game.FactoryLevel";

    FactoryLevel() = default;

    // Paths of the layout texts under the assets folder; level index i plays configs.GetLoop(i).
    static const std::vector<std::string>& configs() { return Get()._configs; }
    static const std::vector<LevelRewardConfig>& rewardConfigs() { return Get()._rewardConfigs; }

    // The reward stage the level `levelIndex` belongs to, and in `progressCount` the level's
    // 1-based place in it; the stages repeat as a cycle. None (progress 0, logged) when no stage
    // spans a level at all.
    static const LevelRewardConfig* GetRewardConfig(int levelIndex, int& progressCount);

    template <class A>
    void Fields(A& a) {
        a("_configs", _configs);
        a("_rewardConfigs", _rewardConfigs);
    }

private:
    static const FactoryLevel& Get();

    std::vector<std::string> _configs;
    std::vector<LevelRewardConfig> _rewardConfigs;
};

}  // namespace Game
