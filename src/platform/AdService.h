// The advertising service behind the ad controller: banners, interstitials
// and rewarded videos. Only the interface lives here; a backend supplies the
// service. Every asynchronous result (load callbacks, the events of a shown
// ad, the earned reward) arrives on the game's main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServiceOverlay.h"

// A fresh request for one ad, carrying keywords for targeting.
struct AdRequest {
    std::vector<std::string> keywords;
    void AddKeyword(std::string keyword) { keywords.push_back(std::move(keyword)); }
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
    // The text form written to the log.
    std::string ToString() const { return "Code: " + std::to_string(code) + ", message: " + message; }
};

// What a rewarded video grants when watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

// What an interstitial and a rewarded video share: readiness, the events of
// the full-screen content, the response information, and disposal. The
// owner sets the two event callbacks after it has shown the ad.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // The text form of the service's response, for the log; may be empty.
    virtual std::string ResponseInfo() const = 0;
    virtual void Destroy() = 0;

    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError& error)> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // Shows the video; `onUserEarnedReward` runs when the user has earned it.
    virtual void Show(std::function<void(const Reward& reward)> onUserEarnedReward) = 0;
};

enum class AdSize { Banner };  // the standard banner size
enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdService : public ServiceOverlay {
public:
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // A load answers either an ad or an error; the error may be absent (null)
    // when the service gives no ad without saying why.
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
    virtual void LoadRewardedAd(std::string_view unitId, const AdRequest& request,
                                RewardedLoaded callback) = 0;
    virtual void LoadInterstitialAd(std::string_view unitId, const AdRequest& request,
                                    InterstitialLoaded callback) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                         AdPosition position) = 0;
};
