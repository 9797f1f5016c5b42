#include "board/Solver/SolverAnalysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "board/Solver/Solver.h"
#include "board/Solver/SolverBoard.h"
#include "board/Solver/SolverBot.h"

namespace Game {

namespace {

uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t v = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

struct Outcome {
    Solver::Answer answer = Solver::Answer::Unknown;
    int64_t nodes = 0;
    bool bot = false, botBoosters = false, dealt = false;
};

Outcome Measure(const SolverAnalysis::Level& level, uint64_t seed, int64_t budget,
                const SolverAnalysis::Streams& streams) {
    Outcome out;
    const SolverAnalysis::Stream prng = streams(seed);
    const LevelDealer::ByteSource bytes = [&prng] { return static_cast<uint8_t>(prng() >> 56); };
    std::optional<SolverBoard> board = SolverBoard::FromLayout(level.config, level.variant, level.difficult, bytes);
    if (!board) return out;
    out.dealt = true;
    Solver::Options options;
    options.budgetNodes = budget;
    const Solver::Result result = Solver::Solve(*board, options);
    out.answer = result.answer;
    out.nodes = result.nodes;
    // Both bots break ties alike, so the one with boosters plays the same game until it first
    // reaches for one.
    const uint64_t botSeed = prng();
    SolverAnalysis::Stream botPrng = streams(botSeed);
    const LevelDealer::ByteSource botBytes = [&botPrng] { return static_cast<uint8_t>(botPrng() >> 56); };
    out.bot = SolverBot::Play(*board, SolverBot::Options(), botBytes);
    botPrng = streams(botSeed);
    SolverBot::Options boosted;
    boosted.undo = 1;
    boosted.shuffle = 1;
    out.botBoosters = SolverBot::Play(*board, boosted, botBytes);
    return out;
}

}  // namespace

unsigned SolverAnalysis::Threads(const Options& options) {
    return options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
}

std::vector<SolverAnalysis::Tally> SolverAnalysis::Run(const std::vector<Level>& levels, const Options& options,
                                                       const Streams& streams) {
    if (!streams) throw std::invalid_argument("SolverAnalysis::Run: no random streams");
    const long long deals = std::max(options.deals, 0);
    const long long total = static_cast<long long>(levels.size()) * deals;
    // One slot per deal, written by exactly one worker: nothing shared is written but the counters.
    std::vector<Outcome> outcomes(static_cast<size_t>(total));
    std::atomic<long long> next{0}, done{0};
    auto work = [&] {
        for (long long task = next++; task < total; task = next++) {
            const size_t level = static_cast<size_t>(task / deals);
            const uint64_t deal = static_cast<uint64_t>(task % deals);
            outcomes[static_cast<size_t>(task)] =
                Measure(levels[level], Mix(Mix(options.seed, level), deal), options.budgetNodes, streams);
            ++done;
        }
    };
    const unsigned threads = Threads(options);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    auto shown = std::chrono::steady_clock::now();
    while (done.load() < total) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (options.progress && std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(250)) {
            options.progress(done.load(), total);
            shown = std::chrono::steady_clock::now();
        }
    }
    for (std::thread& t : pool) t.join();
    if (options.progress) options.progress(done.load(), total);

    std::vector<Tally> tallies(levels.size());
    for (long long task = 0; task < total; ++task) {
        const Outcome& o = outcomes[static_cast<size_t>(task)];
        Tally& t = tallies[static_cast<size_t>(task / deals)];
        if (!o.dealt) continue;
        (o.answer == Solver::Answer::Winnable ? t.winnable : o.answer == Solver::Answer::Unwinnable ? t.unwinnable : t.unknown)++;
        t.nodes += o.nodes;
        t.maxNodes = std::max<long long>(t.maxNodes, o.nodes);
        t.bot += o.bot;
        t.botBoosters += o.botBoosters;
    }
    return tallies;
}

}  // namespace Game
