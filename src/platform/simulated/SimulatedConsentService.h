// A user-consent service that runs here without a network, on the platform
// calls alone. Its answers are settings: the information update reports that
// consent is required or not, fails, or never answers; a form is available
// or not. Its form is a picture over the screen with two buttons,
// accept and decline; either answer obtains consent, while the back key
// dismisses the form unanswered (consent stays required). The keyboard and
// the gamepad answer it too: the first arrow shows the focus on Accept, the
// next ones move it between the two, and a press answers the focused one.
// While the form shows, the main loop suspends the game. The program creates the service,
// installs it with InstallConsentService and keeps it for the whole run.
#pragma once

#include <memory>
#include <string>

#include "platform/ConsentService.h"
#include "platform/FocusHighlight.h"
#include "platform/Geometry.h"
#include "platform/Texture.h"

// How the simulated information update answers.
enum class SimulatedConsentAnswer { Required, NotRequired, Error, Never };

struct SimulatedConsentSettings {
    SimulatedConsentAnswer update = SimulatedConsentAnswer::NotRequired;
    bool formAvailable = true;
    bool formLoadFails = false;
    float answerDelaySeconds = 0.3f;  // time from a request to its answer
    bool debug = false;               // log what the service does
};

// Resource path of the form picture. Its accept and decline buttons sit at
// fixed places in the picture (AcceptRect, DeclineRect).
struct SimulatedConsentArt {
    std::string form;
};

class SimulatedConsentService : public ConsentService {
public:
    // The form's design size and its buttons, in the picture's units (origin
    // top-left).
    static constexpr float kFormWidth = 640;
    static constexpr float kFormHeight = 480;
    static constexpr Rect kAcceptButton{340, 356, 200, 56};
    static constexpr Rect kDeclineButton{100, 356, 200, 56};

    SimulatedConsentService(SimulatedConsentSettings settings, SimulatedConsentArt art);
    ~SimulatedConsentService() override;
    SimulatedConsentService(const SimulatedConsentService&) = delete;
    SimulatedConsentService& operator=(const SimulatedConsentService&) = delete;

    void Update(const ConsentRequestParameters& parameters,
                std::function<void(const FormError* error)> onUpdated) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)> onLoaded) override;
    ConsentStatus GetConsentStatus() const override { return status; }

    bool CoversGame() const override;
    void OverlayInput() override;
    void DrawOverlay() override;

    // The form's screen-pixel rectangle (origin top-left): the largest one of
    // its shape, centred; and where a rectangle of the form lies on screen.
    static Rect FormRect();
    static Rect OnScreen(const Rect& inForm);

    class Form;

    SimulatedConsentSettings settings;
    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;                  // an update has answered without error
    std::string lastAnswer;                // "accepted", "declined", "dismissed" or empty
    ConsentRequestParameters lastRequest;  // what the last update asked
    bool focusShown = false;               // an arrow has shown the keys' focus on the form
    bool focusOnDecline = false;           // the focus rests on Decline (else on Accept)

private:
    void Debug(std::string_view message) const;
    void Dismiss(ConsentStatus newStatus, std::string answer);
    // The keys of a frame without a tap: the arrows move the focus, a press answers.
    void KeysInput();

    SimulatedConsentArt art_;
    std::shared_ptr<Form> showing_;  // the form on screen, or null
    std::shared_ptr<Texture> picture_;
    std::unique_ptr<FocusHighlight> highlight_;  // made on the first draw of the focus
};
