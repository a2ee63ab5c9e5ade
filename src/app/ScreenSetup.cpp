/*
 * Supplies the builders that fill each screen's object list from the settings. The builders hold
 * the settings by reference and copy values into fresh objects, so each build reads the settings
 * anew. For the game screen, Configure sets up the game object first, and the ad controller, which
 * is given that object's address, then goes to the front of the list.
 */
#include "app/ScreenSetup.h"

#include <memory>

#include "ads/AdController.h"
#include "ads/GDPRScript.h"
#include "app/GameScreenObject.h"

namespace {

std::unique_ptr<GDPRScript> BuildGate(const Settings& settings) {
    auto gate = std::make_unique<GDPRScript>();
    gate->orientationNow = settings.orientationNow;
    // An empty name means no choice was made, so the gate keeps its own nextScene.
    if (!settings.nextScene.empty()) {
        gate->nextScene = settings.nextScene;
    }
    gate->testDeviceHashedId = settings.testDeviceHashedId;
    return gate;
}

std::unique_ptr<AdController> BuildAdController(const Settings& settings, Zandrel& game) {
    auto ads = std::make_unique<AdController>();
    ads->trochoi = &game;
    ads->bannerAndroid = settings.bannerAndroid;
    ads->interAnroid = settings.interAnroid;
    ads->rewardAndroid = settings.rewardAndroid;
    ads->keyword = settings.adKeyword;
    ads->isOnTop = settings.isOnTop;
    ads->useBanner = settings.useBanner;
    ads->blockAds = settings.blockAds;
    // Called once the fields are filled; a new setting for the controller belongs above this line.
    ads->Create();
    return ads;
}

void Configure(const Settings& settings, Zandrel& game) {
    // The three optional settings overwrite the game's values only when given; otherwise the game
    // keeps what it has. The two addresses below are copied even when empty.
    if (settings.mang) {
        game.mang = *settings.mang;
    }
    if (settings.chisolop) {
        game.chisolop = *settings.chisolop;
    }
    if (settings.phienbangame) {
        game.phienbangame = *settings.phienbangame;
    }
    game.dungham.storeAddressPrefix = settings.storeAddressPrefix;
    game.dungham.privacyPolicyAddress = settings.privacyPolicyAddress;
}

}  // namespace

void ScreenSetup::RegisterScreens(const Settings& settings, std::function<void()> beforeGameStart) {
    RegisterScreen(kConsentScreen,
                   [&settings](ScreenObjects& objects) { objects.push_back(BuildGate(settings)); });
    GameScreenObject::Register(std::move(beforeGameStart),
                               [&settings](ScreenObjects& objects, Zandrel& game) {
                                   Configure(settings, game);
                                   // The ad controller comes first, so that it exists when the game starts
                                   // up.
                                   objects.insert(objects.begin(), BuildAdController(settings, game));
                               });
}
