// The whole program on a 16:9 screen: the 4:3 field in its middle is what a
// 4:3 screen shows, the state is the same, the scenery beside the field is
// scenery (not black), and taps beside the field change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/desktop/Application.h"
#include "platform/TempFolder.h"
#include "platform/sdl/PngFile.h"

namespace {

// Runs the program headless on a `size` screen with `script`, its data
// folder in `folder`, where every "@" of the script names a file too.
int RunScript(const TempFolder& folder, const std::string& size, std::string script) {
    for (std::size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at)) {
        script.replace(at, 1, folder.path + "/");
    }
    folder.Write("run.txt", script);
    std::vector<std::string> arguments = {"zandrel",
                                          "--headless",
                                          "--seed",
                                          "1",
                                          "--size",
                                          size,
                                          "--assets",
                                          ZANDREL_ASSETS_DIR,
                                          "--set",
                                          "ads.blockAds=true",
                                          "--data-dir",
                                          folder.File("data"),
                                          "--script",
                                          folder.File("run.txt"),
                                          "--any-output-path"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    const int status = Application::Run(static_cast<int>(arguments.size()), argv.data());
    testing::internal::GetCapturedStdout();
    return status;
}

nlohmann::json ReadDump(const TempFolder& folder, const std::string& name) {
    std::ifstream in(folder.File(name));
    nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    state.erase("events");
    return state;
}

std::shared_ptr<Texture> ReadShot(const TempFolder& folder, const std::string& name) {
    std::string error;
    std::shared_ptr<Texture> shot = ReadPngFile(folder.File(name), error);
    EXPECT_NE(shot, nullptr) << name << ": " << error;
    return shot;
}

bool Dark(Color32 pixel) {
    return pixel.r < 16 && pixel.g < 16 && pixel.b < 16;
}

// The title page, the shop and the play page, each dumped and shot.
constexpr const char* kPages =
    "until trangdau 400\nsteps 20\ndump @title.json\nscreenshot @title.png\n"
    "tap 207 211\nuntil trangmuaban 400\nsteps 20\ndump @shop.json\nscreenshot @shop.png\n"
    "tap 595 435\nuntil trangsanchoi 400\nsteps 60\ndump @play.json\nscreenshot @play.png\nquit\n";

}  // namespace

TEST(WideScreenTest, TheFieldOfASixteenByNineScreenIsTheFourByThreeScreenWithSceneryBesideIt) {
    TempFolder wide;
    TempFolder fourByThree;
    ASSERT_EQ(RunScript(wide, "1280x720", kPages), 0);
    ASSERT_EQ(RunScript(fourByThree, "960x720", kPages), 0);
    for (const std::string page : {"title", "shop", "play"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(ReadDump(wide, page + ".json"), ReadDump(fourByThree, page + ".json"));
        const auto shot = ReadShot(wide, page + ".png");
        const auto field = ReadShot(fourByThree, page + ".png");
        ASSERT_TRUE(shot != nullptr && field != nullptr);
        ASSERT_EQ(shot->width(), 1280);
        ASSERT_EQ(field->width(), 960);
        int differing = 0;
        int darkBeside = 0;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 960; ++x) {
                differing += shot->GetPixel32(160 + x, y) == field->GetPixel32(x, y) ? 0 : 1;
            }
            for (int x = 0; x < 160; ++x) {
                darkBeside +=
                    (Dark(shot->GetPixel32(x, y)) ? 1 : 0) + (Dark(shot->GetPixel32(1120 + x, y)) ? 1 : 0);
            }
        }
        EXPECT_EQ(differing, 0) << "pixels of the field that differ from the 4:3 screen's";
        // Outlines are dark too; a side left black would be all of it.
        EXPECT_LT(darkBeside, 2 * 160 * 720 / 20) << "dark pixels beside the field";
    }
}

TEST(WideScreenTest, TapsBesideTheFieldChangeNothing) {
    // Design points left of, right of and level with the title's and the
    // shop's buttons, beside the field of a 1280 x 720 screen (x -106 .. 746).
    constexpr const char* kBeside =
        "tap -50 211\nframes 2\ntap -100 435\nframes 2\ntap 700 146\nframes 2\n"
        "tap 740 435\nframes 2\ntap 690 28\nsteps 40\n";
    TempFolder folder;
    const std::string script = std::string("until trangdau 400\nsteps 40\ndump @title-before.json\n") +
                               kBeside +
                               "dump @title-after.json\ntap 207 211\nuntil trangmuaban 400\nsteps 40\n"
                               "dump @shop-before.json\n" +
                               kBeside + "dump @shop-after.json\nquit\n";
    ASSERT_EQ(RunScript(folder, "1280x720", script), 0);
    for (const std::string page : {"title", "shop"}) {
        SCOPED_TRACE(page);
        nlohmann::json before = ReadDump(folder, page + "-before.json");
        nlohmann::json after = ReadDump(folder, page + "-after.json");
        // As a tap anywhere away from the shop's items, one beside the field
        // closes the shopkeeper's speech bubble; nothing else may change.
        if (page == "shop") {
            before.erase("anhcauhoithoai");
            after.erase("anhcauhoithoai");
        }
        for (auto it = before.begin(); it != before.end(); ++it) {
            EXPECT_EQ(it.value(), after[it.key()]) << it.key();
        }
    }
}
