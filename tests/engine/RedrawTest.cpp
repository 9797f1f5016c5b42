/*
 * Checks that the engine draws a frame only when something changed and that time goes on correctly
 * while it does not. One group changes a still scene and compares the count of drawn frames before
 * and after. Another runs timers with and without drawing and expects the same firing times. The
 * rest ask the runtime how long nothing is due, then run the loop on a clock moved by the test to
 * see how long it sleeps. Each group works through single steps, so no real waiting is involved in
 * the timing.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/WindowDevice.h"
#include "engine/testing/Testing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// The whole engine on a window of the dummy driver: a camera, a sprite, and a canvas with a
// button and a text.
class StillScene {
public:
    StillScene() {
        SdlContext::InitVideo(true);
        device = WindowDevice::Create(WindowDevice::Options{});
        // Without a device the pointers below stay null, so a test has to assert the device before
        // it touches the scene.
        if (!device) return;
        EngineHost::AddStandardSubsystems(engine.runtime(), device.get(), /*headless=*/true);
        GameObject* eye = GameObject::Create("camera");
        eye->transform()->position({0, 0, -10});
        eye->AddComponent<Camera>()->orthographicSize(5);
        const uint8_t white[4] = {255, 255, 255, 255};
        auto texture = device->CreateTexture(1, 1, white, "white");
        stone = GameObject::Create("stone")->AddComponent<SpriteRenderer>();
        stone->sprite(std::make_shared<Sprite>(texture, Rect{0, 0, 1, 1}, Vector2{0.5f, 0.5f}, 1.0f));
        Canvas* canvas = GameObject::Create("canvas", nullptr, true)->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("button", canvas->transform(), true);
        go->rectTransform()->sizeDelta({200, 80});
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        GameObject* label = GameObject::Create("label", canvas->transform(), true);
        label->rectTransform()->sizeDelta({300, 60});
        text = label->AddComponent<Text>();
        text->text("A");
    }

    uint64_t drawn() { return engine.runtime().framesDrawn(); }
    // SDL copies the event into its queue, so passing the address of the parameter is fine.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }

    Testing engine;
    std::unique_ptr<WindowDevice> device;
    SpriteRenderer* stone = nullptr;
    Text* text = nullptr;
};

struct Change {
    const char* name;
    std::function<void(StillScene&)> make;
    // True when the change has to cause a new frame in the very next step.
    bool draws;
};

class Redraw : public ::testing::TestWithParam<Change> {};

TEST_P(Redraw, AStillSceneDrawsOnceAndThenOnlyWhenSomethingChanges) {
    StillScene scene;
    ASSERT_TRUE(scene.device);
    scene.engine.Step();
    // The first step draws the new scene. This one frame is the base for the counts of 1 and 2
    // below.
    ASSERT_EQ(scene.drawn(), 1u);
    scene.engine.Step(30);
    EXPECT_EQ(scene.drawn(), 1u) << "nothing changed";

    GetParam().make(scene);
    scene.engine.Step();
    EXPECT_EQ(scene.drawn(), GetParam().draws ? 2u : 1u);

    // Whatever it started has run its course within half a second; then the frames rest again.
    scene.engine.StepSeconds(0.5);
    // The count is read only now because a change may draw several frames: the tween, for
    // instance, runs for 0.2 s.
    const uint64_t settled = scene.drawn();
    scene.engine.Step(30);
    EXPECT_EQ(scene.drawn(), settled);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
const Change kChanges[] = {
    {"TweenStarts",
     [](StillScene& s) {
         Tweens::Move(s.stone->transform(), {1, 0, 0}, 0.2f);
     },
     true},
    {"PointerMoves",
     [](StillScene&) {
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.x = 40;
         e.motion.y = 50;
         StillScene::Push(e);
     },
     true},
    {"TextChanges", [](StillScene& s) { s.text->text("B"); }, true},
    {"WindowResizes",
     [](StillScene& s) {
         s.device->windowSize({600, 900});
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
         StillScene::Push(e);
     },
     true},
    {"SpriteTurnsRed", [](StillScene& s) { s.stone->color(Color::red()); }, true},
    {"StoneHidden", [](StillScene& s) { s.stone->gameObject()->SetActive(false); }, true},
    // Writing back what is already there changes nothing on screen.
    {"SameValuesWrittenAgain",
     [](StillScene& s) {
         // The setters have to compare the new value with the old one before they ask for a
         // redraw. "A" is the text the scene was built with.
         Transform* t = s.stone->transform();
         t->localPosition(t->localPosition());
         t->localScale(t->localScale());
         s.stone->color(s.stone->color());
         s.text->text("A");
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Changes, Redraw, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the frames a behaviour sees and forces, or not, a redraw in each.
class Watcher : public Behaviour {
public:
    bool busy = false;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        // The request is repeated in each update, which keeps every frame drawn while busy is set.
        if (busy) Runtime::MarkDirty();
    }
};

struct Timers {
    int callFrame = 0, routineFrame = 0;
    double callTime = 0, routineTime = 0;
    int updates = 0;
    uint64_t drawn = 0;
};

// A delayed call and a timed routine, run with every frame drawn or with nothing to draw.
Timers RunTimers(bool drawEveryFrame) {
    // Both runs use the same fixed frame length, so frame numbers and times can be compared
    // directly.
    Testing engine(Testing::Options{.standardSubsystems = true});
    Watcher* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    watcher->busy = drawEveryFrame;
    // Uses up the draw that a new scene gets, so an idle run ends with a count of exactly one.
    engine.Step();
    Timers out;
    // The callbacks write to a local by reference. Both are due at 0.5 s and 0.75 s, within the
    // one second stepped below, before the result is returned.
    Tweens::DelayedCall(0.5f, [&] {
        out.callFrame = Time::frameCount();
        out.callTime = Time::timeAsDouble();
    });
    watcher->StartRoutine(Wait::Seconds(0.75), [&] {
        out.routineFrame = Time::frameCount();
        out.routineTime = Time::timeAsDouble();
    });
    engine.StepSeconds(1);
    out.updates = watcher->updates;
    out.drawn = engine.runtime().framesDrawn();
    return out;
}

TEST(RedrawTimers, DelayedCallsAndRoutinesFireOnTimeWhileNothingIsDrawn) {
    Timers idle = RunTimers(false);
    Timers busy = RunTimers(true);
    // A callback that never fired would leave its frame at 0, so this also proves that the idle
    // run reached it.
    EXPECT_GT(idle.callFrame, 1);
    EXPECT_GT(idle.routineFrame, idle.callFrame);
    EXPECT_EQ(idle.callFrame, busy.callFrame);
    EXPECT_EQ(idle.routineFrame, busy.routineFrame);
    EXPECT_DOUBLE_EQ(idle.callTime, busy.callTime);
    EXPECT_DOUBLE_EQ(idle.routineTime, busy.routineTime);
    // Idle frames of a fixed-step run are frames all the same: Update ran in every one.
    EXPECT_EQ(idle.updates, busy.updates);
    EXPECT_EQ(idle.drawn, 1u);
    // At sixty frames a second, one second of steps and the first step make 61.
    EXPECT_GT(busy.drawn, 60u);
}

// What the loop may sleep through, for each kind of pending work.
struct Pending {
    const char* name;
    std::function<void(Behaviour&)> start;
    double quiet;  // real seconds right after one frame of 0.1 s
};

class RedrawQuiet : public ::testing::TestWithParam<Pending> {};

// Stands for no pending work at all, where the loop has no timer to wake up for.
constexpr double kNever = std::numeric_limits<double>::infinity();

TEST_P(RedrawQuiet, TheRuntimeKnowsHowLongNothingIsDue) {
    Testing engine(Testing::Options{.frameSeconds = 0.1, .standardSubsystems = true});
    Watcher* host = GameObject::Create("host")->AddComponent<Watcher>();
    // The first step clears the initial redraw, which would otherwise hide how long the pending
    // work leaves free.
    engine.Step();
    GetParam().start(*host);
    // One frame of 0.1 s passes after the work was started, so a delay of 1 s has 0.9 s left.
    engine.Step();
    const double quiet = engine.runtime().QuietFor();
    // Infinity is compared directly, since the difference of two infinities is not a number and
    // fits no tolerance.
    if (GetParam().quiet == kNever)
        EXPECT_EQ(quiet, kNever);
    else
        EXPECT_NEAR(quiet, GetParam().quiet, 1e-6);
}

const Pending kPending[] = {
    {"Nothing", [](Behaviour&) {}, kNever},
    {"DelayedCall", [](Behaviour&) { Tweens::DelayedCall(1.0f, [] {}); }, 0.9},
    {"ScaledDelayedCallAtHalfSpeed",
     [](Behaviour&) {
         // The result is in real seconds: the frame of 0.1 s takes only 0.05 off the scaled delay,
         // and the remaining 0.95 at half speed lasts 1.9.
         Time::timeScale(0.5f);
         Tweens::DelayedCall(
             1.0f, [] {}, /*ignoreTimeScale=*/false);
     },
     1.9},
    {"DelayedCallAtHalfSpeed",
     [](Behaviour&) {
         // Delayed calls ignore the time scale by default, so half speed makes no difference and
         // 0.9 remains.
         Time::timeScale(0.5f);
         Tweens::DelayedCall(1.0f, [] {});
     },
     0.9},
    {"DelayedTween",
     [](Behaviour& b) {
         // Only the delay can be slept through, 0.5 less one frame. Once the tween runs it needs
         // each frame, as the next case shows with 0.
         Tweens::Move(b.transform(), {1, 1, 0}, 1.0f)->SetDelay(0.5f);
     },
     0.4},
    {"RunningTween",
     [](Behaviour& b) {
         Tweens::Move(b.transform(), {1, 1, 0}, 1.0f);
     },
     0},
    {"PausedTween",
     [](Behaviour& b) {
         // A paused tween cannot become due by itself, so it must not keep the loop awake.
         Tweens::Move(b.transform(), {1, 1, 0}, 1.0f)->Pause();
     },
     kNever},
    {"RoutineSeconds", [](Behaviour& b) { b.StartRoutine(Wait::Seconds(2), [] {}); }, 1.9},
    {"RoutinePolling", [](Behaviour& b) { b.StartRoutine(Wait::Until([] { return false; }), [] {}); }, 0},
    {"DelayedDestroy", [](Behaviour& b) { Object::Destroy(b.gameObject(), 3); }, 2.9},
};

INSTANTIATE_TEST_SUITE_P(Kinds, RedrawQuiet, ::testing::ValuesIn(kPending),
                         [](const auto& info) { return std::string(info.param.name); });

// A real clock that the test moves: it records what the loop sleeps for.
class SleepClock : public Clock {
public:
    double Now() const override { return now; }
    // Records the length of the sleep, not its target, and jumps there at once, so the test takes
    // no real time.
    void SleepUntil(double seconds) override {
        slept.push_back(seconds - now);
        now = seconds;
    }
    double now = 0;
    std::vector<double> slept;
};

class Waiter : public Subsystem {
public:
    bool takes = false;
    std::vector<double> asked;
    // Returning true tells the loop that the wait is taken care of; false leaves it to the clock.
    bool WaitForEvents(double seconds) override {
        if (takes) asked.push_back(seconds);
        return takes;
    }
};

TEST(RedrawLoop, AnUnchangedFrameWaitsForTheNextTimerInsteadOfPacing) {
    auto owned = std::make_unique<SleepClock>();
    // The runtime takes over the clock, so this pointer is valid only as long as the runtime
    // lives.
    SleepClock* clock = owned.get();
    Runtime runtime(std::move(owned));
    runtime.targetFrameRate(60);
    runtime.AddSubsystem<TweenManager>();
    Waiter* waiter = runtime.AddSubsystem<Waiter>();
    runtime.RegisterScene(0, "test", [](Scene&) {});
    runtime.LoadScene(0);

    runtime.Step();  // the first frame draws, then paces to the frame rate
    ASSERT_EQ(clock->slept.size(), 1u);
    EXPECT_NEAR(clock->slept[0], 1.0 / 60, 1e-9);

    bool fired = false;
    const double made = clock->now;
    double firedAt = 0;
    Tweens::DelayedCall(0.2f, [&] {
        fired = true;
        firedAt = clock->now;
    });
    int steps = 0;
    // The limit on steps keeps a timer that never fires from hanging the test.
    while (!fired && steps < 10) {
        runtime.Step();
        ++steps;
    }
    EXPECT_TRUE(fired);
    // Pacing at sixty frames a second would need about twelve steps for 0.2 s.
    EXPECT_LE(steps, 3) << "one long sleep, not a frame every sixtieth";
    // The call may come up to one frame late.
    EXPECT_NEAR(firedAt - made, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(runtime.framesDrawn(), 1u);

    // With nothing pending the wait stops short of the clamp on a frame's time.
    runtime.Step();
    // A longer sleep would be cut by the clamp when the next frame is timed, and game time would
    // fall behind the clock.
    EXPECT_NEAR(clock->slept.back(), 0.9 * Time::maximumDeltaTime(), 1e-6);
    // A subsystem with events to wait on takes the wait over.
    waiter->takes = true;
    size_t sleeps = clock->slept.size();
    runtime.Step();
    // The waiter was asked instead, so the clock must not have recorded another sleep.
    EXPECT_EQ(clock->slept.size(), sleeps);
    ASSERT_EQ(waiter->asked.size(), 1u);
    EXPECT_NEAR(waiter->asked[0], 0.9 * Time::maximumDeltaTime(), 1e-6);
}

}  // namespace
