/*
 * Validates the stored coins and starts a record that has none at 0.
 */
#include "game/Data/DataCurrency.h"

#include <cmath>
#include <cstdio>

namespace Game {

bool DataCurrency::Check(std::string& problem) const {
    if (!_coin) return true;
    const float coin = _coin->value();
    if (std::isfinite(coin) && coin >= 0) return true;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(coin));
    // NaN is spelled out because its printf text differs between C libraries; -5 gives "_coin is
    // -5".
    problem = std::string("_coin is ") + (std::isnan(coin) ? "not a number" : text);
    return false;
}

void DataCurrency::Init() {
    QorDataBlock::Init();
    if (!_coin) _coin = std::make_unique<QorFramework::QorValue<float>>(0.0f);
}

}  // namespace Game
