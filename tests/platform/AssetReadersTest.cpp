/*
 * Feeds byte strings to the WAV header check and the PNG decoder and looks at the result and the
 * error text. Good input must give the right sizes; each bad input breaks one thing and must be
 * refused with a message naming that very thing, so a refusal for another reason fails too. The
 * readers take the bytes from memory, so the bad inputs need no files of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/AssetFiles.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/WavFile.h"

namespace {

TEST(WavFileTest, AGoodHeaderGivesItsLength) {
    WavInfo info;
    std::string error;
    ASSERT_TRUE(CheckWav(WavBytes({}), info, error)) << error;
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.frameBytes, 2);
    EXPECT_EQ(info.dataBytes, 44100u);
    EXPECT_DOUBLE_EQ(info.Seconds(), 1.0);

    // Chunks before the format are skipped, trailing bytes after the RIFF size ignored.
    std::string padded = WavBytes({.channels = 2, .rate = 48000, .blockAlign = 4, .dataBytes = 48000});
    // Offset 12 is just behind "RIFF", the size and "WAVE". The chunk claims 3 bytes but takes 4,
    // since RIFF pads odd chunks to an even length; a reader that forgets the padding byte would
    // lose its place before the format chunk.
    padded.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));
    // The RIFF size must grow by the 12 inserted bytes. Changing its lowest byte is enough: the
    // size is 48036, whose low byte 0xA4 takes 12 more without a carry.
    padded[4] = static_cast<char>(padded[4] + 12);
    ASSERT_TRUE(CheckWav(padded + "trailing", info, error)) << error;
    // 48000 bytes at 48000 frames of 4 bytes per second.
    EXPECT_DOUBLE_EQ(info.Seconds(), 0.25);
}

TEST(WavFileTest, HeaderFieldsBeyondTheFileOrSaneLimitsAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The RIFF size leaves out its own first 8 bytes, so 1000 bytes hold 992. In "no data" the
    // file is cut to 36 bytes and the size set to 28 to match, so that the missing chunk is the
    // only thing left to refuse.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"other format", "OggS and then some more bytes", "not a WAV file"},
        {"huge rate", WavBytes({.rate = 0xFFFFFFFF}), "a sample rate of 4294967295 Hz"},
        {"rate 0", WavBytes({.rate = 0}), "a sample rate of 0 Hz"},
        {"4 GB of data", WavBytes({.claimedDataBytes = 0xFFFFFFFF, .claimedRiffBytes = 44100 + 36}),
         "the \"data\" chunk claims 4294967295 bytes, the file holds 44100"},
        {"truncated", WavBytes({}).substr(0, 1000), "the RIFF header claims 44136 bytes, the file holds 992"},
        {"no channels", WavBytes({.channels = 0}), "0 channels"},
        {"many channels", WavBytes({.channels = 200, .blockAlign = 400}), "200 channels"},
        {"odd sample size", WavBytes({.bits = 12}), "12 bits per sample"},
        {"frame size", WavBytes({.blockAlign = 0}), "frames of 0 bytes, not 2"},
        {"compressed", WavBytes({.encoding = 2}), "sample encoding 2"},
        {"no data", WavBytes({.dataBytes = 0}).substr(0, 36).replace(4, 4, std::string("\x1c\0\0\0", 4)),
         "no data chunk"},
    };
    for (const Case& c : cases) {
        WavInfo info;
        std::string error;
        EXPECT_FALSE(CheckWav(c.bytes, info, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PngFileTest, OnlyPngFilesOfASaneSizeAreDecoded) {
    std::string error;
    // Unequal sides, so that a swap of width and height shows.
    const auto good = DecodePng(PngBytes(5, 3), error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->width(), 5);
    EXPECT_EQ(good->height(), 3);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Signature and image header take 33 bytes, so a cut at 45 falls inside the data chunk, and
    // the last 12 bytes are the end chunk. In the last case "RRR)" read as a big-endian length is
    // 1381126697, and of the 250 bytes behind the chunk's name 4 are set aside for the checksum,
    // leaving 246.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"cut in the signature", "\x89PN", "truncated inside the PNG signature"},
        {"cut in the header", PngBytes(2, 2).substr(0, 20), "shorter than a PNG header"},
        {"another format", "GIF89a\x10\0\x10\0", "not a PNG file"},
        {"too wide", PngHeaderClaiming(1 << 20, 1), "a size of 1048576 x 1 pixels"},
        {"zero high", PngHeaderClaiming(4, 0), "a size of 4 x 0 pixels"},
        {"damaged data", DamagedPngBytes(4, 4), "damaged PNG data"},
        {"cut short", PngBytes(4, 4).substr(0, 45), "the \"IDAT\" chunk claims"},
        {"no end", PngBytes(4, 4).substr(0, PngBytes(4, 4).size() - 12), "ends before its image end chunk"},
        // What a fuzzer found: a 3 × 20 header and a chunk claiming 1.3 GB,
        // which the decoder would read on for.
        {"chunk beyond the file", PngBytes(3, 20).substr(0, 33) + "RRR)RRRR" + std::string(250, 'R'),
         "the \"RRRR\" chunk claims 1381126697 bytes, the file holds 246"},
    };
    for (const Case& c : cases) {
        // Cleared so that the message of the case before cannot pass for this one's.
        error.clear();
        EXPECT_EQ(DecodePng(c.bytes, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
