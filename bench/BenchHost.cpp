/*
 * Builds a headless engine in surroundings set up for one benchmark, and undoes them on
 * destruction. The log sink, framework statics and random source are set before the engine is
 * created, so its start-up already runs under them; the destructor drops the engine first.
 */
#include "BenchHost.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "framework/Runtime/Core/QorStatics.h"

BenchHost::BenchHost(Engine::EngineHost::Options options, uint64_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trio-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, leaving the real folder name in pattern.
    if (::mkdtemp(pattern.data())) _data = pattern;
    _previousSink = Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message) {
        if (level != Engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    QorFramework::QorStatics::ResetAll();
    // Shared into the lambda, so the generator outlives the constructor; equal seeds give equal
    // bytes.
    auto bytes = std::make_shared<Engine::Prng>(seed);
    Engine::SecureRandom::SetSource([bytes](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((*bytes)() >> 56);
    });
    options.headless = true;
    options.dataDir = _data;
    options.assetsDir = TRIO_SOURCE_ASSETS;
    std::string error;
    _host = Engine::EngineHost::Create(options, error);
    if (!_host) std::fprintf(stderr, "bench: no headless engine: %s\n", error.c_str());
}

BenchHost::~BenchHost() {
    _host.reset();
    QorFramework::QorStatics::ResetAll();
    Engine::SecureRandom::SetSource(nullptr);
    Engine::Application::persistentDataPath("");
    Engine::Application::dataPath("");
    Engine::Log::SetSink(std::move(_previousSink));
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!_data.empty()) std::filesystem::remove_all(_data, ec);
}

void BenchHost::Step(int frames) {
    for (int i = 0; i < frames; ++i) _host->runtime().Step();
}
