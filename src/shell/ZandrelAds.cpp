// The controller's banner check and its forwarding to the ad controller.
//
// Without an ad controller the forwarding operations do nothing and the game
// runs on without advertisements.

#include "shell/AdRequests.h"
#include "shell/Zandrel.h"

void Zandrel::CheckBanner() {
    const bool wanted = tranghientai == kTitlePage || tranghientai == kPlayPage;
    if (wanted && !bannerShow) {
        bannerShow = true;
        ShowBannerAd();
    } else if (!wanted && bannerShow) {
        bannerShow = false;
        HideBannerAd();
    }
}

void Zandrel::ShowBannerAd() {
    if (AdRequests::instance != nullptr) {
        AdRequests::instance->showBannerAd();
    }
}

void Zandrel::HideBannerAd() {
    if (AdRequests::instance != nullptr) {
        AdRequests::instance->hideBannerAd();
    }
}

void Zandrel::ShowInterStart() {
    ShowInterAd();
}

void Zandrel::ShowInterAd() {
    if (AdRequests::instance != nullptr) {
        AdRequests::instance->showInterstitial();
    }
}
