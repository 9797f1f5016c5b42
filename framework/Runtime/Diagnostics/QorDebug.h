#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/math/Color.h"

namespace QorFramework {

// Developer logging: a bracketed header and optional colour markup in front of the engine's log
// (Info, Warning, Error). Call it through the QOR_LOG macros below. Warnings and errors are
// written in every build: an operator of a released game needs to see a refused file or a failed
// save. Info lines are developer detail, written only while verbose() is on: by default in a
// development build (QOR_DEVELOPMENT), in a release build when the player asks (--verbose); while
// it is off, QOR_LOG evaluates none of its arguments.
//
// An absent colour, or one within 1e-5 of opaque white, writes no markup; otherwise the text is
// wrapped in <color=#RRGGBB>...</color> (channels clamped to 0..1, rounded to 0..255, no alpha).
// With a header only the header is coloured: "[<color=#RRGGBB>header</color>] message".
class QorDebug {
public:
    using OptionalColor = std::optional<Engine::Color>;

    QorDebug() = delete;

    // Whether Info lines are written. Starts on in a development build, off in a release build.
    static bool verbose();
    static void verbose(bool on);

    static void Log(std::string_view message, OptionalColor color = std::nullopt);
    static void Log(std::string_view header, std::string_view message,
                    OptionalColor headerColor = std::nullopt);
    // The header is T's full name, namespaces joined by dots ("Game.LevelConstructor").
    template <class T>
    static void Log(std::string_view message, OptionalColor headerColor = std::nullopt) {
        Log(FullTypeName(typeid(T)), message, headerColor);
    }

    static void LogWarning(std::string_view message, OptionalColor color = std::nullopt);
    static void LogWarning(std::string_view header, std::string_view message,
                           OptionalColor headerColor = std::nullopt);
    template <class T>
    static void LogWarning(std::string_view message, OptionalColor headerColor = std::nullopt) {
        LogWarning(FullTypeName(typeid(T)), message, headerColor);
    }

    static void LogError(std::string_view message, OptionalColor color = std::nullopt);
    static void LogError(std::string_view header, std::string_view message,
                         OptionalColor headerColor = std::nullopt);
    template <class T>
    static void LogError(std::string_view message, OptionalColor headerColor = std::nullopt) {
        LogError(FullTypeName(typeid(T)), message, headerColor);
    }

private:
    static std::string GetLog(std::string_view message, OptionalColor color);
    static std::string GetLog(std::string_view header, std::string_view message, OptionalColor color);
    static std::string FullTypeName(const std::type_info& type);
};

}  // namespace QorFramework

// The typed forms take the header type first: QOR_LOG_T(LevelConstructor, "built", Color::green()).
// Each is one expression, so it fits anywhere a statement or an expression does.
#define QOR_LOG_IF_VERBOSE_(call) (::QorFramework::QorDebug::verbose() ? static_cast<void>(call) : static_cast<void>(0))
#define QOR_LOG(...) QOR_LOG_IF_VERBOSE_(::QorFramework::QorDebug::Log(__VA_ARGS__))
#define QOR_LOG_WARNING(...) ::QorFramework::QorDebug::LogWarning(__VA_ARGS__)
#define QOR_LOG_ERROR(...) ::QorFramework::QorDebug::LogError(__VA_ARGS__)
#define QOR_LOG_T(Type, ...) QOR_LOG_IF_VERBOSE_(::QorFramework::QorDebug::Log<Type>(__VA_ARGS__))
#define QOR_LOG_WARNING_T(Type, ...) ::QorFramework::QorDebug::LogWarning<Type>(__VA_ARGS__)
#define QOR_LOG_ERROR_T(Type, ...) ::QorFramework::QorDebug::LogError<Type>(__VA_ARGS__)
