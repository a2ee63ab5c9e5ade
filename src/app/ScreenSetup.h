// The application's two screens and how the settings configure them: the
// consent screen, which the application starts on, holds the consent gate;
// the game screen holds the ad controller and the game controller.
#pragma once

#include <functional>
#include <string_view>

#include "app/Settings.h"

class ScreenSetup {
public:
    // The name the consent screen is registered and loaded under.
    static constexpr std::string_view kConsentScreen = "GDPR";

    // Registers both screens, configured from `settings` (kept by reference:
    // it must outlive the screens). `beforeGameStart` runs each time the game
    // screen is built, before its objects exist.
    static void RegisterScreens(const Settings& settings, std::function<void()> beforeGameStart = {});
};
