/*
 * Checks the exact text and level that the logging macros write, with and without a header, a type
 * as header and a colour. Each case in the table is a call and the one line it must produce; the
 * fixture turns verbose on, captures the log and compares. A last test counts how often the
 * arguments are evaluated.
 */
#include "framework/Runtime/Diagnostics/QorDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/framework/LogCapture.h"
#include "tests/support/DevelopmentLog.h"

using Engine::Color;
using Engine::LogLevel;

namespace QorDebugTypes {
// The nested type is there to show that a typed header joins namespace, outer and inner type with
// dots.
struct Widget {
    struct Part {};
};
}  // namespace QorDebugTypes

namespace {

struct LogCase {
    const char* name;
    std::function<void()> call;
    LogLevel level;
    std::string text;
};

// Verbose, so Info lines are written in a release build of the tests too.
class QorDebugWrites : public ::testing::TestWithParam<LogCase> {
protected:
    void SetUp() override { QorFramework::QorDebug::verbose(true); }

    // Each test gets a new fixture and so an empty capture, which lets the test demand exactly one
    // entry.
    FrameworkTests::LogCapture log;
};

TEST_P(QorDebugWrites, TheHeaderAndColourMarkupAtItsLevel) {
    GetParam().call();
    // An assertion that stops the test, because the next lines index the first entry.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].first, GetParam().level);
    EXPECT_EQ(log.entries[0].second, GetParam().text);
}

const Color kRed = Color::red();
const float kNaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    QorDebug, QorDebugWrites,
    ::testing::Values(
        LogCase{"MessageAlone", [] { QOR_LOG("plain"); }, LogLevel::Info, "plain"},
        LogCase{"MessageInColour", [] { QOR_LOG("hot", kRed); }, LogLevel::Info,
                "<color=#FF0000>hot</color>"},
        LogCase{"HeaderAndMessage", [] { QOR_LOG("Board", "built"); }, LogLevel::Info, "[Board] built"},
        LogCase{"ColouredHeaderOnly", [] { QOR_LOG("Board", "built", kRed); }, LogLevel::Info,
                "[<color=#FF0000>Board</color>] built"},
        LogCase{"WhiteIsNoColour", [] { QOR_LOG("Board", "built", Color::white()); }, LogLevel::Info,
                "[Board] built"},
        LogCase{"NearlyWhiteIsNoColour", [] { QOR_LOG("m", Color(1, 1, 0.999999f, 1)); }, LogLevel::Info,
                "m"},
        LogCase{"TranslucentWhiteIsAColour", [] { QOR_LOG("m", Color(1, 1, 1, 0.5f)); }, LogLevel::Info,
                "<color=#FFFFFF>m</color>"},
        LogCase{"ChannelsRoundToBytes", [] { QOR_LOG("m", Color(0.5f, 0.25f, 0.0039f, 1)); }, LogLevel::Info,
                "<color=#804001>m</color>"},
        LogCase{"ChannelsOutOfRangeClamp", [] { QOR_LOG("m", Color(1.5f, -1, kNaN, 1)); }, LogLevel::Info,
                "<color=#FF0000>m</color>"},
        LogCase{"Warning", [] { QOR_LOG_WARNING("Ads", "late", kRed); }, LogLevel::Warning,
                "[<color=#FF0000>Ads</color>] late"},
        LogCase{"Error", [] { QOR_LOG_ERROR("broken"); }, LogLevel::Error, "broken"},
        LogCase{"TypedHeader", [] { QOR_LOG_T(QorDebugTypes::Widget, "ready"); }, LogLevel::Info,
                "[QorDebugTypes.Widget] ready"},
        LogCase{"TypedNestedHeader", [] { QOR_LOG_WARNING_T(QorDebugTypes::Widget::Part, "odd", kRed); },
                LogLevel::Warning, "[<color=#FF0000>QorDebugTypes.Widget.Part</color>] odd"},
        LogCase{"TypedError", [] { QOR_LOG_ERROR_T(QorDebugTypes::Widget, "gone"); }, LogLevel::Error,
                "[QorDebugTypes.Widget] gone"},
        LogCase{"DirectCall", [] { QorFramework::QorDebug::Log<QorDebugTypes::Widget>("direct"); },
                LogLevel::Info, "[QorDebugTypes.Widget] direct"}),
    [](const auto& info) { return info.param.name; });

// The counterpart of the quiet test: while verbose, the arguments are evaluated.
TEST(QorDebug, VerboseCallsEvaluateTheirArguments) {
    // Has to come before the calls, since a quiet QOR_LOG would skip its argument and leave the
    // count at 2.
    QorFramework::QorDebug::verbose(true);
    FrameworkTests::LogCapture log;
    int evaluated = 0;
    auto message = [&] { return std::to_string(++evaluated); };
    QOR_LOG(message());
    QOR_LOG_WARNING("h", message(), kRed);
    QOR_LOG_ERROR_T(QorDebugTypes::Widget, message());
    // Three calls, one evaluation each; a macro that used its argument twice would push the count
    // above 3.
    EXPECT_EQ(evaluated, 3);
    EXPECT_EQ(log.entries.size(), 3u);
}

}  // namespace
