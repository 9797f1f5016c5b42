/*
 * Checks that resetting the engine's statics undoes what earlier code in the process left behind.
 * One test changes application, screen and input state and compares it with the defaults after the
 * reset; the other counts log reports on either side of one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/tween/Ease.h"

namespace {

using namespace Engine;

// What one test leaves in the engine's statics must not reach the next one in the same process.
TEST(StaticsTest, ResetAllPutsTheEnginesStaticsBackToTheirStart) {
    // Read before the override, as the default path is compared with itself later rather than with
    // a literal.
    const std::string defaultAssets = Application::dataPath();
    Application::dataPath("/nonexistent/assets");
    Application::isHeadless(true);
    Application::targetFrameRate(24);
    Screen::size({10, 20});
    Screen::dpi(300);
    Input::InjectPointerDown(1, {5, 5});
    Input::BeginFrame();
    ASSERT_EQ(Input::pointerCount(), 1);

    Statics::ResetAll();

    EXPECT_EQ(Application::dataPath(), defaultAssets);
    EXPECT_FALSE(Application::isHeadless());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Screen::size(), (Vector2Int{1080, 1920}));
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
    // A new frame is begun so that a press still queued after the reset would show up in the
    // count.
    Input::BeginFrame();
    EXPECT_EQ(Input::pointerCount(), 0);
}

TEST(StaticsTest, TheUnknownEaseIsReportedAgainAfterAReset) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EvaluateEase(static_cast<Ease>(999), 0.5f);
    Statics::ResetAll();
    EvaluateEase(static_cast<Ease>(999), 0.5f);
    // The sink writes to the local lines, so the previous one goes back before that vector dies.
    Log::SetSink(std::move(previous));
    int reports = 0;
    for (const std::string& line : lines) reports += line.find("unknown ease") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

}  // namespace
