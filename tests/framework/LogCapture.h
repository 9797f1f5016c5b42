/*
 * Swaps the engine's log sink for one that stores level and text in a list, and puts the former
 * sink back on destruction. Captures that overlap must therefore end in reverse order of their
 * creation.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace FrameworkTests {

// Collects what reaches the engine's log for as long as it lives.
struct LogCapture {
    LogCapture() {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            // Copied into a string, since a view need not outlive the call.
            entries.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(previous)); }
    // The sink holds this object's address, so a copy would not receive entries.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const {
        for (const auto& e : entries)
            if (e.second.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::vector<std::pair<Engine::LogLevel, std::string>> entries;
    Engine::Log::Sink previous;
};

}  // namespace FrameworkTests
