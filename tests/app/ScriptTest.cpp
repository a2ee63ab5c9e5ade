#include <gtest/gtest.h>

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
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Frames);
    EXPECT_EQ(c[0].count, 10);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].count, 32);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, ScriptCommandKind::Tap);
    EXPECT_EQ(c[2].x, 320.0f);
    EXPECT_EQ(c[2].y, 240.5f);
    EXPECT_EQ(c[3].kind, ScriptCommandKind::Back);
    EXPECT_EQ(c[4].text, "trangdau");
    EXPECT_EQ(c[4].count, Script::kDefaultUntilFrames);
    EXPECT_EQ(c[5].count, 500);
    EXPECT_EQ(c[6].text, "out.png");
    EXPECT_EQ(c[7].kind, ScriptCommandKind::Dump);
    EXPECT_EQ(c[8].text, "nvonglao.diemso");
    EXPECT_EQ(c[8].value, "500");
    EXPECT_EQ(c[9].value, "\"How can i help you?\"");
    EXPECT_EQ(c[10].kind, ScriptCommandKind::Quit);
}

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
        {"key\n", "demo.txt:1: usage: key NAME"},
        {"key escape\n",
         "demo.txt:1: unknown key \"escape\" (one of left, right, up, down, enter, space, p, m)"},
        {"key Enter\n", "demo.txt:1: unknown key \"Enter\""},
        {"button x\n", "demo.txt:1: unknown button \"x\" (one of a, b, y, start, left, right, up, down)"},
        {"button a b\n", "demo.txt:1: usage: button NAME"},
    };
    for (const auto& c : cases) {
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
    EXPECT_FALSE(Script::Read(folder.path, error));

    folder.Write("good.txt", "frames 2\r\nquit\r\n");
    const std::optional<Script> script = Script::Read(folder.File("good.txt"), error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->file, folder.File("good.txt"));
}

}  // namespace
