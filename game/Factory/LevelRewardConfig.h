#pragma once

#include <vector>

#include "game/Factory/LevelRewardType.h"

namespace Game {

// One stage of the level-reward cycle: it spans completeCount won levels and awards its items
// when its last level is won (the game pays the first item, as coins).
class LevelRewardConfig {
public:
    class Item {
    public:
        LevelRewardType type() const { return _type; }
        int amount() const { return _amount; }

        template <class A>
        void Fields(A& a) {
            a("_type", _type);
            a("_amount", _amount);
        }

    private:
        LevelRewardType _type = LevelRewardType::Coin;
        int _amount = 0;
    };

    int completeCount() const { return _completeCount; }
    const std::vector<Item>& items() const { return _items; }

    template <class A>
    void Fields(A& a) {
        a("_completeCount", _completeCount);
        a("_items", _items);
    }

private:
    int _completeCount = 0;
    std::vector<Item> _items;
};

}  // namespace Game
