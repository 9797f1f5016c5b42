/*
 * Estimates how hard levels are by dealing each one many times and tallying what a search and
 * several bots make of the deals. Run spreads the deals over worker threads; Measure handles one
 * deal, from the redeals through the full search and the bots to, on winnable deals, the traps
 * counted by CountTraps. Workers write their Outcome into separate slots, and the sums are made
 * only after the threads have joined. Randomness comes from streams seeded by the run's seed, the
 * level and the deal, so the thread that picks up a deal does not affect its seed.
 */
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
#include "board/Solver/SolverPlayerBot.h"
#include "board/Solver/SolverPosition.h"

namespace Game {

namespace {

// Folds `b` into `a` with wrapping unsigned arithmetic. The two are not interchangeable, as only
// `a` is multiplied first. For a fixed `a` every step is reversible, so different values of `b`
// never give the same result, and the deals of one level get distinct seeds.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t v = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

struct Outcome {
    Solver::Answer answer = Solver::Answer::Unknown;
    int64_t nodes = 0;
    bool bot = false, botBoosters = false, player = false, dealt = false;
    int traps = 0, offered = 0, losing = 0;
    // Tells a deal whose traps were not counted from one that was examined and had none.
    bool trapsCounted = false;
};

// Whether `order` clears the board from `position` (which it leaves as it was).
bool Clears(SolverPosition& position, const std::vector<int>& order) {
    size_t made = 0;
    bool alive = true;
    for (; made < order.size() && alive; ++made) alive = position.IsFree(order[made]) && position.Take(order[made]);
    // A stone that was not free was not taken.
    if (!alive && !position.IsTaken(order[made - 1])) --made;
    // Read before the undo below, which restores the position whether or not the order won.
    const bool won = alive && position.isWon();
    while (made > 0) position.Untake(order[--made]);
    return won;
}

// The traps along the careful path of the player-like bot (no slips) on a winnable board.
void CountTraps(const SolverBoard& board, const SolverAnalysis::Options& options, uint64_t seed,
                const SolverAnalysis::Streams& streams, std::vector<int> win, Outcome& out) {
    // The caller passes the seed of its player game, so the careful bot starts on the same stream
    // as the one that slips.
    const SolverAnalysis::Stream prng = streams(seed);
    const LevelDealer::ByteSource bytes = [&prng] { return static_cast<uint8_t>(prng() >> 56); };
    SolverPlayerBot::Options careful;
    careful.slipRate = 0;
    const std::vector<int> path = SolverPlayerBot::Play(board, careful, bytes).taps;
    Solver::Options judge;
    judge.budgetNodes = options.trapBudgetNodes;
    // One prover serves the whole path, so what an early question proves lost shortens the later
    // ones. It replays `taps` from the full board, while `position` here is moved along tap by
    // tap.
    SolverProver prover(board, judge);
    SolverPosition position(board, judge.traySize);
    std::vector<int> taps;
    const size_t kinds = static_cast<size_t>(std::max(board.kindCount(), 1));
    // At the top of each round `taps` has led to `position`, and `win` is an order that clears the
    // board from there.
    for (int chosen : path) {
        // Free stones of a kind that cover nothing left lead to alike positions: ask once.
        std::vector<signed char> idleAnswer(kinds, -1);
        // `next` will hold the win that remains after the chosen tap. It stays empty when none was
        // found.
        bool trap = false, chosenLoses = false;
        std::vector<int> next;
        for (int s = 0; s < board.stoneCount(); ++s) {
            // Stones that are not safe are left out altogether, so they count neither as offered
            // nor as losing.
            if (!position.IsFree(s) || !position.IsSafe(s)) continue;
            bool idle = true;
            for (int c : board.stones[static_cast<size_t>(s)].covers)
                if (!position.IsTaken(c)) idle = false;
            const size_t id = static_cast<size_t>(position.IdOf(s));
            bool loses;
            // The chosen stone is checked even when an alike one was answered, because its own
            // continuation is needed for the next round.
            if (idle && idleAnswer[id] >= 0 && s != chosen) {
                loses = idleAnswer[id] == 1;
            } else {
                // Most taps keep a win: the known winning taps with this one first usually show
                // it at once; only the rest need a search.
                std::vector<int> tried = {s};
                // With a known win of 4, 7, 9 and 7 as the stone to test, the order tried is 7, 4,
                // 9.
                for (int w : win)
                    if (w != s) tried.push_back(w);
                if (Clears(position, tried)) {
                    loses = false;
                    // The first tap is the stone itself; what follows is the win from the position
                    // after it.
                    tried.erase(tried.begin());
                    if (s == chosen) next = std::move(tried);
                } else {
                    taps.push_back(s);
                    Solver::Result r = prover.Decide(taps);
                    taps.pop_back();
                    // Running out of budget does not count as losing. If it happens to the chosen
                    // stone, its order is empty and the walk ends below.
                    loses = r.answer == Solver::Answer::Unwinnable;
                    if (s == chosen) next = std::move(r.order);
                }
                if (idle) idleAnswer[id] = loses ? 1 : 0;
            }
            ++out.offered;
            if (loses) {
                ++out.losing;
                trap = true;
                if (s == chosen) chosenLoses = true;
            }
        }
        // Adds at most one per position, however many of its taps lose; `losing` counts the taps.
        out.traps += trap;
        // The game is lost, or no longer known to be winnable.
        if (chosenLoses || next.empty() || !position.Take(chosen)) break;
        // Not reached for the stone that clears the board: no taps remain after it, so `next` is
        // empty and the loop has ended.
        taps.push_back(chosen);
        win = std::move(next);
    }
}

Outcome Measure(const SolverAnalysis::Level& level, uint64_t seed, const SolverAnalysis::Options& analysis,
                bool traps, const SolverAnalysis::Streams& streams) {
    Outcome out;
    // Draws from this stream happen in a fixed order: the deal, any redeals, then the two bot
    // seeds. Moving one would change the results for a given seed.
    const SolverAnalysis::Stream prng = streams(seed);
    const LevelDealer::ByteSource bytes = [&prng] { return static_cast<uint8_t>(prng() >> 56); };
    std::optional<SolverBoard> board = SolverBoard::FromLayout(level.config, level.variant, level.difficult, bytes);
    if (!board) return out;
    out.dealt = true;
    // The game's switch: deal again while the small search proves the deal lost.
    Solver::Options redeal;
    // At least 1, because the solver takes 0 as no limit.
    redeal.budgetNodes = std::max(analysis.redealNodes, 1);
    // An unknown answer is kept like a winnable one. After the last try the new deal is not tested
    // here; the full search below judges it.
    for (int tries = 0; tries < analysis.redealTries; ++tries) {
        if (Solver::Solve(*board, redeal).answer != Solver::Answer::Unwinnable) break;
        board->Redeal(level.variant, level.difficult, bytes);
    }
    Solver::Options options;
    options.budgetNodes = analysis.budgetNodes;
    const Solver::Result result = Solver::Solve(*board, options);
    out.answer = result.answer;
    out.nodes = result.nodes;
    // Both bots break ties alike, so the one with boosters plays the same game until it first
    // reaches for one.
    const uint64_t botSeed = prng();
    SolverAnalysis::Stream botPrng = streams(botSeed);
    const LevelDealer::ByteSource botBytes = [&botPrng] { return static_cast<uint8_t>(botPrng() >> 56); };
    out.bot = SolverBot::Play(*board, SolverBot::Options(), botBytes);
    // `botBytes` refers to `botPrng`, so assigning a new stream restarts the bytes for the second
    // game.
    botPrng = streams(botSeed);
    SolverBot::Options boosted;
    boosted.undo = 1;
    boosted.shuffle = 1;
    out.botBoosters = SolverBot::Play(*board, boosted, botBytes);
    const uint64_t playerSeed = prng();
    const SolverAnalysis::Stream playerPrng = streams(playerSeed);
    const LevelDealer::ByteSource playerBytes = [&playerPrng] { return static_cast<uint8_t>(playerPrng() >> 56); };
    SolverPlayerBot::Options player;
    player.slipRate = analysis.slipRate;
    out.player = SolverPlayerBot::Play(*board, player, playerBytes).won;
    // CountTraps needs a winning order to start from, which only a winnable answer brings.
    if (traps && out.answer == Solver::Answer::Winnable) {
        out.trapsCounted = true;
        CountTraps(*board, analysis, playerSeed, streams, result.order, out);
    }
    return out;
}

}  // namespace

// hardware_concurrency may return 0 when the number is not known, and Run needs at least one
// worker.
unsigned SolverAnalysis::Threads(const Options& options) {
    return options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
}

std::vector<SolverAnalysis::Tally> SolverAnalysis::Run(const std::vector<Level>& levels, const Options& options,
                                                       const Streams& streams) {
    if (!streams) throw std::invalid_argument("SolverAnalysis::Run: no random streams");
    // A negative number of deals counts as none. `total` is then 0, and the divisions by `deals`
    // are never reached.
    const long long deals = std::max(options.deals, 0);
    const long long total = static_cast<long long>(levels.size()) * deals;
    // One slot per deal, written by exactly one worker: nothing shared is written but the counters.
    std::vector<Outcome> outcomes(static_cast<size_t>(total));
    std::atomic<long long> next{0}, done{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker. With 100 deals per level, task 250
        // is deal 50 of the level at index 2.
        for (long long task = next++; task < total; task = next++) {
            const size_t level = static_cast<size_t>(task / deals);
            const uint64_t deal = static_cast<uint64_t>(task % deals);
// A numbered level keeps its seeds wherever it stands in the list; one without a positive number
// falls back on its index.
const uint64_t key = levels[level].number > 0 ? static_cast<uint64_t>(levels[level].number) : level;
            outcomes[static_cast<size_t>(task)] =
                Measure(levels[level], Mix(Mix(options.seed, key), deal), options,
                        options.traps && (options.trapDeals <= 0 || deal < static_cast<uint64_t>(options.trapDeals)), streams);
            // Counted only after the outcome is stored, since the waiting loop below takes `done`
            // as finished work.
            ++done;
        }
    };
    const unsigned threads = Threads(options);
    std::vector<std::thread> pool;
    // The workers call `streams` at the same time, so it must bear concurrent calls.
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    auto shown = std::chrono::steady_clock::now();
    while (done.load() < total) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Progress is reported from the calling thread only, so the callback needs no locking
        // against the workers.
        if (options.progress && std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(250)) {
            options.progress(done.load(), total);
            shown = std::chrono::steady_clock::now();
        }
    }
    // After the joins the outcomes can be read without locks.
    for (std::thread& t : pool) t.join();
    if (options.progress) options.progress(done.load(), total);

    std::vector<Tally> tallies(levels.size());
    for (long long task = 0; task < total; ++task) {
        const Outcome& o = outcomes[static_cast<size_t>(task)];
        Tally& t = tallies[static_cast<size_t>(task / deals)];
        // A deal whose board could not be built enters no count, so a level's three answers may
        // add up to less than `deals`.
        if (!o.dealt) continue;
        (o.answer == Solver::Answer::Winnable ? t.winnable : o.answer == Solver::Answer::Unwinnable ? t.unwinnable : t.unknown)++;
        t.nodes += o.nodes;
        t.maxNodes = std::max<long long>(t.maxNodes, o.nodes);
        // The flags add 0 or 1, which makes these sums numbers of deals.
        t.bot += o.bot;
        t.botBoosters += o.botBoosters;
        t.player += o.player;
        t.trapDeals += o.trapsCounted;
        t.traps += o.traps;
        t.offeredTaps += o.offered;
        t.losingTaps += o.losing;
    }
    return tallies;
}

}  // namespace Game
