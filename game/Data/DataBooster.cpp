/*
 * Maps a booster type to its stock, and lets Init create the stocks that are still null from the
 * configured start values. A stock that already exists keeps its amount.
 */
#include "game/Data/DataBooster.h"

#include "game/Factory/FactoryConfig.h"

namespace Game {

using QorFramework::QorValue;

QorValue<int>* DataBooster::Get(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return &undo();
        case BoosterType::Match:
            return &match();
        case BoosterType::Shuffle:
            return &shuffle();
    }
    // Reached only by a value without a case above.
    return nullptr;
}

void DataBooster::Init() {
    QorDataBlock::Init();
    if (!_undo) _undo = std::make_unique<QorValue<int>>(FactoryConfig::boosterUndoStart());
    if (!_match) _match = std::make_unique<QorValue<int>>(FactoryConfig::boosterMatchStart());
    if (!_shuffle) _shuffle = std::make_unique<QorValue<int>>(FactoryConfig::boosterShuffleStart());
}

}  // namespace Game
