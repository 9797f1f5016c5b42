#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// The player's coins.
class DataCurrency : public QorFramework::QorDataBlock<DataCurrency> {
public:
    static constexpr std::string_view FullName = "Game.DataCurrency";

    DataCurrency() = default;

    // Held as a float; every amount added or taken is a whole number.
    static QorFramework::QorValue<float>& coin() { return *instance()->_coin; }

    template <class A>
    void Fields(A& a) {
        a("_coin", _coin);
    }
    // Stored coins must be a finite amount of at least zero: NaN would buy anything.
    bool Check(std::string& problem) const;

protected:
    void Init() override;

private:
    std::unique_ptr<QorFramework::QorValue<float>> _coin;
};

}  // namespace Game
