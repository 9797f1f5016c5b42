/*
 * Formats log lines and passes them to the engine's log, dropping Info lines while the verbose
 * flag is off. Each public call hands Write a lambda that builds its text through GetLog, which
 * adds the header and colour markup. The flag is one atomic shared by all threads.
 */
#include "framework/Runtime/Diagnostics/QorDebug.h"

#include <cxxabi.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace QorFramework {

namespace {

// White is the log's own colour, so it is never written as markup.
bool IsColored(const QorDebug::OptionalColor& color) {
    if (!color) return false;
    float dr = color->r - 1, dg = color->g - 1, db = color->b - 1, da = color->a - 1;
    // Squared distance from opaque white, so 1e-10 here is 1e-5 in colour. The negated test also
    // counts a NaN channel as coloured.
    return !(dr * dr + dg * dg + db * db + da * da < 1e-10f);
}

int Channel(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Rounds to nearest, halves away from zero: 0.5 gives 127.5, then 128, written as "80".
    return static_cast<int>(std::lround(v * 255.0f));
}

std::string Hex(const Engine::Color& c) {
    // Six digits and the terminator fit because Channel keeps each value within 0..255, two digits
    // at most.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b));
    return digits;
}

std::string Markup(const Engine::Color& c, std::string_view text) {
    std::string out = "<color=#" + Hex(c) + ">";
    out.append(text);
    out += "</color>";
    return out;
}

#ifdef QOR_DEVELOPMENT
constexpr bool kVerboseByDefault = true;
#else
constexpr bool kVerboseByDefault = false;
#endif

// Set by the host from its command line, so a restart of the game keeps it (the engine's family).
// Atomic: service threads log too.
std::atomic<bool>& Verbose() {
    static std::atomic<bool> verbose{kVerboseByDefault};
    // A static initialiser runs once, even with threads racing here, so the callback that restores
    // the build's default is registered a single time.
    static const bool registered = (Engine::Statics::Register([] { verbose = kVerboseByDefault; }), true);
    (void)registered;
    return verbose;
}

// Info is detail, left out unless verbose, even for direct calls that skip the macros.
template <class Build>
void Write(Engine::LogLevel level, Build&& build) {
    if (level == Engine::LogLevel::Info && !Verbose()) return;
    // The text is built only past the check, so a dropped Info line costs no formatting.
    Engine::Log::Write(level, build());
}

}  // namespace

bool QorDebug::verbose() {
    // Relaxed order is enough: the flag guards no other data.
    return Verbose().load(std::memory_order_relaxed);
}

void QorDebug::verbose(bool on) {
    Verbose() = on;
}

std::string QorDebug::GetLog(std::string_view message, OptionalColor color) {
    if (!IsColored(color)) return std::string(message);
    return Markup(*color, message);
}

std::string QorDebug::GetLog(std::string_view header, std::string_view message, OptionalColor color) {
    std::string out = "[";
    out += IsColored(color) ? Markup(*color, header) : std::string(header);
    out += "] ";
    out.append(message);
    return out;
}

std::string QorDebug::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free. It must outlive `name`, which
    // points into it; if demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Only a double colon becomes a dot, and its second colon is skipped: "Game::Level" gives
        // "Game.Level". A single colon is copied as it is.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

void QorDebug::Log(std::string_view message, OptionalColor color) {
    // Capturing by reference is sound because Write runs the lambda before it returns.
    Write(Engine::LogLevel::Info, [&] { return GetLog(message, color); });
}
void QorDebug::Log(std::string_view header, std::string_view message, OptionalColor headerColor) {
    Write(Engine::LogLevel::Info, [&] { return GetLog(header, message, headerColor); });
}
void QorDebug::LogWarning(std::string_view message, OptionalColor color) {
    Write(Engine::LogLevel::Warning, [&] { return GetLog(message, color); });
}
void QorDebug::LogWarning(std::string_view header, std::string_view message, OptionalColor headerColor) {
    Write(Engine::LogLevel::Warning, [&] { return GetLog(header, message, headerColor); });
}
void QorDebug::LogError(std::string_view message, OptionalColor color) {
    Write(Engine::LogLevel::Error, [&] { return GetLog(message, color); });
}
void QorDebug::LogError(std::string_view header, std::string_view message, OptionalColor headerColor) {
    Write(Engine::LogLevel::Error, [&] { return GetLog(header, message, headerColor); });
}

}  // namespace QorFramework
