// Compiled as a release build would compile a caller: the logging calls must vanish.
#undef QOR_DEVELOPMENT
#include "framework/Runtime/Diagnostics/QorDebug.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/LogCapture.h"

namespace {

struct Header {};

TEST(QorDebugRelease, CallsAndTheEvaluationOfTheirArgumentsVanish) {
    FrameworkTests::LogCapture log;
    int evaluated = 0;
    // Both lambdas raise the same counter, so a macro that evaluated even one of its arguments
    // would leave evaluated above 0.
    auto message = [&] { return std::to_string(++evaluated); };
    auto color = [&] {
        ++evaluated;
        return Engine::Color::red();
    };

    QOR_LOG(message());
    QOR_LOG(message(), color());
    QOR_LOG("h", message(), color());
    QOR_LOG_WARNING(message());
    QOR_LOG_WARNING("h", message(), color());
    QOR_LOG_ERROR(message(), color());
    QOR_LOG_T(Header, message(), color());
    QOR_LOG_WARNING_T(Header, message());
    QOR_LOG_ERROR_T(Header, message(), color());
    // The macro stands unbraced between if and else, so it must expand to exactly one statement:
    // two statements there would cut the else off from its if and stop the build.
    if (evaluated == 0)
        QOR_LOG(message());  // still a single statement
    else
        ++evaluated;

    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
