#pragma once

#include <cstdint>
#include <string>

namespace Game {

// The analytics service. Called on the main thread; it never blocks the caller.
class IAnalyticsService {
public:
    // The service's predefined login event.
    static constexpr const char* EventLogin = "login";

    virtual ~IAnalyticsService() = default;

    // Whether the player agreed to analytics. Until granted nothing is kept or sent; withdrawn,
    // what was kept about the player goes.
    virtual void SetConsent(bool granted) = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) = 0;
};

}  // namespace Game
