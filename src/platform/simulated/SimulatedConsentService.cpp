/*
 * Plays the consent flow against timers: Update settles the status, LoadConsentForm hands out a
 * form, and that form's Show puts it in showing_, the one pointer that input, drawing and
 * CoversGame all test. A tap, a press or the back key ends in Dismiss, which clears showing_ and
 * stores the outcome before the form's callback is scheduled. A form loads only after an update
 * has succeeded, so Update has to answer first. Answers travel through ScheduleCall with the
 * service as owner, which lets the destructor cancel them together.
 */
#include "platform/simulated/SimulatedConsentService.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/simulated/OverlayKeys.h"

namespace {

// These errors are handed out by address, so they live at namespace scope and the pointer stays
// valid after the callback returns.
const FormError kUpdateFailed{2, "The consent information could not be brought up to date."};
const FormError kLoadFailed{3, "The consent form could not be loaded."};
const FormError kNoForm{4, "No consent form is available."};
const FormError kAlreadyShowing{5, "A consent form is showing already."};

}  // namespace

// A loaded form: it can be shown once; its callback runs when it is answered,
// dismissed or fails to show.
class SimulatedConsentService::Form : public ConsentForm {
public:
    explicit Form(SimulatedConsentService& service) : service(service) {}

    void Show(std::function<void(const FormError* error)> onDismissed) override {
        if (service.showing_ != nullptr) {
            // The refusal is scheduled like a normal dismissal, and the form already on screen
            // keeps its own callback and focus.
            ScheduleCall(&service, "event", 0, [onDismissed] {
                if (onDismissed) {
                    onDismissed(&kAlreadyShowing);
                }
            });
            return;
        }
        service.Debug("showing the consent form");
        dismissed = std::move(onDismissed);
        // The service now shares ownership, so the form survives on screen even if the caller
        // drops its pointer.
        service.showing_ = self.lock();
        // The focus starts hidden, on the confirming answer, as in the game's dialogs.
        service.focusShown = false;
        service.focusOnDecline = false;
    }

    SimulatedConsentService& service;
    // Weak, because a shared pointer to itself would keep the form alive forever.
    std::weak_ptr<Form> self;
    std::function<void(const FormError* error)> dismissed;
};

SimulatedConsentService::SimulatedConsentService(SimulatedConsentSettings settings, SimulatedConsentArt art)
    : settings(std::move(settings)), art_(std::move(art)) {}

SimulatedConsentService::~SimulatedConsentService() {
    // Scheduled calls capture this service by pointer, so they must not outlive it; callbacks
    // still waiting are dropped unrun.
    CancelScheduledCalls(this);
}

void SimulatedConsentService::Debug(std::string_view message) const {
    if (settings.debug) {
        Log("[consent] " + std::string(message));
    }
}

void SimulatedConsentService::Update(const ConsentRequestParameters& parameters,
                                     std::function<void(const FormError* error)> onUpdated) {
    Debug("updating the consent information");
    lastRequest = parameters;
    if (settings.update == SimulatedConsentAnswer::Never) {
        return;
    }
    ScheduleCall(this, "update", settings.answerDelaySeconds, [this, onUpdated = std::move(onUpdated)] {
        const SimulatedConsentAnswer answer = settings.update;
        if (answer == SimulatedConsentAnswer::Error) {
            // An error leaves the status and the updated flag alone, so what an earlier successful
            // update established still holds.
            onUpdated(&kUpdateFailed);
            return;
        }
        updated = true;
        // Consent once given stays given.
        if (status != ConsentStatus::Obtained) {
            status = answer == SimulatedConsentAnswer::Required ? ConsentStatus::Required
                                                                : ConsentStatus::NotRequired;
        }
        onUpdated(nullptr);
    });
}

bool SimulatedConsentService::IsConsentFormAvailable() const {
    return updated && settings.formAvailable;
}

void SimulatedConsentService::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)> onLoaded) {
    Debug("loading the consent form");
    ScheduleCall(this, "load", settings.answerDelaySeconds, [this, onLoaded = std::move(onLoaded)] {
        // Tested when the delay ends, so an update that finishes in the meantime counts. A set
        // formLoadFails decides the error even when no form is available.
        if (settings.formLoadFails || !IsConsentFormAvailable()) {
            onLoaded(nullptr, settings.formLoadFails ? &kLoadFailed : &kNoForm);
            return;
        }
        auto form = std::make_shared<Form>(*this);
        form->self = form;
        onLoaded(form, nullptr);
    });
}

bool SimulatedConsentService::CoversGame() const {
    return showing_ != nullptr;
}

Rect SimulatedConsentService::FormRect() {
    const float width = static_cast<float>(ScreenWidth());
    const float height = static_cast<float>(ScreenHeight());
    // The smaller ratio makes the whole form fit: 1280 by 720 gives min(2, 1.5) = 1.5, a 960 by
    // 720 form with its left edge at 160.
    const float scale = std::min(width / kFormWidth, height / kFormHeight);
    return {(width - kFormWidth * scale) / 2, (height - kFormHeight * scale) / 2, kFormWidth * scale,
            kFormHeight * scale};
}

Rect SimulatedConsentService::OnScreen(const Rect& inForm) {
    const Rect form = FormRect();
    const float scale = form.width / kFormWidth;
    // With that 1.5 scale and left edge of 160, the accept button lands at x 670, y 534, sized 300
    // by 84.
    return {form.x + inForm.x * scale, form.y + inForm.y * scale, inForm.width * scale,
            inForm.height * scale};
}

void SimulatedConsentService::OverlayInput() {
    if (showing_ == nullptr) {
        return;
    }
    if (OverlayBackPressed()) {
        Dismiss(status, "dismissed");
        return;
    }
    if (!PointerPressed()) {
        KeysInput();
        return;
    }
    focusShown = false;  // a tap hides the keys' focus
    const Point pointer = PointerPosition();
    // The pointer's y counts up from the bottom while the button rectangles count down from the
    // top: on a 720-pixel-high screen, y 150 becomes 570.
    const Point topDown{pointer.x, static_cast<float>(ScreenHeight()) - pointer.y};
    if (Contains(OnScreen(kAcceptButton), topDown)) {
        Dismiss(ConsentStatus::Obtained, "accepted");
    } else if (Contains(OnScreen(kDeclineButton), topDown)) {
        Dismiss(ConsentStatus::Obtained, "declined");
    }
}

void SimulatedConsentService::KeysInput() {
    if (OverlayPressPressed()) {
        // A press counts even before an arrow has shown the focus; on a freshly shown form it
        // accepts.
        Dismiss(ConsentStatus::Obtained, focusOnDecline ? "declined" : "accepted");
        return;
    }
    bool arrow = false;
    const int across = OverlayArrowAcross(arrow);
    if (!arrow) {
        return;
    }
    // The first arrow shows where the focus is; the next ones move it
    // between the two answers, which sit side by side.
    if (!focusShown) {
        focusShown = true;
    } else if (across != 0) {
        // With two buttons, left and right both just switch sides; an up or down arrow leaves the
        // focus where it is.
        focusOnDecline = !focusOnDecline;
    }
}

void SimulatedConsentService::Dismiss(ConsentStatus newStatus, std::string answer) {
    // The local pointer, then the lambda's copy, keep the form alive until its callback has run.
    // By then showing_ is free, so the callback can show another form.
    std::shared_ptr<Form> form = std::move(showing_);
    showing_.reset();
    status = newStatus;
    Debug("consent form " + answer);
    lastAnswer = std::move(answer);
    ScheduleCall(this, "event", 0, [form] {
        if (form->dismissed) {
            form->dismissed(nullptr);
        }
    });
}

void SimulatedConsentService::DrawOverlay() {
    if (showing_ == nullptr) {
        return;
    }
    if (picture_ == nullptr && !art_.form.empty()) {
        picture_ = LoadTexture(art_.form);
    }
    const DrawMatrix saved = GetDrawMatrix();
    // The form's rectangle is in screen pixels, so the current draw matrix is set aside here and
    // put back at the end.
    SetDrawMatrix(DrawMatrix{});
    DrawTexture(FormRect(), picture_);
    if (focusShown) {
        if (highlight_ == nullptr) {
            highlight_ = std::make_unique<FocusHighlight>();
        }
        const Rect form = FormRect();
        const float scale = form.width / kFormWidth;
        highlight_->Draw(focusOnDecline ? kDeclineButton : kAcceptButton, {scale, scale}, {form.x, form.y});
    }
    SetDrawMatrix(saved);
}
