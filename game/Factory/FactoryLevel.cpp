#include "game/Factory/FactoryLevel.h"

#include <algorithm>

#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"

namespace Game {

const FactoryLevel& FactoryLevel::Get() {
    if (const FactoryLevel* asset = instance()) return *asset;
    static const FactoryLevel s_defaults;
    return s_defaults;
}

const LevelRewardConfig* FactoryLevel::GetRewardConfig(int levelIndex, int& progressCount) {
    const std::vector<LevelRewardConfig>& stages = rewardConfigs();
    long long cycle = 0;
    for (const LevelRewardConfig& stage : stages) cycle += std::max(stage.completeCount(), 0);
    progressCount = 0;
    // Walking the stages would never end when none of them spans a level.
    if (cycle == 0) {
        QOR_LOG_ERROR_T(FactoryLevel, "no reward stage has a completeCount above 0; level " +
                                          std::to_string(levelIndex) + " gets no reward stage");
        return nullptr;
    }
    // Whole cycles first, so a late level costs no more than one pass over the stages.
    long long remaining = std::max(levelIndex, 0) % cycle;
    for (int i = 0;; ++i) {
        const LevelRewardConfig& stage = QorFramework::ExtensionsArray::GetLoop(stages, i);
        if (remaining + 1 <= stage.completeCount()) {
            progressCount = static_cast<int>(remaining + 1);
            return &stage;
        }
        remaining -= std::max(stage.completeCount(), 0);
    }
}

}  // namespace Game
