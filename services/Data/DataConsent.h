#pragma once

#include <memory>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// The player's answer to the ad consent form.
class DataConsent : public QorFramework::QorDataBlock<DataConsent> {
public:
    static constexpr std::string_view FullName = "Game.DataConsent";

    enum Decision { Unknown = 0, Accepted = 1, Declined = 2 };

    DataConsent() = default;

    // A Decision; Unknown until the player has answered.
    static QorFramework::QorValue<int>& decision() { return *instance()->_decision; }

    template <class A>
    void Fields(A& a) {
        a("_decision", _decision);
    }

protected:
    void Init() override;

private:
    std::unique_ptr<QorFramework::QorValue<int>> _decision;
};

}  // namespace Game
