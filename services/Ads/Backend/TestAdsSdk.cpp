/*
 * Plays an ad network from a script, recording what the game asks for under one mutex and
 * answering from a worker thread. A load takes a queued answer, else the standing one, else waits
 * for AnswerLoad; Deliver then posts the result. Showing a filled ad registers it as its format's
 * shown ad, which Impression, Close and FailShow look up and raise on the worker. Callbacks
 * therefore arrive off the main thread, and RunOnMainThread is the way back to it.
 */
#include "services/Ads/Backend/TestAdsSdk.h"

#include <atomic>
#include <utility>

#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"

namespace Game {

class TestAdsSdk::Ad : public IFullScreenAd, public std::enable_shared_from_this<TestAdsSdk::Ad> {
public:
    Ad(std::weak_ptr<TestAdsSdk> sdk, AdFormat format) : _sdk(std::move(sdk)), _format(format) {}

    AdFormat format() const override { return _format; }
    // Only a showing in progress or Destroy blocks the ad: once RaiseClosed or RaiseFailed clears
    // _showing, the same ad can be shown again.
    bool CanShowAd() const override { return !_destroyed && !_showing; }
    void Show() override {
        if (!CanShowAd()) return;
        _showing = true;
        if (auto sdk = _sdk.lock()) sdk->Shown(*this);
    }
    void Destroy() override {
        _destroyed = true;
        OnAdFullScreenContentClosed.Clear();
        OnAdFullScreenContentFailed.Clear();
        OnAdImpressionRecorded.Clear();
    }

    // Worker thread.
    void RaiseImpression() {
        // Leaves _showing set, so the close can still follow and a repeated Impression command
        // raises again.
        if (!_destroyed && _showing) OnAdImpressionRecorded.Raise();
    }
    void RaiseClosed() {
        if (_destroyed || !_showing) return;
        // Cleared before the handlers run, so they already see the ad as no longer showing, and a
        // second Close or a late FailShow raises nothing.
        _showing = false;
        OnAdFullScreenContentClosed.Raise();
    }
    void RaiseFailed() {
        if (_destroyed || !_showing) return;
        _showing = false;
        OnAdFullScreenContentFailed.Raise(AdError{1, "the test network failed to show"});
    }

private:
    std::weak_ptr<TestAdsSdk> _sdk;
    AdFormat _format;
    std::atomic<bool> _destroyed{false};
    std::atomic<bool> _showing{false};
};

class TestAdsSdk::Banner : public IBannerView {
public:
    explicit Banner(std::weak_ptr<TestAdsSdk> sdk) : _sdk(std::move(sdk)) {}

    void LoadAd(const AdRequest& request) override {
        Change([&](BannerState& b) {
            b.request = request;
            b.loaded = true;
        });
        // The task shares ownership of the flag, so it can test it even when the view is gone; a
        // view destroyed before the task starts raises nothing.
        if (auto sdk = _sdk.lock()) sdk->_worker.Post([this, alive = _alive] {
            if (*alive) OnBannerAdLoaded.Raise();
        });
    }
    void Show() override {
        Change([](BannerState& b) { b.visible = true; });
    }
    void Hide() override {
        Change([](BannerState& b) { b.visible = false; });
    }
    void SetPosition(AdPosition position) override {
        Change([&](BannerState& b) { b.position = position; });
    }
    void Destroy() override {
        *_alive = false;
        Change([](BannerState& b) {
            b.exists = false;
            b.visible = false;
        });
    }
    ~Banner() override { *_alive = false; }

private:
    template <class Fn>
    void Change(Fn&& fn) {
        if (!*_alive) return;
        // Holding the network for the whole edit keeps its mutex alive until the guard has
        // released it. With the network gone the edit is dropped.
        if (auto sdk = _sdk.lock()) {
            std::lock_guard lock(sdk->_mutex);
            fn(sdk->_banner);
        }
    }

    std::weak_ptr<TestAdsSdk> _sdk;
    // Read on the worker; the view itself is the main thread's.
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

TestAdsSdk::TestAdsSdk() = default;
TestAdsSdk::~TestAdsSdk() = default;

// Queued answers win even when automatic answers are off. With NoFill queued and Fill standing,
// the first load gets NoFill and the second gets Fill.
void TestAdsSdk::QueueAnswer(AdFormat format, Answer answer) {
    Locked([&] { _queued[Index(format)].push_back(answer); });
}

void TestAdsSdk::SetPauseGameWhileFullScreen(bool pause) {
    Locked([&] { _pause = pause; });
}

void TestAdsSdk::Initialize(InitCallback done) {
    bool answer = false;
    Locked([&] {
        ++_initializeCalls;
        answer = _initializeAnswers;
        // One callback is held: a second Initialize before AnswerInitialize replaces the first.
        if (!answer) _pendingInit = done;
    });
    if (answer)
        _worker.Post([done] { done({AdapterStatus{"TestAdapter", true, "scripted"}}); });
}

void TestAdsSdk::AnswerInitialize() {
    InitCallback done;
    // Taken out under the lock, so a second AnswerInitialize finds nothing and answers nobody.
    Locked([&] { done = std::exchange(_pendingInit, nullptr); });
    if (done) _worker.Post([done] { done({AdapterStatus{"TestAdapter", true, "scripted"}}); });
}

void TestAdsSdk::RunOnMainThread(std::function<void()> action) {
    QorFramework::MainThreadDispatcher::Enqueue(std::move(action));
}

std::unique_ptr<IBannerView> TestAdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) {
    Locked([&] {
        _order.push_back(AdFormat::Banner);
        // The count is carried over the reset. Making a second view leaves created at 2 while
        // loaded and visible go back to false.
        int created = _banner.created + 1;
        _banner = BannerState{};
        _banner.exists = true;
        _banner.unitId = unitId;
        _banner.size = size;
        _banner.position = position;
        _banner.created = created;
    });
    return std::make_unique<Banner>(weak_from_this());
}

AdSize TestAdsSdk::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(float width) {
    return AdSize{width, 150};
}

void TestAdsSdk::Load(AdFormat format, const std::string& unitId, const AdRequest&, LoadCallback done) {
    std::optional<Answer> answer;
    Locked([&] {
        size_t i = Index(format);
        ++_loads[i];
        _order.push_back(format);
        _lastUnit[i] = unitId;
        if (!_queued[i].empty()) {
            answer = _queued[i].front();
            _queued[i].pop_front();
        } else if (_autoAnswer) {
            answer = _standing;
        } else {
            // The callback is moved here only when no answer was chosen, so the Deliver call
            // below, which needs an answer, does not receive an emptied one.
            _pending[i].push_back(Pending{std::move(done)});
        }
    });
    if (answer) Deliver(format, *answer, std::move(done));
}

void TestAdsSdk::AnswerLoad(AdFormat format, Answer answer) {
    LoadCallback done;
    Locked([&] {
        auto& queue = _pending[Index(format)];
        // Waiting loads are answered oldest first; with none waiting the command does nothing.
        if (queue.empty()) return;
        done = std::move(queue.front().done);
        queue.pop_front();
    });
    if (done) Deliver(format, answer, std::move(done));
}

void TestAdsSdk::Deliver(AdFormat format, Answer answer, LoadCallback done) {
    // Held weakly, so a queued answer does not keep alive the network that owns the worker.
    std::weak_ptr<TestAdsSdk> self = weak_from_this();
    _worker.Post([self, format, answer, done = std::move(done)] {
        switch (answer) {
            case Answer::Fill: done(std::make_shared<Ad>(self, format), std::nullopt); break;
            case Answer::NoFill: done(nullptr, AdError{3, "no fill"}); break;
            case Answer::Error: done(nullptr, AdError{0, "network error"}); break;
        }
    });
}

void TestAdsSdk::Shown(Ad& ad) {
    bool autoClose = false;
    AdFormat format = ad.format();
    Locked([&] {
        size_t i = Index(format);
        ++_shows[i];
        _shown[i] = std::static_pointer_cast<Ad>(ad.shared_from_this());
        autoClose = _autoClose;
    });
    // Done after the lock is released, because Impression and Close take the same mutex through
    // ShownAd. The impression must be posted first: RaiseClosed clears _showing, and
    // RaiseImpression needs it set.
    if (autoClose) {
        Impression(format);
        Close(format);
    }
}

std::shared_ptr<TestAdsSdk::Ad> TestAdsSdk::ShownAd(AdFormat format) const {
    std::lock_guard lock(_mutex);
    // Null when the format has shown nothing or the ad has since been freed. An ad that has
    // already closed is still returned; its own checks then ignore the command.
    return _shown[Index(format)].lock();
}

void TestAdsSdk::Impression(AdFormat format) {
    if (auto ad = ShownAd(format)) _worker.Post([ad] { ad->RaiseImpression(); });
}

void TestAdsSdk::Close(AdFormat format) {
    // The task owns the ad until it has run, so the game may drop its reference in the meantime.
    if (auto ad = ShownAd(format)) _worker.Post([ad] { ad->RaiseClosed(); });
}

void TestAdsSdk::FailShow(AdFormat format) {
    if (auto ad = ShownAd(format)) _worker.Post([ad] { ad->RaiseFailed(); });
}

int TestAdsSdk::loads(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return _loads[Index(format)];
}

int TestAdsSdk::pendingLoads(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_pending[Index(format)].size());
}

int TestAdsSdk::shows(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return _shows[Index(format)];
}

std::string TestAdsSdk::lastUnit(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return _lastUnit[Index(format)];
}

std::vector<AdFormat> TestAdsSdk::order() const {
    std::lock_guard lock(_mutex);
    return _order;
}

int TestAdsSdk::initializeCalls() const {
    std::lock_guard lock(_mutex);
    return _initializeCalls;
}

bool TestAdsSdk::pauseWhileFullScreen() const {
    std::lock_guard lock(_mutex);
    return _pause;
}

TestAdsSdk::BannerState TestAdsSdk::banner() const {
    // The whole record is copied under the lock, so the caller holds a snapshot that later banner
    // calls do not change.
    std::lock_guard lock(_mutex);
    return _banner;
}

}  // namespace Game
