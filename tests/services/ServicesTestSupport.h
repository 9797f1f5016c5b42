#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "tests/support/DevelopmentLog.h"

namespace ServicesTests {

// A folder of its own under the system's temporary folder, removed with everything in it.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trio-services-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string Read(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(path) / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto file = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::string path;
};

// A fresh engine with every subsystem (the web one included) on a manual clock, its own data
// and assets folders, the log captured, the framework's statics reset on both sides.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) {
            std::lock_guard lock(_logMutex);
            _logged.emplace_back(message);
        });
        auto bytes = std::make_shared<Engine::Prng>(20261224);
        Engine::SecureRandom::SetSource([bytes](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*bytes)() >> 56);
        });
        Engine::Application::persistentDataPath(data.path);
        Engine::Application::dataPath(assets.path);
        StartEngine();
    }
    ~ServicesFixture() override {
        StopEngine();
        Engine::SecureRandom::SetSource(nullptr);
        Engine::Application::persistentDataPath("");
        Engine::Application::dataPath("");
        Engine::Log::SetSink(std::move(_previousSink));
    }

    void StartEngine() {
        Engine::Testing::Options options;
        options.standardSubsystems = true;
        engine = std::make_unique<Engine::Testing>(options);
    }
    // Ends the run: the engine goes, then every static, as when the process exits.
    void StopEngine() {
        engine.reset();
        QorFramework::QorStatics::ResetAll();
    }
    // A second run of the game over the same data folder.
    void Restart() {
        StopEngine();
        StartEngine();
    }

    // Frames until `done` holds, waiting a little between them for real network and service
    // threads; false after `wallSeconds`.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->Step();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while of wall time, for checks that something does not happen.
    void StepFor(double wallSeconds) {
        StepUntil([] { return false; }, wallSeconds);
    }
    // Waits, with no frame run, until the web worker has its answer to every request sent: a
    // server's count read then misses none that the frames so far have sent.
    bool WebIdle(double wallSeconds = 10) {
        Engine::WebRequestSystem* web = Engine::WebRequestSystem::current();
        return !web || web->WaitUntilIdle(wallSeconds);
    }

    std::vector<std::string> logged() {
        std::lock_guard lock(_logMutex);
        return _logged;
    }
    bool LogContains(const std::string& text) {
        for (const std::string& line : logged())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    Scratch data;
    Scratch assets;
    std::unique_ptr<Engine::Testing> engine;

    static constexpr bool kDevelopmentLog = TestSupport::kDevelopmentLog;

private:
    std::mutex _logMutex;
    std::vector<std::string> _logged;
    Engine::Log::Sink _previousSink;
};

}  // namespace ServicesTests
