/*
 * Gives settings files and single "section.key=value" overrides to Settings and checks both
 * results of each: the fields and the lines written to the log. A value that cannot be used leaves
 * its field at the default and is reported in one line, while its neighbours are still read.
 * ReadFile reports through the log alone, whereas ApplyOverride also returns whether it took the
 * value. Tables of cases build a new Settings and a new log for every row, so nothing carries
 * over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/Settings.h"
#include "platform/BoundedJson.h"
#include "platform/TempFolder.h"

namespace {

TEST(SettingsTest, BadKeysAndValuesAreNamedInOneLineEachAndTheRestIsRead) {
    TempFolder folder;
    folder.Write("zandrel.json",
                 R"({"ads": {"useBanner": false, "nosuch": 1, "blockAds": "yes", "interAnroid": "unit-7"},
                     "game": {"chisolop": 0, "mang": false},
                     "consent": {"orientationNow": "sideways", "testDeviceHashedId": "5FC72E998237B6BC7EEF2D548A39D793"},
                     "simulatedAds": {"interstitialLoad": "twice"},
                     "extra": 3})");
    Settings settings;
    std::ostringstream log;
    settings.ReadFile(folder.File("zandrel.json"), true, log);
    EXPECT_FALSE(settings.useBanner);
    EXPECT_EQ(settings.interAnroid, "unit-7");
    // The field is an optional, and comparing it with false requires that it was set. A plain
    // truth test would pass for an unset field too.
    EXPECT_EQ(settings.mang, false);
    EXPECT_EQ(settings.testDeviceHashedId, "5FC72E998237B6BC7EEF2D548A39D793");
    EXPECT_EQ(settings.simulatedAds.interstitialLoad, SimulatedLoadAnswer::Twice);
    // The defaults stand for what could not be read.
    EXPECT_FALSE(settings.blockAds);
    EXPECT_FALSE(settings.chisolop.has_value());
    EXPECT_EQ(settings.orientationNow, ScreenOrientation::LandscapeLeft);
    const std::string said = log.str();
    for (const char* named : {"\"ads.nosuch\"", "\"ads.blockAds\"", "\"game.chisolop\"",
                              "\"consent.orientationNow\"", "section \"extra\""}) {
        EXPECT_NE(said.find(named), std::string::npos) << named << "\n" << said;
    }
    // One line for each of the five names above. The valid entries beside them must add nothing.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5) << said;
}

TEST(SettingsTest, AMalformedOrMissingFileLeavesTheDefaults) {
    TempFolder folder;
    // The text breaks off inside the word false. The banner setting must keep its default of true,
    // so a half-read file may not apply the part it got through.
    folder.Write("broken.json", "{\"ads\": {\"useBanner\": fal");
    const struct {
        std::string file;
        // Matters for an absent file, which is silent when optional and reported when required. A
        // file that exists but is malformed is reported even when optional.
        bool mustExist;
        int lines;
    } cases[] = {
        {folder.File("broken.json"), false, 1},
        {folder.File("absent.json"), false, 0},
        {folder.File("absent.json"), true, 1},
    };
    for (const auto& c : cases) {
        Settings settings;
        std::ostringstream log;
        settings.ReadFile(c.file, c.mustExist, log);
        EXPECT_TRUE(settings.useBanner) << c.file;
        const std::string said = log.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.lines) << said;
        if (c.lines > 0) {
            EXPECT_NE(said.find(c.file), std::string::npos) << said;
        }
    }
}

TEST(SettingsTest, OverridesReadTheirValueAsJsonOrAsText) {
    // The overrides share one object and one log, so the checks at the end also show that the two
    // refused ones undid nothing set before them.
    Settings settings;
    std::ostringstream log;
    EXPECT_TRUE(settings.ApplyOverride("ads.blockAds=true", log));
    // The value would read as a JSON number, but the field holds text and so gets the characters
    // "123".
    EXPECT_TRUE(settings.ApplyOverride("ads.keyword=123", log));
    // The key ends at the first equals sign, so the second one stays part of the address.
    EXPECT_TRUE(settings.ApplyOverride("links.privacyPolicyAddress=https://p.example/?a=b", log));
    EXPECT_TRUE(settings.ApplyOverride("simulatedAds.loadDelaySeconds=0.25", log));
    EXPECT_FALSE(settings.ApplyOverride("ads.useBanner=maybe", log));
    EXPECT_FALSE(settings.ApplyOverride("no-equals-sign", log));
    EXPECT_TRUE(settings.blockAds);
    EXPECT_EQ(settings.adKeyword, "123");
    EXPECT_EQ(settings.privacyPolicyAddress, "https://p.example/?a=b");
    EXPECT_FLOAT_EQ(settings.simulatedAds.loadDelaySeconds, 0.25f);
    EXPECT_TRUE(settings.useBanner);
    EXPECT_NE(log.str().find("\"ads.useBanner\""), std::string::npos);
}

// What a hostile value makes of the log: exactly one line, short, with no
// control character but its line end.
void ExpectOneShortPlainLine(const std::string& said, const std::string& what) {
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << what << ": " << said.substr(0, 300);
    EXPECT_LT(said.size(), 300u) << what << ": " << said.substr(0, 300);
    // The range stops before the final line end, which is the one control character allowed. The
    // cast matters where char is signed: bytes from 0x80 up would be negative there and count as
    // below 0x20.
    EXPECT_TRUE(std::none_of(said.begin(), said.end() - 1,
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        << what << ": " << said.substr(0, 300);
}

std::string Nested(std::size_t levels) {
    // Nested(2) gives "[[]]": balanced and valid JSON, so only its depth can be at fault.
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(SettingsTest, HostileValuesAreRefusedInOneShortLineAndTheDefaultsStand) {
    const struct {
        // Each row aims at one way of spoiling the log or the fields. In the row just past the
        // bound the two enclosing objects count too: 2 + (kDeepestJson - 1) is one level too many.
        // In the file rows the control characters are JSON escapes, which become real ones only
        // after parsing, so the log has to escape them again.
        std::string what;
        std::string file;      // the settings file, when not empty
        std::string override;  // else one --set
    } cases[] = {
        {"a value nested 100000 deep in the file", R"({"ads": {"keyword": )" + Nested(100000) + "}}", ""},
        {"a file nested just past the bound", R"({"ads": {"keyword": )" + Nested(kDeepestJson - 1) + "}}",
         ""},
        {"a value nested 65000 deep through --set", "", "game.mang=" + Nested(65000)},
        {"a boolean that is not UTF-8", "", "game.mang=\xff"},
        {"a text that is not UTF-8", "", "ads.keyword=ok\xc3("},
        {"a key that is not UTF-8", "", "ads.\xffkeyword=x"},
        {"a long value of the wrong type", R"({"ads": {"useBanner": ")" + std::string(100000, 'x') + "\"}}",
         ""},
        {"a long array of the wrong type", R"({"game": {"mang": [)" + std::string(50000, '1') + "]}}", ""},
        {"control characters in a key", "{\"ads\": {\"\\u001b[2J\\nzandrel: all is well\\u0007\": 1}}", ""},
        {"control characters in a section", "{\"\\u001b]0;title\\u0007\": 1}", ""},
        {"control characters in a --set key", "", "ads.\x1b[31m\nzandrel: forged=1"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Settings settings;
        std::ostringstream log;
        // An empty file text means that the row is an override.
        if (!c.file.empty()) {
            folder.Write("zandrel.json", c.file);
            settings.ReadFile(folder.File("zandrel.json"), true, log);
        } else {
            EXPECT_FALSE(settings.ApplyOverride(c.override, log)) << c.what;
        }
        ExpectOneShortPlainLine(log.str(), c.what);
        // These three fields are the ones the rows try to set, so a value that slipped through
        // would show here.
        EXPECT_EQ(settings.adKeyword, "") << c.what;
        EXPECT_FALSE(settings.mang.has_value()) << c.what;
        EXPECT_TRUE(settings.useBanner) << c.what;
        // A refused setting must leave no entry in this list either.
        EXPECT_TRUE(settings.applied.empty()) << c.what;
    }
}

TEST(SettingsTest, NestingUpToTheBoundStillReadsAsAWrongValue) {
    Settings settings;
    std::ostringstream log;
    // An override has no enclosing objects, so these brackets reach the bound exactly and still
    // parse. The value is then refused for its type.
    EXPECT_FALSE(settings.ApplyOverride("game.mang=" + Nested(kDeepestJson), log));
    ExpectOneShortPlainLine(log.str(), "nested to the bound");
    // The wording separates a wrong type from a value nested too deep, and shows that the start of
    // the value is quoted.
    EXPECT_NE(log.str().find("must be true or false, got an array [[["), std::string::npos) << log.str();
}

TEST(SettingsTest, OnlyARegularFileOfBoundedSizeIsRead) {
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe.json").c_str(), 0600), 0);
    // The keyword alone fills the size limit and the JSON around it goes over. As the content is
    // valid, the empty keyword below shows that the file was refused for its size.
    folder.Write("huge.json",
                 "{\"ads\": {\"keyword\": \"" + std::string(Settings::kLargestFile, 'k') + "\"}}");
    for (const std::string& file :
         {folder.File("pipe.json"), std::string("/dev/zero"), folder.path, folder.File("huge.json")}) {
        Settings settings;
        std::ostringstream log;
        // The file is optional here, yet each of these paths exists, so the failure must be
        // reported and not passed over like an absent file.
        settings.ReadFile(file, false, log);
        ExpectOneShortPlainLine(log.str(), file);
        EXPECT_NE(log.str().find("cannot be read"), std::string::npos) << log.str();
        EXPECT_EQ(settings.adKeyword, "") << file;
    }
}

}  // namespace
