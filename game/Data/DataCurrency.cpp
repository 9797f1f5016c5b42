/*
 * Creates the coin balance at zero only when none exists.
 */
#include "game/Data/DataCurrency.h"

namespace Game {

void DataCurrency::Init() {
    QorDataBlock::Init();
    if (!_coin) _coin = std::make_unique<QorFramework::QorValue<float>>(0.0f);
}

}  // namespace Game
