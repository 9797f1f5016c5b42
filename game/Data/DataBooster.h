#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"
#include "game/Event/Booster/BoosterType.h"

namespace Game {

// Booster stocks. A new record starts with FactoryConfig's start values.
class DataBooster : public QorFramework::QorDataBlock<DataBooster> {
public:
    static constexpr std::string_view FullName = "Game.DataBooster";

    DataBooster() = default;

    static QorFramework::QorValue<int>& undo() { return *instance()->_undo; }
    static QorFramework::QorValue<int>& match() { return *instance()->_match; }
    static QorFramework::QorValue<int>& shuffle() { return *instance()->_shuffle; }
    // The stock of a booster; none for a value outside the enum.
    static QorFramework::QorValue<int>* Get(BoosterType type);

    template <class A>
    void Fields(A& a) {
        a("_undo", _undo);
        a("_match", _match);
        a("_shuffle", _shuffle);
    }
    // Stored stocks must not be below zero.
    bool Check(std::string& problem) const;

protected:
    void Init() override;

private:
    std::unique_ptr<QorFramework::QorValue<int>> _undo;
    std::unique_ptr<QorFramework::QorValue<int>> _match;
    std::unique_ptr<QorFramework::QorValue<int>> _shuffle;
};

}  // namespace Game
