#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameBench.h"
#include "engine/core/Runtime.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderSystem.h"

namespace {

// The shipped game drawing into a headless device of the window's default size (540 x 960), on
// a manual clock.
Engine::EngineHost::Options DrawnOptions() {
    Engine::EngineHost::Options options;
    options.size = {540, 960};
    options.fixedDt = 1.0 / 60.0;
    return options;
}

std::string ReadAsset(const std::string& file) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One drawn frame of level 60 (189 stones in five layers) while every stone flies its shuffle.
// "build" is the scene side (gathering, sorting, filling the draw lists), "submit" the device
// side (clears, geometry, present), each in milliseconds per frame.
void BM_Level60FrameDuringShuffle(benchmark::State& state) {
    GameBench game(DrawnOptions(), 5);
    if (!game.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::string layout = "levels/level_060.json";
    game.Build(ReadAsset(layout), layout, 90);  // past the board's entrance
    const Engine::RenderSystem& render = *game.runtime().GetSubsystem<Engine::RenderSystem>();
    GameBench::Shuffle();
    double build = 0, submit = 0, commands = 0;
    int frames = 0;
    for (auto _ : state) {
        game.Step();
        build += render.lastFrame().buildSeconds;
        submit += render.lastFrame().deviceSeconds;
        commands += render.lastFrame().commands;
        ++frames;
        game.KeepShuffling(state);
    }
    state.counters["stones"] = game.stones();  // still the whole board when the measuring ends
    if (frames > 0) {
        state.counters["build_ms"] = 1000 * build / frames;
        state.counters["submit_ms"] = 1000 * submit / frames;
        state.counters["commands"] = commands / frames;
    }
}
BENCHMARK(BM_Level60FrameDuringShuffle)->Unit(benchmark::kMillisecond);

}  // namespace
