/*
 * Adds _amount to the coin balance through its setter on each click.
 */
#include "game/Logic/Debug/DebugButtonCurrency.h"

#include "game/Data/DataCurrency.h"

namespace Game {

void DebugButtonCurrency::Button_OnClick() {
    DataCurrency::coin().value(DataCurrency::coin().value() + static_cast<float>(_amount));
}

}  // namespace Game
