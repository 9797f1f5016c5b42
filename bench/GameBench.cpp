#include "GameBench.h"

#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

GameBench::GameBench(Engine::EngineHost::Options options, uint64_t seed) : _bench(options, seed) {
    if (!_bench.ok()) return;
    Game::RegisterScenes(_bench.runtime());
    _bench.runtime().LoadScene(Game::kSceneGame);
    Step();
}

void GameBench::Build(const std::string& layout, const std::string& name, int frames) {
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    Engine::FindObjectOfType<Game::LevelConstructor>()->ConstructLayout(layout, name);
    Step(frames);
}

Game::Level* GameBench::level() const { return Engine::FindObjectOfType<Game::Level>(); }

int GameBench::stones() const {
    Game::Level* board = level();
    return board ? board->stoneCount() : -1;
}

void GameBench::Shuffle() {
    QorFramework::StaticBus<Game::EventBoosterActive>::Post(Game::EventBoosterActive(Game::BoosterType::Shuffle));
}

void GameBench::KeepShuffling(benchmark::State& state) {
    if (++_sinceShuffle < 20) return;
    state.PauseTiming();
    Step(15);
    Shuffle();
    _sinceShuffle = 0;
    state.ResumeTiming();
}
