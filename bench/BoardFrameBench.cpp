#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "GameBench.h"
#include "engine/core/Runtime.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLoader.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Level/EventLevelComing.h"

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

// Level 60 appearing at the portrait size given as width (height 16:9 of it), as from the home
// screen's Play: the level announced, the frames of the home screen's leaving, the board built,
// then its first frames, with none of its art rasterised before the announcement (the texture
// cache emptied before each start, as when a level comes at a density not seen yet).
// "worst_frame_ms" is the dearest single frame of the first ten on average over the starts (which
// must fit a frame at 60 Hz), "dearest_ms" the dearest of all the starts, "construct_ms" the
// building of the board before them, "coming_ms" the frame the level is announced in.
void BM_Level60Appears(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Engine::EngineHost::Options options;
    options.size = {width, width * 16 / 9};
    options.fixedDt = 1.0 / 60.0;
    GameBench game(options, 5);
    if (!game.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::string layout = "levels/level_060.json", text = ReadAsset(layout);
    Game::DataLevel::index(59);  // the level announced is the one built
    // The main thread's CPU time, as frame-cost.sh counts a frame: a shared machine's other work
    // does not land in it.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
    };
    double worst = 0, dearestEver = 0, construct = 0, coming = 0;
    int starts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Step(30);  // the last board's entrance over
        if (Engine::TextureLoader* loader = Engine::TextureLoader::current()) loader->Clear();
        state.ResumeTiming();
        const double announced = now();
        QorFramework::StaticBus<Game::EventLevelComing>::Post();
        game.Step();
        coming += now() - announced;
        game.Step(8);  // the home screen leaving
        const double begin = now();
        game.Build(text, layout, 0);
        construct += now() - begin;
        double dearest = 0;
        for (int frame = 0; frame < 10; ++frame) {
            const double at = now();
            game.Step();
            dearest = std::max(dearest, now() - at);
        }
        worst += dearest;
        dearestEver = std::max(dearestEver, dearest);
        ++starts;
    }
    if (starts > 0) {
        state.counters["worst_frame_ms"] = worst / starts;
        state.counters["dearest_ms"] = dearestEver;
        state.counters["construct_ms"] = construct / starts;
        state.counters["coming_ms"] = coming / starts;
    }
}
BENCHMARK(BM_Level60Appears)->Arg(540)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond);

}  // namespace
