/*
 * Checks a renderer that lays out a line of text and composes glyph images into a single texture.
 * Most tests use a tiny font in which each glyph is a block of one colour, so the finished texture
 * can be read back as rows of letters and compared with a drawn picture. They cover line breaks,
 * overflow dots, alignment, margins, recolouring, broken UTF-8, repeating a request, reusing a
 * texture and glyphs of higher density. A renderer keeps its last request and its overflow flag
 * between calls, which is why many cases build a new one.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"

namespace {

// A tiny font whose glyphs are two pixels high and filled each with a colour
// of its own, so that a composed texture reads back as a picture of which
// glyph drew each pixel ('-' is the transparent background).
struct TinyGlyph {
    std::string_view value;
    int width;
    Color32 colour;
    char mark;
};
constexpr int kTinyHeight = 2;
// The colours must differ from one another, or Picture could not tell the glyphs apart, and none
// may be white, since white pixels take the text colour. The space has a colour too, so a drawn
// space can be told from a skipped one.
constexpr std::array<TinyGlyph, 6> kTinyGlyphs = {{
    {"a", 2, {255, 0, 0, 255}, 'a'},
    {"b", 3, {0, 0, 255, 255}, 'b'},
    {" ", 1, {0, 255, 0, 255}, 's'},
    {"|", 1, {255, 255, 0, 255}, '|'},
    {".", 1, {255, 0, 255, 255}, 'o'},
    {"é", 2, {0, 255, 255, 255}, 'e'},
}};
// These two lists repeat the values and widths above in the same order. The renderer matches
// image, value and width by index, so a new glyph has to be added in all three places.
constexpr std::array<std::string_view, 6> kTinyValues = {"a", "b", " ", "|", ".", "é"};
constexpr std::array<int, 6> kTinyWidths = {2, 3, 1, 1, 1, 2};
// Index of "." in the lists above; its image also serves as the overflow dot.
constexpr int kTinyDot = 4;

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};

// The tiny font with its glyph images at `density` pixels per design unit.
MChuoiKyTuAnh TinyRenderer(int cmax = 100, int dmax = 30, int density = 1) {
    std::vector<std::shared_ptr<Texture>> images;
    for (const TinyGlyph& glyph : kTinyGlyphs) {
        // Only the image grows with the density. The widths handed to the renderer stay in design
        // units, so at density 2 the "a" is 4 pixels wide but still counts as 2.
        auto image = std::make_shared<Texture>(glyph.width * density, kTinyHeight * density);
        image->density = density;
        image->Fill(glyph.colour);
        images.push_back(std::move(image));
    }
    // Taken out before the list is moved: the order in which arguments are initialised is not
    // fixed, so reading images[kTinyDot] inside the call could find the list already emptied.
    std::shared_ptr<Texture> dot = images[kTinyDot];
    return MChuoiKyTuAnh(std::move(images), kTinyWidths, kTinyValues, dot, kTinyWidths[kTinyDot], cmax, dmax);
}

// The texture as rows of glyph marks, top row first.
std::vector<std::string> Picture(const Texture& texture) {
    std::vector<std::string> rows;
    // Row 0 of a texture is its bottom row, so the loop runs downwards to give the rows in reading
    // order.
    for (int y = texture.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < texture.width(); ++x) {
            const Color32 pixel = texture.GetPixel32(x, y);
            // A colour that belongs to no glyph shows as '?', so a wrongly blended or recoloured
            // pixel spoils the comparison instead of passing as background.
            char mark = pixel == Color32{0, 0, 0, 0} ? '-' : '?';
            for (const TinyGlyph& glyph : kTinyGlyphs) {
                if (pixel == glyph.colour) {
                    mark = glyph.mark;
                }
            }
            row += mark;
        }
        rows.push_back(row);
    }
    return rows;
}

// Letter spacing 1, zero margins, transparent ground, white text (the tiny
// glyphs are not white, so nothing is recoloured).
std::shared_ptr<Texture> Render(MChuoiKyTuAnh& renderer, std::string_view text, int width, int height,
                                int canle = 1, int candong = 1, int lineSpacing = 0) {
    return renderer.XuatAnhKyTu(text, width, height, 1, lineSpacing, canle, candong, Rect{}, kClear, kWhite);
}

// Wraps the list in a call, because the commas of a bare braced list would split the arguments of
// the EXPECT macros.
std::vector<std::string> Rows(std::initializer_list<std::string> rows) {
    return rows;
}

TEST(MChuoiKyTuAnhTest, LineHeightIsTheHeightOfGlyphZero) {
    FakeBackend fake;
    EXPECT_EQ(TinyRenderer().dodaikytu, kTinyHeight);
}

TEST(MChuoiKyTuAnhTest, EmptyTextIsOneLineAndAtLeastOnePixelWide) {
    FakeBackend fake;
    struct Case {
        int lineSpacing;
        int height;  // h + line spacing + |line spacing|
    };
    // With a line height of 2, spacing 1 gives 2 + 1 + 1 = 4, and spacing 3 gives 2 + 3 + 3 = 8.
    for (const Case& c : {Case{1, 4}, Case{0, 2}, Case{3, 8}}) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        const auto texture = Render(renderer, "", 0, 0, 1, 1, c.lineSpacing);
        EXPECT_EQ(texture->width(), 1) << c.lineSpacing;
        EXPECT_EQ(texture->height(), c.height) << c.lineSpacing;
        EXPECT_FALSE(renderer.TranKhung());
    }
}

TEST(MChuoiKyTuAnhTest, EightInTheTwentyFourBlackFontIsElevenWideAndTwoHigherThanALine) {
    FakeBackend fake;
    const int h = 24;
    MChuoiKyTuAnh renderer = TPBoChu::MakeRenderer(testfonts::WhiteBoxes(kRongBkt0, h), kRongBkt0);
    const auto texture = renderer.XuatAnhKyTu("8", 0, 0, 1, 1, 1, 1, Rect{}, kClear, kWhite);
    ASSERT_EQ(texture->width(), 11);
    // The two extra pixels come from the line spacing of 1, which is counted twice: 24 + 1 + 1.
    ASSERT_EQ(texture->height(), h + 2);
    // Top alignment: the block of height h sits 2 pixels above the bottom;
    // the glyph's 10 columns are drawn, the spacing column is not.
    const Color32 white{255, 255, 255, 255};
    const Color32 clear{0, 0, 0, 0};
    EXPECT_EQ(texture->GetPixel32(0, 2), white);
    // With two clear rows below, the block fills rows 2 to 25, so this is its top right pixel.
    EXPECT_EQ(texture->GetPixel32(9, h + 1), white);
    EXPECT_EQ(texture->GetPixel32(0, 1), clear);
    EXPECT_EQ(texture->GetPixel32(10, 2), clear);
}

TEST(MChuoiKyTuAnhTest, LaysOutBreaksAndSpaces) {
    FakeBackend fake;
    struct Case {
        const char* name;
        std::string_view text;
        int width;
        int height;
        std::vector<std::string> rows;
    };
    // With letter spacing 1 an "a" takes 3 columns, a "b" 4 and a space 2, so "ab" is 7 wide, its
    // last column being spacing. The automatic width is that of the widest line.
    const Case cases[] = {
        {"one line", "ab", 0, 0, Rows({"aa-bbb-", "aa-bbb-"})},
        {"bar breaks, neither drawn nor counted", "a|b", 0, 0, Rows({"aa--", "aa--", "bbb-", "bbb-"})},
        {"space right after a bar is drawn", "a| b", 0, 0, Rows({"aa----", "aa----", "s-bbb-", "s-bbb-"})},
        {"leading space counted, not drawn", " a", 0, 0, Rows({"aa---", "aa---"})},
        {"word fits with room for the dots", "ab ab", 17, 2,
         Rows({"aa-bbb-s-aa-bbb--", "aa-bbb-s-aa-bbb--"})},
        {"word wraps; its space starts the next line unseen", "ab ab", 16, 4,
         Rows({"aa-bbb----------", "aa-bbb----------", "aa-bbb----------", "aa-bbb----------"})},
        {"ordinary glyphs are never wrapped; pixels outside dropped", "bbbb", 5, 2, Rows({"bbb-b", "bbb-b"})},
        {"unknown characters are dropped", "a?b~", 0, 0, Rows({"aa-bbb-", "aa-bbb-"})},
        {"accented letter", "aé", 0, 0, Rows({"aa-ee-", "aa-ee-"})},
    };
    for (const Case& c : cases) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        const auto texture = Render(renderer, c.text, c.width, c.height);
        EXPECT_EQ(Picture(*texture), c.rows) << c.name;
        EXPECT_FALSE(renderer.TranKhung()) << c.name;
    }
}

TEST(MChuoiKyTuAnhTest, OverflowEndsWithThreeDotsAndIsReportedUntilTheNextRendering) {
    FakeBackend fake;
    struct Case {
        const char* name;
        std::string_view text;
        int width;
        int height;
        // The recorded width is the text before the dots plus 4, held to the frame: 7 + 4 = 11 in
        // the first case and 3 + 4 = 7 in the second, while in the third 11 is cut to 9.
        int lineWidth;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no second line for the word", "ab ab ab", 14, 2, 11, Rows({"aa-bbb-o-o-o--", "aa-bbb-o-o-o--"})},
        {"no second line for the bar", "a|b", 10, 2, 7, Rows({"aa-o-o-o--", "aa-o-o-o--"})},
        {"line width capped by the frame", "ab ab", 9, 2, 9, Rows({"aa-bbb-o-", "aa-bbb-o-"})},
        {"dots cut by a very narrow frame", "ab ab", 1, 2, 1, Rows({"a", "a"})},
    };
    for (const Case& c : cases) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        const auto texture = Render(renderer, c.text, c.width, c.height);
        EXPECT_EQ(Picture(*texture), c.rows) << c.name;
        EXPECT_TRUE(renderer.TranKhung()) << c.name;
        // Right alignment shows the recorded width of the last line.
        const auto right = Render(renderer, c.text, c.width, c.height, 3);
        std::string firstRow = Picture(*right)[0];
        // The count of empty columns before the first glyph is the frame less the recorded width,
        // 14 - 11 = 3 in the first case.
        EXPECT_EQ(firstRow.find_first_not_of('-'), static_cast<std::size_t>(c.width - c.lineWidth)) << c.name;

        // A text that fits, drawn by the same renderer, must clear the flag left by the overflow.
        Render(renderer, "a", 0, 0);
        EXPECT_FALSE(renderer.TranKhung()) << c.name;
    }
}

TEST(MChuoiKyTuAnhTest, OverflowKeepsTheWorkingFrameWhenAutomatic) {
    FakeBackend fake;
    // A line holds three glyphs here, so the fourth "a" overflows. The automatic frame then stays
    // at the full 640 × 480 instead of shrinking around the text.
    MChuoiKyTuAnh renderer = TinyRenderer(3, 30);
    const auto texture = Render(renderer, "aaaa", 0, 0);
    EXPECT_TRUE(renderer.TranKhung());
    EXPECT_EQ(texture->width(), 640);
    EXPECT_EQ(texture->height(), 480);
}

TEST(MChuoiKyTuAnhTest, TextBeyondTheWorkingTablesEndsAsAnOverflow) {
    FakeBackend fake;
    struct Case {
        const char* name;
        int cmax;
        int dmax;
        std::string_view text;
        std::vector<std::string> topRows;  // the first four rows, first 14 columns
    };
    const Case cases[] = {
        {"more glyphs than a line holds", 3, 30, "aaaa",
         Rows({"aa-aa-aa-o-o-o", "aa-aa-aa-o-o-o", "--------------", "--------------"})},
        {"more lines than the grid holds", 100, 2, "a|a|a",
         Rows({"aa------------", "aa------------", "aa-o-o-o------", "aa-o-o-o------"})},
    };
    for (const Case& c : cases) {
        MChuoiKyTuAnh renderer = TinyRenderer(c.cmax, c.dmax);
        const auto texture = Render(renderer, c.text, 640, 480);
        EXPECT_TRUE(renderer.TranKhung()) << c.name;
        std::vector<std::string> rows = Picture(*texture);
        // Cuts the 640 × 480 picture down to its top left corner, the part that the expected rows
        // describe.
        rows.resize(4);
        for (std::string& row : rows) {
            row.resize(14);
        }
        EXPECT_EQ(rows, c.topRows) << c.name;
    }

    // The game's limits with a text far beyond them: an overflow, not a fault.
    MChuoiKyTuAnh renderer = TinyRenderer();
    // Goes past the limit of 100 glyphs in a line and, with its 200 bars, far past the 30 lines.
    Render(renderer, std::string(150, 'a') + std::string(200, '|') + std::string(50, ' '), 640, 480);
    EXPECT_TRUE(renderer.TranKhung());
    // A spacing of -2 cancels the line height of 2, so the lines do not advance and the frame's
    // height cannot be divided into lines. Forty bars must still end as an overflow.
    Render(renderer, std::string(40, '|'), 5, 480, 1, 1, -2);
    EXPECT_TRUE(renderer.TranKhung());
}

TEST(MChuoiKyTuAnhTest, AlignsLinesAndTheBlock) {
    FakeBackend fake;
    struct Case {
        const char* name;
        std::string_view text;
        int height;
        int canle;
        int candong;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"left", "a|bb", 0, 1, 1, Rows({"aa------", "aa------", "bbb-bbb-", "bbb-bbb-"})},
        {"centre, truncating", "a|bb", 0, 2, 1, Rows({"--aa----", "--aa----", "bbb-bbb-", "bbb-bbb-"})},
        {"right, flush against the widest line", "a|bb", 0, 3, 1,
         Rows({"-----aa-", "-----aa-", "bbb-bbb-", "bbb-bbb-"})},
        {"top", "a", 6, 1, 1, Rows({"aa-", "aa-", "---", "---", "---", "---"})},
        {"middle", "a", 6, 1, 2, Rows({"---", "---", "aa-", "aa-", "---", "---"})},
        {"bottom", "a", 6, 1, 0, Rows({"---", "---", "---", "---", "aa-", "aa-"})},
    };
    for (const Case& c : cases) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        EXPECT_EQ(Picture(*Render(renderer, c.text, 0, c.height, c.canle, c.candong)), c.rows) << c.name;
    }
}

TEST(MChuoiKyTuAnhTest, MarginsSurroundTheFrame) {
    FakeBackend fake;
    MChuoiKyTuAnh renderer = TinyRenderer();
    // The margins are read as left 1, bottom 2, right 3 and top 4. The texture is 1 + 3 + 3 = 7
    // wide and 2 + 2 + 4 = 8 high, with the four empty rows on top.
    const auto texture = renderer.XuatAnhKyTu("a", 0, 0, 1, 0, 1, 1, Rect{1, 2, 3, 4}, kClear, kWhite);
    EXPECT_EQ(Picture(*texture),
              Rows({"-------", "-------", "-------", "-------", "-aa----", "-aa----", "-------", "-------"}));
}

TEST(MChuoiKyTuAnhTest, NonFiniteMarginsCountAsZeroAndHugeOnesAreHeld) {
    FakeBackend fake;
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    MChuoiKyTuAnh renderer = TinyRenderer();
    const auto plain =
        renderer.XuatAnhKyTu("a", 0, 0, 1, 0, 1, 1, Rect{kNan, kInf, -kInf, kNan}, kClear, kWhite);
    EXPECT_EQ(Picture(*plain), Rows({"aa-", "aa-"})) << "a 2-pixel glyph and 1 pixel of letter spacing";
    // The renderer keeps the margins as it used them, not as they were passed, so a repeated
    // request starts from finite values.
    EXPECT_EQ(renderer.scbovien, (Rect{0, 0, 0, 0}));

    const auto wide = renderer.XuatAnhKyTu("a", 0, 0, 1, 0, 1, 1, Rect{1e30f, 0, 0, 0}, kClear, kWhite);
    // The margin is held at 4096, and the text adds 2 for the glyph and 1 for the spacing.
    EXPECT_EQ(wide->width(), 4096 + 3);
    EXPECT_EQ(renderer.scbovien.x, 4096);
}

TEST(MChuoiKyTuAnhTest, AutomaticWidthIsTheWidestEntryOfTheWholeLineTable) {
    FakeBackend fake;
    // Letter spacing -5 makes "b" (3 wide) a line of width -2. The table holds
    // H div (h + line spacing) lines; the unused ones are 0 wide.
    struct Case {
        const char* name;
        int height;
        int textureWidth;  // left margin 5 + W
    };
    const Case cases[] = {
        {"unused lines count as 0", 0, 5},
        {"a one-line table keeps the negative width", 2, 3},
    };
    for (const Case& c : cases) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        const auto texture =
            renderer.XuatAnhKyTu("b", 0, c.height, -5, 0, 3, 1, Rect{5, 0, 0, 0}, kClear, kWhite);
        EXPECT_EQ(texture->width(), c.textureWidth) << c.name;
    }
}

TEST(MChuoiKyTuAnhTest, RecoloursExactlyTheOpaqueWhitePixels) {
    FakeBackend fake;
    const Color32 opaqueWhite{255, 255, 255, 255};
    const Color32 halfWhite{255, 255, 255, 128};
    const Color32 clear{0, 0, 0, 0};
    const Color32 dark{200, 10, 10, 255};
    // Four pixels side by side, one for each situation: opaque white, half transparent white,
    // fully transparent and a dark colour. Only the first may take the text colour.
    auto glyph = std::make_shared<Texture>(4, 1);
    glyph->SetPixel32(0, 0, opaqueWhite);
    glyph->SetPixel32(1, 0, halfWhite);
    glyph->SetPixel32(2, 0, clear);
    glyph->SetPixel32(3, 0, dark);
    static constexpr std::array<std::string_view, 1> kValues = {"x"};
    // The width is one more than the image, so with letter spacing 0 column 4 belongs to the text
    // but has no glyph pixel and shows the ground.
    static constexpr std::array<int, 1> kWidths = {5};

    struct Case {
        const char* name;
        Color text;
        Color32 firstPixel;
    };
    const Case cases[] = {
        {"white leaves the glyph as it is", kWhite, opaqueWhite},
        {"green", {0, 1, 0, 1}, {0, 255, 0, 255}},
        {"translucent white is not white", {1, 1, 1, 0.5f}, {255, 255, 255, 128}},
    };
    const Color blueGround{0, 0, 1, 1};
    for (const Case& c : cases) {
        // No dot image is given: a single glyph in an automatic frame does not overflow, so no
        // dots are drawn.
        MChuoiKyTuAnh renderer({glyph}, kWidths, kValues, nullptr, 1, 100, 30);
        const auto texture = renderer.XuatAnhKyTu("x", 0, 0, 0, 0, 1, 1, Rect{}, blueGround, c.text);
        ASSERT_EQ(texture->width(), 5);
        EXPECT_EQ(texture->GetPixel32(0, 0), c.firstPixel) << c.name;
        EXPECT_EQ(texture->GetPixel32(1, 0), halfWhite) << c.name;
        // The glyph's transparent pixel replaces the ground under it.
        EXPECT_EQ(texture->GetPixel32(2, 0), clear) << c.name;
        EXPECT_EQ(texture->GetPixel32(3, 0), dark) << c.name;
        EXPECT_EQ(texture->GetPixel32(4, 0), (Color32{0, 0, 255, 255})) << c.name;
    }
}

TEST(MChuoiKyTuAnhTest, InvalidUtf8IsDroppedLikeAnUnknownCharacter) {
    FakeBackend fake;
    // The literals are split before the "b" because b is also a hexadecimal digit, and "\xFFb"
    // would be read as one longer escape.
    const std::string_view texts[] = {
        "a\xFF"
        "b",  // impossible byte
        "a\x80"
        "b",  // stray continuation byte
        "a\xC3"
        "b",  // sequence cut short by an ordinary character
        "a\xE0\x80\x80"
        "b",  // overlong form
        "a\xED\xA0\x80"
        "b",  // surrogate
        "a\xF0\x9F\x98\x80"
        "b",           // beyond the Basic Multilingual Plane, not in the font
        "ab\xE1\x80",  // cut short by the end of the text
    };
    for (const std::string_view text : texts) {
        MChuoiKyTuAnh renderer = TinyRenderer();
        EXPECT_EQ(Picture(*Render(renderer, text, 0, 0)), Rows({"aa-bbb-", "aa-bbb-"})) << text;
    }
}

TEST(MChuoiKyTuAnhTest, KhoiPhucRepeatsTheLastRequestIntoANewTexture) {
    FakeBackend fake;
    MChuoiKyTuAnh renderer = TinyRenderer();
    // Before the first rendering there is no request to repeat, so the result is null and no
    // texture is kept.
    EXPECT_EQ(renderer.KhoiPhuc(), nullptr);
    EXPECT_EQ(renderer.bonenvunganh, nullptr);

    // An overflowing, centred text is used so that the repeat has to bring back the frame, the
    // alignment and the overflow flag as well as the letters.
    const auto first = Render(renderer, "ab ab ab", 14, 2, 2);
    const auto again = renderer.KhoiPhuc();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(renderer.bonenvunganh, again);
    EXPECT_EQ(Picture(*again), Picture(*first));
    EXPECT_TRUE(renderer.TranKhung());
    // The whole text is remembered, not the part that fitted before the dots.
    EXPECT_EQ(renderer.scchuoi, "ab ab ab");
    EXPECT_EQ(renderer.sccanle, 2);
}

TEST(MChuoiKyTuAnhTest, AReusingRendererComposesIntoItsTextureWhenTheSizeHolds) {
    FakeBackend fake;
    MChuoiKyTuAnh renderer = TinyRenderer();
    renderer.reuseTexture = true;
    const auto first = Render(renderer, "ab", 0, 0);
    // Read before the second rendering, because first and second turn out to be the same object
    // and its old version is gone afterwards.
    const std::uint64_t version = first->version();
    // The same size: the same texture, cleared of the old text, marked for upload.
    const auto second = Render(renderer, "ba", 0, 0);
    EXPECT_EQ(second, first);
    EXPECT_GT(second->version(), version);
    MChuoiKyTuAnh fresh = TinyRenderer();
    // The comparison with a renderer that has drawn nothing else shows that no pixel of "ab" is
    // left over.
    EXPECT_EQ(Picture(*second), Picture(*Render(fresh, "ba", 0, 0)));
    // Another size: a new one.
    EXPECT_NE(Render(renderer, "abb", 0, 0), first);
}

// The layout is made in design units and lettered at the glyphs' density:
// every texture is the density-1 texture with each pixel made a density x
// density block, wrapping, alignment and the overflow dots included.
TEST(MChuoiKyTuAnhTest, LettersAtTheGlyphsDensityWithTheLayoutOfDensityOne) {
    FakeBackend fake;
    struct Request {
        std::string_view text;
        int width;
        int height;
        int align;
        int alignBlock;
    };
    const Request requests[] = {
        {"ab ba", 0, 0, 1, 1},
        {"ab|é a", 0, 0, 3, 1},
        {"ab ba ab", 8, 0, 2, 2},
        {"ab ba ab ba", 8, 6, 1, 1},  // overflows: ends with dots
    };
    MChuoiKyTuAnh reference = TinyRenderer();
    for (const int density : {2, 3}) {
        MChuoiKyTuAnh dense = TinyRenderer(100, 30, density);
        // The line height stays 2 in design units although the images are 4 or 6 pixels high.
        EXPECT_EQ(dense.dodaikytu, kTinyHeight);
        for (const Request& r : requests) {
            const auto one = reference.XuatAnhKyTu(r.text, r.width, r.height, 1, 1, r.align, r.alignBlock,
                                                   Rect{}, kClear, kWhite);
            const auto many = dense.XuatAnhKyTu(r.text, r.width, r.height, 1, 1, r.align, r.alignBlock,
                                                Rect{}, kClear, kWhite);
            const std::string label = std::string(r.text) + " at " + std::to_string(density);
            EXPECT_EQ(dense.TranKhung(), reference.TranKhung()) << label;
            EXPECT_EQ(many->density, density) << label;
            // The sizes are asserted first, since the loop below derives its coordinates in the
            // smaller texture from them.
            ASSERT_EQ(many->designWidth(), one->width()) << label;
            ASSERT_EQ(many->designHeight(), one->height()) << label;
            ASSERT_EQ(many->width(), one->width() * density) << label;
            int differing = 0;
            for (int y = 0; y < many->height(); ++y) {
                for (int x = 0; x < many->width(); ++x) {
                    // Integer division maps a block back to its pixel: at density 3, columns 6 to
                    // 8 all compare with column 2. Mismatches are counted so that a failure gives
                    // one message instead of one for each pixel.
                    differing += !(many->GetPixel32(x, y) == one->GetPixel32(x / density, y / density));
                }
            }
            EXPECT_EQ(differing, 0) << label;
        }
    }
}

}  // namespace
