/*
 * Checks the consent gate, GDPRScript: how it asks the consent service, loads and shows the form,
 * and hands over to the game screen one second after it starts. ConsentWorld installs the
 * simulated service, registers both screens and loads the gate's; a test then steps frames and
 * reads the current screen, the error lines and whether the form covers the game. Time is counted
 * in frames of 1/60 s, so 60 frames reach the hand-over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/GDPRScript.h"
#include "platform/ScreenDriver.h"
#include "platform/fake/FakeBackend.h"
#include "platform/simulated/SimulatedConsentService.h"

namespace {

// The consent screen with its gate, a game screen that only records that it
// was built, and the simulated consent service answering after 0.1 s.
struct ConsentWorld {
    explicit ConsentWorld(SimulatedConsentAnswer answer) : service(Answers(answer), {}) {
        // Installed before the consent screen is loaded, so the gate finds the service from its
        // first step.
        InstallConsentService(&service);
        RegisterScreen("consent", [this](ScreenObjects& objects) {
            auto made = std::make_unique<GDPRScript>();
            // A landscape start makes the turn visible: the gate switches to portrait, and the
            // hand-over must bring back this orientation.
            made->orientationNow = ScreenOrientation::LandscapeLeft;
            // Only a borrowed pointer: ownership moves to the screen's object list on the next
            // line.
            gate = made.get();
            objects.push_back(std::move(made));
        });
        RegisterScreen(GDPRScript::kGameScreen, [](ScreenObjects&) {});
        LoadScreen("consent");
        ApplyScreenChanges();
    }
    ~ConsentWorld() {
        // The screens are reset first, while the service and the backend that their objects use
        // are still in place.
        ResetScreens();
        ClearScheduledCalls();
        InstallConsentService(nullptr);
    }
    static SimulatedConsentSettings Answers(SimulatedConsentAnswer answer) {
        SimulatedConsentSettings settings;
        settings.update = answer;
        settings.answerDelaySeconds = 0.1f;
        return settings;
    }
    // Frames of 1/60 s, with the screen changes carried out between them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            fake.NextFrame();
            // Carried out after every frame, so a change asked for in the last frame already shows
            // in CurrentScreenName when Frames returns.
            ApplyScreenChanges();
        }
    }

    FakeBackend fake;
    SimulatedConsentService service;
    GDPRScript* gate = nullptr;
};

TEST(GDPRScriptTest, AServiceThatNeverAnswersStillHandsOverAfterOneSecond) {
    ConsentWorld world(SimulatedConsentAnswer::Never);
    EXPECT_EQ(world.fake.orientations, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    // 59 frames are about 0.983 s, just short of the hand-over; the sixtieth completes the second.
    world.Frames(59);
    EXPECT_EQ(CurrentScreenName(), "consent");
    world.Frames(1);
    EXPECT_EQ(CurrentScreenName(), GDPRScript::kGameScreen);
    EXPECT_EQ(world.fake.orientations.back(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(world.fake.errors.empty());
}

TEST(GDPRScriptTest, ConsentNotRequiredLoadsTheFormButDoesNotShowIt) {
    ConsentWorld world(SimulatedConsentAnswer::NotRequired);
    // Half a second: well past the service's answer at 0.1 s and still before the hand-over.
    world.Frames(30);
    EXPECT_NE(world.gate->_consentForm, nullptr);
    EXPECT_FALSE(world.service.CoversGame());
    EXPECT_EQ(world.service.lastRequest.consentDebugSettings.debugGeography, DebugGeography::EEA);
    EXPECT_FALSE(world.service.lastRequest.tagForUnderAgeOfConsent);
}

TEST(GDPRScriptTest, AFormDismissedWhileConsentIsRequiredIsShownAgainAndOutlivesTheHandOver) {
    ConsentWorld world(SimulatedConsentAnswer::Required);
    world.Frames(20);
    ASSERT_TRUE(world.service.CoversGame());
    world.fake.PressBack();
    // The test passes the back key to the form itself. Closing it this way leaves the status at
    // Required, which is why the gate shows it again.
    world.service.OverlayInput();  // dismissed unanswered
    EXPECT_FALSE(world.service.CoversGame());
    // With the 20 frames before, this makes 90 frames or 1.5 s, half a second beyond the
    // hand-over.
    world.Frames(70);  // past the hand-over: the gate goes on
    EXPECT_EQ(CurrentScreenName(), GDPRScript::kGameScreen);
    EXPECT_TRUE(world.service.CoversGame());
    EXPECT_EQ(world.service.GetConsentStatus(), ConsentStatus::Required);
}

TEST(GDPRScriptTest, AnErrorInEachStepWritesOneErrorLineAndEndsTheSteps) {
    {
        ConsentWorld world(SimulatedConsentAnswer::Error);
        world.Frames(60);
        EXPECT_EQ(
            world.fake.errors,
            std::vector<std::string>{"Error 2: The consent information could not be brought up to date."});
    }
    {
        ConsentWorld world(SimulatedConsentAnswer::Required);
        // Setting this after the world is built is early enough: the form is loaded only once the
        // update has been answered, 0.1 s later.
        world.service.settings.formLoadFails = true;
        world.Frames(60);
        EXPECT_EQ(world.fake.errors,
                  std::vector<std::string>{"Error 3: The consent form could not be loaded."});
        EXPECT_FALSE(world.service.CoversGame());
    }
}

}  // namespace
