/*
 * Brings the settings, the two simulated services and the screens together for one run. The
 * settings are read and checked first, because the services are built from them; the services are
 * then installed as the current ones. Begin registers the screens and makes the consent screen
 * live, and End undoes the installing.
 */
#include "app/GameStart.h"

#include <ostream>
#include <utility>

#include "app/GameScreenObject.h"
#include "app/ScreenSetup.h"
#include "catalogue/ResourceCatalogue.h"
#include "platform/PrintableText.h"
#include "platform/ScreenDriver.h"

namespace {

// The consent screen can only hand over to the game screen.
Settings Checked(Settings settings, std::ostream& log) {
    // An empty name means no choice was made and passes silently. A wrong one is logged and
    // cleared, so the run goes on with the default.
    if (!settings.nextScene.empty() && settings.nextScene != GameScreenObject::kScreenName) {
        log << "zandrel: setting \"consent.nextScene\" names no screen the consent screen can hand over to ("
            << PrintableText(settings.nextScene, 60) << "); the default stays\n";
        settings.nextScene.clear();
    }
    return settings;
}

SimulatedAdArt AdArt() {
    using RC = ResourceCatalogue;
    return {RC::Path(ImageId::HouseAd), RC::Path(ImageId::HouseAdVideo), RC::Path(ImageId::HouseAdBanner),
            RC::Path(ImageId::CloseControl)};
}

}  // namespace

GameStart::GameStart(const std::string& file, bool mustExist, const std::vector<std::string>& overrides,
                     std::ostream& log)
    : GameStart(ReadSettings(file, mustExist, overrides, log), log) {}

GameStart::GameStart(Settings given, std::ostream& log)
    : settings(Checked(std::move(given), log)),
      ads(settings.simulatedAds, AdArt()),
      consent(settings.simulatedConsent, {ResourceCatalogue::Path(ImageId::ConsentForm)}) {
    InstallAdService(&ads);
    InstallConsentService(&consent);
    installed_ = true;
}

Settings GameStart::ReadSettings(const std::string& file, bool mustExist,
                                 const std::vector<std::string>& overrides, std::ostream& log) {
    Settings settings;
    settings.ReadFile(file, mustExist, log);
    for (const std::string& assignment : overrides) {
        settings.ApplyOverride(assignment, log);
    }
    return settings;
}

GameStart::~GameStart() {
    End();
}

void GameStart::Begin(std::function<void()> beforeGameStart) {
    ScreenSetup::RegisterScreens(settings, std::move(beforeGameStart));
    LoadScreen(ScreenSetup::kConsentScreen);
    // Carried out here, not at the end of a frame, so the first RunFrame already finds the consent
    // screen.
    ApplyScreenChanges();
}

void GameStart::End() {
    // The destructor calls End again; the flag keeps that second call from taking out services
    // another GameStart has installed since.
    if (!installed_) {
        return;
    }
    InstallAdService(nullptr);
    InstallConsentService(nullptr);
    installed_ = false;
}
