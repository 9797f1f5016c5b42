#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Goes to stderr unless a sink is installed (tests capture it).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped (headless runs keep Info quiet).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace Engine
