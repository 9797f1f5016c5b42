#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "engine/render/RenderSystem.h"
#include "framework/Runtime/Core/QorStatics.h"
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
    DrawnGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trio-frame-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _data = pattern;
        _previousSink = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        QorFramework::QorStatics::ResetAll();
        auto bytes = std::make_shared<Engine::Prng>(5);
        Engine::SecureRandom::SetSource([bytes](uint8_t* out, size_t n) {
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((*bytes)() >> 56);
        });
        Engine::EngineHost::Options options;
        options.headless = true;
        options.size = {540, 960};
        options.fixedDt = 1.0 / 60.0;
        options.dataDir = _data;
        options.assetsDir = TRIO_SOURCE_ASSETS;
        std::string error;
        _host = Engine::EngineHost::Create(options, error);
        if (!_host) return;
        Game::RegisterScenes(_host->runtime());
        _host->runtime().LoadScene(Game::kSceneGame);
        Step();
    }
    ~DrawnGame() {
        _host.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::SecureRandom::SetSource(nullptr);
        Engine::Application::persistentDataPath("");
        Engine::Application::dataPath("");
        Engine::Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        if (!_data.empty()) std::filesystem::remove_all(_data, ec);
    }

    bool ok() const { return _host != nullptr; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _host->runtime().Step();
    }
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
        return _host->runtime().GetSubsystem<Engine::RenderSystem>()->lastFrame();
    }

private:
    std::string _data;
    Engine::Log::Sink _previousSink;
    std::unique_ptr<Engine::EngineHost> _host;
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
