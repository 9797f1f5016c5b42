/*
 * Chooses how a booster use is paid and charges for it. WayFor only reads the balances; Pay asks
 * it once and follows that answer. Stock and coins are charged within the call, while an ad's
 * outcome arrives through a callback, so a returned Way::Ad does not say that the booster has
 * fired.
 */
#include "game/Logic/Booster/BoosterPayment.h"

#include <utility>

#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Factory/FactoryConfig.h"
#include "services/Ads/AdsHelper.h"

namespace Game {

BoosterPayment::Way BoosterPayment::WayFor(BoosterType type) {
    const QorFramework::QorValue<int>* stock = DataBooster::Get(type);
    if (stock && stock->value() > 0) return Way::Stock;
    // Holding exactly the price is enough: at a price of 100, 100 coins pay and 99 fall through to
    // the ad.
    if (DataCurrency::coin().value() >= static_cast<float>(FactoryConfig::GetBoosterPrice(type)))
        return Way::Coins;
    return Way::Ad;
}

BoosterPayment::Way BoosterPayment::Pay(BoosterType type, std::function<void()> fire) {
    const Way way = WayFor(type);
    switch (way) {
        case Way::Stock: {
            if (fire) fire();
            if (QorFramework::QorValue<int>* stock = DataBooster::Get(type)) stock->value(stock->value() - 1);
            DataBooster::Save();
            break;
        }
        case Way::Coins: {
            if (fire) fire();
            QorFramework::QorValue<float>& coin = DataCurrency::coin();
            coin.value(coin.value() - static_cast<float>(FactoryConfig::GetBoosterPrice(type)));
            DataCurrency::Save();
            break;
        }
        case Way::Ad:
            // The lambda takes ownership of the callback, so it stays valid if the result comes
            // after Pay has returned.
            AdsHelper::ShowRewarded([fire = std::move(fire)](bool rewarded) {
                if (rewarded && fire) fire();
            });
            break;
    }
    return way;
}

}  // namespace Game
