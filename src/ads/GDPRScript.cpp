/*
 * Runs a chain of consent steps beside a timer: update, form load, show, then load again, each
 * started by the answer to the one before. The timer alone changes the screen, so an error or an
 * unavailable form ends only the chain.
 */
#include "ads/GDPRScript.h"

GDPRScript::~GDPRScript() {
    CancelScheduledCalls(this);
}

void GDPRScript::StartUp() {
    SetScreenOrientation(ScreenOrientation::Portrait);
    // The steps below go on after the hand-over, so the gate outlives its screen.
    KeepAcrossScreens(this);
    ScheduleCall(this, "StartGame", kHandOverDelay, [this] { StartGame(); });
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = DebugGeography::EEA;
    if (!testDeviceHashedId.empty()) {
        request.consentDebugSettings.testDeviceHashedIds.push_back(testDeviceHashedId);
    }
    CurrentConsentService().Update(request,
                                   Guarded([this](const FormError* error) { OnConsentInfoUpdated(error); }));
}

void GDPRScript::StartGame() {
    SetScreenOrientation(orientationNow);
    LoadScreen(nextScene);
}

void GDPRScript::OnConsentInfoUpdated(const FormError* error) {
    if (error != nullptr) {
        LogError(error->ToString());
        return;
    }
    if (CurrentConsentService().IsConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void GDPRScript::LoadConsentForm() {
    CurrentConsentService().LoadConsentForm(
        Guarded([this](std::shared_ptr<ConsentForm> form, const FormError* error) {
            OnLoadConsentForm(std::move(form), error);
        }));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const FormError* error) {
    if (error != nullptr) {
        LogError(error->ToString());
        return;
    }
    _consentForm = std::move(consentForm);
    // A form may arrive when consent is not required; it is then kept but not shown. The null
    // check covers an answer that brings neither a form nor an error.
    if (CurrentConsentService().GetConsentStatus() == ConsentStatus::Required && _consentForm != nullptr) {
        _consentForm->Show(Guarded([this](const FormError* showError) { OnShowForm(showError); }));
    }
}

void GDPRScript::OnShowForm(const FormError* error) {
    if (error != nullptr) {
        LogError(error->ToString());
        return;
    }
    // A form that closes without error does not settle the matter by itself, so it is loaded anew
    // and the status asked again: while that is still Required the form comes back, otherwise the
    // round ends in OnLoadConsentForm.
    LoadConsentForm();
}
