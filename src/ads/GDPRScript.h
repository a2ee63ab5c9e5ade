// The consent gate, the only object of the consent screen the application
// starts on. It asks the consent service whether the consent information is
// up to date, loads the service's form when one is available and shows it
// while consent is required. Whatever those steps do, one second after its
// start it hands over to the game screen; the game never waits for consent.
//
// The consent screen's builder creates it and sets its configured fields;
// the screen registry runs StartUp. The gate then stays alive across screens
// (its steps go on over the game screen, and the service's answers must find
// it), until the application ends. Every service error is written in one
// error line and ends the steps.
#pragma once

#include <memory>
#include <string>

#include "platform/ConsentService.h"
#include "platform/Platform.h"
#include "platform/Screens.h"

class GDPRScript : public ScreenObject {
public:
    // The screen the gate hands over to unless configured otherwise.
    static constexpr std::string_view kGameScreen = "Trademark";
    static constexpr float kHandOverDelay = 1.0f;  // seconds from start to the game screen

    ~GDPRScript() override;

    // --- Configured by the consent screen ---------------------------------
    ScreenOrientation orientationNow = ScreenOrientation::Portrait;  // set when the game screen takes over
    std::string nextScene{kGameScreen};                              // the screen loaded next
    std::string testDeviceHashedId;  // 32 upper-case hexadecimal digits; debug settings apply only there

    std::shared_ptr<ConsentForm> _consentForm;  // the last loaded consent form

    // Sets portrait, schedules the hand-over and asks for a consent update.
    void StartUp() override;
    // Sets `orientationNow` and loads `nextScene`.
    void StartGame();
    void OnConsentInfoUpdated(const FormError* error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const FormError* error);
    void OnShowForm(const FormError* error);

private:
    // Wraps a service callback so that it does nothing once the gate is gone.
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
