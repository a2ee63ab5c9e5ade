// The settings: the input up to its first NUL byte is the settings file, each
// later NUL-separated part one --set override (at most 16). Whatever they
// hold, every value taken stays in its range, every line logged is one
// "zandrel:" line with nothing raw in it, the values taken read again over
// the defaults give the same settings, and so do they written into a
// recording's header and read back from its settings line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "app/GameStart.h"
#include "app/RunRecorder.h"
#include "app/Script.h"
#include "platform/PrintableText.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool InSeconds(float seconds) {
    return seconds >= 0 && seconds <= 3600;
}

// Every value the settings hold, as one text.
std::string Fingerprint(const Settings& s) {
    std::ostringstream out;
    out << s.mang.value_or(false) << s.mang.has_value() << ' ' << s.chisolop.value_or(0) << ' '
        << s.phienbangame.value_or("-") << s.phienbangame.has_value() << '|' << s.storeAddressPrefix << '|'
        << s.privacyPolicyAddress << '|' << s.bannerAndroid << '|' << s.interAnroid << '|' << s.rewardAndroid
        << '|' << s.adKeyword << '|' << s.isOnTop << s.useBanner << s.blockAds << '|' << s.nextScene << '|'
        << static_cast<int>(s.orientationNow) << '|' << s.testDeviceHashedId << '|'
        << s.simulatedAds.loadDelaySeconds << ' ' << static_cast<int>(s.simulatedAds.interstitialLoad)
        << static_cast<int>(s.simulatedAds.rewardedLoad) << static_cast<int>(s.simulatedAds.bannerLoad)
        << s.simulatedAds.showFails << ' ' << s.simulatedAds.rewardSeconds << ' '
        << s.simulatedAds.rewardReports << s.simulatedAds.debug << '|'
        << static_cast<int>(s.simulatedConsent.update) << s.simulatedConsent.formAvailable
        << s.simulatedConsent.formLoadFails << ' ' << s.simulatedConsent.answerDelaySeconds
        << s.simulatedConsent.debug;
    return out.str();
}

void RequireInRange(const Settings& s) {
    Require(!s.chisolop || (*s.chisolop >= 1 && *s.chisolop <= 1000));
    Require(s.simulatedAds.rewardReports >= 0 && s.simulatedAds.rewardReports <= 10);
    Require(InSeconds(s.simulatedAds.loadDelaySeconds) && InSeconds(s.simulatedAds.rewardSeconds) &&
            InSeconds(s.simulatedConsent.answerDelaySeconds));
    Require(s.testDeviceHashedId.empty() ||
            (s.testDeviceHashedId.size() == 32 &&
             s.testDeviceHashedId.find_first_not_of("0123456789ABCDEF") == std::string::npos));
    Require(static_cast<int>(s.orientationNow) >= 0 && static_cast<int>(s.orientationNow) <= 3);
    for (const SimulatedLoadAnswer answer :
         {s.simulatedAds.interstitialLoad, s.simulatedAds.rewardedLoad, s.simulatedAds.bannerLoad}) {
        Require(static_cast<int>(answer) >= 0 && static_cast<int>(answer) <= 3);
    }
    Require(static_cast<int>(s.simulatedConsent.update) >= 0 &&
            static_cast<int>(s.simulatedConsent.update) <= 3);
    // Text is kept only as UTF-8, so that a recording writes it as it was given.
    for (const std::string* text : {&s.storeAddressPrefix, &s.privacyPolicyAddress, &s.bannerAndroid,
                                    &s.interAnroid, &s.rewardAndroid, &s.adKeyword, &s.nextScene}) {
        Require(IsUtf8Text(*text));
    }
    Require(IsUtf8Text(s.phienbangame.value_or("")));
}

// Each line starts with "zandrel: " and holds no control character.
void RequirePlainLines(const std::string& log) {
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = log.find('\n', start);
        Require(end != std::string::npos);
        const std::string_view line(log.data() + start, end - start);
        Require(line.starts_with("zandrel: ") && line.size() < 400);
        for (const char c : line) {
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    constexpr std::size_t kMostOverrides = 16;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t fileEnd = std::min(input.find('\0'), input.size());
    std::vector<std::string> overrides;
    for (std::size_t start = fileEnd + 1; start <= input.size() && overrides.size() < kMostOverrides;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        overrides.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string file = folder.path + "/zandrel.json";
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        Require(out != nullptr);
        std::fwrite(input.data(), 1, fileEnd, out);
        std::fclose(out);
    }

    std::ostringstream log;
    const Settings settings = GameStart::ReadSettings(file, true, overrides, log);
    RequireInRange(settings);
    RequirePlainLines(log.str());

    // The values taken, read again over the defaults, give the same settings.
    Settings again;
    std::ostringstream quiet;
    again.ReadSections(settings.applied, "again", quiet);
    Require(quiet.str().empty() && again.applied == settings.applied &&
            Fingerprint(again) == Fingerprint(settings));

    // A recording's header keeps them: its replay reads the same settings.
    const std::string recording = folder.path + "/run.txt";
    {
        RunRecorder recorder;
        std::string error;
        Require(recorder.Open(recording, error));
        recorder.WriteHeader({1, 640, 480, 32,
                              settings.applied.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                              "{}"});
        recorder.Close();
    }
    std::string error;
    const std::optional<Script> replay = Script::Read(recording, error);
    Require(replay && replay->setup.settings);
    Settings replayed;
    replayed.ReadText(*replay->setup.settings, "replay", quiet);
    Require(quiet.str().empty() && replayed.applied == settings.applied &&
            Fingerprint(replayed) == Fingerprint(settings));
    return 0;
}
