/*
 * Checks how Settings takes values from a JSON file and from single "section.key=value" overrides.
 * In both ways a value that cannot be used leaves the field at its default and is reported to the
 * log stream, while the good values around it still take effect. The tests count the log's line
 * ends, so each problem must be told in exactly one line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/Settings.h"
#include "platform/TempFolder.h"

namespace {

TEST(SettingsTest, BadKeysAndValuesAreNamedInOneLineEachAndTheRestIsRead) {
    TempFolder folder;
    // Five things are wrong here: an unknown key, a text where a boolean belongs, a number out of
    // range, an unknown orientation word and an unknown section. The other entries are good and
    // stand between them, which shows that reading goes on after a bad one.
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
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5) << said;
}

// The broken file stops inside the word "false", so useBanner must stay true and not take a
// half-read value. An absent file is passed over in silence unless the caller says it must exist;
// then it costs one line that names it.
TEST(SettingsTest, AMalformedOrMissingFileLeavesTheDefaults) {
    TempFolder folder;
    folder.Write("broken.json", "{\"ads\": {\"useBanner\": fal");
    const struct {
        std::string file;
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
    Settings settings;
    std::ostringstream log;
    EXPECT_TRUE(settings.ApplyOverride("ads.blockAds=true", log));
    EXPECT_TRUE(settings.ApplyOverride("ads.keyword=123", log));
    // Only the first equals sign separates key and value, so the one inside the address stays part
    // of it.
    EXPECT_TRUE(settings.ApplyOverride("links.privacyPolicyAddress=https://p.example/?a=b", log));
    EXPECT_TRUE(settings.ApplyOverride("simulatedAds.loadDelaySeconds=0.25", log));
    // The word is no boolean, so the override is refused, the default stays true and the log names
    // the key.
    EXPECT_FALSE(settings.ApplyOverride("ads.useBanner=maybe", log));
    EXPECT_FALSE(settings.ApplyOverride("no-equals-sign", log));
    EXPECT_TRUE(settings.blockAds);
    // The field holds text, so 123 is kept as the characters typed although it would also read as
    // a JSON number.
    EXPECT_EQ(settings.adKeyword, "123");
    EXPECT_EQ(settings.privacyPolicyAddress, "https://p.example/?a=b");
    EXPECT_FLOAT_EQ(settings.simulatedAds.loadDelaySeconds, 0.25f);
    EXPECT_TRUE(settings.useBanner);
    EXPECT_NE(log.str().find("\"ads.useBanner\""), std::string::npos);
}

}  // namespace
