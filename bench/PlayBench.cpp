#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/host/EngineHost.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"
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

// The game scene on a logic-only engine (no drawing), on a manual clock, records in a scratch
// folder, deals from a fixed stream, the log kept quiet.
class PlayBench {
public:
    explicit PlayBench(double frameSeconds = 1.0 / 60.0) : _bench(Options(frameSeconds), 11) {
        if (!_bench.ok()) return;
        Game::RegisterScenes(_bench.runtime());
        _bench.runtime().LoadScene(Game::kSceneGame);
        Step();
    }

    bool ok() const { return _bench.ok(); }
    void Step(int frames = 1) { _bench.Step(frames); }
    void Build(const std::string& layout) {
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Engine::FindObjectOfType<Game::LevelConstructor>()->ConstructLayout(layout, "bench");
        Step(2);
    }
    Game::Level* level() const { return Engine::FindObjectOfType<Game::Level>(); }

private:
    static Engine::EngineHost::Options Options(double frameSeconds) {
        Engine::EngineHost::Options options;
        options.withDevice = false;
        options.fixedDt = frameSeconds;
        return options;
    }

    BenchHost _bench;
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
    state.counters["stones"] = play.level() ? play.level()->stoneCount() : -1;
    int frame = 0;
    auto shuffle = [&] {
        QorFramework::StaticBus<Game::EventBoosterActive>::Post(
            Game::EventBoosterActive(Game::BoosterType::Shuffle));
    };
    shuffle();
    for (auto _ : state) {
        play.Step();
        if (++frame % 20 == 0) {
            state.PauseTiming();
            // Let the flights land, then start the next shuffle.
            play.Step(15);
            shuffle();
            state.ResumeTiming();
        }
    }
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
