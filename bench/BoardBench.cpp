#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <sstream>
#include <string>

#include "BenchHost.h"
#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/EngineHost.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

namespace {

// Six layers of 50 stones, each layer half a unit off the one below, so most stones have
// corner links and the search runs through every layer above.
std::string SixLayers() {
    std::ostringstream out;
    out << "{\"layers\":[";
    for (int k = 0; k < 6; ++k) {
        out << (k ? "," : "") << "{\"index\":" << k << ",\"stones\":[";
        float offset = (k % 2) * 0.5f;
        for (int i = 0; i < 50; ++i)
            out << (i ? "," : "") << "{\"x\":" << offset + i % 10 - 4.5f << ",\"y\":" << offset + i / 10 - 2
                << "}";
        out << "]}";
    }
    out << "]}";
    return out.str();
}

// A whole headless engine with the game's content, its records in a scratch folder, and the
// strong random bytes from a fixed stream.
class BoardBench {
public:
    BoardBench() : _bench(Options(), 7) {
        if (!_bench.ok()) return;
        Game::GameContent::Register();
        _bench.runtime().RegisterScene(0, "Bench", [](Engine::Scene& scene) {
            auto board = Engine::GameObject::New("Board");
            board->AddComponent<Game::Level>();
            board->AddComponent<Game::LevelConstructor>();
            scene.AddRoot(std::move(board));
        });
        _bench.runtime().LoadScene(0);
        _board = _bench.runtime().activeScene()->GetRootGameObjects().front();
    }

    bool ok() const { return _board != nullptr; }
    bool Build(const std::string& layout) {
        return _board->GetComponent<Game::LevelConstructor>()->ConstructLayout(layout, "bench");
    }
    void Step() { _bench.Step(); }
    // Destroys the board and lets a frame free it.
    void Clear() {
        QorFramework::ExtensionsTransform::DestroyChildren(_board->transform());
        _bench.Step();
    }

private:
    static Engine::EngineHost::Options Options() {
        Engine::EngineHost::Options options;
        options.size = {270, 480};
        options.fixedDt = 1.0 / 60.0;
        return options;
    }

    BenchHost _bench;
    Engine::GameObject* _board = nullptr;
};

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// A level start's board: parse the layout, create the 300 stones, link them, deal the ids.
void BM_BoardBuild300Stones6Layers(benchmark::State& state) {
    BoardBench bench;
    if (!bench.ok()) {
        state.SkipWithError("no headless engine");
        return;
    }
    const std::string layout = SixLayers();
    // Once untimed, so textures and records are loaded and the heap is warm; then measured.
    bench.Build(layout);
    bench.Clear();
    size_t before = HeapInUse();
    bench.Build(layout);
    size_t perStone = (HeapInUse() - before) / 300;
    bench.Clear();

    for (auto _ : state) {
        if (!bench.Build(layout)) state.SkipWithError("the layout did not build");
        state.PauseTiming();
        bench.Clear();
        state.ResumeTiming();
    }
    state.counters["bytes_per_stone"] = static_cast<double>(perStone);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_BoardBuild300Stones6Layers)->Unit(benchmark::kMillisecond);

// A level start as the game has it: the old board destroyed, the new one built, and the frame
// that frees the old one.
void BM_BoardRestart300Stones6Layers(benchmark::State& state) {
    BoardBench bench;
    if (!bench.ok()) {
        state.SkipWithError("no headless engine");
        return;
    }
    const std::string layout = SixLayers();
    bench.Build(layout);
    for (auto _ : state) {
        if (!bench.Build(layout)) state.SkipWithError("the layout did not build");
        bench.Step();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_BoardRestart300Stones6Layers)->Unit(benchmark::kMillisecond);

}  // namespace
