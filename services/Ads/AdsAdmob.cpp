/*
 * Carries ads from the consent question to the reload after a showing, with everything held in one
 * State. Init asks for consent, InitializeSdk starts the network, and LoadAds requests a banner
 * and one ad per full-screen format. A showing takes the ad from its slot, and its close event
 * leads through OnClosed to the next load. Answers may arrive on other threads, so they are handed
 * to the main thread and compared with s_generation, which drops those from before a Reset. SetSdk
 * has to come before Init.
 */
#include "services/Ads/AdsAdmob.h"

#include <array>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Ads/AdsAdmobConfig.h"

namespace Game {

namespace {

// Bumped by every reset, so answers of a network from an earlier run are dropped.
std::atomic<int> s_generation{0};

// The task delay after a failed load before the retry is planned.
constexpr float kLoadFailedDelay = 0.1f;

// The index of a format in State's arrays. Interstitial and rewarded have their own, and app-open
// uses the last; banners are kept in _banner and do not go through these arrays.
size_t Slot(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return 0;
        case AdFormat::Rewarded: return 1;
        default: return 2;
    }
}

const std::string& UnitOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return AdsAdmobConfig::interstitial();
        case AdFormat::Rewarded: return AdsAdmobConfig::rewarded();
        case AdFormat::AppOpen: return AdsAdmobConfig::appOpen();
        default: return AdsAdmobConfig::banner();
    }
}

// Runs `action` on the main thread, unless the ads were reset since `generation` was read (when
// the request went out), so an answer meant for an earlier run is dropped.
void OnMain(int generation, std::function<void()> action) {
    // A stale answer is dropped here without queueing anything.
    if (generation != s_generation.load()) return;
    QorFramework::MainThreadDispatcher::Enqueue([generation, action = std::move(action)] {
        // Compared again, because a reset can happen between the queueing and the run.
        if (generation == s_generation.load()) action();
    });
}

// Takes the handle by reference and empties it, so the same tween is not killed twice. An empty
// handle is fine.
void Kill(std::shared_ptr<Engine::Sequence>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

}  // namespace

// Everything that changes during a run sits in this one struct, so Reset can clear it with a
// single assignment. A field added here is reset with the rest.
struct AdsAdmob::State {
    std::shared_ptr<IAdsSdk> ads;
    std::shared_ptr<IConsentSdk> consent;
    // Stays false when Init finds a back end missing, so Init can be called again after SetSdk.
    bool initStarted = false;
    bool consentSettled = false;
    bool consentFormHeld = false;
    // The form request that came in during a hold; ReleaseConsentForm runs it.
    std::function<void()> heldForm;
    std::vector<std::function<void()>> onConsentSettled;

    std::unique_ptr<IBannerView> _banner;
    // Interstitial, rewarded, app-open.
    std::array<std::shared_ptr<IFullScreenAd>, 3> slots;
    // The long wait before a retry. failedTweens holds the short delay that comes before it.
    std::array<std::shared_ptr<Engine::Sequence>, 3> reloadTweens;  // _interstitalTween ...
    std::array<std::shared_ptr<Engine::Sequence>, 3> failedTweens;
    std::array<std::shared_ptr<Engine::Sequence>, 3> closeTweens;  // _interstitialCloseTween ...
    // Failed loads in a row per format; a successful load sets it back to 0.
    std::array<int, 3> loadAttempts{};                             // _interstitalLoadAttemp ...
    // Cleared when a rewarded ad is shown, set by its impression, and read when the delay after
    // its close ends.
    bool _isRewarded = false;
    std::function<void()> _onInterstitialClosed;
    std::function<void(bool)> _onRewardedClosed;
};

// Created on first use and never deleted, so late callbacks still find it during shutdown. Reset
// is registered in the same step, hence only once.
AdsAdmob::State& AdsAdmob::S() {
    static State* s = [] {
        QorFramework::QorStatics::Register(&Reset);
        return new State();
    }();
    return *s;
}

void AdsAdmob::Reset() {
    State& s = S();
    // Raised before the ads are destroyed, so events they send while going away already count as
    // stale.
    ++s_generation;
    for (auto& t : s.reloadTweens) Kill(t);
    for (auto& t : s.failedTweens) Kill(t);
    for (auto& t : s.closeTweens) Kill(t);
    for (auto& ad : s.slots)
        if (ad) ad->Destroy();
    if (s._banner) s._banner->Destroy();
    // This also lets go of both back ends, so the next run needs SetSdk again before Init.
    s = State();
}

void AdsAdmob::SetSdk(std::shared_ptr<IAdsSdk> ads, std::shared_ptr<IConsentSdk> consent) {
    S().ads = std::move(ads);
    S().consent = std::move(consent);
}

IAdsSdk* AdsAdmob::ads() { return S().ads.get(); }
IConsentSdk* AdsAdmob::consent() { return S().consent.get(); }

void AdsAdmob::Init() {
    State& s = S();
    if (s.initStarted) return;
    if (!s.ads || !s.consent) {
        QOR_LOG_WARNING_T(AdsAdmob, "Init: no ad network or consent service set; no ads this run");
        // Those waiting on consent must still go on when there are no ads, or the game's start-up
        // could hang on them.
        SettleConsent();
        return;
    }
    s.initStarted = true;
    // The dispatcher subscribes to the hub when a worker first hands over: make the hub here.
    (void)QorFramework::MonoCallback::instance();
    s.ads->SetPauseGameWhileFullScreen(true);

    // The callbacks below hold the services weakly, so a callback stored by a service does not
    // keep that service alive.
    std::weak_ptr<IConsentSdk> weakConsent = s.consent;
    std::weak_ptr<IAdsSdk> weakAds = s.ads;
    int generation = s_generation.load();
    // The answers come on the consent service's thread: only the network's calls are made here.
    s.consent->Update(ConsentRequestParameters{}, [=](std::optional<FormError> error) {
        if (generation != s_generation.load()) return;
        auto loadAds = [weakAds, generation] {
            if (auto ads = weakAds.lock()) ads->RunOnMainThread([generation] {
                if (generation == s_generation.load()) LoadAds();
            });
        };
        // Waiters belong to the game, so they are run through the dispatcher and not on the
        // consent service's thread.
        auto settle = [generation] {
            QorFramework::MainThreadDispatcher::Enqueue([generation] {
                if (generation == s_generation.load()) SettleConsent();
            });
        };
        if (error) {
            settle();
            loadAds();
            return;
        }
        std::shared_ptr<IConsentSdk> consent = weakConsent.lock();
        if (!consent) return;
        // Both ways into the form end here. Its answer settles consent even when it is an error or
        // a refusal.
        auto askForm = [=] {
            std::shared_ptr<IConsentSdk> asked = weakConsent.lock();
            if (!asked) return;
            asked->LoadAndShowConsentFormIfRequired([=](std::optional<FormError> formError) {
                if (generation != s_generation.load()) return;
                settle();
                if (formError) {
                    loadAds();
                    return;
                }
                std::shared_ptr<IConsentSdk> after = weakConsent.lock();
                // Without permission to request ads the network is not initialised; consent has
                // been settled all the same.
                if (!after || !after->CanRequestAds()) return;
                QorFramework::MainThreadDispatcher::Enqueue([generation] {
                    if (generation == s_generation.load()) InitializeSdk();
                });
            });
        };
        // Ads already allowed: no form can come, so nothing waits for the game.
        if (consent->CanRequestAds()) {
            askForm();
            return;
        }
        // The hold flag is written on the main thread by HoldConsentForm and ReleaseConsentForm,
        // so it is read there too. With a hold in place the request is stored, otherwise it goes
        // out now.
        QorFramework::MainThreadDispatcher::Enqueue([generation, askForm] {
            if (generation != s_generation.load()) return;
            State& st = S();
            if (st.consentFormHeld)
                st.heldForm = askForm;
            else
                askForm();
        });
    });
}

void AdsAdmob::HoldConsentForm() { S().consentFormHeld = true; }

// Ends the hold and sends the stored form request, if there is one. When the consent answer has
// yet to come, the cleared flag lets the form through later.
void AdsAdmob::ReleaseConsentForm() {
    State& s = S();
    s.consentFormHeld = false;
    // Moved out and cleared before it runs, so a second release cannot ask for the form again.
    std::function<void()> form = std::move(s.heldForm);
    s.heldForm = nullptr;
    if (form) form();
}

// An empty function is ignored. Before the settling the function is queued, and afterwards it runs
// inside this call, so callers must be ready for either.
void AdsAdmob::WhenConsentSettled(std::function<void()> fn) {
    if (!fn) return;
    State& s = S();
    if (s.consentSettled) {
        fn();
        return;
    }
    s.onConsentSettled.push_back(std::move(fn));
}

void AdsAdmob::SettleConsent() {
    State& s = S();
    if (s.consentSettled) return;
    // Set before the waiters run, so one that calls WhenConsentSettled again is served at once and
    // does not join the list.
    s.consentSettled = true;
    // The list is taken out of the state first, so a waiter that leads to a Reset does not destroy
    // the functions being walked.
    std::vector<std::function<void()>> waiting = std::move(s.onConsentSettled);
    s.onConsentSettled.clear();
    for (std::function<void()>& fn : waiting) fn();
}

void AdsAdmob::InitializeSdk() {
    std::shared_ptr<IAdsSdk> ads = S().ads;
    if (!ads) return;
    std::weak_ptr<IAdsSdk> weakAds = ads;
    int generation = s_generation.load();
    ads->Initialize([weakAds, generation](const InitializationStatus& status) {
        for (const AdapterStatus& adapter : status) (void)adapter;
        // The answer is passed on through the network's own main-thread call, and the generation
        // is compared there, just before the loads.
        if (auto sdk = weakAds.lock()) sdk->RunOnMainThread([generation] {
            if (generation == s_generation.load()) LoadAds();
        });
    });
}

void AdsAdmob::LoadAds() {
    LoadInterstitial();
    LoadRewarded();
    LoadBanner();
    LoadAppOpen();
}

void AdsAdmob::LoadInterstitial() { LoadFullScreen(AdFormat::Interstitial); }
void AdsAdmob::LoadRewarded() { LoadFullScreen(AdFormat::Rewarded); }
void AdsAdmob::LoadAppOpen() { LoadFullScreen(AdFormat::AppOpen); }

// Replaces an earlier banner with a new one of full width at the bottom. An empty unit or a
// missing network leaves things as they are.
void AdsAdmob::LoadBanner() {
    State& s = S();
    const std::string& unit = AdsAdmobConfig::banner();
    if (unit.empty() || !s.ads) return;
    if (s._banner) {
        s._banner->Destroy();
        s._banner.reset();
    }
    AdSize size = s.ads->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(s.ads->FullWidth());
    s._banner = s.ads->CreateBannerView(unit, size, AdPosition::Bottom);
    if (!s._banner) return;
    // A banner that fails stays away; it has no retry of its own.
    s._banner->OnBannerAdLoaded.Add([] {});
    s._banner->OnBannerAdLoadFailed.Add([](const AdError&) {});
    AdRequest request;
    if (AdsAdmobConfig::bannerCollapsible()) request.extras["collapsible"] = "bottom";
    s._banner->LoadAd(request);
    // The banner loads hidden and appears only through ShowBanner.
    s._banner->Hide();
}

// Requests a new ad for a format. The old ad is destroyed first, so the format has nothing to show
// until the answer arrives. With an empty unit or no network it returns before touching the slot.
void AdsAdmob::LoadFullScreen(AdFormat format) {
    State& s = S();
    const std::string& unit = UnitOf(format);
    if (unit.empty() || !s.ads) return;
    std::shared_ptr<IFullScreenAd>& slot = s.slots[Slot(format)];
    if (slot) {
        slot->Destroy();
        slot.reset();
    }
    int generation = s_generation.load();
    s.ads->Load(format, unit, AdRequest{},
                [format, generation](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
                    // The network's thread: hand over before anything is stored.
                    if (ad && !error)
                        OnMain(generation, [format, ad] { OnLoaded(format, ad); });
                    else
                        OnMain(generation, [format] { OnLoadFailed(format); });
                });
}

void AdsAdmob::OnLoaded(AdFormat format, std::shared_ptr<IFullScreenAd> ad) {
    State& s = S();
    size_t i = Slot(format);
    s.loadAttempts[i] = 0;
    // A retry still waiting would destroy this fresh ad by loading over it.
    Kill(s.reloadTweens[i]);
    // Two loads of one format can be under way together; the later answer takes the slot and the
    // earlier ad is destroyed.
    if (s.slots[i] && s.slots[i] != ad) s.slots[i]->Destroy();
    s.slots[i] = ad;
    // The events come on the network's thread as well. A handler knows its ad, so a late event
    // of an ad that has since been replaced changes nothing.
    std::weak_ptr<IFullScreenAd> weak = ad;
    int generation = s_generation.load();
    // Looks at the slot when the event is handled, not when the handler is added. The weak pointer
    // also keeps the ad from owning itself through its own handlers.
    auto current = [format, weak] {
        std::shared_ptr<IFullScreenAd> held = S().slots[Slot(format)];
        return held && held == weak.lock();
    };
    ad->OnAdFullScreenContentClosed.Add([format, current, generation] {
        OnMain(generation, [format, current] {
            if (current()) OnClosed(format);
        });
    });
    ad->OnAdFullScreenContentFailed.Add([format, current, generation](const AdError&) {
        OnMain(generation, [format, current] {
            if (current()) OnFailedToShow(format);
        });
    });
    // Only rewarded ads need the impression, which decides the value OnClosed gives to the caller.
    if (format == AdFormat::Rewarded)
        ad->OnAdImpressionRecorded.Add([current, generation] {
            OnMain(generation, [current] {
                if (current()) S()._isRewarded = true;
            });
        });
}

// Plans a retry whose wait grows with each failure in a row. With the default limit of 3 and
// interval of 5, the first failure waits 5 and the second 10, each after the short delay, and the
// third plans nothing. The count is not cleared on giving up, so a later failure plans no retry
// either until some load succeeds.
void AdsAdmob::OnLoadFailed(AdFormat format) {
    State& s = S();
    size_t i = Slot(format);
    ++s.loadAttempts[i];
    Kill(s.failedTweens[i]);
    s.failedTweens[i] = Engine::Tweens::DelayedCall(
        kLoadFailedDelay,
        [format, i] {
            State& st = S();
            st.failedTweens[i].reset();
            if (st.loadAttempts[i] >= AdsAdmobConfig::reloadMaxAttempt()) return;
            // At most one retry per format may be waiting.
            Kill(st.reloadTweens[i]);
            st.reloadTweens[i] = Engine::Tweens::DelayedCall(
                AdsAdmobConfig::reloadInterval() * static_cast<float>(st.loadAttempts[i]),
                [format, i] {
                    S().reloadTweens[i].reset();
                    LoadFullScreen(format);
                },
                true);
        },
        true);
}

// Tells the caller and loads the next ad after s_adsCloseCallbackDelay. The ad keeps its slot
// meanwhile, so an impression reported just after the close still counts. App-open has no caller
// to tell and is only reloaded.
void AdsAdmob::OnClosed(AdFormat format) {
    State& s = S();
    size_t i = Slot(format);
    // A repeated close event restarts the delay, so the caller is not told twice.
    Kill(s.closeTweens[i]);
    s.closeTweens[i] = Engine::Tweens::DelayedCall(
        s_adsCloseCallbackDelay,
        [format, i] {
            State& st = S();
            st.closeTweens[i].reset();
            if (format == AdFormat::Interstitial) {
                // Called through a copy, since the callback may show another ad and so replace the
                // stored function while it is running.
                if (auto cb = st._onInterstitialClosed) cb();
            } else if (format == AdFormat::Rewarded) {
                if (auto cb = st._onRewardedClosed) cb(st._isRewarded);
            }
            LoadFullScreen(format);
        },
        true);
}

// The caller is told without the delay used after a close. An interstitial's caller carries on as
// if the ad had closed, and a rewarded one gets false.
void AdsAdmob::OnFailedToShow(AdFormat format) {
    State& s = S();
    if (format == AdFormat::Interstitial) {
        if (auto cb = s._onInterstitialClosed) cb();
        LoadInterstitial();
    } else if (format == AdFormat::Rewarded) {
        if (auto cb = s._onRewardedClosed) cb(false);
    }
}

// Does nothing when there is no banner view, and the request is not remembered for a later one.
void AdsAdmob::ShowBanner(AdPosition position) {
    if (IBannerView* banner = S()._banner.get()) {
        banner->SetPosition(position);
        banner->Show();
    }
}

void AdsAdmob::HideBanner() {
    if (IBannerView* banner = S()._banner.get()) banner->Hide();
}

void AdsAdmob::ShowInterstitial(std::function<void()> onClosed) {
    // Holding a copy of the pointer keeps the ad alive through Show even if its slot is emptied
    // meanwhile.
    std::shared_ptr<IFullScreenAd> ad = S().slots[Slot(AdFormat::Interstitial)];
    if (ad && ad->CanShowAd()) {
        // Stored before Show, so an event raised during Show finds it. An empty function replaces
        // the one from an earlier showing, which must not be called again.
        S()._onInterstitialClosed = std::move(onClosed);
        ad->Show();
    } else if (onClosed) {
        onClosed();
    }
}

void AdsAdmob::ShowRewarded(std::function<void(bool)> onRewarded) {
    if (IsRewardedReady()) {
        S()._onRewardedClosed = std::move(onRewarded);
        // Cleared for each showing, or an impression of the previous ad would earn this reward as
        // well.
        S()._isRewarded = false;
        std::shared_ptr<IFullScreenAd> ad = S().slots[Slot(AdFormat::Rewarded)];
        ad->Show();
    } else if (onRewarded) {
        onRewarded(false);
    }
}

// A filled slot is not enough: the ad itself must also say it can be shown.
bool AdsAdmob::IsRewardedReady() {
    const std::shared_ptr<IFullScreenAd>& ad = S().slots[Slot(AdFormat::Rewarded)];
    return ad && ad->CanShowAd();
}

// Takes no callback and does nothing without a ready ad; the close still leads to a reload.
void AdsAdmob::ShowAppOpen() {
    std::shared_ptr<IFullScreenAd> ad = S().slots[Slot(AdFormat::AppOpen)];
    if (ad && ad->CanShowAd()) ad->Show();
}

}  // namespace Game
