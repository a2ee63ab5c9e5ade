// What the game asks of the ad controller: show or hide the banner, show an
// interstitial, show the rewarded video. The ad controller, one floor above
// the game, implements it and is the one live `instance` while it exists;
// the game's forwarding calls do nothing while there is none.
#pragma once

class AdRequests {
public:
    virtual ~AdRequests() = default;

    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardVideo() = 0;

    // The one live ad controller, or null.
    static inline AdRequests* instance = nullptr;
};
