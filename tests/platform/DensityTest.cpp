// Which picture density a screen asks for, the file each density lives in,
// and the store's fallback to a lower density for a picture it lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Density.h"
#include "platform/TempFolder.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// The scale is the larger of width / 640 and height / 480, rounded up to a whole density from 1 to
// 3. 700 x 480 is 1.09 across and asks for 2; 1300 x 960 is just over 2 and asks for 3.
TEST(DensityTest, AScreenAsksForTheNearestDensityAboveItsScale) {
    struct Case {
        int width;
        int height;
        int density;
    };
    const Case cases[] = {
        {640, 480, 1},   {320, 240, 1},   {700, 480, 2},  {1280, 960, 2},  {1280, 720, 2},
        {1920, 1080, 3}, {1920, 1440, 3}, {1300, 960, 3}, {2400, 1080, 3},  // 3.75 across: capped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DensityForScreen(c.width, c.height), c.density) << c.width << " x " << c.height;
    }
}

// Density 1 has no suffix, so the plain name is the file every other density is named after.
TEST(DensityTest, EachDensityHasItsOwnFileBesideTheFirst) {
    EXPECT_EQ(DensityFileName("HinhAnh/CucVang1", 1, ".png"), "HinhAnh/CucVang1.png");
    EXPECT_EQ(DensityFileName("HinhAnh/CucVang1", 2, ".png"), "HinhAnh/CucVang1@2x.png");
    EXPECT_EQ(DensityFileName("HinhAnh/NoBoom/3", 3, ".png"), "HinhAnh/NoBoom/3@3x.png");
}

TEST(DensityTest, APictureMissingOrMisshapenAtTheDensityIsReadAtALowerOne) {
    TempFolder folder;
    const auto write = [&](const std::string& file, int width, int height) {
        Texture picture(width, height);
        picture.Fill({255, 255, 255, 255});
        ASSERT_TRUE(SavePngFile(picture, folder.File(file)));
    };
    write("all.png", 4, 2);
    write("all@2x.png", 8, 4);
    write("all@3x.png", 12, 6);
    write("two.png", 4, 2);
    write("two@2x.png", 8, 4);
    write("one.png", 4, 2);
    write("odd.png", 4, 2);
    write("odd@3x.png", 13, 6);  // not three pixels per unit
    // A file that exists but cannot be decoded must be passed over like a missing one.
    folder.Write("broken@3x.png", "not a picture");
    write("broken.png", 4, 2);

    struct Case {
        const char* path;
        int density;  // asked
        int found;    // read at, 0 for none
    };
    // The search goes down one density at a time: "two" asked at 3 is found at 2, while "odd" and
    // "broken" fail at 3, have no file at 2 and end at 1. Only "none", with no file at all, gives
    // no texture. Asking for 7 starts at 3.
    const Case cases[] = {
        {"all", 3, 3}, {"all", 2, 2},    {"all", 1, 1},  {"two", 3, 2}, {"one", 3, 1},
        {"odd", 3, 1}, {"broken", 3, 1}, {"none", 3, 0}, {"all", 7, 3},  // asked beyond the densest
    };
    for (const Case& c : cases) {
        const auto texture = LoadAtDensity(LoadPngFile, folder.path, c.path, c.density);
        if (c.found == 0) {
            EXPECT_EQ(texture, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(texture, nullptr) << c.path << " at " << c.density;
        EXPECT_EQ(texture->density, c.found) << c.path << " at " << c.density;
        // The pixels show which file was really read: 12 across at density 3, 8 at 2 and 4 at 1.
        EXPECT_EQ(texture->width(), 4 * c.found) << c.path << " at " << c.density;
        // The same size in design units at every density.
        EXPECT_EQ(texture->designWidth(), 4) << c.path << " at " << c.density;
        EXPECT_EQ(texture->designHeight(), 2) << c.path << " at " << c.density;
    }
}

TEST(DensityTest, TheBackendReadsPicturesAtTheDensityOfItsScreenOrTheOneAskedFor) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("assets"));
    // Picture "p": 2 x 1 design units at each density.
    for (int density = 1; density <= kMaxDensity; ++density) {
        // The pixel size follows the density, 6 x 3 at density 3, so the picture measures 2 x 1
        // units in every file.
        Texture picture(2 * density, density);
        picture.Fill({255, 0, 0, 255});
        ASSERT_TRUE(SavePngFile(picture, folder.File("assets/" + DensityFileName("p", density, ".png"))));
    }
    struct Case {
        int width;
        int height;
        // 0 leaves the choice to the screen size.
        int asked;
        int density;
    };
    // The last two cases share a screen that calls for density 3; asking for 1 must win over it.
    const Case cases[] = {{640, 480, 0, 1}, {1280, 960, 0, 2}, {1920, 1440, 0, 3}, {1920, 1440, 1, 1}};
    for (const Case& c : cases) {
        SdlBackend backend;
        // LoadTexture takes no backend and goes to the installed one, so this one has to be
        // installed before the picture is loaded.
        PlatformBackend* previous = InstallBackend(&backend);
        SdlBackendOptions options;
        options.headless = true;
        options.width = c.width;
        options.height = c.height;
        options.density = c.asked;
        options.assetsDir = folder.File("assets");
        options.dataDir = folder.File("data");
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        EXPECT_EQ(backend.density(), c.density) << c.width;
        const auto texture = LoadTexture("p");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->density, c.density) << c.width;
        EXPECT_EQ(texture->designWidth(), 2) << c.width;
        // The backend lives only for this round of the loop; the earlier one is put back before it
        // is destroyed, or the installed pointer would outlive its object.
        backend.Close();
        InstallBackend(previous);
    }
}

}  // namespace
