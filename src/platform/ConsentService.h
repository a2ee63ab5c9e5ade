// The user-consent service driven by the consent gate: it tells whether the
// consent information is up to date and whether consent is required, and
// loads and shows its own consent form. Only the interface lives here; a
// backend supplies the service. Callbacks arrive on the game's main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ServiceOverlay.h"

// The service's consent status; the gate tests only for Required.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// The geography a test device pretends to be in.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

// Settings that take effect only on the listed test devices.
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;  // 32 upper-case hexadecimal digits each
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

// Why a consent step failed.
struct FormError {
    int errorCode = 0;
    std::string message;
    // The text form written to the log.
    std::string ToString() const { return "Error " + std::to_string(errorCode) + ": " + message; }
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; `onDismissed` runs when it is dismissed (no error) or
    // fails to show (with one).
    virtual void Show(std::function<void(const FormError* error)> onDismissed) = 0;
};

class ConsentService : public ServiceOverlay {
public:
    // Brings the consent information up to date; the callback's error is
    // null on success.
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(const FormError* error)> onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    // Answers either a form or an error.
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)> onLoaded) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
};
