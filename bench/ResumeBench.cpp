#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "GameBench.h"
#include "engine/core/Find.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneExtensions.h"

namespace {

Engine::EngineHost::Options LogicOnly() {
    Engine::EngineHost::Options options;
    options.withDevice = false;
    options.fixedDt = 1.0 / 60.0;
    return options;
}

Game::Stone* FirstFree(Game::Level& level) {
    for (const Engine::Ptr<Game::Stone>& s : level.stones()) {
        Game::Stone* stone = s.get();
        if (!stone || stone->isCollected()) continue;
        bool covered = false;
        for (const Engine::Ptr<Game::Stone>* link : {&stone->blockTL, &stone->blockTR, &stone->blockBL, &stone->blockBR,
                                                     &stone->blockC, &stone->blockL, &stone->blockR, &stone->blockT,
                                                     &stone->blockB})
            covered = covered || !Game::StoneExtensions::IsNullOrCollected(*link);
        if (!covered) return stone;
    }
    return nullptr;
}

// From a tap's collect to the board saved on disk, on level 60 (the largest shipped board): the
// command, the tray, and the whole board written to its record and renamed into place. The
// collect is undone between iterations, untimed, so every iteration saves the full board.
void BM_MoveToSavedLevel60(benchmark::State& state) {
    GameBench game(LogicOnly(), 13);
    if (!game.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    Game::DataLevel::index(59);
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    game.Step(3);
    Game::Level* level = game.level();
    if (!level || level->stones().empty()) {
        state.SkipWithError("level 60 was not built");
        return;
    }
    for (auto _ : state) {
        Game::Stone* stone = FirstFree(*level);
        if (!stone) {
            state.SkipWithError("no free stone");
            return;
        }
        auto start = std::chrono::steady_clock::now();
        Game::CommandManager::Execute(std::make_shared<Game::CommandStoneCollect>(stone));
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!Game::DataBoard::HasBoard()) {
            state.SkipWithError("the move was not saved");
            return;
        }
        Game::CommandManager::Undo();
        game.Step(30);
    }
    state.counters["stones"] = game.stones();
}
// A few iterations when `make test` runs every benchmark once.
BENCHMARK(BM_MoveToSavedLevel60)
    ->UseManualTime()
    ->Iterations(std::getenv("TRIO_BENCH_SMOKE") ? 3 : 300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
