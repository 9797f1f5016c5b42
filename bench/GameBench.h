#pragma once

#include <cstdint>
#include <string>

#include "BenchHost.h"

namespace benchmark {
class State;
}
namespace Engine {
class Runtime;
}
namespace Game {
class Level;
}

// The shipped game scene on a headless engine (see BenchHost), loaded and stepped once.
class GameBench {
public:
    GameBench(Engine::EngineHost::Options options, uint64_t seed);

    bool ok() const { return _bench.ok(); }
    Engine::Runtime& runtime() { return _bench.runtime(); }
    void Step(int frames = 1) { _bench.Step(frames); }
    // Starts a level on `layout` (layout text) and steps `frames` frames on.
    void Build(const std::string& layout, const std::string& name, int frames);
    Game::Level* level() const;
    int stones() const;

    // Presses Shuffle: every stone of the board starts its flight.
    static void Shuffle();
    // Called after each timed frame: every 20th, the flights land and the next shuffle starts
    // them all again, untimed, so every timed frame has the whole board in flight.
    void KeepShuffling(benchmark::State& state);

private:
    BenchHost _bench;
    int _sinceShuffle = 0;
};
