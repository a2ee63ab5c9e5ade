// The controller's banner check and its forwarding to the ad controller.
//
// The ad controller does not exist yet; until it does, the forwarding
// operations do nothing and the game runs on without advertisements.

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
    // Forwards to the ad controller's show-banner operation when one exists.
}

void Zandrel::HideBannerAd() {
    // Forwards to the ad controller's hide-banner operation when one exists.
}

void Zandrel::ShowInterStart() {
    ShowInterAd();
}

void Zandrel::ShowInterAd() {
    // Forwards to the ad controller's show-interstitial operation when one exists.
}
