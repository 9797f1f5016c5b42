#pragma once

#include "framework/Runtime/Ultilities/Config/QorEnumRange.h"

namespace Game {

// What a level-reward stage pays out.
enum class LevelRewardType : int { Coin = 0 };

}  // namespace Game

template <>
struct QorFramework::QorEnumRange<Game::LevelRewardType>
    : QorFramework::QorEnumSpan<Game::LevelRewardType, Game::LevelRewardType::Coin, Game::LevelRewardType::Coin> {};
