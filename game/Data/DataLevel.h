#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"
#include "game/Data/LevelData.h"

namespace Game {

// Level progress and the per-level tuning of the remote sheet.
class DataLevel : public QorFramework::QorDataBlock<DataLevel> {
public:
    static constexpr std::string_view FullName = "Game.DataLevel";

    DataLevel() = default;

    // The zero-based level the player is on (the next to play); shown as index + 1. A stored
    // number out of range (a broken or edited save) is read within 0..kMaxIndex, so the next
    // level's index + 1 cannot overflow.
    static constexpr int kMaxIndex = 999999;
    static int index() { return std::clamp(instance()->_index, 0, kMaxIndex); }
    static void index(int value) { instance()->_index = std::clamp(value, 0, kMaxIndex); }
    // Version of the tuning sheet stored in the per-level entries; -1 for none yet.
    static QorFramework::QorValue<int>& configVersion() { return *instance()->_configVersion; }
    // Coins of a stage reward won and not yet claimed (0: none), saved with the index at the win
    // so that a game ended before the Claim offers it at the next start; the level index whose
    // win earned it. Files from before these fields load with no reward pending.
    static int rewardPending() { return std::max(instance()->_rewardPending, 0); }
    static void rewardPending(int coins) { instance()->_rewardPending = std::max(coins, 0); }
    static int rewardPendingLevel() { return instance()->_rewardPendingLevel; }
    static void rewardPendingLevel(int index) { instance()->_rewardPendingLevel = index; }
    // The level's entry, made from the shipped level's own tuning on first ask; not saved here.
    static LevelData& Get(int index);

    template <class A>
    void Fields(A& a) {
        a("_index", _index);
        a("_datas", _datas);
        a("_configVersion", _configVersion);
        a("_rewardPending", _rewardPending);
        a("_rewardPendingLevel", _rewardPendingLevel);
    }

protected:
    void Init() override;

private:
    int _index = 0;
    // Keyed by the level index written in decimal: stored maps are keyed by strings.
    std::map<std::string, LevelData> _datas;
    std::unique_ptr<QorFramework::QorValue<int>> _configVersion;
    int _rewardPending = 0;
    int _rewardPendingLevel = -1;
};

}  // namespace Game
