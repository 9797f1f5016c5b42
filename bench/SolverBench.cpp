/*
 * Times the board solver at three scales: alone on seeded deals, inside a full level start on a
 * headless engine, and across every shipped level on several threads. The first two run either the
 * last shipped layout or a generated 198-stone one, and time each deal themselves in wall and CPU
 * milliseconds. Those samples go through one reporting helper into counters, which carry the
 * result, since a single benchmark iteration already covers all deals. Fixed seeds repeat the
 * random input from run to run. Level starts also replace process-wide state (statics, random
 * source, data paths), which has to be put back after the engine is gone.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"
#include "game/Data/DataLevel.h"
#include "game/Data/LevelDataDefaults.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Level/Level.h"
#include "board/Level/LevelConfig.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "board/Solver/Solver.h"
#include "board/Solver/SolverAnalysis.h"
#include "board/Solver/SolverBoard.h"

namespace {

constexpr int kDeals = 100;

// The seeded deals of a measure; two when TRIO_BENCH_SMOKE is set (`make test` runs every benchmark
// once to catch a crash): enough to go through the code, not to measure it.
int Deals(int full) {
    // Read from the environment once, at the first call; setting the variable later in the process
    // changes nothing.
    static const bool smoke = std::getenv("TRIO_BENCH_SMOKE") != nullptr;
    return smoke ? 2 : full;
}

// A file that can't be opened gives an empty string, not an error, so callers find out when they
// parse it.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last shipped level in play order, and its own tuning.
struct LastLevel {
    std::string layout;
    Game::LevelData tuning;
    int index = 0;
};

LastLevel ShippedLast() {
    LastLevel last;
    // With exceptions off, bad or empty text parses to a discarded value, which the is_object test
    // below turns away.
    nlohmann::json list = nlohmann::json::parse(ReadAsset("ScriptableObjectSingletons/Game.FactoryLevel.json"), nullptr, false);
    // On any of these failures the result keeps its empty layout and index 0. The list must stay
    // non-const: indexing a missing key then adds a null, which fails is_array.
    if (!list.is_object() || !list["_configs"].is_array() || list["_configs"].empty()) return last;
    last.index = static_cast<int>(list["_configs"].size()) - 1;
    last.layout = ReadAsset(list["_configs"].back().get<std::string>());
    // Tuning is looked up by the zero-based index: in a list of 60 levels the last one is 59.
    last.tuning = Game::LevelDataDefaults::For(last.index);
    return last;
}

// 198 stones in six layers, each layer half a unit off the one below and smaller toward the top.
std::string SixLayers198() {
    const int sizes[6][2] = {{9, 8}, {8, 7}, {7, 6}, {5, 4}, {3, 2}, {2, 1}};
    std::ostringstream out;
    out << "{\"layers\":[";
    for (int k = 0; k < 6; ++k) {
        out << (k ? "," : "") << "{\"index\":" << k << ",\"stones\":[";
        // The offsets come to 0, 0.5, 1, 2, 2.5 and 3. Layer 3 is two columns and two rows smaller
        // than layer 2, so it needs a whole unit to stay centred: layer 2 spans x 1 to 7, layer 3
        // spans 2 to 6.
        const float offset = 0.5f * static_cast<float>(k) + (k >= 3 ? 0.5f : 0.0f);
        // Stones go row by row: in the bottom layer, 9 wide, i = 10 gives column 1, row 1.
        for (int i = 0; i < sizes[k][0] * sizes[k][1]; ++i)
            out << (i ? "," : "") << "{\"x\":" << offset + static_cast<float>(i % sizes[k][0])
                << ",\"y\":" << offset + static_cast<float>(i / sizes[k][0]) << "}";
        out << "]}";
    }
    out << "]}";
    return out.str();
}

// The machine is shared: the thread's own CPU time shows the cost apart from waiting for a core.
double ThreadCpuMs() {
    // Counts the calling thread only; work handed to other threads would show in the wall time
    // alone.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes the samples by value because it sorts them. The prefix keeps a second set, such as the CPU
// times, from overwriting the counters of the first.
void Report(benchmark::State& state, std::vector<double> ms, const char* prefix = "") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const std::string p = prefix;
    // The upper middle for an even count: of 100 samples index 50, the 51st smallest.
    state.counters[p + "median_ms"] = ms[ms.size() / 2];
    // Of 100 samples this is index 95; of the two in a smoke run it is index 1, the same as the
    // worst.
    state.counters[p + "p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters[p + "worst_ms"] = ms.back();
}

// The solver alone over 100 seeded deals of a board: median and worst of one solve.
void SolveDeals(benchmark::State& state, const std::string& layout, int variant, int difficult) {
    std::string error;
    auto config = Game::LevelConfig::Parse(layout, error);
    if (!config) {
        state.SkipWithError(("no layout: " + error).c_str());
        return;
    }
    // Dealt before the timed loop, so the samples hold solving only.
    std::vector<Game::SolverBoard> boards;
    for (int deal = 0; deal < Deals(kDeals); ++deal) {
        // Each deal has its own seed, 1000 upward, so deal 7 is the same board whatever the other
        // deals drew.
        Engine::Prng prng(static_cast<uint64_t>(1000 + deal));
        auto board = Game::SolverBoard::FromLayout(*config, variant, difficult,
                                                   [&prng] { return static_cast<uint8_t>(prng() >> 56); });
        // A deal that yields no board is left out, so the counts below can add up to less than the
        // number of deals.
        if (board) boards.push_back(std::move(*board));
    }
    std::vector<double> ms, cpu;
    int winnable = 0, unknown = 0;
    for (auto _ : state) {
        // Cleared on each pass, so the report describes the last pass and not a mixture.
        ms.clear();
        cpu.clear();
        winnable = unknown = 0;
        for (const Game::SolverBoard& board : boards) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            const Game::Solver::Result r = Game::Solver::Solve(board);
            cpu.push_back(ThreadCpuMs() - cpuStart);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Boards counted neither here nor as unknown got the solver's remaining answer.
            winnable += r.answer == Game::Solver::Answer::Winnable;
            unknown += r.answer == Game::Solver::Answer::Unknown;
        }
    }
    Report(state, ms);
    Report(state, cpu, "cpu_");
    state.counters["winnable"] = winnable;
    state.counters["unknown"] = unknown;
}

void BM_SolveShippedLastLevel(benchmark::State& state) {
    const LastLevel last = ShippedLast();
    SolveDeals(state, last.layout, last.tuning.variant(), last.tuning.difficult());
}
BENCHMARK(BM_SolveShippedLastLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Solve198Stones6Layers(benchmark::State& state) {
    SolveDeals(state, SixLayers198(), 16, 30);
}
BENCHMARK(BM_Solve198Stones6Layers)->Unit(benchmark::kMillisecond)->Iterations(1);

// A level start with the shipped configuration ("deals that can be won" on): the board built,
// the deal solved within its budget and dealt again while proven lost. 100 seeded starts.
void LevelStarts(benchmark::State& state, const std::string& layout, int index, Game::LevelData tuning) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trio-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on the string is the real folder name, used
    // as the data folder and for the removal at the end.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    QorFramework::QorStatics::ResetAll();
    // Shared, so that copies of the source lambda continue one byte sequence, and the generator
    // lives as long as any of them.
    auto bytes = std::make_shared<Engine::Prng>(11);
    Engine::SecureRandom::SetSource([bytes](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((*bytes)() >> 56);
    });
    Engine::EngineHost::Options options;
    options.headless = true;
    options.size = {270, 480};
    options.fixedDt = 1.0 / 60.0;
    options.dataDir = pattern;
    options.assetsDir = TRIO_SOURCE_ASSETS;
    std::string error;
    {
        auto host = Engine::EngineHost::Create(options, error);
        if (!host) {
            state.SkipWithError(("no headless engine: " + error).c_str());
            return;
        }
        Game::GameContent::Register();
        host->runtime().RegisterScene(0, "Bench", [](Engine::Scene& scene) {
            auto board = Engine::GameObject::New("Board");
            board->AddComponent<Game::Level>();
            board->AddComponent<Game::LevelConstructor>();
            scene.AddRoot(std::move(board));
        });
        host->runtime().LoadScene(0);
        // The scene owns the board by now, so it is fetched back as the first root, the only one
        // the scene builder adds.
        Engine::GameObject* board = host->runtime().activeScene()->GetRootGameObjects().front();
        auto* constructor = board->GetComponent<Game::LevelConstructor>();
        // Selects the level, then writes the tuning into that level's record; the layout itself is
        // passed separately to the constructor.
        Game::DataLevel::index(index);
        Game::DataLevel::Get(index).variant(tuning.variant());
        Game::DataLevel::Get(index).difficult(tuning.difficult());
        // Once untimed, so textures and records are loaded.
        constructor->ConstructLayout(layout, "bench");
        host->runtime().Step();
        std::vector<double> ms, cpu;
        for (auto _ : state) {
            ms.clear();
            cpu.clear();
            for (int start = 0; start < Deals(kDeals); ++start) {
                const auto begin = std::chrono::steady_clock::now();
                const double cpuBegin = ThreadCpuMs();
                if (!constructor->ConstructLayout(layout, "bench")) state.SkipWithError("the layout did not build");
                cpu.push_back(ThreadCpuMs() - cpuBegin);
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
                // Runs after both samples are taken, so the frame between two starts is in
                // neither; objects destroyed by the rebuild are freed at its end.
                host->runtime().Step();
            }
        }
        Report(state, ms);
        Report(state, cpu, "cpu_");
    }
    // The host is destroyed with the block above, so nothing of the engine is still running when
    // the statics, random source and paths are reset and its data folder is deleted.
    QorFramework::QorStatics::ResetAll();
    Engine::SecureRandom::SetSource(nullptr);
    Engine::Application::persistentDataPath("");
    Engine::Application::dataPath("");
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

void BM_LevelStartWinnableDealsShippedLastLevel(benchmark::State& state) {
    const LastLevel last = ShippedLast();
    LevelStarts(state, last.layout, last.index, last.tuning);
}
BENCHMARK(BM_LevelStartWinnableDealsShippedLastLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LevelStartWinnableDeals198Stones6Layers(benchmark::State& state) {
    // Index 0 only lends its record to hold the tuning; the layout is the generated one.
    LevelStarts(state, SixLayers198(), 0, Game::LevelData(16, 30));
}
BENCHMARK(BM_LevelStartWinnableDeals198Stones6Layers)->Unit(benchmark::kMillisecond)->Iterations(1);

// What `triotiles-levels analyze` measures, a tenth of it: every shipped level, 100 deals each
// with the traps of the first 20, on eight threads.
void BM_AnalyzeShippedLevels100Deals(benchmark::State& state) {
    nlohmann::json list =
        nlohmann::json::parse(ReadAsset("ScriptableObjectSingletons/Game.FactoryLevel.json"), nullptr, false);
    if (!list.is_object() || !list["_configs"].is_array()) {
        state.SkipWithError("no level list");
        return;
    }
    std::vector<Game::SolverAnalysis::Level> levels;
    for (const auto& path : list["_configs"]) {
        std::string error;
        auto config = Game::LevelConfig::ParsePlayable(ReadAsset(path.get<std::string>()), error);
        if (!config) {
            state.SkipWithError(("broken layout: " + error).c_str());
            return;
        }
        // Numbers count from 1 while the defaults are looked up from 0: the first path gets number
        // 1 and For(0).
        const int number = static_cast<int>(levels.size()) + 1;
        const Game::LevelData own = Game::LevelDataDefaults::For(number - 1);
        levels.push_back({path.get<std::string>(), *config, own.variant(), own.difficult(), number});
    }
    Game::SolverAnalysis::Options options;
    options.deals = Deals(100);
    // 100 deals give 20 with traps; the two of a smoke run would give 0, so at least one is kept.
    options.trapDeals = std::max(options.deals / 5, 1);
    options.threads = 8;
    options.redealTries = 3;
    const Game::SolverAnalysis::Streams streams = [](uint64_t seed) -> Game::SolverAnalysis::Stream {
        // Every stream owns its generator by value, so streams share no state between threads and
        // a seed gives the same numbers whichever thread uses it.
        return [prng = Engine::Prng(seed)]() mutable { return prng(); };
    };
    for (auto _ : state) benchmark::DoNotOptimize(Game::SolverAnalysis::Run(levels, options, streams));
    state.counters["threads"] = Game::SolverAnalysis::Threads(options);
    state.counters["deals"] = static_cast<double>(levels.size()) * options.deals;
}
// Real time, because the main thread's CPU time would miss the work done on the other threads.
BENCHMARK(BM_AnalyzeShippedLevels100Deals)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
