/*
 * Runs the two ways of reading and writing decimal numbers, charconv and the C library's strtod
 * and printf, on the same values and demands the same answer. For reading that means the same
 * verdict and, where a text is accepted, the same number, for double and for float. For writing it
 * means the same characters, and nothing written when the room is too small.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/DecimalText.h"

namespace {

// The browser build reads and writes numbers without floating-point
// charconv; here both ways must give the same answers.
TEST(DecimalTextTest, ReadingByStrtodAgreesWithCharconv) {
    // Left to itself, strtod takes more than charconv does: leading spaces, a plus sign and
    // hexadecimal such as "0x10". Those texts show whether ReadDecimalByStrtod narrows it to the
    // same rules.
    const char* const cases[] = {"0",
                                 "-0",
                                 "12",
                                 "-7",
                                 "12.5",
                                 ".5",
                                 "5.",
                                 "1e3",
                                 "1E-2",
                                 "2.5e+2",
                                 "+1",
                                 " 1",
                                 "1 ",
                                 "",
                                 "-",
                                 ".",
                                 "e5",
                                 "1e",
                                 "1e+",
                                 "0x10",
                                 "1.2.3",
                                 "12a",
                                 "inf",
                                 "-inf",
                                 "nan",
                                 "1e400",
                                 "-1e400",
                                 "1e39",
                                 "123456789012345678901234567890",
                                 "0.1",
                                 "3.4028235e38"};
    for (const char* text : cases) {
        double viaCharconv = 42;
        double viaStrtod = 42;
        const bool readCharconv = ReadDecimal(text, viaCharconv);
        EXPECT_EQ(ReadDecimalByStrtod(text, viaStrtod), readCharconv) << "double \"" << text << "\"";
        // NaN is not equal to itself, so for it only the verdict can be compared.
        if (readCharconv && !std::isnan(viaCharconv)) {
            EXPECT_EQ(viaStrtod, viaCharconv) << "double \"" << text << "\"";
        }
        // Float is tried separately because its range is smaller: 1e39 fits a double but lies
        // beyond the largest float, about 3.4e38.
        float floatCharconv = 42;
        float floatStrtod = 42;
        const bool readFloat = ReadDecimal(text, floatCharconv);
        EXPECT_EQ(ReadDecimalByStrtod(text, floatStrtod), readFloat) << "float \"" << text << "\"";
        if (readFloat && !std::isnan(floatCharconv)) {
            EXPECT_EQ(floatStrtod, floatCharconv) << "float \"" << text << "\"";
        }
    }
}

TEST(DecimalTextTest, WritingByPrintfAgreesWithCharconv) {
    const double cases[] = {0,    1,      -1, 500, 1234567, 0.5, 0.1, 2.25, -3.75, 1e15, 9007199254740991.0,
                            1e-7, 123.456};
    for (const double value : cases) {
        char viaCharconv[64];
        char viaPrintf[64];
        // Both writers return the end of their text, so the string is built from the two pointers
        // and needs no closing zero.
        const std::string written(viaCharconv, WriteFixedDecimal(value, viaCharconv, viaCharconv + 64));
        EXPECT_EQ(std::string(viaPrintf, WriteFixedDecimalByPrintf(value, viaPrintf, viaPrintf + 64)),
                  written)
            << value;
    }
    // Too little room writes nothing.
    char small[3];
    // Five digits do not fit into three characters; a returned end equal to the start means an
    // empty text.
    EXPECT_EQ(WriteFixedDecimalByPrintf(12345, small, small + 3), small);
    EXPECT_EQ(WriteFixedDecimal(12345, small, small + 3), small);
}

}  // namespace
