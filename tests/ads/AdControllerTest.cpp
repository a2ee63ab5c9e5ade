/*
 * Runs one AdController against a fake backend and a simulated ad service, and checks what it
 * logs, which ads it holds and whether an ad covers the game. AdWorld installs the service, fills
 * in the unit names and links the controller to its game; a test then creates and starts the
 * controller and steps frames, because the service answers and delayed calls come due as frames
 * pass. The installed service, the scheduled calls and the registered controller are shared by the
 * whole program, so each test builds its own world and the world clears up behind it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "platform/ScreenDriver.h"
#include "platform/fake/FakeBackend.h"
#include "platform/simulated/SimulatedAdService.h"
#include "shell/Zandrel.h"

namespace {

// One ad controller against the simulated service, whose loads answer at
// the next frame.
struct AdWorld {
    explicit AdWorld(SimulatedAdSettings settings = Quick()) : service(settings, {}) {
        InstallAdService(&service);
        ads.trochoi = &game;
        ads.bannerAndroid = "banner-unit";
        ads.interAnroid = "interstitial-unit";
        ads.rewardAndroid = "rewarded-unit";
        ads.keyword = "mining-game";
        ads.useBanner = true;
    }
    // This body runs before the members are destroyed, so pending calls are dropped and the
    // service is uninstalled while the controller and game they refer to still exist.
    ~AdWorld() {
        ClearScheduledCalls();
        InstallAdService(nullptr);
    }
    static SimulatedAdSettings Quick() {
        SimulatedAdSettings settings;
        settings.loadDelaySeconds = 0;
        settings.rewardSeconds = 0;
        return settings;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            fake.NextFrame();
        }
    }
    void Start() {
        ads.Create();
        ads.StartUp();
        // Create and StartUp only ask for the loads; with a delay of 0 this one frame brings the
        // answers.
        Frames(1);
    }

    // Members are destroyed in reverse order, so the backend, built first, outlives the service,
    // the game and the controller.
    FakeBackend fake;
    SimulatedAdService service;
    Zandrel game;
    AdController ads;
};

TEST(AdControllerTest, CreationSetsTheFrameRateAndActivationLoadsAllThreeKinds) {
    AdWorld world;
    world.Start();
    EXPECT_EQ(world.fake.targetFrameRate, 60);
    EXPECT_EQ(world.fake.vSyncCount, 1);
    EXPECT_EQ(AdRequests::instance, &world.ads);
    EXPECT_EQ(world.ads.interstitialAdId, "interstitial-unit");
    // All requests are logged before an answer arrives, and the answers come in the order of the
    // requests. The house ad numbers run on across the kinds: 1 for the rewarded ad, 2 for the
    // interstitial.
    const std::vector<std::string> expected = {
        "Loading the rewarded ad.",
        "Loading the interstitial ad.",
        "Creating banner view",
        "Loading banner ad.",
        "Rewarded ad loaded with response : rewarded house ad 1 for unit rewarded-unit",
        "Interstitial ad loaded with response : interstitial house ad 2 for unit interstitial-unit",
    };
    EXPECT_EQ(world.fake.logs, expected);
    // The banner is loaded but hidden until the game shows it.
    EXPECT_FALSE(world.service.BannerVisible());
    world.ads.showBannerAd();
    EXPECT_TRUE(world.service.BannerVisible());
}

TEST(AdControllerTest, BlockAdsSilencesEverythingAfterCreation) {
    AdWorld world;
    // Set before Start, so that the loads asked for at activation are already held back; the null
    // ad pointers below show that none was made.
    world.ads.blockAds = true;
    world.Start();
    world.ads.showInterstitial();
    world.ads.showBannerAd();
    world.ads.showRewardVideo();
    world.ads.loadBannerAd();
    world.ads.removeBannerAd();
    world.Frames(3);
    EXPECT_TRUE(world.fake.logs.empty());
    EXPECT_TRUE(world.fake.errors.empty());
    EXPECT_EQ(world.ads.bannerView, nullptr);
    EXPECT_EQ(world.ads.interstitial, nullptr);
    EXPECT_EQ(world.ads.rewardBasedVideo, nullptr);
    EXPECT_FALSE(world.service.CoversGame());
}

TEST(AdControllerTest, RemoveAdStopsBannerAndInterstitialButNotTheVideo) {
    AdWorld world;
    world.fake.prefs["RemoveAd"] = "1";
    world.Start();
    world.ads.showInterstitial();
    world.ads.showBannerAd();
    EXPECT_EQ(world.ads.bannerView, nullptr);
    EXPECT_EQ(world.ads.interstitial, nullptr);
    EXPECT_FALSE(world.service.CoversGame());
    ASSERT_TRUE(world.ads.HaveRewardVideo());
    world.ads.showRewardVideo();
    EXPECT_TRUE(world.service.CoversGame());
}

TEST(AdControllerTest, AnInterstitialAskedForBeforeItLoadedStartsALoadAndShowsNext) {
    AdWorld world;
    // Start is not used here because its frame would answer the load; the interstitial must still
    // be pending when it is first asked for.
    world.ads.Create();
    world.ads.StartUp();
    world.fake.logs.clear();
    world.ads.showInterstitial();
    EXPECT_EQ(world.fake.logs, (std::vector<std::string>{"Interstitial ad is not ready yet.",
                                                         "Loading the interstitial ad."}));
    EXPECT_FALSE(world.service.CoversGame());
    world.Frames(1);
    world.ads.showInterstitial();
    EXPECT_TRUE(world.service.CoversGame());
}

TEST(AdControllerTest, TwoReportsOfOneRewardGiveOneGrantHalfASecondAfterTheSecond) {
    SimulatedAdSettings settings = AdWorld::Quick();
    settings.rewardReports = 2;  // 0.2 s apart
    AdWorld world(settings);
    // At 0.05 s a frame the second report comes after 4 frames and the grant after 14. The checks
    // at 13 and 15 frames leave one frame on either side, so rounding in the summed times cannot
    // decide them. A grant timed from the first report would come at 0.5 s and fail the first
    // check.
    world.fake.deltaTime = 0.05f;
    world.Start();
    world.game.htphao = 1;
    world.ads.showRewardVideo();
    // Reports at 0 and 0.2 s after the show; the grant is due at 0.7 s.
    world.Frames(13);  // 0.65 s
    EXPECT_EQ(world.game.htphao, 1);
    world.Frames(2);  // 0.75 s
    EXPECT_EQ(world.game.htphao, 2);
    // No second grant follows.
    world.game.htphao = 1;
    world.Frames(40);
    EXPECT_EQ(world.game.htphao, 1);
}

TEST(AdControllerTest, ASecondControllerDestroysItselfAndTheFirstKeepsServing) {
    AdWorld world;
    world.Start();
    int built = 0;
    RegisterScreen("again", [&](ScreenObjects& objects) {
        auto second = std::make_unique<AdController>();
        second->interAnroid = "other-unit";
        second->Create();
        ++built;
        objects.push_back(std::move(second));
    });
    LoadScreen("again");
    ApplyScreenChanges();
    int live = 0;
    ForEachScreenObject([&](ScreenObject&) { ++live; });
    // Without this check an empty screen list would also pass if the screen had never been built.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(AdRequests::instance, &world.ads);
    world.ads.showInterstitial();
    EXPECT_TRUE(world.service.CoversGame());
    ResetScreens();
}

TEST(AdControllerTest, EachFailureWritesOneLineAndLeavesTheGamePlayable) {
    SimulatedAdSettings settings = AdWorld::Quick();
    settings.interstitialLoad = SimulatedLoadAnswer::Error;
    // An answer that never comes writes no line, so the single error below can only be the
    // interstitial's.
    settings.rewardedLoad = SimulatedLoadAnswer::Never;
    AdWorld world(settings);
    world.Start();
    ASSERT_EQ(world.fake.errors.size(), 1u);
    EXPECT_EQ(
        world.fake.errors[0],
        "interstitial ad failed to load an ad with error : Code: 3, message: No fill: the service has no "
        "ad to give.");
    world.ads.showRewardVideo();  // nothing loaded: nothing happens
    EXPECT_FALSE(world.service.CoversGame());

    // A show that fails logs and reloads.
    world.service.settings.interstitialLoad = SimulatedLoadAnswer::Ad;
    // The service is already in use: the changed settings apply from the next load and show, so
    // this load succeeds and the show after it fails.
    world.service.settings.showFails = true;
    world.ads.loadInterstitial();
    world.Frames(1);
    world.fake.logs.clear();
    world.ads.showInterstitial();
    world.Frames(1);
    EXPECT_EQ(world.fake.logs[0], "Showing interstitial ad.");
    EXPECT_EQ(
        world.fake.logs[1],
        "Interstitial ad failed to open full screen content with error : Code: 4, message: The ad failed to "
        "show its full-screen content.");
    EXPECT_EQ(world.fake.logs[2], "Loading the interstitial ad.");
    EXPECT_FALSE(world.service.CoversGame());
}

}  // namespace
