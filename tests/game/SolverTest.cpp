#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/platform/Prng.h"
#include "board/Level/LevelConfig.h"
#include "board/Level/LevelDealer.h"
#include "board/Solver/Solver.h"
#include "board/Solver/SolverBoard.h"
#include "board/Solver/SolverBot.h"
#include "board/Solver/SolverPosition.h"

using namespace Game;

namespace {

// A board of plain stones: ids in board order, and for each stone the stones covering it.
SolverBoard MakeBoard(const std::vector<int>& ids, const std::vector<std::vector<int>>& blockers) {
    SolverBoard board;
    for (size_t i = 0; i < ids.size(); ++i) {
        SolverBoard::Stone s;
        s.id = ids[i];
        s.origin = static_cast<int>(i);
        s.x = static_cast<float>(i);
        if (i < blockers.size()) s.blockers = blockers[i];
        board.stones.push_back(s);
    }
    board.Link();
    return board;
}

// Plays an order by the game's rules; true when it is legal throughout and clears the board.
bool Replays(const SolverBoard& board, const std::vector<int>& order, int traySize = 7) {
    std::vector<bool> taken(board.stones.size(), false);
    std::map<int, int> tray;
    int waiting = 0;
    for (int s : order) {
        if (s < 0 || s >= board.stoneCount() || taken[static_cast<size_t>(s)]) return false;
        for (int b : board.stones[static_cast<size_t>(s)].blockers)
            if (!taken[static_cast<size_t>(b)]) return false;
        taken[static_cast<size_t>(s)] = true;
        if (++tray[board.stones[static_cast<size_t>(s)].id] == 3) {
            tray[board.stones[static_cast<size_t>(s)].id] = 0;
            waiting -= 2;
        } else if (++waiting >= traySize) {
            return false;
        }
    }
    return std::all_of(taken.begin(), taken.end(), [](bool t) { return t; });
}

// Every position of taken stones, with no pruning and no ordering: whether the board can be won.
bool BruteForce(const SolverBoard& board, int traySize, uint32_t start = 0) {
    const int n = board.stoneCount();
    std::unordered_map<uint32_t, bool> memo;
    std::function<bool(uint32_t)> wins = [&](uint32_t taken) -> bool {
        if (taken == (n == 32 ? ~0u : (1u << n) - 1)) return true;
        auto it = memo.find(taken);
        if (it != memo.end()) return it->second;
        std::map<int, int> tray;
        int waiting = 0;
        for (int i = 0; i < n; ++i)
            if (taken >> i & 1) ++tray[board.stones[static_cast<size_t>(i)].id];
        for (auto& [id, c] : tray) waiting += c % 3;
        bool result = false;
        for (int i = 0; i < n && !result; ++i) {
            if (taken >> i & 1) continue;
            bool free = true;
            for (int b : board.stones[static_cast<size_t>(i)].blockers)
                if (!(taken >> b & 1)) free = false;
            if (!free) continue;
            const bool scores = tray[board.stones[static_cast<size_t>(i)].id] % 3 == 2;
            if (!scores && waiting + 1 >= traySize) continue;
            result = wins(taken | 1u << i);
        }
        return memo[taken] = result;
    };
    return wins(start);
}

// The greedy trap: A1 and A2 lie free, the third A under the end of a chain of six kinds, whose
// partners each show only three links further down the chain. Pairing the A's at once fills the
// tray on the way down; walking the chain first wins.
SolverBoard GreedyTrap() {
    // 0,1: A1 A2; 2: A3; 3..8: chain c1..c6 (kinds 1..6); 9..20: partners p_i, q_i.
    std::vector<int> ids = {0, 0, 0, 1, 2, 3, 4, 5, 6};
    std::vector<std::vector<int>> blockers(21);
    blockers[2] = {8};
    for (int i = 1; i < 6; ++i) blockers[static_cast<size_t>(3 + i)] = {3 + i - 1};
    for (int k = 1; k <= 6; ++k) {
        ids.push_back(k);
        ids.push_back(k);
        const int under = std::min(3 + (k - 1) + 3, 8);
        blockers[static_cast<size_t>(9 + 2 * (k - 1))] = {under};
        blockers[static_cast<size_t>(10 + 2 * (k - 1))] = {under};
    }
    return MakeBoard(ids, blockers);
}

// `kinds` free stones of different kinds on top of every other stone: all of them must wait in
// the tray before anything else shows.
SolverBoard WideTop(int kinds) {
    std::vector<int> ids;
    std::vector<std::vector<int>> blockers;
    std::vector<int> top;
    for (int k = 0; k < kinds; ++k) {
        ids.push_back(k);
        blockers.push_back({});
        top.push_back(k);
    }
    for (int k = 0; k < kinds; ++k)
        for (int j = 0; j < 2; ++j) {
            ids.push_back(k);
            blockers.push_back(top);
        }
    return MakeBoard(ids, blockers);
}

TEST(SolverTest, HandMadeBoardsGetTheirKnownAnswers) {
    struct Case {
        const char* name;
        SolverBoard board;
        Solver::Answer answer;
    };
    const std::vector<Case> cases = {
        // Five waiting and a pair: six. Six waiting and a pair would be the seventh.
        {"five kinds wait on top, the tray holds them and a pair", WideTop(5), Solver::Answer::Winnable},
        {"six kinds wait on top, the first pair fills the tray", WideTop(6), Solver::Answer::Unwinnable},
        // One column: A B A B A B from the top, so the only order is the column's.
        {"one column", MakeBoard({0, 1, 0, 1, 0, 1}, {{}, {0}, {1}, {2}, {3}, {4}}), Solver::Answer::Winnable},
        {"the greedy trap", GreedyTrap(), Solver::Answer::Winnable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.board);
        EXPECT_EQ(result.answer, c.answer);
        EXPECT_GT(result.nodes, 0);
        if (c.answer == Solver::Answer::Winnable) EXPECT_TRUE(Replays(c.board, result.order));
        else EXPECT_TRUE(result.order.empty());
    }
}

TEST(SolverTest, GreedyPlayLosesTheTrapThatSearchWins) {
    const SolverBoard board = GreedyTrap();
    // Greedy: pair what is in the tray, else the kind with the most free stones.
    std::vector<int> greedy = {0, 1, 3, 4, 5, 6, 9};
    EXPECT_FALSE(Replays(board, greedy));
    const Solver::Result result = Solver::Solve(board);
    ASSERT_EQ(result.answer, Solver::Answer::Winnable);
    EXPECT_TRUE(Replays(board, result.order));
}

TEST(SolverTest, AnswersMatchExhaustiveSearchOnRandomSmallBoards) {
    // Few kinds dealt several times each, small trays: the cases where an unsafe shortcut in
    // the search (taking a completing stone first while its kind is dealt again) goes wrong.
    Engine::Prng prng(20261224);
    int winnable = 0, unwinnable = 0;
    for (int round = 0; round < 1500; ++round) {
        const int triples = 2 + static_cast<int>(prng.Below(4));
        const int n = triples * 3;
        const int kinds = 1 + static_cast<int>(prng.Below(3));
        std::vector<int> ids;
        for (int t = 0; t < triples; ++t)
            for (int j = 0; j < 3; ++j) ids.push_back(t % kinds);
        for (size_t m = ids.size(); m >= 2; --m) std::swap(ids[prng.Below(m)], ids[m - 1]);
        std::vector<std::vector<int>> blockers(static_cast<size_t>(n));
        for (int i = 1; i < n; ++i)
            for (int j = 0; j < i; ++j)
                if (prng.Below(100) < 22) blockers[static_cast<size_t>(i)].push_back(j);
        const SolverBoard board = MakeBoard(ids, blockers);
        const int traySize = 3 + static_cast<int>(prng.Below(5));
        Solver::Options options;
        options.traySize = traySize;
        const Solver::Result result = Solver::Solve(board, options);
        const bool expected = BruteForce(board, traySize);
        ASSERT_NE(result.answer, Solver::Answer::Unknown);
        ASSERT_EQ(result.answer == Solver::Answer::Winnable, expected) << "round " << round;
        if (expected) {
            ASSERT_TRUE(Replays(board, result.order, traySize)) << "round " << round;
            ++winnable;
        } else {
            ++unwinnable;
        }
    }
    // Both answers come up often enough for the comparison to mean something.
    EXPECT_GT(winnable, 150);
    EXPECT_GT(unwinnable, 50);
}

// One prover asked about every tap along a game keeps what it proved lost between questions:
// that must never change an answer, nor leave the board other than the question found it.
TEST(SolverTest, TheProverAnswersEveryPositionAlongAGameAsExhaustiveSearchDoes) {
    Engine::Prng prng(20270103);
    int winnable = 0, unwinnable = 0;
    for (int round = 0; round < 300; ++round) {
        const int triples = 3 + static_cast<int>(prng.Below(3));
        const int n = triples * 3;
        std::vector<int> ids;
        for (int t = 0; t < triples; ++t)
            for (int j = 0; j < 3; ++j) ids.push_back(t % (1 + static_cast<int>(prng.Below(3))));
        for (size_t m = ids.size(); m >= 2; --m) std::swap(ids[prng.Below(m)], ids[m - 1]);
        std::vector<std::vector<int>> blockers(static_cast<size_t>(n));
        for (int i = 1; i < n; ++i)
            for (int j = 0; j < i; ++j)
                if (prng.Below(100) < 22) blockers[static_cast<size_t>(i)].push_back(j);
        const SolverBoard board = MakeBoard(ids, blockers);
        Solver::Options options;
        options.traySize = 3 + static_cast<int>(prng.Below(4));
        SolverProver prover(board, options);
        ASSERT_EQ(prover.Decide({}).answer, Solver::Solve(board, options).answer);
        SolverPosition position(board, options.traySize);
        std::vector<int> path;
        uint32_t taken = 0;
        while (!position.isWon()) {
            std::vector<int> safe;
            for (int s = 0; s < n; ++s) {
                if (!position.IsFree(s)) continue;
                std::vector<int> taps = path;
                taps.push_back(s);
                const Solver::Result r = prover.Decide(taps);
                const bool expected = position.IsSafe(s) && BruteForce(board, options.traySize, taken | 1u << s);
                ASSERT_NE(r.answer, Solver::Answer::Unknown);
                ASSERT_EQ(r.answer == Solver::Answer::Winnable, expected) << "round " << round;
                if (expected) {
                    taps.insert(taps.end(), r.order.begin(), r.order.end());
                    ASSERT_TRUE(Replays(board, taps, options.traySize)) << "round " << round;
                    ++winnable;
                } else {
                    ++unwinnable;
                }
                if (position.IsSafe(s)) safe.push_back(s);
            }
            if (safe.empty()) break;
            const int s = safe[prng.Below(safe.size())];
            position.Take(s);
            path.push_back(s);
            taken |= 1u << s;
        }
    }
    EXPECT_GT(winnable, 300);
    EXPECT_GT(unwinnable, 100);
}

TEST(SolverTest, ABudgetTooSmallGivesUnknown) {
    const Solver::Result unknown = Solver::Solve(WideTop(6), [] {
        Solver::Options o;
        o.budgetNodes = 3;
        return o;
    }());
    EXPECT_EQ(unknown.answer, Solver::Answer::Unknown);
    EXPECT_TRUE(unknown.order.empty());
}

LevelDealer::ByteSource Bytes(Engine::Prng& prng) {
    return [&prng] { return static_cast<uint8_t>(prng() >> 56); };
}

// Whether the ids follow the dealing rule over the board's order: each triple takes the first
// place left, then places s and t of what remains.
bool FollowsTheDealingRule(const SolverBoard& board, int difficult) {
    const size_t s = static_cast<size_t>((difficult + 1) / 2), t = static_cast<size_t>(difficult / 2);
    std::vector<int> left(board.stones.size());
    std::iota(left.begin(), left.end(), 0);
    while (!left.empty()) {
        std::vector<int> triple;
        for (size_t position : {size_t{0}, s, t}) {
            if (left.empty()) return false;
            const size_t at = std::min(position, left.size() - 1);
            triple.push_back(board.stones[static_cast<size_t>(left[at])].id);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (triple[0] != triple[1] || triple[1] != triple[2]) return false;
    }
    return true;
}

TEST(SolverBoardTest, ARedealKeepsPlacesLinksCountsAndTheDealingRule) {
    std::string error;
    auto config = LevelConfig::Parse(R"({"layers":[
        {"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":0,"y":1},{"x":1,"y":1},{"x":2,"y":1}]},
        {"index":1,"stones":[{"x":0.5,"y":0.5},{"x":1.5,"y":0.5},{"x":1,"y":0}]},
        {"index":2,"stones":[{"x":1,"y":0.5},{"x":0,"y":0},{"x":2,"y":1}]}]})",
                                     error);
    ASSERT_TRUE(config) << error;
    Engine::Prng prng(7);
    auto board = SolverBoard::FromLayout(*config, 7, 3, Bytes(prng));
    ASSERT_TRUE(board);
    ASSERT_TRUE(FollowsTheDealingRule(*board, 3));
    using Place = std::tuple<int, float, float>;
    auto places = [](const SolverBoard& b) {
        std::map<Place, std::set<Place>> out;
        for (const auto& s : b.stones) {
            std::set<Place> over;
            for (int k : s.blockers) over.insert({b.stones[static_cast<size_t>(k)].layer, b.stones[static_cast<size_t>(k)].x,
                                                  b.stones[static_cast<size_t>(k)].y});
            out[{s.layer, s.x, s.y}] = over;
        }
        return out;
    };
    const auto before = places(*board);
    bool orderChanged = false;
    for (int round = 0; round < 20; ++round) {
        std::vector<int> origins;
        for (const auto& s : board->stones) origins.push_back(s.origin);
        board->Redeal(7, 3, Bytes(prng));
        EXPECT_EQ(places(*board), before);
        EXPECT_TRUE(FollowsTheDealingRule(*board, 3));
        // Top layer first still, each layer in one run.
        for (size_t i = 1; i < board->stones.size(); ++i) EXPECT_GE(board->stones[i - 1].layer, board->stones[i].layer);
        std::map<int, int> counts;
        for (const auto& s : board->stones) ++counts[s.id];
        for (const auto& [id, count] : counts) EXPECT_EQ(count % 3, 0) << "id " << id;
        std::vector<int> now;
        for (const auto& s : board->stones) now.push_back(s.origin);
        orderChanged |= now != origins;
    }
    EXPECT_TRUE(orderChanged);
}

TEST(SolverBotTest, TheBotWinsEasyBoardsAndLosesWhereNobodyCan) {
    Engine::Prng prng(3);
    // One layer, every stone free: nothing to lose.
    std::vector<int> ids;
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 3; ++j) ids.push_back(k);
    for (size_t m = ids.size(); m >= 2; --m) std::swap(ids[prng.Below(m)], ids[m - 1]);
    EXPECT_TRUE(SolverBot::Play(MakeBoard(ids, {}), SolverBot::Options(), Bytes(prng)));
    EXPECT_FALSE(SolverBot::Play(WideTop(6), SolverBot::Options(), Bytes(prng)));
    // An Undo cannot help: every order fills the tray.
    SolverBot::Options undoOnly;
    undoOnly.undo = 1;
    EXPECT_FALSE(SolverBot::Play(WideTop(6), undoOnly, Bytes(prng)));
}

}  // namespace
