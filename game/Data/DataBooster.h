#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // The boosters whose first-unlock popup has been shown. None in a file from before the popups
    // (or with no file yet): the player's past unlocks are then unknown.
    static const std::optional<std::vector<BoosterType>>& introduced() { return instance()->_introduced; }
    static void introduced(std::vector<BoosterType> value) { instance()->_introduced = std::move(value); }
    static bool IsIntroduced(BoosterType type);
    // Marks it shown (and makes the list known); not saved here.
    static void Introduce(BoosterType type);

    template <class A>
    void Fields(A& a) {
        a("_undo", _undo);
        a("_match", _match);
        a("_shuffle", _shuffle);
        a("_introduced", _introduced);
    }
    // Stored stocks must not be below zero.
    bool Check(std::string& problem) const;

protected:
    void Init() override;

private:
    std::unique_ptr<QorFramework::QorValue<int>> _undo;
    std::unique_ptr<QorFramework::QorValue<int>> _match;
    std::unique_ptr<QorFramework::QorValue<int>> _shuffle;
    std::optional<std::vector<BoosterType>> _introduced;
};

}  // namespace Game
