#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"

namespace Game {

// How hard levels are, over many seeded deals each, on worker threads. Per level: the solver's
// answers; the wins of the careful bot that sees every kind, without boosters and with one
// Shuffle and one Undo; the wins of the player-like bot, which sees only what is in sight and
// slips now and then; and the traps along its careful path (decisions where some tap that does
// not fill the tray turns a winnable game into a lost one) with the share of such losing taps
// among the taps offered there. Deals are dealt as the game deals them, re-dealt as its switch
// re-deals a deal proven lost. Deal k of level i always gets the same board and the same bot
// draws, whatever the threads.
class SolverAnalysis {
public:
    struct Level {
        std::string name;
        LevelConfig config;
        int variant = 9, difficult = 0;
        // Keys the seeds of its deals, so that a level measured alone deals what it deals among
        // all: its level number, or 0 to key them by its place in the list.
        int number = 0;
    };

    struct Tally {
        int winnable = 0, unwinnable = 0, unknown = 0, bot = 0, botBoosters = 0, player = 0;
        long long nodes = 0, maxNodes = 0;
        // Over the winnable deals among those whose traps were counted (`trapDeals`): the traps met, the taps offered at the careful path's
        // decisions while the game could still be won, and those of them that lose it.
        long long traps = 0, offeredTaps = 0, losingTaps = 0;
        int trapDeals = 0;
        bool operator==(const Tally&) const = default;
    };

    struct Options {
        int deals = 200;
        uint64_t seed = 1;
        // 0 for every core.
        unsigned threads = 0;
        int64_t budgetNodes = 200000;
        // The player-like bot's share of taps that go to a random free stone.
        double slipRate = 0.05;
        // Positions a trap question may search; past it the tap does not count as losing.
        int64_t trapBudgetNodes = 20000;
        bool traps = true;
        // Traps are counted on the first `trapDeals` deals of each level (0 for all of them).
        int trapDeals = 0;
        // The game's re-deal switch: a deal proven lost within `redealNodes` is dealt again, at
        // most `redealTries` times (0 for the switch off).
        int redealNodes = 4000;
        int redealTries = 0;
        // Called on the calling thread about four times a second, and once at the end.
        std::function<void(long long done, long long total)> progress;
    };

    // A seeded stream of 64-bit draws; the same seed must always give the same stream. Called
    // from the worker threads, so it must make streams that share nothing.
    using Stream = std::function<uint64_t()>;
    using Streams = std::function<Stream(uint64_t seed)>;

    static std::vector<Tally> Run(const std::vector<Level>& levels, const Options& options, const Streams& streams);
    // The threads Run uses for `options`.
    static unsigned Threads(const Options& options);
};

}  // namespace Game
