#pragma once

#include <memory>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// The player's ad flags.
class DataAds : public QorFramework::QorDataBlock<DataAds> {
public:
    static constexpr std::string_view FullName = "Game.DataAds";

    DataAds() = default;

    // Stored only; no advertising flow reads it.
    static QorFramework::QorValue<bool>& rewardSkip() { return *instance()->_rewardSkip; }
    // No interstitial and no app-open ad while set.
    static QorFramework::QorValue<bool>& interSkip() { return *instance()->_interSkip; }
    // The banner stays hidden while set.
    static QorFramework::QorValue<bool>& bannerSkip() { return *instance()->_bannerSkip; }

    template <class A>
    void Fields(A& a) {
        a("_rewardSkip", _rewardSkip);
        a("_interSkip", _interSkip);
        a("_bannerSkip", _bannerSkip);
    }

protected:
    void Init() override;

private:
    std::unique_ptr<QorFramework::QorValue<bool>> _rewardSkip;
    std::unique_ptr<QorFramework::QorValue<bool>> _interSkip;
    std::unique_ptr<QorFramework::QorValue<bool>> _bannerSkip;
};

}  // namespace Game
