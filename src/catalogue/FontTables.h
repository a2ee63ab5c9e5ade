// The shared glyph list and advance widths of the four bitmap fonts.
//
// All four fonts draw the same 225 glyphs in the same order; glyph k of each
// font shows the character of entry k. Each font has its own table of advance
// widths in pixels. The tables keep their historical numbering, which does not
// follow the font order: table 0 is BKTTahomaS24Black, 1 is BKTTahomaS30None,
// 2 is BKTTahomaS40Black and 3 is BKTTahomaS20None.
//
// Depends on nothing but the standard library (and the UTF-8 decoder, which
// does the same), so the asset baker can draw the glyphs with exactly these
// widths.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Utf8.h"

inline constexpr int kGlyphCount = 225;
inline constexpr int kFullStopGlyph = 218;     // also the dot of the overflow mark
inline constexpr int kVerticalBarGlyph = 223;  // also the renderer's line break
inline constexpr int kSpaceGlyph = 224;

using GlyphWidthTable = std::array<int, kGlyphCount>;

// Entry k is the UTF-8 text of the single character drawn by glyph k: the
// punctuation, the digits from 0 downwards, the letters in keyboard rows with
// each base letter followed by its accented forms, upper case then lower case.
inline constexpr std::array<std::string_view, kGlyphCount> kGlyphValues = {
    "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "_", "+", "=", "-", "0",  // 0-14
    "9", "8", "7", "6", "5", "4", "3", "2", "1", "Q", "W", "E", "É", "È", "Ẻ",  // 15-29
    "Ẽ", "Ẹ", "Ê", "Ế", "Ề", "Ể", "Ễ", "Ệ", "R", "T", "Y", "Ý", "Ỳ", "Ỷ", "Ỹ",  // 30-44
    "Ỵ", "U", "Ú", "Ù", "Ủ", "Ũ", "Ụ", "Ư", "Ứ", "Ừ", "Ử", "Ữ", "Ự", "I", "Í",  // 45-59
    "Ì", "Ỉ", "Ĩ", "Ị", "O", "Ó", "Ò", "Ỏ", "Õ", "Ọ", "Ô", "Ố", "Ồ", "Ổ", "Ỗ",  // 60-74
    "Ộ", "Ơ", "Ớ", "Ờ", "Ở", "Ỡ", "Ợ", "P", "A", "Á", "À", "Ả", "Ã", "Ạ", "Ă",  // 75-89
    "Ắ", "Ằ", "Ẳ", "Ẵ", "Ặ", "Â", "Ấ", "Ầ", "Ẩ", "Ẫ", "Ậ", "S", "D", "Đ", "F",  // 90-104
    "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M", "q", "w", "e",  // 105-119
    "é", "è", "ẻ", "ẽ", "ẹ", "ê", "ế", "ề", "ể", "ễ", "ệ", "r", "t", "y", "ý",  // 120-134
    "ỳ", "ỷ", "ỹ", "ỵ", "u", "ú", "ù", "ủ", "ũ", "ụ", "ư", "ứ", "ừ", "ử", "ữ",  // 135-149
    "ự", "i", "í", "ì", "ỉ", "ĩ", "ị", "o", "ó", "ò", "ỏ", "õ", "ọ", "ô", "ố",  // 150-164
    "ồ", "ổ", "ỗ", "ộ", "ơ", "ớ", "ờ", "ở", "ỡ", "ợ", "p", "a", "á", "à", "ả",  // 165-179
    "ã", "ạ", "ă", "ắ", "ằ", "ẳ", "ẵ", "ặ", "â", "ấ", "ầ", "ẩ", "ẫ", "ậ", "s",  // 180-194
    "d", "đ", "f", "g", "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m",  // 195-209
    "[", "]", "{", "}", ";", ":", "'", ",", ".", "/", "<", ">", "?", "|", " ",  // 210-224
};

// The same characters as Unicode code points (all in the Basic Multilingual Plane).
inline constexpr std::array<char32_t, kGlyphCount> kGlyphCodePoints = {
    0x0021, 0x0040, 0x0023, 0x0024, 0x0025, 0x005E, 0x0026, 0x002A, 0x0028, 0x0029, 0x005F, 0x002B, 0x003D,
    0x002D, 0x0030, 0x0039, 0x0038, 0x0037, 0x0036, 0x0035, 0x0034, 0x0033, 0x0032, 0x0031, 0x0051, 0x0057,
    0x0045, 0x00C9, 0x00C8, 0x1EBA, 0x1EBC, 0x1EB8, 0x00CA, 0x1EBE, 0x1EC0, 0x1EC2, 0x1EC4, 0x1EC6, 0x0052,
    0x0054, 0x0059, 0x00DD, 0x1EF2, 0x1EF6, 0x1EF8, 0x1EF4, 0x0055, 0x00DA, 0x00D9, 0x1EE6, 0x0168, 0x1EE4,
    0x01AF, 0x1EE8, 0x1EEA, 0x1EEC, 0x1EEE, 0x1EF0, 0x0049, 0x00CD, 0x00CC, 0x1EC8, 0x0128, 0x1ECA, 0x004F,
    0x00D3, 0x00D2, 0x1ECE, 0x00D5, 0x1ECC, 0x00D4, 0x1ED0, 0x1ED2, 0x1ED4, 0x1ED6, 0x1ED8, 0x01A0, 0x1EDA,
    0x1EDC, 0x1EDE, 0x1EE0, 0x1EE2, 0x0050, 0x0041, 0x00C1, 0x00C0, 0x1EA2, 0x00C3, 0x1EA0, 0x0102, 0x1EAE,
    0x1EB0, 0x1EB2, 0x1EB4, 0x1EB6, 0x00C2, 0x1EA4, 0x1EA6, 0x1EA8, 0x1EAA, 0x1EAC, 0x0053, 0x0044, 0x0110,
    0x0046, 0x0047, 0x0048, 0x004A, 0x004B, 0x004C, 0x005A, 0x0058, 0x0043, 0x0056, 0x0042, 0x004E, 0x004D,
    0x0071, 0x0077, 0x0065, 0x00E9, 0x00E8, 0x1EBB, 0x1EBD, 0x1EB9, 0x00EA, 0x1EBF, 0x1EC1, 0x1EC3, 0x1EC5,
    0x1EC7, 0x0072, 0x0074, 0x0079, 0x00FD, 0x1EF3, 0x1EF7, 0x1EF9, 0x1EF5, 0x0075, 0x00FA, 0x00F9, 0x1EE7,
    0x0169, 0x1EE5, 0x01B0, 0x1EE9, 0x1EEB, 0x1EED, 0x1EEF, 0x1EF1, 0x0069, 0x00ED, 0x00EC, 0x1EC9, 0x0129,
    0x1ECB, 0x006F, 0x00F3, 0x00F2, 0x1ECF, 0x00F5, 0x1ECD, 0x00F4, 0x1ED1, 0x1ED3, 0x1ED5, 0x1ED7, 0x1ED9,
    0x01A1, 0x1EDB, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EE3, 0x0070, 0x0061, 0x00E1, 0x00E0, 0x1EA3, 0x00E3, 0x1EA1,
    0x0103, 0x1EAF, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EB7, 0x00E2, 0x1EA5, 0x1EA7, 0x1EA9, 0x1EAB, 0x1EAD, 0x0073,
    0x0064, 0x0111, 0x0066, 0x0067, 0x0068, 0x006A, 0x006B, 0x006C, 0x007A, 0x0078, 0x0063, 0x0076, 0x0062,
    0x006E, 0x006D, 0x005B, 0x005D, 0x007B, 0x007D, 0x003B, 0x003A, 0x0027, 0x002C, 0x002E, 0x002F, 0x003C,
    0x003E, 0x003F, 0x007C, 0x0020,
};

// Advance widths of BKTTahomaS24Black.
inline constexpr GlyphWidthTable kRongBkt0 = {
    5,  15, 13, 10, 17, 13, 13, 10, 8,  8,  12, 13, 11, 8,  10,  // 0-14
    10, 10, 10, 10, 10, 11, 10, 10, 9,  13, 16, 11, 11, 11, 11,  // 15-29
    11, 11, 11, 12, 12, 12, 11, 11, 12, 13, 12, 12, 12, 12, 12,  // 30-44
    12, 12, 12, 12, 12, 12, 12, 14, 14, 14, 14, 14, 14, 8,  8,   // 45-59
    8,  8,  9,  8,  13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 60-74
    13, 14, 14, 14, 14, 14, 14, 11, 13, 13, 13, 13, 13, 13, 13,  // 75-89
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 11, 12, 14, 10,  // 90-104
    12, 12, 9,  12, 10, 11, 12, 12, 13, 11, 12, 13, 10, 13, 10,  // 105-119
    10, 10, 10, 10, 10, 10, 12, 11, 11, 10, 10, 8,  9,  11, 11,  // 120-134
    11, 11, 11, 11, 10, 10, 10, 10, 10, 10, 13, 13, 13, 13, 13,  // 135-149
    13, 5,  7,  6,  6,  8,  6,  11, 11, 11, 11, 11, 11, 11, 12,  // 150-164
    12, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10,  // 165-179
    10, 10, 10, 10, 10, 10, 10, 10, 10, 12, 11, 11, 10, 10, 9,   // 180-194
    10, 11, 9,  10, 10, 7,  10, 5,  9,  11, 9,  11, 11, 10, 15,  // 195-209
    8,  7,  9,  10, 7,  5,  5,  6,  5,  9,  11, 11, 9,  1,  6,   // 210-224
};

// Advance widths of BKTTahomaS30None.
inline constexpr GlyphWidthTable kRongBkt1 = {
    4,  16, 12, 10, 18, 12, 14, 10, 7,  7,  12, 12, 12, 7,  10,  // 0-14
    10, 10, 10, 11, 10, 11, 10, 10, 9,  14, 18, 10, 10, 10, 10,  // 15-29
    10, 10, 10, 12, 12, 12, 10, 10, 12, 13, 13, 13, 13, 13, 13,  // 30-44
    13, 12, 12, 12, 12, 12, 12, 15, 15, 15, 15, 15, 15, 7,  7,   // 45-59
    7,  7,  9,  7,  14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // 60-74
    14, 15, 15, 15, 15, 15, 15, 10, 13, 13, 13, 13, 13, 13, 13,  // 75-89
    13, 13, 13, 13, 13, 13, 14, 13, 14, 13, 13, 11, 12, 14, 9,   // 90-104
    13, 11, 8,  11, 9,  11, 13, 12, 13, 10, 11, 13, 10, 14, 10,  // 105-119
    10, 10, 10, 10, 10, 10, 12, 11, 11, 10, 10, 8,  8,  11, 11,  // 120-134
    11, 11, 11, 11, 10, 10, 10, 10, 10, 10, 13, 13, 13, 13, 13,  // 135-149
    13, 4,  5,  5,  5,  7,  4,  10, 10, 10, 10, 10, 10, 10, 12,  // 150-164
    11, 11, 10, 10, 11, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10,  // 165-179
    10, 10, 10, 10, 10, 10, 10, 10, 10, 12, 12, 11, 10, 10, 9,   // 180-194
    10, 12, 8,  10, 10, 7,  10, 3,  9,  10, 9,  11, 11, 10, 16,  // 195-209
    6,  7,  9,  9,  5,  4,  4,  5,  4,  8,  12, 12, 9,  1,  5,   // 210-224
};

// Advance widths of BKTTahomaS40Black.
inline constexpr GlyphWidthTable kRongBkt2 = {
    7,  26, 18, 16, 23, 14, 19, 12, 10, 10, 18, 15, 15, 11, 16,  // 0-14
    16, 16, 16, 16, 16, 16, 16, 16, 11, 22, 26, 17, 17, 17, 17,  // 15-29
    17, 17, 17, 18, 17, 18, 17, 17, 19, 18, 21, 21, 21, 21, 21,  // 30-44
    21, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 7,  9,   // 45-59
    9,  8,  12, 7,  21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,  // 60-74
    21, 21, 21, 21, 21, 21, 21, 18, 21, 21, 21, 21, 21, 21, 21,  // 75-89
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 19, 19, 21, 16,  // 90-104
    21, 18, 14, 19, 15, 18, 21, 20, 21, 18, 18, 21, 15, 22, 16,  // 105-119
    16, 16, 16, 16, 16, 16, 18, 17, 16, 16, 16, 11, 10, 15, 15,  // 120-134
    15, 15, 15, 15, 14, 14, 14, 14, 14, 14, 16, 16, 16, 16, 16,  // 135-149
    16, 7,  9,  9,  8,  13, 7,  16, 16, 16, 16, 16, 16, 16, 18,  // 150-164
    17, 17, 16, 16, 16, 16, 16, 16, 16, 16, 15, 15, 15, 15, 15,  // 165-179
    15, 15, 15, 15, 15, 15, 15, 15, 15, 18, 16, 17, 15, 15, 15,  // 180-194
    15, 17, 12, 15, 15, 10, 15, 7,  15, 17, 15, 15, 15, 15, 21,  // 195-209
    9,  9,  11, 11, 7,  7,  7,  7,  7,  11, 15, 15, 16, 1,  10,  // 210-224
};

// Advance widths of BKTTahomaS20None.
inline constexpr GlyphWidthTable kRongBkt3 = {
    3, 12, 9,  7,  13, 9,  10, 7,  5,  5,  9,  9,  9,  5,  7,   // 0-14
    7, 7,  7,  7,  7,  8,  7,  7,  7,  9,  12, 8,  8,  8,  8,   // 15-29
    8, 8,  8,  9,  9,  9,  8,  8,  9,  9,  9,  9,  9,  9,  9,   // 30-44
    9, 9,  9,  9,  9,  9,  9,  11, 11, 11, 11, 11, 11, 5,  5,   // 45-59
    5, 5,  7,  5,  9,  9,  9,  9,  9,  9,  9,  9,  9,  10, 9,   // 60-74
    9, 11, 11, 11, 11, 11, 11, 8,  9,  9,  9,  9,  9,  9,  9,   // 75-89
    9, 9,  9,  9,  9,  9,  10, 9,  10, 9,  9,  7,  9,  10, 7,   // 90-104
    9, 9,  6,  8,  7,  8,  9,  8,  9,  8,  9,  10, 7,  10, 7,   // 105-119
    7, 7,  7,  7,  7,  7,  8,  8,  8,  7,  7,  5,  6,  8,  8,   // 120-134
    8, 8,  8,  8,  7,  7,  7,  7,  7,  7,  9,  9,  9,  9,  9,   // 135-149
    9, 3,  4,  3,  4,  5,  3,  7,  7,  7,  7,  7,  7,  7,  8,   // 150-164
    8, 8,  7,  7,  8,  8,  8,  8,  8,  8,  7,  7,  7,  7,  7,   // 165-179
    7, 7,  7,  7,  7,  7,  7,  7,  7,  8,  8,  8,  7,  7,  6,   // 180-194
    7, 8,  6,  7,  7,  5,  7,  3,  6,  8,  6,  8,  7,  7,  11,  // 195-209
    5, 5,  6,  7,  4,  3,  3,  4,  3,  6,  8,  8,  7,  1,  4,   // 210-224
};

// The four bitmap fonts, in the order the controller loads them (the order
// of kFontWidths).
enum class BitmapFont { TahomaS20None, TahomaS24Black, TahomaS30None, TahomaS40Black };

// One bitmap font: its name (also the name of its glyph folder) and its width table.
struct FontWidthEntry {
    std::string_view name;
    const GlyphWidthTable* widths;
};

// The four fonts in the order the controller loads them.
inline constexpr std::array<FontWidthEntry, 4> kFontWidths = {{
    {"BKTTahomaS20None", &kRongBkt3},
    {"BKTTahomaS24Black", &kRongBkt0},
    {"BKTTahomaS30None", &kRongBkt1},
    {"BKTTahomaS40Black", &kRongBkt2},
}};

constexpr bool GlyphListsAgree() {
    for (int k = 0; k < kGlyphCount; ++k) {
        char32_t character = 0;
        if (!SingleUtf8Character(kGlyphValues[k], character) || character != kGlyphCodePoints[k])
            return false;
    }
    return true;
}
static_assert(GlyphListsAgree(), "the UTF-8 glyph values and the code points must name the same characters");
static_assert(kGlyphCodePoints[kVerticalBarGlyph] == U'|' && kGlyphCodePoints[kSpaceGlyph] == U' ' &&
              kGlyphCodePoints[kFullStopGlyph] == U'.');
