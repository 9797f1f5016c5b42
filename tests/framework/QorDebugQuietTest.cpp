#include "framework/Runtime/Diagnostics/QorDebug.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Statics.h"
#include "tests/framework/LogCapture.h"
#include "tests/support/DevelopmentLog.h"

namespace QorDebugQuietTypes {
struct Header {};
}  // namespace QorDebugQuietTypes

namespace {

using QorDebugQuietTypes::Header;

// Detail is on by default only in a development build; a reset puts the build's default back.
TEST(QorDebugQuiet, DetailFollowsTheBuildUntilAskedFor) {
    EXPECT_EQ(QorFramework::QorDebug::verbose(), TestSupport::kDevelopmentLog);
    QorFramework::QorDebug::verbose(!TestSupport::kDevelopmentLog);
    Engine::Statics::ResetAll();
    EXPECT_EQ(QorFramework::QorDebug::verbose(), TestSupport::kDevelopmentLog);
}

// What a release build does unless --verbose: Info calls vanish without evaluating anything,
// while warnings and errors still reach the log.
TEST(QorDebugQuiet, InfoVanishesUnevaluatedWhileWarningsAndErrorsAreWritten) {
    QorFramework::QorDebug::verbose(false);
    FrameworkTests::LogCapture log;
    int evaluated = 0;
    auto message = [&] { return std::to_string(++evaluated); };
    auto color = [&] {
        ++evaluated;
        return Engine::Color::red();
    };

    QOR_LOG(message());
    QOR_LOG(message(), color());
    QOR_LOG("h", message(), color());
    QOR_LOG_T(Header, message(), color());
    QorFramework::QorDebug::Log("direct");
    if (evaluated == 0)
        QOR_LOG(message());  // still a single statement
    else
        ++evaluated;
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().second;

    QOR_LOG_WARNING("h", "late");
    QOR_LOG_ERROR_T(Header, "gone");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], std::make_pair(Engine::LogLevel::Warning, std::string("[h] late")));
    EXPECT_EQ(log.entries[1], std::make_pair(Engine::LogLevel::Error, std::string("[QorDebugQuietTypes.Header] gone")));
}

}  // namespace
