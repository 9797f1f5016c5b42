#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "tests/support/DevelopmentLog.h"

namespace QorTests {

// A fresh engine with a manual clock, the framework's statics reset on both sides, and the log
// captured. The engine goes before the reset, since its teardown still runs hooks.
class QorFixture : public ::testing::Test {
protected:
    explicit QorFixture(double frameSeconds = 0.1) {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) {
            std::lock_guard lock(_logMutex);
            logged.emplace_back(message);
        });
        engine = std::make_unique<Engine::Testing>(Engine::Testing::Options{frameSeconds});
    }
    ~QorFixture() override {
        engine.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::Log::SetSink(std::move(_previousSink));
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(_logMutex);
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A developer line: looked for only in builds that have them.
    bool DevLogged(const std::string& part) { return !TestSupport::kDevelopmentLog || Logged(part); }

    std::vector<std::string> logged;
    std::unique_ptr<Engine::Testing> engine;

private:
    std::mutex _logMutex;
    Engine::Log::Sink _previousSink;
};

}  // namespace QorTests
