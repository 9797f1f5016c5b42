#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/Ads/Backend/AdsWorker.h"
#include "services/Ads/IAdsSdk.h"

namespace Game {

// An ad network run by commands, for tests and for headless runs (--ads test). It answers on its
// own worker thread like a real network. By default every load fills and a shown ad counts and
// closes by itself; tests switch that off and drive each answer.
class TestAdsSdk : public IAdsSdk, public std::enable_shared_from_this<TestAdsSdk> {
public:
    enum class Answer { Fill, NoFill, Error };

    struct BannerState {
        bool exists = false;
        bool visible = false;
        bool loaded = false;
        AdPosition position = AdPosition::Bottom;
        AdSize size;
        std::string unitId;
        AdRequest request;
        int created = 0;
    };

    TestAdsSdk();
    ~TestAdsSdk() override;

    // Script. Answers queued per format are used first; then the standing answer.
    void standingAnswer(Answer answer) { Locked([&] { _standing = answer; }); }
    void QueueAnswer(AdFormat format, Answer answer);
    // Off: loads wait for AnswerLoad.
    void autoAnswer(bool value) { Locked([&] { _autoAnswer = value; }); }
    // Off: a shown ad waits for Impression and Close.
    void autoClose(bool value) { Locked([&] { _autoClose = value; }); }
    void initializeAnswers(bool value) { Locked([&] { _initializeAnswers = value; }); }

    // Commands, each raised on the worker thread.
    void AnswerLoad(AdFormat format, Answer answer);
    void Impression(AdFormat format);
    void Close(AdFormat format);
    void FailShow(AdFormat format);
    void AnswerInitialize();
    // Blocks until the worker has answered everything asked so far.
    void WaitIdle() { _worker.WaitIdle(); }

    // What the game asked for.
    int loads(AdFormat format) const;
    int pendingLoads(AdFormat format) const;
    int shows(AdFormat format) const;
    std::string lastUnit(AdFormat format) const;
    int initializeCalls() const;
    // Formats in the order their loads were asked for (the banner when its view is made).
    std::vector<AdFormat> order() const;
    bool pauseWhileFullScreen() const;
    BannerState banner() const;

    // IAdsSdk
    void SetPauseGameWhileFullScreen(bool pause) override;
    void Initialize(InitCallback done) override;
    void RunOnMainThread(std::function<void()> action) override;
    std::unique_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                  AdPosition position) override;
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(float width) override;
    float FullWidth() override { return 1080; }
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              LoadCallback done) override;

private:
    class Ad;
    class Banner;
    struct Pending {
        LoadCallback done;
    };

    template <class Fn>
    void Locked(Fn&& fn) const {
        std::lock_guard lock(_mutex);
        fn();
    }
    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    void Deliver(AdFormat format, Answer answer, LoadCallback done);
    void Shown(Ad& ad);
    std::shared_ptr<Ad> ShownAd(AdFormat format) const;

    mutable std::mutex _mutex;
    Answer _standing = Answer::Fill;
    bool _autoAnswer = true;
    bool _autoClose = true;
    bool _initializeAnswers = true;
    bool _pause = false;
    int _initializeCalls = 0;
    InitCallback _pendingInit;
    std::array<std::deque<Answer>, 4> _queued;
    std::array<std::deque<Pending>, 4> _pending;
    std::array<int, 4> _loads{};
    std::array<int, 4> _shows{};
    std::array<std::string, 4> _lastUnit;
    std::array<std::weak_ptr<Ad>, 4> _shown;
    BannerState _banner;
    std::vector<AdFormat> _order;
    AdsWorker _worker;  // last: joined first, while the state above still exists
};

}  // namespace Game
