/*
 * Queues actions from worker threads and checks that they run on the main thread, one per frame
 * and in order. Each test hands the dispatcher closures that append a record to a shared vector,
 * steps the engine and then examines the thread, sequence and frame in the records. The dispatcher
 * is driven by the update event of the MonoCallback hub, which the fixture creates before a worker
 * can call in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "QorFixture.h"
#include "engine/core/Time.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherEditor.h"
#include "framework/Runtime/Components/MonoCallback.h"

using namespace QorFramework;
using Engine::Time;

namespace {

struct Ran {
    int thread;
    int seq;
    int frame;
    bool onMain;
};

// The hub exists before any worker calls in, as start-up makes sure in the game.
class DispatcherTest : public QorTests::QorFixture {
protected:
    DispatcherTest() {
        MonoSingleton<MonoCallback>::instance();
        engine->Step();
    }
    // The closure may be queued from another thread but fills `ran` without a lock. That works
    // because the dispatcher runs it on the main thread, which the `onMain` field lets the tests
    // confirm.
    std::function<void()> Record(int thread, int seq) {
        return [this, thread, seq] {
            ran.push_back({thread, seq, Time::frameCount(), std::this_thread::get_id() == mainThread});
        };
    }
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Ran> ran;
};

TEST_F(DispatcherTest, ActionsFromAWorkerRunOnConsecutiveFramesOnTheMainThreadInOrder) {
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThreadDispatcher::Enqueue(Record(0, i));
    });
    // Joined before the frame number is read, so all three actions are waiting when the next frame
    // starts.
    worker.join();
    int first = Time::frameCount() + 1;
    engine->Step(5);
    ASSERT_EQ(ran.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ran[i].seq, i);
        EXPECT_EQ(ran[i].frame, first + i);
        EXPECT_TRUE(ran[i].onMain);
    }
}

TEST_F(DispatcherTest, ManyThreadsWhileFramesRunLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 50;
    // A starting gate: the workers spin until it opens, so their calls overlap as much as
    // possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) MainThreadDispatcher::Enqueue(Record(t, i));
        });
    go = true;
    // Frames run while the workers are still queueing.
    for (int f = 0; f < 20; ++f) engine->Step();
    for (auto& w : workers) w.join();
    // One action runs per frame, so 4 * 50 = 200 frames empty the queue even if the 20 frames
    // above ran nothing.
    engine->Step(kThreads * kEach);

    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
    std::map<int, int> next;
    for (size_t i = 0; i < ran.size(); ++i) {
        EXPECT_TRUE(ran[i].onMain);
        // The map starts each thread's counter at 0, so its records must read 0, 1, 2 and so on.
        // How the threads mix with each other is left open.
        EXPECT_EQ(ran[i].seq, next[ran[i].thread]++);
        if (i > 0) {
            EXPECT_GT(ran[i].frame, ran[i - 1].frame);  // one per frame
        }
    }
}

TEST_F(DispatcherTest, RacingFirstCallsMakeOneDispatcher) {
    int before = MonoSingleton<MonoCallback>::instance()->eventUpdate.Count();
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            MainThreadDispatcher::Enqueue(Record(t, 0));
        });
    go = true;
    for (auto& w : workers) w.join();
    // The dispatcher listens to the hub's update event once; a second one made in the race would
    // raise the count by two.
    EXPECT_EQ(MonoSingleton<MonoCallback>::instance()->eventUpdate.Count(), before + 1);
    engine->Step(8);
    EXPECT_EQ(ran.size(), 8u);
}

TEST_F(DispatcherTest, AnEmptyFrameRunsNothingAndAnEmptyActionIsRefused) {
    // Refused at the call, with a log entry, so it does not reach the queue.
    MainThreadDispatcher::Enqueue(nullptr);
    EXPECT_TRUE(Logged("empty action"));
    engine->Step(2);
    MainThreadDispatcher::Enqueue(Record(0, 0));
    engine->Step(2);
    ASSERT_EQ(ran.size(), 1u);
}

// The queue's lock is not held while an action runs, so an action may queue more.
TEST_F(DispatcherTest, AFailingActionEndsOnlyItsFrameAndActionsMayQueueMore) {
    // Frame by frame: the first action throws, the second queues record 1 behind record 0, the
    // third writes record 0 and the fourth writes record 1. That takes four steps and puts 0
    // before 1.
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("bad callback"); });
    MainThreadDispatcher::Enqueue([this] { MainThreadDispatcher::Enqueue(Record(0, 1)); });
    MainThreadDispatcher::Enqueue(Record(0, 0));
    engine->Step(4);
    EXPECT_TRUE(Logged("bad callback"));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].seq, 0);
    EXPECT_EQ(ran[1].seq, 1);
}

TEST(MainThreadDispatcherEditor, RefusesToRunOnADevice) {
    MainThreadDispatcherEditor editor;
    try {
        editor.Init();
        FAIL() << "Init should refuse";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix, including its two spaces.
        EXPECT_EQ(message.rfind("Attempted to run on  ", 0), 0u) << message;
        EXPECT_NE(message.find(". Only editor platform is supported"), std::string::npos) << message;
    }
}

}  // namespace
