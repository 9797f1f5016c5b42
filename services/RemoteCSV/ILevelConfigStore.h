#pragma once

#include <memory>
#include <vector>

#include "services/RemoteCSV/RemoteCSVReader.h"

namespace Game {

// Where the level-tuning sheet keeps what it reads: the game's level records, which the services
// do not see. The game sets one for the run (`Set`); without one a sheet keeps nothing (logged) and
// its version stays in the component.
class ILevelConfigStore {
public:
    virtual ~ILevelConfigStore() = default;

    // The version of the tuning the player has.
    virtual int version() const = 0;
    virtual void version(int value) = 0;
    // Element k is the tuning of the level with index k; kept for good (saved) at once. False
    // when it could not be saved: the sheet's version then stays, so it is fetched again.
    virtual bool Store(const std::vector<RemoteCSVConfig>& configs) = 0;
    // What a downloaded sheet may hold: a row per level at most, numbers the dealer takes.
    virtual RemoteCSVLimits limits() const = 0;

    // Forgotten with the framework's statics.
    static void Set(std::shared_ptr<ILevelConfigStore> store);
    // Null until one is set.
    static ILevelConfigStore* current() { return s_current.get(); }

private:
    static void Reset();

    static inline std::shared_ptr<ILevelConfigStore> s_current;
};

}  // namespace Game
