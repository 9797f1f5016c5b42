#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"

namespace Engine {
class Runtime;
}

// A headless engine for a benchmark: records in a scratch folder that goes with it, the strong
// random bytes from a fixed stream, the framework's statics fresh, and only warnings and errors
// logged (to stderr). `options` gets the headless flag, the data folder and the assets folder.
class BenchHost {
public:
    BenchHost(Engine::EngineHost::Options options, uint64_t seed);
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    bool ok() const { return _host != nullptr; }
    Engine::Runtime& runtime() { return _host->runtime(); }
    Engine::EngineHost& host() { return *_host; }
    void Step(int frames = 1);

private:
    std::string _data;
    Engine::Log::Sink _previousSink;
    std::unique_ptr<Engine::EngineHost> _host;
};
