/*
 * Filters messages by level, then hands them to the installed sink or, without one, prints them to
 * stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
    // A function-local static is built on first use, so logging also works during static
    // initialisation.
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

}  // namespace Engine
