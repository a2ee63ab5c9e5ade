// The baked assets tree against the resource catalogue: every picture and sound
// present and readable at the size the game depends on, and the bake repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IconSet.h"
#include "Loudness.h"
#include "WideBackgrounds.h"
#include "catalogue/FontTables.h"
#include "catalogue/ResourceCatalogue.h"
#include "platform/Density.h"
#include "platform/sdl/PngFile.h"

namespace {

const std::string kAssets = ZANDREL_ASSETS_DIR;

// The baked picture of `path` at `density` (its own file, no fallback).
std::shared_ptr<Texture> LoadBaked(const std::string& path, int density = 1) {
    return LoadPngFile(kAssets + "/" + DensityFileName(path, density, ".png"));
}

// The glyph font of a width table.
const GlyphFont& FontOf(const FontWidthEntry& table) {
    for (const GlyphFont& font : ResourceCatalogue::kFonts) {
        if (ResourceCatalogue::Image(font.series).path == "HinhAnh/" + std::string(table.name) + "/") {
            return font;
        }
    }
    ADD_FAILURE() << "no glyph font for " << table.name;
    return ResourceCatalogue::kFonts[0];
}

bool RowHasInk(const Texture& picture, int row) {
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.GetPixel32(x, row).a > 0) {
            return true;
        }
    }
    return false;
}

std::vector<char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int GroupCount(ImageId id) {
    return ResourceCatalogue::Image(id).count;
}

}  // namespace

TEST(ResourceCatalogue, SeriesHoldTheFrameCountsTheGameLoads) {
    struct Case {
        ImageId id;
        int count;
    };
    const Case cases[] = {
        {ImageId::HangSanXuat, 20},  {ImageId::NhanVatChinh, 11}, {ImageId::DauMoc, 2},
        {ImageId::NoBoom, 5},        {ImageId::TomChayNhanh, 14}, {ImageId::TomVaKimCuong, 14},
        {ImageId::JerryDiNhanh, 16}, {ImageId::MickeyDiCham, 16}, {ImageId::NgocTheoBo, 4},
        {ImageId::CChoi, 4},         {ImageId::CZandrel, 2},      {ImageId::BKTTahomaS40Black, 225},
        {ImageId::WatchAdBT, 12},  // WatchAdBT02..13; with WatchAdBT01 the 13 distinct frames
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupCount(c.id), c.count) << ResourceCatalogue::Image(c.id).path;
    }
}

TEST(ResourceCatalogue, MemberPathsFollowTheSeriesNumbering) {
    EXPECT_EQ(ResourceCatalogue::MemberPath(ImageId::NhanVatChinh, 11), "HinhAnh/NhanVatChinh/11");
    EXPECT_EQ(ResourceCatalogue::MemberPath(ImageId::WatchAdBT, 2), "HinhAnh/ShareGames/WatchAdBT02");
    EXPECT_EQ(ResourceCatalogue::MemberPath(ImageId::WatchAdBT, 13), "HinhAnh/ShareGames/WatchAdBT13");
    EXPECT_EQ(ResourceCatalogue::MemberPath(ImageId::CNgonNgu, 1), "HinhAnh/HinhaNhChu/CNgonNgu/1");
    const std::vector<std::string> blast = ResourceCatalogue::MemberPaths(ImageId::NoBoom);
    EXPECT_EQ(blast, (std::vector<std::string>{"HinhAnh/NoBoom/1", "HinhAnh/NoBoom/2", "HinhAnh/NoBoom/3",
                                               "HinhAnh/NoBoom/4", "HinhAnh/NoBoom/5"}));
}

TEST(ResourceCatalogue, NamesEveryPathOnce) {
    std::set<std::string> seen;
    for (const ImageAsset& asset : ResourceCatalogue::AllImages()) {
        EXPECT_TRUE(seen.insert(asset.path).second) << "twice: " << asset.path;
    }
    for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
        EXPECT_TRUE(seen.insert(std::string(sound.path)).second) << "twice: " << sound.path;
    }
    // 26 single kinds (the gems are NgocTheoBo) + 2 × 14 + 7 × 16 creature frames, 900 glyphs.
    EXPECT_TRUE(seen.count("HinhAnh/BKTTahomaS20None/225"));
    EXPECT_FALSE(seen.count("HinhAnh/BKTTahomaS20None/226"));
}

// At every density, and each denser picture exactly its density times the
// picture of density 1, so that every design size is the same.
TEST(BakedAssets, EveryPictureIsPresentDecodableAndSizedAsTheGameNeeds) {
    std::map<const ImageGroup*, std::pair<int, int>> seriesSize;
    for (const ImageAsset& asset : ResourceCatalogue::AllImages()) {
        const std::shared_ptr<Texture> texture = LoadBaked(asset.path);
        ASSERT_NE(texture, nullptr) << "missing or unreadable: " << asset.path;
        for (int density = 2; density <= kMaxDensity; ++density) {
            const std::shared_ptr<Texture> denser = LoadBaked(asset.path, density);
            ASSERT_NE(denser, nullptr) << "missing or unreadable: " << asset.path << " at " << density;
            EXPECT_EQ(denser->width(), density * texture->width()) << asset.path << " at " << density;
            EXPECT_EQ(denser->height(), density * texture->height()) << asset.path << " at " << density;
        }
        const ImageGroup& group = *asset.group;
        if (group.fixedSize && group.source != ImageSource::Glyph) {
            EXPECT_EQ(texture->width(), group.width) << asset.path;
            EXPECT_EQ(texture->height(), group.height) << asset.path;
        }
        // The members of a series share one size (intro frames, creature frames, ...).
        if (group.count > 0 && group.source != ImageSource::Glyph) {
            const auto [it, first] = seriesSize.try_emplace(&group, texture->width(), texture->height());
            EXPECT_EQ(it->second, std::make_pair(texture->width(), texture->height())) << asset.path;
        }
    }
}

TEST(BakedAssets, ObjectKindsFitTheMineField) {
    for (int id = static_cast<int>(ImageId::CucVang1); id <= static_cast<int>(ImageId::MickeyDiCham); ++id) {
        const ImageGroup& group = ResourceCatalogue::Image(static_cast<ImageId>(id));
        const std::string first =
            group.count == 0 ? std::string(group.path) : ResourceCatalogue::MemberPath(group, 1);
        const std::shared_ptr<Texture> texture = LoadBaked(first);
        ASSERT_NE(texture, nullptr) << first;
        EXPECT_LE(texture->width(), 640) << first;
        EXPECT_LE(texture->height(), 230) << first;
    }
    const std::shared_ptr<Texture> gem = LoadBaked("HinhAnh/NgocTheoBo/1");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->width(), 14);
    EXPECT_EQ(gem->height(), 15);
}

// Glyph k of a font is exactly its advance width times the density wide, one
// height per font; its fill is opaque white up to a hard edge (no pale pixel
// the renderer's recolouring would miss), outlined in black only in "Black"
// fonts; and no glyph is cut by its image: its first and last rows are clear
// (the underscore and the bar, which span their cell, excepted).
TEST(BakedAssets, GlyphsMatchTheFontTablesAtEveryDensityWithHardEdgesAndClearEdgeRows) {
    constexpr int kUnderscoreGlyph = 10;
    for (const FontWidthEntry& table : kFontWidths) {
        const GlyphFont& font = FontOf(table);
        for (int density = 1; density <= kMaxDensity; ++density) {
            for (int k = 0; k < kGlyphCount; ++k) {
                const std::string path = ResourceCatalogue::MemberPath(font.series, k + 1);
                const std::string label = path + " at " + std::to_string(density);
                const std::shared_ptr<Texture> glyph = LoadBaked(path, density);
                ASSERT_NE(glyph, nullptr) << label;
                EXPECT_EQ(glyph->width(), density * (*table.widths)[k]) << label;
                EXPECT_EQ(glyph->height(), density * font.height) << label;
                int white = 0;
                int dark = 0;
                int pale = 0;  // light but not opaque white: left unrecoloured
                for (int i = 0; i < glyph->width() * glyph->height(); ++i) {
                    const Color32& p = glyph->pixels()[i];
                    white += p == Color32{255, 255, 255, 255};
                    dark += p.a > 0 && p.r < 128;
                    pale += p.a > 0 && p.r >= 128 && !(p == Color32{255, 255, 255, 255});
                }
                EXPECT_EQ(pale, 0) << label;
                if (k != kSpaceGlyph) {
                    EXPECT_GT(white, 0) << label << " has no opaque white for the renderer to recolour";
                }
                if (!font.outlined) {
                    EXPECT_EQ(dark, 0) << label;
                } else if (k != kSpaceGlyph && k != kVerticalBarGlyph) {
                    EXPECT_GT(dark, 0) << label << " has no outline";
                }
                if (k != kUnderscoreGlyph && k != kVerticalBarGlyph) {
                    EXPECT_FALSE(RowHasInk(*glyph, 0)) << label << " is cut at the bottom";
                    EXPECT_FALSE(RowHasInk(*glyph, glyph->height() - 1)) << label << " is cut at the top";
                }
            }
        }
    }
}

// The frames of every animation series differ from one another, at every
// density (an animation whose frames repeat stands still for a while).
TEST(BakedAssets, EveryAnimationSeriesHasDistinctFrames) {
    const auto same = [](const Texture& a, const Texture& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.pixels(), a.pixels() + static_cast<std::size_t>(a.width()) * a.height(),
                          b.pixels());
    };
    struct Series {
        const char* label;
        std::vector<std::string> paths;
    };
    std::vector<Series> series;
    for (const ImageGroup& group : ResourceCatalogue::kImages) {
        const bool animation = group.id == ImageId::HangSanXuat || group.id == ImageId::NhanVatChinh ||
                               group.id == ImageId::NoBoom || group.source == ImageSource::Walking;
        if (animation) {
            series.push_back({group.path.data(), ResourceCatalogue::MemberPaths(group.id)});
        }
    }
    // The watch-ad button's idle animation: WatchAdBT01, then WatchAdBT02 .. 13.
    Series watchAd{"HinhAnh/ShareGames/WatchAdBT", {ResourceCatalogue::Path(ImageId::WatchAdBT01)}};
    for (const std::string& path : ResourceCatalogue::MemberPaths(ImageId::WatchAdBT)) {
        watchAd.paths.push_back(path);
    }
    series.push_back(watchAd);
    for (const Series& s : series) {
        for (int density = 1; density <= kMaxDensity; ++density) {
            std::vector<std::shared_ptr<Texture>> frames;
            for (const std::string& path : s.paths) {
                frames.push_back(LoadBaked(path, density));
                ASSERT_NE(frames.back(), nullptr) << path << " at " << density;
            }
            for (std::size_t i = 0; i < frames.size(); ++i) {
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    EXPECT_FALSE(same(*frames[i], *frames[j]))
                        << s.paths[i] << " and " << s.paths[j] << " are the same picture at " << density;
                }
            }
        }
    }
}

// 44.1 kHz 16-bit mono PCM, within its length, peaks at or below -1 dBFS, and
// silent at both ends so that it starts and stops without a click.
TEST(BakedAssets, SoundsAreWellFormedShortAndClickFree) {
    const int peakLimit = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));
    for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
        const std::vector<char> bytes = ReadFile(kAssets + "/" + std::string(sound.path) + ".wav");
        ASSERT_GE(bytes.size(), 44u) << sound.path;
        auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        auto u16 = [&](std::size_t at) { return u32(at) & 0xffff; };
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF") << sound.path;
        EXPECT_EQ(u32(4), bytes.size() - 8) << sound.path;
        EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ") << sound.path;
        EXPECT_EQ(u16(20), 1u) << sound.path << " is not PCM";
        EXPECT_EQ(u16(22), 1u) << sound.path << " is not mono";
        EXPECT_EQ(u32(24), 44100u) << sound.path;
        EXPECT_EQ(u16(34), 16u) << sound.path;
        ASSERT_EQ(std::string(bytes.data() + 36, 4), "data") << sound.path;
        const std::uint32_t dataBytes = u32(40);
        ASSERT_EQ(dataBytes, bytes.size() - 44) << sound.path;
        const std::size_t samples = dataBytes / 2;
        EXPECT_GT(samples, 0u) << sound.path;
        EXPECT_LE(static_cast<double>(samples) / 44100, sound.maxSeconds) << sound.path;
        int peak = 0;
        std::vector<int> values(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            values[i] = static_cast<std::int16_t>(u16(44 + 2 * i));
            peak = std::max(peak, std::abs(values[i]));
        }
        EXPECT_LE(peak, peakLimit) << sound.path;
        EXPECT_GT(peak, peakLimit / 4) << sound.path << " is nearly silent";
        EXPECT_LE(std::abs(values.front()), 100) << sound.path << " starts with a click";
        EXPECT_LE(std::abs(values.back()), 100) << sound.path << " ends with a click";
    }
}

// Every sound within 6 dB of the others in loudness on a small speaker, and
// the keg blast heard there: most of its loudness lies between 400 Hz and
// 3 kHz, not only in the rumble a phone speaker cannot play.
TEST(BakedAssets, SoundsAreEquallyLoudOnASmallSpeaker) {
    std::map<SoundId, double> loudness;
    for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
        const std::vector<char> bytes = ReadFile(kAssets + "/" + std::string(sound.path) + ".wav");
        ASSERT_GT(bytes.size(), 44u) << sound.path;
        std::vector<float> samples((bytes.size() - 44) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto low = static_cast<unsigned char>(bytes[44 + 2 * i]);
            const auto high = static_cast<unsigned char>(bytes[45 + 2 * i]);
            samples[i] = static_cast<std::int16_t>(low | high << 8) / 32768.0f;
        }
        loudness[sound.id] = SpeakerLoudnessDb(samples, 44100);
        if (sound.id == SoundId::AmBomNo) {
            // One-pole low-passes at 3 kHz and at 400 Hz; their difference is the band.
            const auto pole = [](double hz) { return 1 - std::exp(-2 * 3.14159265 * hz / 44100); };
            double top = 0;
            double floor = 0;
            std::vector<float> band(samples.size());
            for (std::size_t i = 0; i < samples.size(); ++i) {
                top += pole(3000) * (samples[i] - top);
                floor += pole(400) * (samples[i] - floor);
                band[i] = static_cast<float>(top - floor);
            }
            EXPECT_GE(SpeakerLoudnessDb(band, 44100), loudness[sound.id] - 6.0)
                << "the keg blast has little between 400 Hz and 3 kHz";
        }
    }
    const auto [quietest, loudest] = std::minmax_element(
        loudness.begin(), loudness.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 6.0)
        << ResourceCatalogue::Sound(loudest->first).path << " at " << loudest->second << " dB against "
        << ResourceCatalogue::Sound(quietest->first).path << " at " << quietest->second << " dB";
    // The refusal buzz no longer stands out above the rest.
    EXPECT_LE(loudness[SoundId::AmCanhBao], quietest->second + 6.0);
}

// Two bakes of the same sources, with different thread counts, write the same
// files byte for byte.
TEST(BakedAssets, TwoBakesGiveIdenticalBytes) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("zandrel-bake-" + std::to_string(::getpid()));
    const std::string baker = std::string(ZANDREL_BINARY_DIR) + "/assetgen";
    const std::string art = std::string(ZANDREL_SOURCE_DIR) + "/assets/art";
    for (const auto& [folder, threads] : {std::pair{"one", 2}, std::pair{"two", 5}}) {
        const std::string command = baker + " --art '" + art + "' --out '" + (root / folder).string() +
                                    "' --threads " + std::to_string(threads) + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::set<std::string> files;
    for (const auto& folder : {"one", "two"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) {
                files.insert(fs::relative(entry.path(), root / folder).string());
            }
        }
    }
    EXPECT_EQ(files.size(),
              kMaxDensity * (ResourceCatalogue::AllImages().size() + kBackgroundsWithWideParts.size()) +
                  ResourceCatalogue::kSounds.size());
    for (const std::string& file : files) {
        const std::vector<char> one = ReadFile(root / "one" / file);
        const std::vector<char> two = ReadFile(root / "two" / file);
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_TRUE(one == two) << file << " differs between two bakes";
    }
    fs::remove_all(root);
}

// The desktop icons: one picture per hicolor size, square at its folder's
// size, transparent in the rounded-off corners and solid in the middle (a
// picture drawn at its own size and not stretched or cropped), beside the
// scalable source.
TEST(BakedIcons, EveryHicolorSizeIsDrawnAtItsSizeWithRoundedCorners) {
    const std::string theme = std::string(ZANDREL_ICONS_DIR) + "/hicolor/";
    for (const int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::shared_ptr<Texture> icon =
            LoadPngFile(theme + folder + "/apps/" + ZANDREL_APP_ID + ".png");
        ASSERT_NE(icon, nullptr) << folder;
        EXPECT_EQ(icon->width(), size) << folder;
        EXPECT_EQ(icon->height(), size) << folder;
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(icon->GetPixel32(x, y).a, 0) << folder << " corner " << x << "," << y;
        }
        EXPECT_EQ(icon->GetPixel32(size / 2, size / 2).a, 255) << folder << " middle";
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(theme + "scalable/apps/" + ZANDREL_APP_ID + ".svg"));
}
