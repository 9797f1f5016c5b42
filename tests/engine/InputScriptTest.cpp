/*
 * Checks scripted input: which lines InputScript::Parse() refuses, what Load() will open, and in
 * which frame the parsed events reach the game. Failures come back as an empty result with a
 * message in the error string. For playback, InputScriptPlayer and InputSystem run inside a test
 * engine, and Input is sampled after each step.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/InputScript.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"@0 tap 1 2", "line 1: bad frame"},
        {"# fine\n\n2x tap 1 2", "line 3: a time is"},
        {"@3 jump 1 2", "unknown action 'jump'"},
        {"@3 tap 1", "tap wants X Y"},
        {"@3 tap 1 2 sideways", "unexpected 'sideways'"},
        {"@3 key Nope", "unknown key 'Nope'"},
        {"@3", "expected a time and an action"},
        {"nans tap 1 2", "bad time 'nans'"},
        {"infs tap 1 2", "bad time 'infs'"},
        {"1s tap nan 2", "bad point"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

// A folder, a FIFO or a device given as the script is refused at once, never read as empty.
TEST(InputScript, LoadsOnlyARegularFile) {
    for (const char* path : {"/tmp", "/dev/zero"}) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error)) << path;
        EXPECT_NE(error.find(std::string(path) + ": is a"), std::string::npos) << error;
    }
}

TEST(InputScript, PlaysTapsAndKeysAtTheirFrames) {
    Testing engine(Testing::Options{0.1});
    Input::Reset();
    std::string error;
    auto script = InputScript::Parse("@2 tap 100 50\n0.45s down 540 960 ref id 3\n@3 key U\n", error);
    ASSERT_TRUE(script) << error;
    // The player is added ahead of InputSystem, and the @2 tap is expected to begin in frame 2
    // itself, not one later.
    engine.runtime().AddSubsystem<InputScriptPlayer>(*script, [] { return Vector2Int{200, 400}; });
    engine.runtime().AddSubsystem<InputSystem>();

    struct Seen {
        int frame;
        int id;
        PointerPhase phase;
        Vector2 position;
    };
    std::vector<Seen> seen;
    std::vector<int> keyFrames;
    for (int frame = 1; frame <= 8; ++frame) {
        engine.Step();
        for (const Pointer& p : Input::pointers()) seen.push_back({frame, p.id, p.phase, p.position});
        if (Input::GetKeyDown(KeyCode::U)) keyFrames.push_back(frame);
    }
    auto phaseAt = [&](int frame, int id) {
        for (const Seen& s : seen)
            if (s.frame == frame && s.id == id) return s.phase;
        // Stands for no entry at all. No check below expects Canceled, so a missing pointer fails.
        return PointerPhase::Canceled;
    };
    EXPECT_EQ(phaseAt(2, 0), PointerPhase::Began);
    EXPECT_EQ(phaseAt(4, 0), PointerPhase::Ended);
    // Top-left script coordinates become bottom-left screen ones.
    EXPECT_EQ(seen.front().position, (Vector2{100, 350}));
    // 0.45 s: the first frame to start at or after it is frame 6 (it starts at t = 0.5).
    EXPECT_EQ(phaseAt(6, 3), PointerPhase::Began);
    for (const Seen& s : seen)
        if (s.id == 3) {
            EXPECT_EQ(s.position, (Vector2{100, 200}));  // the reference centre is the screen centre
        }
    EXPECT_EQ(keyFrames, std::vector<int>{3});
}

}  // namespace
