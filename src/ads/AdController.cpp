/*
 * Keeps one slot each for a banner, an interstitial and a rewarded video, and takes the two
 * full-screen slots through load, show and reload. A full-screen load empties its slot first and
 * the service's answer fills it later, so a show finds either a loaded ad or none. Create must run
 * before StartUp, because it copies the unit identifiers that the loads pass on. Service answers
 * go through Guarded and the delayed grant is cancelled on destruction, so neither reaches a
 * controller that is gone.
 */
#include "ads/AdController.h"

#include "platform/Platform.h"
#include "shell/Zandrel.h"

namespace {

constexpr int kFrameRate = 60;
constexpr int kVSyncCount = 1;
// The stored preference that switches interstitials and banners off.
constexpr std::string_view kRemoveAdKey = "RemoveAd";

std::string ErrorText(const AdError* error) {
    return error != nullptr ? error->ToString() : std::string();
}

// A reward amount as the log writes it: whole amounts without a decimal point.
std::string AmountText(double amount) {
    // std::to_string writes six decimals, so the erasing stops at the decimal point at the latest
    // and a whole amount keeps its own zeros: 10 goes from 10.000000 to "10." and then to "10",
    // while 2.5 ends as "2.5".
    std::string text = std::to_string(amount);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

AdController::~AdController() {
    // The delayed grant captures this. Only the registered controller clears the instance, so the
    // end of a second one leaves the first reachable.
    CancelScheduledCalls(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void AdController::Create() {
    SetVSyncCount(kVSyncCount);
    SetTargetFrameRate(kFrameRate);
    if (instance != nullptr) {
        DestroyObject(this);
    } else {
        instance = this;
        KeepAcrossScreens(this);
        CurrentAdService().Initialize([] {});
    }
    bannerAdId = bannerAndroid;
    interstitialAdId = interAnroid;
    rewardVideoAdId = rewardAndroid;
}

void AdController::StartUp() {
    loadRewardVideo();
    loadInterstitial();
    if (useBanner) {
        loadBannerAd();
    }
    if (!blockAds && bannerView != nullptr) {
        bannerView->Hide();
    }
}

bool AdController::AdsRemoved() {
    // A missing preference reads as 0, which leaves ads on. It is read again at each banner load
    // and each interstitial load or show, so a change needs no restart.
    return PrefGetInt(kRemoveAdKey, 0) != 0;
}

AdRequest AdController::NewRequest() const {
    AdRequest request;
    request.AddKeyword(keyword);
    return request;
}

// --- Banner -------------------------------------------------------------------

void AdController::loadBannerAd() {
    if (blockAds || AdsRemoved()) {
        return;
    }
    // An existing view is reused, so isOnTop and the unit identifier count only when the view is
    // created; after removeBannerAd the next load builds a new one.
    if (bannerView == nullptr) {
        Log("Creating banner view");
        bannerView = CurrentAdService().CreateBannerView(bannerAdId, AdSize::Banner,
                                                         isOnTop ? AdPosition::Top : AdPosition::Bottom);
    }
    const AdRequest request = NewRequest();
    Log("Loading banner ad.");
    bannerView->LoadAd(request);
}

void AdController::hideBannerAd() {
    if (!blockAds && bannerView != nullptr) {
        bannerView->Hide();
    }
}

void AdController::showBannerAd() {
    if (!blockAds && bannerView != nullptr) {
        bannerView->Show();
    }
}

void AdController::removeBannerAd() {
    if (blockAds || bannerView == nullptr) {
        return;
    }
    Log("Destroying banner ad.");
    bannerView->Destroy();
    bannerView.reset();
}

// --- Interstitial -------------------------------------------------------------

void AdController::loadInterstitial() {
    if (blockAds || AdsRemoved()) {
        return;
    }
    if (interstitial != nullptr) {
        interstitial->Destroy();
        interstitial.reset();
    }
    Log("Loading the interstitial ad.");
    CurrentAdService().LoadInterstitialAd(
        interstitialAdId, NewRequest(),
        Guarded([this](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            // A failed load leaves the slot empty and is not repeated here; the next
            // showInterstitial starts another.
            if (ad == nullptr || error != nullptr) {
                LogError("interstitial ad failed to load an ad with error : " + ErrorText(error));
                return;
            }
            Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
            interstitial = std::move(ad);
        }));
}

bool AdController::CheckHaveInterAds() const {
    return interstitial != nullptr && interstitial->CanShowAd();
}

void AdController::showInterstitial() {
    if (blockAds || AdsRemoved()) {
        return;
    }
    // This call shows nothing even if the new load succeeds; the ad waits in the slot for a later
    // call.
    if (!CheckHaveInterAds()) {
        Log("Interstitial ad is not ready yet.");
        loadInterstitial();
        return;
    }
    Log("Showing interstitial ad.");
    interstitial->Show();
    interstitial->onAdFullScreenContentClosed = Guarded([this] {
        Log("Interstitial ad full screen content closed.");
        loadInterstitial();
    });
    interstitial->onAdFullScreenContentFailed = Guarded([this](const AdError& error) {
        Log("Interstitial ad failed to open full screen content with error : " + error.ToString());
        loadInterstitial();
    });
}

// --- Rewarded video -----------------------------------------------------------

void AdController::loadRewardVideo() {
    // AdsRemoved is not asked here, so rewarded videos stay available to a player who has switched
    // the other ads off.
    if (blockAds) {
        return;
    }
    if (rewardBasedVideo != nullptr) {
        rewardBasedVideo->Destroy();
        rewardBasedVideo.reset();
    }
    Log("Loading the rewarded ad.");
    CurrentAdService().LoadRewardedAd(
        rewardVideoAdId, NewRequest(), Guarded([this](std::shared_ptr<RewardedAd> ad, const AdError* error) {
            if (ad == nullptr || error != nullptr) {
                LogError("Rewarded ad failed to load an ad with error : " + ErrorText(error));
                return;
            }
            Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
            rewardBasedVideo = std::move(ad);
        }));
}

bool AdController::HaveRewardVideo() const {
    return rewardBasedVideo != nullptr && rewardBasedVideo->CanShowAd();
}

void AdController::showRewardVideo() {
    if (blockAds || !HaveRewardVideo()) {
        return;
    }
    // The slot may be reloaded (and this ad dropped) from within the reward
    // callback, so the events are registered on the shown ad itself.
    const std::shared_ptr<RewardedAd> shown = rewardBasedVideo;
    shown->Show(Guarded([this](const Reward& reward) {
        Log("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + AmountText(reward.amount) +
            ".");
        loadRewardVideo();
        // Reports closer together than the delay merge into one grant: with reports at 0 and 0.3
        // seconds, the first call is cancelled and the grant comes once, at 0.8.
        CancelScheduledCalls(this, kRewardCall);
        ScheduleCall(this, kRewardCall, kRewardDelay, [this] { RewardVideo(); });
    }));
    shown->onAdFullScreenContentClosed = Guarded([this] {
        Log("Rewarded ad full screen content closed.");
        loadRewardVideo();
    });
    shown->onAdFullScreenContentFailed = Guarded([this](const AdError& error) {
        Log("Rewarded ad failed to open full screen content with error : " + error.ToString());
        loadRewardVideo();
    });
}

void AdController::RewardVideo() {
    // This controller can outlive the game screen, whose destructor sets trochoi to null; a grant
    // that falls due after that is dropped.
    if (trochoi != nullptr) {
        trochoi->RewardVideo();
    }
}
