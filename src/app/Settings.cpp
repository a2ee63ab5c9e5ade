/*
 * Fills a Settings object from JSON text and from single overrides. ReadFile hands its text to
 * ReadText, which parses it and passes the object to ReadSections; that and ApplyOverride both end
 * in Apply, one call for each "section.key". Apply looks the name up in kKeys, lets that entry's
 * reader check and store the value, and records accepted values in `applied`. Values are read over
 * what is already there, so the order of the calls decides which one wins. A bad value costs one
 * line in the log and does not stop the rest.
 */
#include "app/Settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "platform/BoundedJson.h"
#include "platform/PrintableText.h"
#include "platform/SmallFile.h"

namespace {

using Json = nlohmann::json;

// Reads one value into the settings; answers false when its type is wrong.
using Reader = bool (*)(const Json& value, Settings& settings);

// Like the other readers, writes `into` only after the checks have passed, so a refused value
// leaves the setting as it was. No conversion is made: 1 or "true" is not a boolean here.
bool ReadBool(const Json& value, bool& into) {
    if (!value.is_boolean()) {
        return false;
    }
    into = value.get<bool>();
    return true;
}

bool ReadString(const Json& value, std::string& into) {
    if (!value.is_string()) {
        return false;
    }
    into = value.get<std::string>();
    return true;
}

// Both bounds are allowed values. A number written with a fraction, such as 5.0, is stored by the
// parser as floating point and is refused.
bool ReadInt(const Json& value, int& into, int lowest, int highest) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Read as long long so that the range is tested before the value is narrowed to int. An
    // unsigned number above the long long range turns negative here and falls below `lowest`,
    // which is 0 or 1 in the calls from kKeys.
    const auto number = value.get<long long>();
    if (number < lowest || number > highest) {
        return false;
    }
    into = static_cast<int>(number);
    return true;
}

// Takes whole and fractional numbers; 0 and 3600 themselves are allowed. The range is tested in
// double before the value is narrowed to float.
bool ReadSeconds(const Json& value, float& into) {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600) {
        return false;
    }
    into = value.get<float>();
    return true;
}

// A word from a table of names.
template <typename Enum, std::size_t N>
bool ReadWord(const Json& value, Enum& into, const std::pair<std::string_view, Enum> (&names)[N]) {
    // The array is taken by reference so that its length N is deduced from the table. Words must
    // match exactly, including case.
    if (!value.is_string()) {
        return false;
    }
    for (const auto& [name, meaning] : names) {
        if (value.get<std::string>() == name) {
            into = meaning;
            return true;
        }
    }
    return false;
}

// The words of this table and of the two below are written out again in the `expected` texts of
// kKeys, so a word added here must be added there too.
constexpr std::pair<std::string_view, ScreenOrientation> kOrientations[] = {
    {"portrait", ScreenOrientation::Portrait},
    {"landscape-left", ScreenOrientation::LandscapeLeft},
    {"landscape-right", ScreenOrientation::LandscapeRight},
    {"auto-rotation", ScreenOrientation::AutoRotation},
};
constexpr std::pair<std::string_view, SimulatedLoadAnswer> kLoadAnswers[] = {
    {"ad", SimulatedLoadAnswer::Ad},
    {"error", SimulatedLoadAnswer::Error},
    {"never", SimulatedLoadAnswer::Never},
    {"twice", SimulatedLoadAnswer::Twice},
};
constexpr std::pair<std::string_view, SimulatedConsentAnswer> kConsentAnswers[] = {
    {"required", SimulatedConsentAnswer::Required},
    {"not-required", SimulatedConsentAnswer::NotRequired},
    {"error", SimulatedConsentAnswer::Error},
    {"never", SimulatedConsentAnswer::Never},
};

// One row of the settings table. Readers are plain function pointers, so the lambdas in kKeys
// cannot capture anything and reach the settings through their parameter.
struct SettingKey {
    std::string_view name;      // "section.key"
    std::string_view expected;  // what the value must be, for the line naming a wrong one
    Reader read;
};

constexpr std::string_view kBoolean = "true or false";
// More than wording: ApplyOverride compares a key's `expected` with this text to find the settings
// that take free text. A key given another wording is not treated that way.
constexpr std::string_view kText = "a string";
constexpr std::string_view kSeconds = "a number of seconds from 0 to 3600";

// Every key the settings know.
constexpr SettingKey kKeys[] = {
    {"game.mang", kBoolean,
     [](const Json& v, Settings& s) {
         // The setting is an optional, which ReadBool cannot write to, so the value goes through a
         // local. The comma expression makes the result true even when the value stored is false;
         // without it, a valid false would be reported as wrong.
         bool on = false;
         return ReadBool(v, on) && (s.mang = on, true);
     }},
    {"game.chisolop", "a whole number from 1 to 1000",
     [](const Json& v, Settings& s) {
         // Read into a local first, so the optional stays unset when the number is refused and the
         // controller's own default still holds.
         int layer = 0;
         return ReadInt(v, layer, 1, 1000) && (s.chisolop = layer, true);
     }},
    {"game.phienbangame", kText,
     [](const Json& v, Settings& s) {
         std::string text;
         return ReadString(v, text) && (s.phienbangame = text, true);
     }},
    {"links.storeAddressPrefix", kText,
     [](const Json& v, Settings& s) { return ReadString(v, s.storeAddressPrefix); }},
    {"links.privacyPolicyAddress", kText,
     [](const Json& v, Settings& s) { return ReadString(v, s.privacyPolicyAddress); }},
    {"ads.bannerAndroid", kText, [](const Json& v, Settings& s) { return ReadString(v, s.bannerAndroid); }},
    {"ads.interAnroid", kText, [](const Json& v, Settings& s) { return ReadString(v, s.interAnroid); }},
    {"ads.rewardAndroid", kText, [](const Json& v, Settings& s) { return ReadString(v, s.rewardAndroid); }},
    {"ads.keyword", kText, [](const Json& v, Settings& s) { return ReadString(v, s.adKeyword); }},
    {"ads.isOnTop", kBoolean, [](const Json& v, Settings& s) { return ReadBool(v, s.isOnTop); }},
    {"ads.useBanner", kBoolean, [](const Json& v, Settings& s) { return ReadBool(v, s.useBanner); }},
    {"ads.blockAds", kBoolean, [](const Json& v, Settings& s) { return ReadBool(v, s.blockAds); }},
    {"consent.nextScene", kText, [](const Json& v, Settings& s) { return ReadString(v, s.nextScene); }},
    {"consent.orientationNow", "one of portrait, landscape-left, landscape-right, auto-rotation",
     [](const Json& v, Settings& s) { return ReadWord(v, s.orientationNow, kOrientations); }},
    {"consent.testDeviceHashedId", "32 upper-case hexadecimal digits",
     [](const Json& v, Settings& s) {
         std::string id;
         // Length and characters are both tested on the local copy, so an id that is too short,
         // empty or in lower case never reaches the settings.
         if (!ReadString(v, id) || id.size() != 32 ||
             id.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
             return false;
         }
         s.testDeviceHashedId = id;
         return true;
     }},
    {"simulatedAds.loadDelaySeconds", kSeconds,
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.simulatedAds.loadDelaySeconds); }},
    {"simulatedAds.interstitialLoad", "one of ad, error, never, twice",
     [](const Json& v, Settings& s) { return ReadWord(v, s.simulatedAds.interstitialLoad, kLoadAnswers); }},
    {"simulatedAds.rewardedLoad", "one of ad, error, never, twice",
     [](const Json& v, Settings& s) { return ReadWord(v, s.simulatedAds.rewardedLoad, kLoadAnswers); }},
    {"simulatedAds.bannerLoad", "one of ad, error, never, twice",
     [](const Json& v, Settings& s) { return ReadWord(v, s.simulatedAds.bannerLoad, kLoadAnswers); }},
    {"simulatedAds.showFails", kBoolean,
     [](const Json& v, Settings& s) { return ReadBool(v, s.simulatedAds.showFails); }},
    {"simulatedAds.rewardSeconds", kSeconds,
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.simulatedAds.rewardSeconds); }},
    {"simulatedAds.rewardReports", "a whole number from 0 to 10",
     [](const Json& v, Settings& s) { return ReadInt(v, s.simulatedAds.rewardReports, 0, 10); }},
    {"simulatedAds.debug", kBoolean,
     [](const Json& v, Settings& s) { return ReadBool(v, s.simulatedAds.debug); }},
    {"simulatedConsent.update", "one of required, not-required, error, never",
     [](const Json& v, Settings& s) { return ReadWord(v, s.simulatedConsent.update, kConsentAnswers); }},
    {"simulatedConsent.formAvailable", kBoolean,
     [](const Json& v, Settings& s) { return ReadBool(v, s.simulatedConsent.formAvailable); }},
    {"simulatedConsent.formLoadFails", kBoolean,
     [](const Json& v, Settings& s) { return ReadBool(v, s.simulatedConsent.formLoadFails); }},
    {"simulatedConsent.answerDelaySeconds", kSeconds,
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.simulatedConsent.answerDelaySeconds); }},
    {"simulatedConsent.debug", kBoolean,
     [](const Json& v, Settings& s) { return ReadBool(v, s.simulatedConsent.debug); }},
};

// Names from outside are printed up to this many characters.
constexpr std::size_t kLongestName = 60;

// Matches the full dotted name exactly. The pointer leads into the constant table, so it stays
// valid for the whole run; an unknown name gives null.
const SettingKey* FindKey(std::string_view name) {
    for (const SettingKey& key : kKeys) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

// Reads one value; a bad one is named in one line of `log` after `where`.
bool Apply(Settings& settings, std::string_view name, const Json& value, std::string_view where,
           std::ostream& log) {
    // An unknown name comes from outside and is escaped and shortened before it is printed. Past
    // this test the name equals one in the table, so the line below can print it as it is.
    const SettingKey* key = FindKey(name);
    if (key == nullptr) {
        log << "zandrel: " << where << ": unknown setting \"" << PrintableText(name, kLongestName)
            << "\"; ignored\n";
        return false;
    }
    // The reader both checks and stores. When it refuses, the field keeps what it held before,
    // which may be a value read earlier from the file.
    if (!key->read(value, settings)) {
        log << "zandrel: " << where << ": setting \"" << name << "\" must be " << key->expected << ", got "
            << DescribeJson(value) << "; the default stays\n";
        return false;
    }
    // The name has passed FindKey, and the names in the table each hold one dot, so the split
    // always finds it: "ads.useBanner" goes to section "ads", key "useBanner". A later value for
    // the same key replaces the earlier one, and refused values are never recorded.
    const std::size_t dot = name.find('.');
    settings.applied[std::string(name.substr(0, dot))][std::string(name.substr(dot + 1))] = value;
    return true;
}

}  // namespace

void Settings::ReadFile(const std::string& path, bool mustExist, std::ostream& log) {
    const std::string where = "settings file \"" + PrintableText(path) + "\"";
    std::error_code error;
    // Only an optional file is probed first. The form with an error code does not throw, and a
    // path that cannot be examined answers false, so it is passed over in silence like a missing
    // one. A required file goes straight to the read, which gives the reason when it fails.
    if (!mustExist && !std::filesystem::exists(path, error)) {
        return;
    }
    // Only a regular file of bounded size: a pipe would block the start, a
    // device would be read without end.
    std::string text;
    std::string reason;
    if (!ReadSmallFile(path, kLargestFile, text, reason)) {
        log << "zandrel: " << where << " cannot be read (" << reason << "); using the defaults\n";
        return;
    }
    ReadText(text, where, log);
}

void Settings::ReadText(std::string_view text, const std::string& where, std::ostream& log) {
    std::string problem;
    // A failed parse comes back as a discarded value with the reason in `problem`. Nothing has
    // been applied by then, so the settings stay as they were.
    const Json sections = ParseBoundedJson(text, problem);
    if (sections.is_discarded()) {
        log << "zandrel: " << where << " is " << problem << "; using the defaults\n";
        return;
    }
    ReadSections(sections, where, log);
}

void Settings::ReadSections(const Json& file, const std::string& where, std::ostream& log) {
    // Tested here as well as in ReadText because callers can pass a value they parsed themselves,
    // and valid JSON may still be an array or a plain number.
    if (file.is_discarded() || !file.is_object()) {
        log << "zandrel: " << where << " is not a JSON object of sections; using the defaults\n";
        return;
    }
    for (const auto& [section, keys] : file.items()) {
        // A section of the wrong type is skipped by itself; the sections after it are still read.
        if (!keys.is_object()) {
            log << "zandrel: " << where << ": section \"" << PrintableText(section, kLongestName)
                << "\" is not an object; ignored\n";
            continue;
        }
        for (const auto& [name, value] : keys.items()) {
            // The answer is not needed: Apply has already logged a refused value, and reading goes
            // on with the next key.
            Apply(*this, section + "." + name, value, where, log);
        }
    }
}

bool Settings::ApplyOverride(std::string_view assignment, std::ostream& log) {
    // Text that is not UTF-8 could not be written to a recording as it was
    // given, so its replay would run with other settings.
    if (!IsUtf8Text(assignment)) {
        log << "zandrel: --set \"" << PrintableText(assignment, kLongestName)
            << "\" is not UTF-8 text; ignored\n";
        return false;
    }
    // Splits at the first "=", so the value may hold more of them: "ads.keyword=a=b" sets the
    // keyword to "a=b".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        log << "zandrel: --set \"" << PrintableText(assignment, kLongestName)
            << "\" is not of the form section.key=value; ignored\n";
        return false;
    }
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view text = assignment.substr(equals + 1);
    // Tested apart from the parse because text that fails to parse is taken as a string below;
    // without this, a value nested too deep would be stored as text where text is wanted, instead
    // of being named.
    if (NestsTooDeep(text)) {
        log << "zandrel: --set \"" << PrintableText(name, kLongestName) << "\": the value nests deeper than "
            << kDeepestJson << " levels; ignored\n";
        return false;
    }
    std::string notJson;
    Json value = ParseBoundedJson(text, notJson);
    // A value that reads as JSON still counts as text where text is wanted.
    const SettingKey* key = FindKey(name);
    // So "ads.keyword=123" gives the string "123" and not a number, while a value written with
    // JSON quotes is already a string and loses its quotes. Text that is not JSON becomes a string
    // for other keys too: a word such as auto-rotation then matches its table, and
    // "ads.useBanner=yes" is refused by ReadBool. The reason in `notJson` is dropped, since
    // failing to parse is no error here.
    if (value.is_discarded() || (key != nullptr && key->expected == kText && !value.is_string())) {
        value = std::string(text);
    }
    // An unknown key is reported here and not earlier, so the file and the overrides share the
    // same wording and the same record in `applied`.
    return Apply(*this, name, value, "--set", log);
}
