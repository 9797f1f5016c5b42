#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchHost.h"
#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderSystem.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

namespace {

// The shipped game drawing into a headless device of the window's default size (540 x 960), on
// a manual clock, with records in a scratch folder and the log kept quiet.
class DrawnGame {
public:
    DrawnGame() : _bench(Options(), 5) {
        if (!_bench.ok()) return;
        Game::RegisterScenes(_bench.runtime());
        _bench.runtime().LoadScene(Game::kSceneGame);
        Step();
    }

    bool ok() const { return _bench.ok(); }
    void Step(int frames = 1) { _bench.Step(frames); }
    void Build(const std::string& layoutFile) {
        std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/" + layoutFile);
        std::stringstream text;
        text << in.rdbuf();
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Engine::FindObjectOfType<Game::LevelConstructor>()->ConstructLayout(text.str(), layoutFile);
        Step(90);  // past the board's entrance
    }
    int stones() const {
        auto* level = Engine::FindObjectOfType<Game::Level>();
        return level ? level->stoneCount() : -1;
    }
    const Engine::RenderSystem::FrameStats& lastFrame() {
        return _bench.runtime().GetSubsystem<Engine::RenderSystem>()->lastFrame();
    }

private:
    static Engine::EngineHost::Options Options() {
        Engine::EngineHost::Options options;
        options.size = {540, 960};
        options.fixedDt = 1.0 / 60.0;
        return options;
    }

    BenchHost _bench;
};

// One drawn frame of level 60 (189 stones in five layers) while every stone flies its shuffle.
// "build" is the scene side (gathering, sorting, filling the draw lists), "submit" the device
// side (clears, geometry, present), each in milliseconds per frame.
void BM_Level60FrameDuringShuffle(benchmark::State& state) {
    DrawnGame game;
    if (!game.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    game.Build("levels/level_060.json");
    state.counters["stones"] = game.stones();
    auto shuffle = [] {
        QorFramework::StaticBus<Game::EventBoosterActive>::Post(
            Game::EventBoosterActive(Game::BoosterType::Shuffle));
    };
    shuffle();
    double build = 0, submit = 0, commands = 0;
    int frames = 0, sinceShuffle = 0;
    for (auto _ : state) {
        game.Step();
        build += game.lastFrame().buildSeconds;
        submit += game.lastFrame().deviceSeconds;
        commands += game.lastFrame().commands;
        ++frames;
        if (++sinceShuffle == 20) {
            state.PauseTiming();
            game.Step(15);  // the flights land; the next shuffle starts them all again
            shuffle();
            sinceShuffle = 0;
            state.ResumeTiming();
        }
    }
    if (frames > 0) {
        state.counters["build_ms"] = 1000 * build / frames;
        state.counters["submit_ms"] = 1000 * submit / frames;
        state.counters["commands"] = commands / frames;
    }
}
BENCHMARK(BM_Level60FrameDuringShuffle)->Unit(benchmark::kMillisecond);

}  // namespace
