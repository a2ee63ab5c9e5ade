// The game's one link to the advertising service: a banner at the top or
// bottom of the screen, an interstitial shown at start-up and whenever the
// shop opens, and a rewarded video that the player starts from the shop and
// whose reward reaches the game controller `trochoi`.
//
// The game screen's builder creates it, sets its configured fields and calls
// Create; the screen registry then runs StartUp (the activation) and keeps it
// across screens. A second ad controller destroys itself at its creation, so
// only the first one's unit identifiers are ever used. The game reaches it
// through `instance` (AdRequests). Every load, show and event is logged with
// fixed texts; with `blockAds` set it does nothing at all after creation.
#pragma once

#include <memory>
#include <string>

#include "platform/AdService.h"
#include "platform/Screens.h"
#include "shell/AdRequests.h"

class Zandrel;

class AdController : public ScreenObject, public AdRequests {
public:
    ~AdController() override;

    // --- Configured by the game screen -------------------------------------
    Zandrel* trochoi = nullptr;  // the game controller that receives rewards
    std::string bannerAndroid;   // unit identifiers: banner,
    std::string interAnroid;     // interstitial,
    std::string rewardAndroid;   // rewarded video
    bool isOnTop = false;        // banner at the top (true) or at the bottom
    bool useBanner = false;      // load a banner at all
    bool blockAds = false;       // do nothing at all after creation
    std::string keyword;         // the one keyword of every ad request

    // --- In use -------------------------------------------------------------
    std::string bannerAdId;  // copied from the configured identifiers on creation
    std::string interstitialAdId;
    std::string rewardVideoAdId;
    std::shared_ptr<RewardedAd> rewardBasedVideo;  // the loaded rewarded video, or null
    std::shared_ptr<BannerView> bannerView;        // the banner, or null
    std::shared_ptr<InterstitialAd> interstitial;  // the loaded interstitial, or null

    // The name of the scheduled grant, cancelled and rescheduled by each report.
    static constexpr std::string_view kRewardCall = "RewardVideo";
    static constexpr float kRewardDelay = 0.5f;

    // Creation, once, after the configured fields are set: frame rate 60 and
    // v-sync 1; the first controller becomes `instance`, survives screen
    // changes and initialises the service; a later one is destroyed.
    void Create();
    // Activation: loads the rewarded video, the interstitial and (with
    // useBanner) the banner, then hides the banner until the game shows it.
    void StartUp() override;

    void loadBannerAd();
    void hideBannerAd() override;
    void showBannerAd() override;
    void removeBannerAd();
    void loadInterstitial();
    void showInterstitial() override;
    bool CheckHaveInterAds() const;
    void loadRewardVideo();
    void showRewardVideo() override;
    bool HaveRewardVideo() const;

private:
    // The grant, half a second after the last reward report.
    void RewardVideo();
    AdRequest NewRequest() const;
    // Whether the stored preference switches interstitials and banners off.
    static bool AdsRemoved();
    // Wraps a service callback so that it does nothing once this controller
    // is gone: the service may answer after the controller was destroyed.
    template <typename Callback>
    auto Guarded(Callback callback) const {
        return [alive = std::weak_ptr<bool>(alive_), callback](auto&&... arguments) {
            if (!alive.expired()) {
                callback(arguments...);
            }
        };
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
