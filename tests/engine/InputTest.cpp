/*
 * Drives Input through its Inject calls, without a window, and checks what a game reads
 * afterwards. Injected events wait until BeginFrame() turns them into pointer phases and key
 * states, so a frame here is a batch of injections followed by that call. Input and the log sink
 * are global: the fixture resets the one and replaces the other to collect warnings, then undoes
 * both. Pointer behaviour is a table of frames, each with its events and the expected list as
 * text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

const char* PhaseName(PointerPhase p) {
    switch (p) {
        case PointerPhase::Began:
            return "Began";
        case PointerPhase::Moved:
            return "Moved";
        case PointerPhase::Stationary:
            return "Stationary";
        case PointerPhase::Ended:
            return "Ended";
        case PointerPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// The pointers as "id Phase (x,y) d(dx,dy)", joined by "; ".
std::string Pointers() {
    // With no pointers the result is empty, which is how the cases say that a pointer has gone.
    // tellp() is 0 until something is written, so no separator comes before the first entry.
    std::ostringstream out;
    for (const Pointer& p : Input::pointers()) {
        if (out.tellp() > 0) out << "; ";
        out << p.id << ' ' << PhaseName(p.phase) << " (" << p.position.x << ',' << p.position.y << ") d("
            << p.delta.x << ',' << p.delta.y << ')';
    }
    return out.str();
}

// An Up carries a position too. Where it differs from the last one, the difference shows in the
// delta of the Ended phase.
struct Inject {
    enum Kind { Down, Move, Up } kind;
    int id;
    float x, y;
};

struct Frame {
    std::vector<Inject> inject;  // before the frame begins
    std::string expected;
};

struct PointerCase {
    const char* name;
    std::vector<Frame> frames;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

class InputState : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The sink captures this fixture, so TearDown() must restore the previous one, or later
        // log calls would write into a destroyed object. The message arrives as a view and is
        // copied to outlive the call.
        previous = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink(previous);
        Input::Reset();
    }

    std::vector<std::string> warnings;
    Log::Sink previous;
};

class PointerPhases : public InputState, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerPhases, FollowTheInjectedEventsFrameByFrame) {
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        for (const Inject& e : f.inject) {
            if (e.kind == Inject::Down) Input::InjectPointerDown(e.id, {e.x, e.y});
            if (e.kind == Inject::Move) Input::InjectPointerMove(e.id, {e.x, e.y});
            if (e.kind == Inject::Up) Input::InjectPointerUp(e.id, {e.x, e.y});
        }
        // Input is not reset between the frames of a case, so each expected string builds on the
        // frames before it.
        Input::BeginFrame();
        EXPECT_EQ(Pointers(), f.expected) << "frame " << frame;
        ++frame;
    }
}

using I = Inject;
// For one pointer, nothing queued after a Down is applied in the frame that reports Began. In the
// drag case the moves and the release fall together into the next frame: Ended at (6,4) with a
// delta of (6,4) from (0,0). Two taps in one frame thus take four frames to play out. Other
// pointers are not delayed by this. A new pointer joins the end of the list, so a reused id 1
// comes after 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerPhases,
    ::testing::Values(
        PointerCase{"DownMoveStayUp",
                    {{{{I::Down, 1, 10, 20}}, "1 Began (10,20) d(0,0)"},
                     {{{I::Move, 1, 15, 20}}, "1 Moved (15,20) d(5,0)"},
                     {{}, "1 Stationary (15,20) d(0,0)"},
                     {{{I::Up, 1, 15, 25}}, "1 Ended (15,25) d(0,5)"},
                     {{}, ""}}},
        PointerCase{"TapWithinOneFrameIsSeenInTwo",
                    {{{{I::Down, 1, 5, 5}, {I::Up, 1, 5, 5}}, "1 Began (5,5) d(0,0)"},
                     {{}, "1 Ended (5,5) d(0,0)"},
                     {{}, ""}}},
        PointerCase{"DragWithinOneFrameKeepsItsPath",
                    {{{{I::Down, 1, 0, 0}, {I::Move, 1, 3, 0}, {I::Move, 1, 3, 4}, {I::Up, 1, 6, 4}},
                      "1 Began (0,0) d(0,0)"},
                     {{}, "1 Ended (6,4) d(6,4)"},
                     {{}, ""}}},
        PointerCase{"MovesInOneFrameAddUp",
                    {{{{I::Down, 2, 0, 0}}, "2 Began (0,0) d(0,0)"},
                     {{{I::Move, 2, 1, 1}, {I::Move, 2, 4, -2}}, "2 Moved (4,-2) d(4,-2)"},
                     {{{I::Move, 2, 4, -2}}, "2 Stationary (4,-2) d(0,0)"}}},
        PointerCase{"DoubleTapWithinOneFrameIsTwoTaps",
                    {{{{I::Down, 1, 1, 1}, {I::Up, 1, 1, 1}, {I::Down, 1, 2, 2}, {I::Up, 1, 2, 2}},
                      "1 Began (1,1) d(0,0)"},
                     {{}, "1 Ended (1,1) d(0,0)"},
                     {{}, "1 Began (2,2) d(0,0)"},
                     {{}, "1 Ended (2,2) d(0,0)"},
                     {{}, ""}}},
        PointerCase{
            "TwoPointersAtOnce",
            {{{{I::Down, 1, 10, 10}, {I::Down, 2, 50, 50}}, "1 Began (10,10) d(0,0); 2 Began (50,50) d(0,0)"},
             {{{I::Move, 2, 60, 50}, {I::Up, 1, 10, 10}}, "1 Ended (10,10) d(0,0); 2 Moved (60,50) d(10,0)"},
             {{}, "2 Stationary (60,50) d(0,0)"},
             {{{I::Down, 1, 0, 0}, {I::Up, 2, 60, 50}}, "2 Ended (60,50) d(0,0); 1 Began (0,0) d(0,0)"},
             {{}, "1 Stationary (0,0) d(0,0)"}}},
        PointerCase{"OtherPointersAreNotHeldBackByATap",
                    {{{{I::Down, 1, 0, 0}, {I::Up, 1, 0, 0}, {I::Down, 2, 9, 9}},
                      "1 Began (0,0) d(0,0); 2 Began (9,9) d(0,0)"},
                     {{}, "1 Ended (0,0) d(0,0); 2 Stationary (9,9) d(0,0)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Warnings pile up over the whole test, hence the counts 1, 2 and 3. The second press of pointer 3
// moves it from (1,1) to (4,5), a delta of (3,4), and does not begin it again.
TEST_F(InputState, StrayEventsAreLoggedAndIgnored) {
    Input::InjectPointerUp(7, {1, 1});
    Input::BeginFrame();
    EXPECT_EQ(Input::pointerCount(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("pointer 7"));

    Input::InjectPointerDown(3, {1, 1});
    Input::BeginFrame();
    Input::InjectPointerDown(3, {4, 5});  // the platform lost an up: treat it as a move
    Input::BeginFrame();
    EXPECT_EQ(Pointers(), "3 Moved (4,5) d(3,4)");
    EXPECT_EQ(warnings.size(), 2u);

    Input::InjectKeyDown(KeyCode::None);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(InputState, KeysAreDownForOneFrameHeldUntilUpAndUpForOneFrame) {
    Input::InjectKeyDown(KeyCode::Escape);
    Input::BeginFrame();
    // Down and up are edges that last one frame, while GetKey() is the held state: true from the
    // frame of the press, false from the frame of the release.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Input::InjectKeyDown(KeyCode::Escape);  // key repeat changes nothing
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::InjectKeyUp(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// A full-screen layer holds the keys: nothing reads them until the last hold ends, and a key
// held meanwhile reads as held again afterwards.
TEST_F(InputState, BlockedKeysReadAsUpUntilTheLastHoldEnds) {
    Input::BlockKeys();
    Input::BlockKeys();
    // The press is recorded even while blocked, which is why GetKey() turns true after the last
    // release without another BeginFrame().
    Input::InjectKeyDown(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::UnblockKeys();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "one hold is left";
    Input::UnblockKeys();
    Input::UnblockKeys();  // an extra release changes nothing
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::BlockKeys();
    // Reset() also drops holds that were not released, so a block cannot leak into the next test.
    Input::Reset();
    EXPECT_FALSE(Input::keysBlocked());
}

TEST_F(InputState, AKeyPressedAndReleasedInOneFrameIsSeenInTwo) {
    Input::InjectKeyDown(KeyCode::U);
    // This release waits for the next frame, so code that polls once a frame still sees the press.
    // The press of Alpha1 queued after it is not held back.
    Input::InjectKeyUp(KeyCode::U);
    Input::InjectKeyDown(KeyCode::Alpha1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
    EXPECT_TRUE(Input::GetKey(KeyCode::U));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha1));
}

TEST_F(InputState, KeyNamesResolve) {
    // Case does not matter, and a bare digit stands for its Alpha key.
    const std::pair<const char*, KeyCode> table[] = {
        {"Escape", KeyCode::Escape}, {"U", KeyCode::U},           {"u", KeyCode::U},
        {"Space", KeyCode::Space},   {"Return", KeyCode::Return}, {"1", KeyCode::Alpha1},
        {"Alpha0", KeyCode::Alpha0}, {"9", KeyCode::Alpha9},      {"left", KeyCode::Left},
        {"A", KeyCode::A},           {"Z", KeyCode::Z},           {"Backspace", KeyCode::Backspace},
    };
    for (const auto& [name, key] : table) EXPECT_EQ(Input::KeyFromName(name), key) << name;
    EXPECT_TRUE(warnings.empty());
    // A name must match in full: 12 is not read as its first digit. Each bad name logs one
    // warning, five in all.
    for (const char* bad : {"", "Escap", "F13", "Alpha", "12"})
        EXPECT_EQ(Input::KeyFromName(bad), KeyCode::None) << bad;
    EXPECT_EQ(warnings.size(), 5u);
}

TEST_F(InputState, MousePositionFollowsTheFirstPointerAndHovering) {
    Input::InjectPointerMove(0, {30, 40});  // hovering, no button
    Input::BeginFrame();
    EXPECT_EQ(Input::pointerCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));

    Input::InjectPointerDown(1, {100, 200});
    Input::InjectPointerDown(2, {300, 400});
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    // Pointer 1 still sets the mouse position in the frame where it ends. One frame later it has
    // left the list, and pointer 2 takes over.
    Input::InjectPointerUp(1, {110, 210});
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 210}));
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 400}));
}

TEST_F(InputState, ResetForgetsEverythingQueuedAndHeld) {
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectPointerDown(1, {1, 1});
    Input::BeginFrame();
    // Still queued when Reset() runs, so both the waiting event and the state already applied have
    // to go.
    Input::InjectPointerUp(1, {1, 1});
    Input::Reset();
    Input::BeginFrame();
    EXPECT_EQ(Input::pointerCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
}

class TapWatcher : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        // Pointers are read before the key, which fixes the order of entries within one frame.
        for (const Pointer& p : Input::pointers()) seen.push_back(PhaseName(p.phase));
        if (Input::GetKeyDown(KeyCode::Return)) seen.push_back("Return");
    }
};

TEST_F(InputState, TheInputSystemAppliesEventsAtTheStartOfTheFrame) {
    Testing engine;
    engine.runtime().AddSubsystem<InputSystem>();
    auto* watcher = GameObject::Create("watcher")->AddComponent<TapWatcher>();
    Input::InjectPointerDown(1, {5, 5});
    Input::InjectPointerUp(1, {5, 5});
    Input::InjectKeyDown(KeyCode::Return);
    // The test does not call BeginFrame() itself; InputSystem has the events applied before
    // Update() reads them. Frame 1 logs Began and Return, frame 2 logs Ended, and frame 3 adds
    // nothing.
    engine.Step(3);
    EXPECT_THAT(watcher->seen, ::testing::ElementsAre("Began", "Return", "Ended"));
}

}  // namespace
