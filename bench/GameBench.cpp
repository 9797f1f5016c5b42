/*
 * Brings the game scene to a point where it can be measured, then swaps boards and keeps stones
 * flying for the benchmarks. A flight benchmark calls Build, then Shuffle, then KeepShuffling
 * after each timed frame.
 */
#include "GameBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

GameBench::GameBench(Engine::EngineHost::Options options, uint64_t seed) : _bench(options, seed) {
    if (!_bench.ok()) return;
    Game::RegisterScenes(_bench.runtime());
    _bench.runtime().LoadScene(Game::kSceneGame);
    // The scene opens on its loading screen, which starts the player's level (or home) when it
    // closes: a board built before that would be swept away in the middle of the measuring.
    bool started = false;
    QorFramework::StaticBus<Game::EventLevelStart>::Subscribe(this, [&](const Game::EventLevelStart&) { started = true; });
    QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(this, [&](const Game::EventHomeStart&) { started = true; });
    const double frameSeconds = options.fixedDt.value_or(1.0 / 60.0);
    // The limit is 30 seconds of game clock: 1800 frames at 1/60 s each, 600 at 0.05 s.
    for (int frame = 0; !started && frame < 30 / frameSeconds; ++frame) Step();
    // The handlers hold a reference to the local started, so they must be gone before the
    // constructor returns.
    QorFramework::StaticBus<Game::EventLevelStart>::Unsubscribe(this);
    QorFramework::StaticBus<Game::EventHomeStart>::Unsubscribe(this);
    if (!started) std::fprintf(stderr, "bench: the game scene did not leave its loading screen in 30 s\n");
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
    // -1 tells a missing board from an empty one.
    return board ? board->stoneCount() : -1;
}

void GameBench::Shuffle() {
    QorFramework::StaticBus<Game::EventBoosterActive>::Post(Game::EventBoosterActive(Game::BoosterType::Shuffle));
}

void GameBench::KeepShuffling(benchmark::State& state) {
    // Calls 1 to 19 return at once. The 20th runs 15 more frames untimed, so a shuffle gets 35
    // frames in all before the next one starts.
    if (++_sinceShuffle < 20) return;
    state.PauseTiming();
    Step(15);
    Shuffle();
    _sinceShuffle = 0;
    state.ResumeTiming();
}
