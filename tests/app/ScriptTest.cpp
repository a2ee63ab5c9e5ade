/*
 * Feeds literal script texts and small files to the script reader, then checks the commands,
 * set-up values, error messages and cut note that come out. A failed parse returns an empty
 * optional and leaves its message in a string the caller passes in, so a test that needs the
 * script asserts it first and prints that string. Most tests call Script::Parse directly with the
 * file name that messages begin with, while those for Script::Read build real files in a temporary
 * folder. The last tests cover what a replay relies on: set-up lines, a cut-off last line, and
 * pointer positions that survive being written as text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <filesystem>

#include "app/Script.h"
#include "platform/TempFolder.h"

namespace {

TEST(ScriptTest, EveryCommandParsesWithCommentsAndBlankLines) {
    const std::string text =
        "# a demo\n"
        "frames 10\n"
        "\n"
        "steps 32   # one second\n"
        "tap 320 240.5\n"
        "back\n"
        "until trangdau\n"
        "until trangsanchoi 500\n"
        "screenshot out.png\n"
        "dump state.json\n"
        "expect nvonglao.diemso 500\n"
        "expect cauhoithoaita1 \"How can i help you?\"\n"
        "quit\n";
    std::string error;
    const std::optional<Script> script = Script::Parse(text, "demo.txt", error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptCommand>& c = script->commands;
    // Thirteen lines of text give eleven commands, because the comment line and the blank line
    // produce none.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Frames);
    EXPECT_EQ(c[0].count, 10);
    EXPECT_EQ(c[0].line, 2);
    // The trailing comment has to go before the words are counted, or "steps 32" would look like a
    // command with too many arguments.
    EXPECT_EQ(c[1].count, 32);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, ScriptCommandKind::Tap);
    EXPECT_EQ(c[2].x, 320.0f);
    EXPECT_EQ(c[2].y, 240.5f);
    EXPECT_EQ(c[3].kind, ScriptCommandKind::Back);
    EXPECT_EQ(c[4].text, "trangdau");
    // Without a MAX argument the default bound is filled in at parse time, so the wait always has
    // a limit. The next command gives its own, 500.
    EXPECT_EQ(c[4].count, Script::kDefaultUntilFrames);
    EXPECT_EQ(c[5].count, 500);
    EXPECT_EQ(c[6].text, "out.png");
    EXPECT_EQ(c[7].kind, ScriptCommandKind::Dump);
    EXPECT_EQ(c[8].text, "nvonglao.diemso");
    EXPECT_EQ(c[8].value, "500");
    // The value runs over its spaces and keeps its quotes, which tells the text "500" from the
    // number 500 in an expectation.
    EXPECT_EQ(c[9].value, "\"How can i help you?\"");
    EXPECT_EQ(c[10].kind, ScriptCommandKind::Quit);
}

// Names are lower case and belong to their command: "down" after "button" gives a PadButton, while
// the same word after "key" names a keyboard key. The table of bad lines below shows "Enter"
// refused for its capital.
TEST(ScriptTest, KeysAndGamepadButtonsAreNamed) {
    std::string error;
    const std::optional<Script> script =
        Script::Parse("key left\nkey space\nkey m\nbutton a\nbutton start\nbutton down\n", "demo.txt", error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptCommand>& c = script->commands;
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Key);
    EXPECT_EQ(c[0].key, KeyboardKey::Left);
    EXPECT_EQ(c[1].key, KeyboardKey::Space);
    EXPECT_EQ(c[2].key, KeyboardKey::M);
    EXPECT_EQ(c[3].kind, ScriptCommandKind::Button);
    EXPECT_EQ(c[3].button, PadButton::A);
    EXPECT_EQ(c[4].button, PadButton::Start);
    EXPECT_EQ(c[5].button, PadButton::Down);
}

TEST(ScriptTest, ABadLineIsReportedWithFileAndLine) {
    const struct {
        const char* text;
        // Compared as a prefix, so a row may stop before the details. The seed row does:
        // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold.
        const char* message;
    } cases[] = {
        {"frames 1\njump 3\n", "demo.txt:2: unknown command \"jump\""},
        {"frames ten\n", "demo.txt:1: bad number \"ten\""},
        {"frames -1\n", "demo.txt:1: bad number \"-1\""},
        {"frames 1.5\n", "demo.txt:1: bad number \"1.5\""},
        {"frames\n", "demo.txt:1: usage: frames N"},
        {"frames 1 2\n", "demo.txt:1: usage: frames N"},
        {"\n\nsteps 9x\n", "demo.txt:3: bad number \"9x\""},
        {"tap 10\n", "demo.txt:1: usage: tap X Y"},
        {"tap 10 nan\n", "demo.txt:1: bad number \"nan\""},
        {"until trangdau 0\n", "demo.txt:1: bad number \"0\""},
        {"until\n", "demo.txt:1: usage: until PAGE [MAX]"},
        {"screenshot\n", "demo.txt:1: usage: screenshot FILE"},
        {"expect manchoi\n", "demo.txt:1: usage: expect PATH VALUE"},
        {"quit now\n", "demo.txt:1: usage: quit"},
        {"frame -0.5\n", "demo.txt:1: bad number \"-0.5\""},
        {"frame inf\n", "demo.txt:1: bad number \"inf\""},
        {"frame 0.01 0\n", "demo.txt:1: bad number \"0\""},
        {"release 3\n", "demo.txt:1: usage: release X Y"},
        {"frames 1\nseed 3\n", "demo.txt:2: \"seed\" sets up the run and must come before every command"},
        {"recording 2\n", "demo.txt:1: a recording of version 2"},
        {"size 0x480\n", "demo.txt:1: bad value \"0x480\""},
        {"step-rate 0\n", "demo.txt:1: bad value \"0\""},
        {"seed 18446744073709551616\n", "demo.txt:1: bad value"},
        {"settings [1]\n", "demo.txt:1: the settings must be a JSON object"},
        {"store {\"k\": 3}\n", "demo.txt:1: the store must be a JSON object of string values"},
        {"store {\"k\": \n", "demo.txt:1: the store must be a JSON object of string values"},
        {"key\n", "demo.txt:1: usage: key NAME"},
        {"key escape\n",
         "demo.txt:1: unknown key \"escape\" (one of left, right, up, down, enter, space, p, m)"},
        {"key Enter\n", "demo.txt:1: unknown key \"Enter\""},
        {"button x\n", "demo.txt:1: unknown button \"x\" (one of a, b, y, start, left, right, up, down)"},
        {"button a b\n", "demo.txt:1: usage: button NAME"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so that a message left by the row before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "demo.txt", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.message)) << c.text << " gave: " << error;
    }
}

TEST(ScriptTest, AnUnreadableFileIsReportedByName) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(Script::Read(folder.File("missing.txt"), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    // A folder exists and has a name, but it is no script, so it must be refused as well.
    EXPECT_FALSE(Script::Read(folder.path, error));

    // Carriage returns must not stick to the last word of a line, or "2\r" would be a bad number
    // and "quit\r" an unknown command.
    folder.Write("good.txt", "frames 2\r\nquit\r\n");
    const std::optional<Script> script = Script::Read(folder.File("good.txt"), error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->file, folder.File("good.txt"));
}

TEST(ScriptTest, OnlyABoundedRegularFileIsRead) {
    TempFolder folder;
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that opened it the plain way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(folder.File("pipe.txt").c_str(), 0600), 0);
    folder.Write("huge.txt", "");
    // Resizing gives the file its length without writing the content. One byte over the limit is
    // the smallest size that must be refused.
    std::filesystem::resize_file(folder.File("huge.txt"), Script::kLargestFile + 1);
    // The device reports no useful size and never ends, so reading until the end of the file would
    // not return.
    for (const std::string& file :
         {folder.File("pipe.txt"), std::string("/dev/zero"), folder.File("huge.txt")}) {
        std::string error;
        EXPECT_FALSE(Script::Read(file, error)) << file;
        EXPECT_TRUE(error.starts_with(file + ": cannot read the script (")) << error;
    }
}

TEST(ScriptTest, HugeAndDeeplyNestedScriptsAreRefusedInOneLine) {
    std::string manyCommands;
    // The loop includes the bound itself and so writes one command more than allowed. The error
    // must name that extra line, kMostCommands + 1.
    for (std::size_t line = 0; line <= Script::kMostCommands; ++line) {
        manyCommands += "back\n";
    }
    // The brackets balance, so this is well-formed JSON and the nesting depth is the reason for
    // refusing it, not the syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {manyCommands, "run.txt:" + std::to_string(Script::kMostCommands + 1) + ": more than "},
        {"settings {\"ads\": {\"keyword\": " + deep + "}}\n", "run.txt:1: the settings must be"},
        {"store {\"a\": " + deep + "}\n", "run.txt:1: the store must be"},
        {"tap \x1b[2J 1\n", "run.txt:1: bad number \"\\x1B[2J\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "run.txt", error));
        EXPECT_TRUE(error.starts_with(c.message)) << error.substr(0, 200);
        // The nested value alone is 200000 characters long, so this holds only if the message does
        // not echo the line it refuses.
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(ScriptTest, OutputsArePlacedInsideTheOutputFolder) {
    const struct {
        const char* line;
        // When set, a path is taken exactly as written, without the output folder in front:
        // "../state.json" stays as it is. When not set, absolute paths are refused, and so are
        // paths that climb out, such as shots/../../a.png, which begins inside the folder.
        bool anywhere;
        const char* placed;  // null: refused
    } cases[] = {
        {"dump state.json", false, "out/state.json"},
        {"screenshot shots/a.png", false, "out/shots/a.png"},
        {"dump /etc/passwd", false, nullptr},
        {"dump ../state.json", false, nullptr},
        {"screenshot shots/../../a.png", false, nullptr},
        {"dump /tmp/state.json", true, "/tmp/state.json"},
        {"dump ../state.json", true, "../state.json"},
    };
    for (const auto& c : cases) {
        std::string error;
        std::optional<Script> script =
            Script::Parse(std::string("frames 1\n") + c.line + "\n", "run.txt", error);
        ASSERT_TRUE(script) << error;
        // Rewrites the file names inside the commands, which is why the script is not const here.
        const bool placed = script->PlaceOutputs("out", c.anywhere, error);
        EXPECT_EQ(placed, c.placed != nullptr) << c.line;
        if (placed) {
            EXPECT_EQ(script->commands[1].text, c.placed);
        } else {
            EXPECT_TRUE(error.starts_with("run.txt:2: " + std::string(c.line))) << error;
        }
    }
}

TEST(ScriptTest, SetUpLinesAndFrameLengthsOfARecording) {
    const std::string text =
        "recording 1\n"
        "# recorded\n"
        "seed 18446744073709551615\n"
        "size 720x1280\n"
        "step-rate 60\n"
        "settings {\"links\": {\"privacyPolicyAddress\": \"https://x.example/#top\"}}\n"
        "store {\"luucaidat.bmt\": \"10501\"}\n"
        "frame 0.016666668 60\n"
        "tap 213.33333333333334 0.5\n"
        "release 213.33333333333334 0.5\n"
        "frame 0.4\n";
    std::string error;
    const std::optional<Script> script = Script::Parse(text, "run.txt", error);
    ASSERT_TRUE(script) << error;
    const ScriptSetup& setup = script->setup;
    EXPECT_TRUE(setup.recording);
    EXPECT_EQ(setup.setupLines, 6);
    // The largest unsigned 64-bit value, which a signed or floating-point parse would not keep.
    EXPECT_EQ(setup.seed, 18446744073709551615ull);
    EXPECT_EQ(setup.width, 720);
    EXPECT_EQ(setup.height, 1280);
    EXPECT_EQ(setup.stepRate, 60);
    // A "#" inside the JSON is no comment.
    EXPECT_EQ(setup.settings, "{\"links\": {\"privacyPolicyAddress\": \"https://x.example/#top\"}}");
    EXPECT_EQ(setup.store, "{\"luucaidat.bmt\": \"10501\"}");
    const std::vector<ScriptCommand>& c = script->commands;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Frame);
    // The nine digits in the text are enough to give back exactly the float 1.0f / 60, so a
    // replayed frame has the same length to the last bit.
    EXPECT_EQ(c[0].seconds, 1.0f / 60);
    EXPECT_EQ(c[0].count, 60);
    // Equality with this double fails if the position passes through a float on the way, which
    // would lose digits a replay needs.
    EXPECT_EQ(c[1].x, 213.33333333333334);
    EXPECT_EQ(c[2].kind, ScriptCommandKind::Release);
    // A frame line without a count stands for one frame.
    EXPECT_EQ(c[3].count, 1);
    EXPECT_EQ(c[3].seconds, 0.4f);
    EXPECT_TRUE(script->cutNote.empty());
}

TEST(ScriptTest, ARecordingCutInALinePlaysUpToItsLastWholeLine) {
    const struct {
        const char* text;
        // How many commands survive. An unfinished last line of a recording is dropped even when
        // it parses, since "frame 0.01" may be the start of "frame 0.016666668" and would replay a
        // wrong frame length.
        std::size_t commands;
        const char* note;
    } cases[] = {
        // Cut in a line that still reads as a shorter one.
        {"recording 1\nframe 0.016666668 60\ntap 100 200\nframe 0.01", 2,
         "run.txt:4: the recording is cut off in this line; it plays up to line 3"},
        // Cut in a line that would not read at all.
        {"recording 1\nframe 0.02\ntap 10", 1,
         "run.txt:3: the recording is cut off in this line; it plays up to line 2"},
        // Whole: nothing to say.
        {"recording 1\nframe 0.02\n", 1, ""},
        // A script that is no recording keeps its last line without a line end.
        {"frame 0.02\nquit", 2, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<Script> script = Script::Parse(c.text, "run.txt", error);
        // A cut recording is still a successful parse. The cut is told through cutNote, not
        // through the error.
        ASSERT_TRUE(script) << c.text << ": " << error;
        EXPECT_EQ(script->commands.size(), c.commands) << c.text;
        EXPECT_EQ(script->cutNote, c.note) << c.text;
    }
}

// A number written as a recording writes it and read as a script reads it.
double WrittenAndRead(double value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters, so the buffer suffices. It adds no terminating zero, hence the end
    // pointer handed on to from_chars.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double read = 0;
    std::from_chars(text, end, read);
    return read;
}

TEST(ScriptTest, ARecordedPointerComesBackAsTheSamePixel) {
    // Screen sizes whose scale is no power of two, and pointer positions a
    // window maps into the screen with fractions.
    const struct {
        int width;
        int height;
    } screens[] = {{1280, 720}, {1366, 768}, {1921, 1081}, {640, 480}, {333, 250}};
    for (const auto& screen : screens) {
        for (int step = 0; step <= 1000; ++step) {
            const float fraction = static_cast<float>(step) / 1000;
            // Uneven factors give pixels with long fractions. On the 1280 wide screen x runs from
            // 0 to about 1279.09 while y falls from about 423.5 to a third of a pixel.
            const Point pixel{fraction * static_cast<float>(screen.width) * 0.999f + 0.37f * fraction,
                              static_cast<float>(screen.height) * (1 - fraction) / 1.7f + fraction / 3};
            double x = 0;
            double y = 0;
            Script::PixelToDesign(pixel, screen.width, screen.height, x, y);
            const Point back =
                Script::DesignToPixel(WrittenAndRead(x), WrittenAndRead(y), screen.width, screen.height);
            // Exact equality on purpose: a tolerance would hide a rounding difference between the
            // recorded run and its replay. Asserting stops at the first of the 5005 positions that
            // differs.
            ASSERT_EQ(back.x, pixel.x) << screen.width << " at " << step;
            ASSERT_EQ(back.y, pixel.y) << screen.height << " at " << step;
        }
    }
}

}  // namespace
