#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"

namespace Game {

// How hard levels are, over many seeded deals each, on worker threads: per level the solver's
// answers and the wins of the player-like bot without boosters and with one Shuffle and one Undo.
// Deal k of level i always gets the same board and the same bot ties, whatever the threads.
class SolverAnalysis {
public:
    struct Level {
        std::string name;
        LevelConfig config;
        int variant = 9, difficult = 0;
    };

    struct Tally {
        int winnable = 0, unwinnable = 0, unknown = 0, bot = 0, botBoosters = 0;
        long long nodes = 0, maxNodes = 0;
        bool operator==(const Tally&) const = default;
    };

    struct Options {
        int deals = 200;
        uint64_t seed = 1;
        // 0 for every core.
        unsigned threads = 0;
        int64_t budgetNodes = 200000;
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
