#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameBench.h"
#include "engine/host/EngineHost.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace {

// 300 stones in two layers of 15 by 10, the upper half a unit off the lower (a layer holds at
// most 255): every one of them is on the board and takes part.
std::string Grid300() {
    std::ostringstream out;
    out << "{\"layers\":[";
    for (int k = 0; k < 2; ++k) {
        out << (k ? "," : "") << "{\"index\":" << k << ",\"stones\":[";
        for (int i = 0; i < 150; ++i)
            out << (i ? "," : "") << "{\"x\":" << i % 15 + 0.5f * k << ",\"y\":" << i / 15 + 0.5f * k << "}";
        out << "]}";
    }
    out << "]}";
    return out.str();
}

// The game scene on a logic-only engine (no drawing), on a manual clock.
class PlayBench : public GameBench {
public:
    explicit PlayBench(double frameSeconds = 1.0 / 60.0) : GameBench(Options(frameSeconds), 11) {}
    void Build(const std::string& layout) { GameBench::Build(layout, "bench", 2); }

private:
    static Engine::EngineHost::Options Options(double frameSeconds) {
        Engine::EngineHost::Options options;
        options.withDevice = false;
        options.fixedDt = frameSeconds;
        return options;
    }
};

// One frame while 300 stones fly their shuffle: every frame of the timed loop has all 300
// flights running (a new shuffle starts, untimed, before the old ones end).
void BM_FrameDuringShuffleOf300(benchmark::State& state) {
    PlayBench play;
    if (!play.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    play.Build(Grid300());
    GameBench::Shuffle();
    for (auto _ : state) {
        play.Step();
        play.KeepShuffling(state);
    }
    state.counters["stones"] = play.stones();  // still the whole board when the measuring ends
}
BENCHMARK(BM_FrameDuringShuffleOf300)->Unit(benchmark::kMicrosecond);

// One collect through the command manager: the command, the queue's insert beside its kind,
// the arrangement, the triple check (every third collect scores) and the full check. The board's
// stones are taken a kind at a time; between triples the game runs on (untimed) until the
// scored stones have left the tray, as in play.
void BM_Collect(benchmark::State& state) {
    PlayBench play(0.05);
    if (!play.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    std::vector<Game::Stone*> order;
    size_t next = 0;
    auto rebuild = [&] {
        play.Build(Grid300());
        std::map<int, std::vector<Game::Stone*>> byId;
        for (const Engine::Ptr<Game::Stone>& s : play.level()->stones()) byId[s->id()].push_back(s.get());
        order.clear();
        for (auto& [id, stones] : byId) order.insert(order.end(), stones.begin(), stones.end());
        next = 0;
    };
    rebuild();
    for (auto _ : state) {
        if (next == order.size()) rebuild();
        Game::Stone* stone = order[next++];
        auto start = std::chrono::steady_clock::now();
        Game::CommandManager::Execute(std::make_shared<Game::CommandStoneCollect>(stone));
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (next % 3 == 0) play.Step(20);
    }
}
BENCHMARK(BM_Collect)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
