/*
 * Looks up booster stocks and tracks which boosters have been introduced. Init gives every stock
 * still null its start value from FactoryConfig, and Get reaches the stocks through accessors that
 * dereference them unchecked, so Init must have run first.
 */
#include "game/Data/DataBooster.h"

#include <algorithm>
#include <utility>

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
    return nullptr;
}

bool DataBooster::IsIntroduced(BoosterType type) {
    const auto& shown = instance()->_introduced;
    // A list not yet known reads as not introduced, and asking does not create it.
    return shown && std::find(shown->begin(), shown->end(), type) != shown->end();
}

void DataBooster::Introduce(BoosterType type) {
    auto& shown = instance()->_introduced;
    if (!shown) shown.emplace();
    // Searching first keeps a repeated call from listing the type twice.
    if (std::find(shown->begin(), shown->end(), type) == shown->end()) shown->push_back(type);
}

bool DataBooster::Check(std::string& problem) const {
    const std::pair<const char*, const std::unique_ptr<QorValue<int>>*> stocks[] = {
        {"_undo", &_undo}, {"_match", &_match}, {"_shuffle", &_shuffle}};
    for (const auto& [name, stock] : stocks) {
        // A null stock passes, as Init will fill it; a stored -2 fails with "_undo is -2".
        if (*stock && (*stock)->value() < 0) {
            problem = std::string(name) + " is " + std::to_string((*stock)->value());
            return false;
        }
    }
    return true;
}

void DataBooster::Init() {
    QorDataBlock::Init();
    // Only a null stock is filled, so one spent down to 0 stays at 0.
    if (!_undo) _undo = std::make_unique<QorValue<int>>(FactoryConfig::boosterUndoStart());
    if (!_match) _match = std::make_unique<QorValue<int>>(FactoryConfig::boosterMatchStart());
    if (!_shuffle) _shuffle = std::make_unique<QorValue<int>>(FactoryConfig::boosterShuffleStart());
}

}  // namespace Game
