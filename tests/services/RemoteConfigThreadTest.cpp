/*
 * Runs the start-up of QorFirebaseManager against a fake service and checks which calls reach it,
 * in what order and on which thread. Continuations run on the fake's worker while the test thread
 * steps frames; the two meet in a call log guarded by a mutex. The fetch is held until released,
 * so a test can look at a half-finished start-up or quit in the middle of it. The last test drives
 * ServiceWorker alone from four posting threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/Data/DataConsent.h"
#include "services/Firebase/IAnalyticsService.h"
#include "services/Firebase/IFirebaseServices.h"
#include "services/Firebase/IRemoteConfigService.h"
#include "services/Firebase/QorFirebaseManager.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/Firebase/ServiceWorker.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Game;

namespace {

// Services whose continuations run on a thread of their own, as a vendor's do, recording every
// call with the thread it came from. The fetch waits until the test lets it finish.
class ThreadedServices : public IFirebaseServices, public IRemoteConfigService, public IAnalyticsService {
public:
    struct Call {
        std::string what;
        std::thread::id thread;
    };

    explicit ThreadedServices(bool available) : _available(available) {}
    ~ThreadedServices() override {
        // A fetch task may still be parked on the worker, so it is let go first; in the other
        // order Stop could wait for a task that nobody wakes.
        ReleaseFetch();
        _worker.Stop();
    }

    void CheckDependenciesAsync(std::function<void(bool)> done) override {
        Add("check");
        _worker.Post([this, done] { done(_available); });
    }
    IRemoteConfigService* remoteConfig() override { return this; }
    IAnalyticsService* analytics() override { return this; }

    void SetConfigSettingsAsync(RemoteConfigSettings s, std::function<void()> done) override {
        Add("settings " + std::to_string(s.fetchTimeoutInMilliseconds) + " " +
            std::to_string(s.minimumFetchIntervalInMilliseconds));
        _worker.Post(std::move(done));
    }
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) override {
        Add("defaults " + std::to_string(defaults.size()));
        _worker.Post(std::move(done));
    }
    void FetchAndActivateAsync(std::function<void(bool)> done) override {
        Add("fetch");
        _worker.Post([this, done] {
            std::unique_lock lock(_mutex);
            // The log can show the fetch before this task has started, since Add runs before Post.
            // The predicate lets a release that came first pass straight through.
            _released.wait(lock, [this] { return _fetchReleased; });
            // Add takes this same non-recursive mutex: a continuation that called back into the
            // services on this thread would deadlock if the lock were still held.
            lock.unlock();
            done(false);  // as without a network: the load must run all the same
        });
    }
    std::optional<std::vector<std::string>> Keys() const override {
        const_cast<ThreadedServices*>(this)->Add("keys");
        return std::vector<std::string>{"adsInterTimeStart"};
    }
    // Answers 75 whatever the key and leaves no log entry, so value reads do not change the
    // expected call lists.
    std::string GetValue(const std::string&) const override { return "75"; }

    void SetConsent(bool) override {}
    void LogEvent(const std::string& name) override { Add("event " + name); }
    void LogEvent(const std::string& name, const std::string& p, int64_t v) override {
        Add("event " + name + " " + p + "=" + std::to_string(v));
    }

    void ReleaseFetch() {
        {
            std::lock_guard lock(_mutex);
            // Set under the mutex so that the change cannot fall between the worker's test of the
            // flag and its going to sleep. It is never cleared, so releasing twice does no harm.
            _fetchReleased = true;
        }
        _released.notify_all();
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(_mutex);
        return _calls;
    }

private:
    void Add(std::string what) {
        std::lock_guard lock(_mutex);
        _calls.push_back({std::move(what), std::this_thread::get_id()});
    }

    bool _available;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _fetchReleased = false;
    std::vector<Call> _calls;
    // Last member, so it is destroyed first, while the mutex, flag and log its tasks use still
    // exist.
    ServiceWorker _worker;
};

class RemoteConfigThreads : public ServicesTests::ServicesFixture {
protected:
    ThreadedServices& Start(bool available) {
        DataConsent::decision().value(DataConsent::Accepted);  // the login goes out at start
        auto owned = std::make_unique<ThreadedServices>(available);
        // Moving the unique_ptr leaves the object where it is, so this reference stays good until
        // the manager drops the services, as it does on quit.
        ThreadedServices& services = *owned;
        QorFirebaseManager::SetServices(std::move(owned));
        QorFirebaseManager::eventRemoteConfigLoaded.Add(this, [this] {
            // Plain fields without a lock: they rely on the event being raised on the test's
            // thread, which loadThread lets a test check.
            ++loads;
            loadThread = std::this_thread::get_id();
        });
        QorFirebaseManager::Register(engine->runtime());
        return services;
    }

    std::vector<std::string> Names(ThreadedServices& services) {
        std::vector<std::string> names;
        for (const auto& call : services.Calls()) names.push_back(call.what);
        return names;
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    int loads = 0;
    std::thread::id loadThread;
};

TEST_F(RemoteConfigThreads, StartUpRunsItsStepsInOrderAndLoadsOnTheMainThreadAfterAFailedFetch) {
    ThreadedServices& services = Start(true);
    // Five entries reach as far as the fetch; the sixth, keys, belongs to the load and must wait
    // for the release.
    ASSERT_TRUE(StepUntil([&] { return Names(services).size() >= 5; }));
    EXPECT_TRUE(QorFirebaseManager::isInitialized()) << "without waiting for the fetch";
    EXPECT_EQ(loads, 0);

    services.ReleaseFetch();
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }));
    EXPECT_EQ(Names(services), (std::vector<std::string>{"check", "event login", "settings 10000 1000", "defaults 0",
                                                         "fetch", "keys"}));
    const auto calls = services.Calls();
    EXPECT_EQ(calls[1].thread, mainThread) << "the dependency check continues on the main thread";
    EXPECT_EQ(calls[2].thread, mainThread);
    EXPECT_NE(calls[3].thread, mainThread) << "the next steps run on the service's thread";
    EXPECT_NE(calls[4].thread, mainThread);
    EXPECT_EQ(calls[5].thread, mainThread) << "the load reads on the main thread";
    EXPECT_EQ(loadThread, mainThread);
    EXPECT_FLOAT_EQ(QorFirebaseRemoteConfig::instance()->adsInterTimeStart, 75);
}

TEST_F(RemoteConfigThreads, UnavailableServicesGetNoFurtherCall) {
    ThreadedServices& services = Start(false);
    ASSERT_TRUE(StepUntil([&] { return Names(services).size() == 1; }));
    // Gives the refused start-up time to make a second call; checking at once would pass even if
    // one were on its way.
    StepFor(0.2);
    EXPECT_EQ(Names(services), (std::vector<std::string>{"check"}));
    EXPECT_FALSE(QorFirebaseManager::isInitialized());
    EXPECT_EQ(loads, 0);
}

// No ReleaseFetch here: the fake's destructor does it during the quit. The fetch continuation may
// then still run, and yet no load may come of it.
TEST_F(RemoteConfigThreads, QuittingMidFetchEndsTheServicesAndTheirThreadAndDropsTheLoad) {
    ThreadedServices& services = Start(true);
    ASSERT_TRUE(StepUntil([&] { return Names(services).size() >= 5; }));
    // The quit lets the held fetch go and waits for the services' thread to end.
    engine->runtime().DeliverQuit();
    EXPECT_EQ(QorFirebaseManager::services(), nullptr);
    EXPECT_FALSE(QorFirebaseManager::isInitialized());
    StepFor(0.2);
    EXPECT_EQ(loads, 0);
}

TEST(ServiceWorkerThread, RunsTasksInPostedOrderOffTheCallingThreads) {
    std::vector<int> order;
    std::mutex mutex;
    std::atomic<int> done{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    {
        ServiceWorker worker;
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t)
            posters.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i)
                    worker.Post([&, t, i] {
                        if (std::this_thread::get_id() == caller) onCaller = true;
                        std::lock_guard lock(mutex);
                        // Packs poster and index into one number: task 7 of poster 2 stores 2007,
                        // split again below into 2007 / 1000 = 2 and 2007 % 1000 = 7.
                        order.push_back(t * 1000 + i);
                        ++done;
                    });
            });
        for (auto& p : posters) p.join();
        while (done < 200) std::this_thread::yield();
    }
    EXPECT_FALSE(onCaller);
    ASSERT_EQ(order.size(), 200u);
    for (int t = 0; t < 4; ++t) {
        // Starting at -1 lets index 0 pass the strict comparison, which also catches a task run
        // twice. Tasks of different posters may mix freely.
        int last = -1;
        for (int v : order)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last) << "each poster's tasks keep their order";
                last = v % 1000;
            }
    }
}

}  // namespace
