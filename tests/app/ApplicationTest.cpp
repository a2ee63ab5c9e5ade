/*
 * Checks the program from its command line down to single frames. The first tests pass made-up
 * arguments to Application and compare the exit status and the captured output: 2 for options or
 * scripts that are refused before running, 1 for a script command that fails, 0 for success. The
 * later ones open a headless SdlBackend, register a small probe screen and run parsed scripts
 * through ScriptRunner and GameLoop. The installed backend and the screens are shared by the whole
 * program, so these tests reset the screens, close their backend and put the previous one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/GameLoop.h"
#include "app/ScriptRunner.h"
#include "app/desktop/Application.h"
#include "platform/ScreenDriver.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Calls `entry` with `arguments` as main receives them, the program name first.
template <typename Entry>
int WithArgv(std::vector<std::string> arguments, Entry entry) {
    // The name goes in before any pointer is taken, since inserting can move the strings. The
    // vector is this function's own copy and lives until `entry` returns, so the pointers stay
    // valid throughout.
    arguments.insert(arguments.begin(), "zandrel");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // As in main, the array ends with a null pointer that argc does not count.
    argv.push_back(nullptr);
    return entry(static_cast<int>(arguments.size()), argv.data());
}

int RunWith(std::vector<std::string> arguments) {
    return WithArgv(std::move(arguments), [](int argc, char** argv) { return Application::Run(argc, argv); });
}

TEST(ApplicationTest, BadOptionsEndWithStatusTwo) {
    // Besides malformed values, these cover limits and conflicts: 18446744073709551616 is 2 to the
    // power of 64, one more than a 64-bit seed can hold, and a script with a time demo, or both
    // blend options, exclude each other.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "1280x-1"},
        {"--step-rate", "0"},
        {"--step-rate", "fast"},
        {"--seed", "abc"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--size", ""},
        {"--script", "a.txt", "--timedemo", "b.txt"},
        {"--blend", "--no-blend"},
        {"unexpected"},
    };
    for (const auto& arguments : cases) {
        testing::internal::CaptureStderr();
        Application::Options options;
        const int status = WithArgv(arguments, [&](int argc, char** argv) {
            // ParseCommandLine returns no status when the program should go on; -1 stands for that
            // here, so accepted options cannot pass for a refusal.
            return Application::ParseCommandLine(argc, argv, options).value_or(-1);
        });
        EXPECT_EQ(status, 2) << arguments.back();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Usage"), std::string::npos) << arguments.back();
    }
}

TEST(ApplicationTest, ABadScriptEndsWithStatusTwoBeforeAnythingRuns) {
    TempFolder folder;
    folder.Write("bad.txt", "frames 1\nscreenshot " + folder.File("shot.png") + "\nframes x\n");
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {folder.File("bad.txt"), "bad.txt:3: bad number \"x\""},
        {folder.File("none.txt"), "none.txt"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunWith({"--headless", "--data-dir", folder.File("data"), "--script", c.script}), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.script;
    }
    // Nothing ran: the first line's screenshot was never taken.
    EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

TEST(ApplicationTest, AScriptWritesOnlyInsideItsOutputFolderUnlessAllowedAnywhere) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("out"));
    const std::string outside = folder.File("outside.json");
    // The refused paths are an absolute one, one that climbs out of the output folder, and one
    // that goes down a folder and up two, ending one level above `out`. A relative path that stays
    // inside is resolved against the output folder.
    const struct {
        std::string line;
        std::vector<std::string> options;
        int status;
        std::string written;  // the file that must exist afterwards, if any
    } cases[] = {
        {"dump " + outside, {}, 2, ""},
        {"dump ../outside.json", {"--output-dir", folder.File("out")}, 2, ""},
        {"screenshot shots/../../outside.png", {"--output-dir", folder.File("out")}, 2, ""},
        {"dump inside.json", {"--output-dir", folder.File("out")}, 0, folder.File("out/inside.json")},
        {"dump " + outside, {"--any-output-path"}, 0, outside},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so a file left by an earlier round must not count for this
        // one.
        std::filesystem::remove(outside);
        // The command under test is on the second line, which is why a refusal must name
        // run.txt:2.
        folder.Write("run.txt", "frames 2\n" + c.line + "\n");
        std::vector<std::string> arguments = {"--headless",          "--assets",          ZANDREL_ASSETS_DIR,
                                              "--data-dir",          folder.File("data"), "--script",
                                              folder.File("run.txt")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunWith(arguments);
        // The text is not needed, but fetching it ends the capture; the next round could not start
        // another while this one was open.
        testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.line << said;
        if (c.status == 2) {
            EXPECT_NE(said.find("run.txt:2: "), std::string::npos) << said;
            EXPECT_FALSE(std::filesystem::exists(outside)) << c.line;
        } else {
            EXPECT_TRUE(std::filesystem::exists(c.written)) << c.line << said;
        }
    }
}

TEST(ApplicationTest, AFailedExpectationEndsWithStatusOne) {
    TempFolder folder;
    // A failed `expect` reports both the found and the wanted value, and `until` gives up after
    // its frame limit and names the page it found instead. After `quit` the rest of the script is
    // dropped without an error, so the impossible expectation in the last case does no harm.
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        // The game screen follows the consent screen one second after start.
        {"until tranggioithieu 200\nframes 3\nexpect tranghientai tranggioithieu\nexpect luachon null\n"
         "expect events.quitRequests 0\n",
         0, ""},
        {"until tranggioithieu 200\nframes 3\nexpect manchoi 99\n", 1,
         "run.txt:3: expect manchoi: found 1, wanted 99"},
        {"expect nosuch.path 1\n", 1, "run.txt:1: expect nosuch.path: found nothing, wanted 1"},
        {"until tranggioithieu 200\nuntil trangsanchoi 5\n", 1,
         "run.txt:2: until trangsanchoi: after 5 frames found tranghientai"},
        {"quit\nexpect manchoi 99\n", 0, ""},
    };
    for (const auto& c : cases) {
        folder.Write("run.txt", c.script);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunWith({"--headless", "--seed", "1", "--assets", ZANDREL_ASSETS_DIR, "--data-dir",
                                    folder.File("data"), "--script", folder.File("run.txt")});
        testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.script << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << c.script << said;
    }
}

// Blending is asked for or refused on the command line; unasked, the run
// leaves it to its screen (a window blends, a headless run does not).
TEST(ApplicationTest, BlendIsAskedForRefusedOrLeftToTheScreen) {
    // The optional keeps an unasked blend apart from a refused one. The options are only parsed,
    // so the case without --headless opens no window.
    const struct {
        std::vector<std::string> arguments;
        std::optional<bool> blend;
    } cases[] = {
        {{"--headless"}, std::nullopt},
        {{"--headless", "--blend"}, true},
        {{"--no-blend"}, false},
    };
    for (const auto& c : cases) {
        Application::Options options;
        const int status = WithArgv(c.arguments, [&](int argc, char** argv) {
            return Application::ParseCommandLine(argc, argv, options).value_or(-1);
        });
        EXPECT_EQ(status, -1) << c.arguments.back();
        EXPECT_EQ(options.blend, c.blend) << c.arguments.back();
    }
}

TEST(ApplicationTest, TheHelpNamesEveryValueWithoutItsParserType) {
    testing::internal::CaptureStdout();
    Application::Options options;
    // Help ends the program with status 0, unlike accepted options, which would give -1 here; its
    // text goes to standard output, whereas the usage after a bad option goes to standard error.
    EXPECT_EQ(WithArgv({"--help"},
                       [&](int argc, char** argv) {
                           return Application::ParseCommandLine(argc, argv, options).value_or(-1);
                       }),
              0);
    const std::string help = testing::internal::GetCapturedStdout();
    // The space after N shows that the placeholder is that one letter and not the start of a
    // longer word.
    EXPECT_NE(help.find("--step-rate N "), std::string::npos) << help;
    EXPECT_EQ(help.find("INT"), std::string::npos) << help;
}

// Records the pointer and back key as the game's input step sees them.
class InputProbe : public ScreenObject {
public:
    explicit InputProbe(std::vector<std::string>& seen) : seen_(seen) {}
    void InputStep() override {
        // Adds one entry for each input step, so an entry's index is its frame. Positions are cut
        // to whole pixels, which keeps the expected strings exact.
        std::string frame = PointerPressed()
                                ? "press " + std::to_string(static_cast<int>(PointerPosition().x)) + " " +
                                      std::to_string(static_cast<int>(PointerPosition().y))
                                : "none";
        if (BackKeyPressed()) {
            frame += " back";
        }
        seen_.push_back(frame);
    }

private:
    // Belongs to the fixture, so the record can still be read whatever becomes of the screen that
    // owns the probe.
    std::vector<std::string>& seen_;
};

// A headless 1280 x 720 backend driving one screen of an InputProbe.
class ProbedLoopTest : public testing::Test {
protected:
    void SetUp() override {
        // The previous backend is kept for TearDown, which runs even when the assertion below
        // fails and the test body is skipped.
        previous_ = InstallBackend(&backend);
        SdlBackendOptions options;
        options.headless = true;
        options.assetsDir = folder_.path;
        options.dataDir = folder_.File("data");
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        RegisterScreen("probe", [this](ScreenObjects& objects) {
            objects.push_back(std::make_unique<InputProbe>(seen));
        });
        LoadScreen("probe");
        ApplyScreenChanges();
    }
    void TearDown() override {
        // The screens are reset while their backend is still open and installed; only then is it
        // closed and replaced.
        ResetScreens();
        backend.Close();
        InstallBackend(previous_);
    }
    static Script Parsed(std::string_view text) {
        std::string error;
        std::optional<Script> script = Script::Parse(text, "probe.txt", error);
        EXPECT_TRUE(script) << error;
        // ASSERT_TRUE needs a function that returns void, so a parse error is recorded above and
        // an empty script stands in for the result.
        return script.value_or(Script{});
    }

    // Declared before the loop, which is built with a reference to it.
    SdlBackend backend;
    GameLoop loop{backend, 32};
    std::vector<std::string> seen;

private:
    TempFolder folder_;
    PlatformBackend* previous_ = nullptr;
};

TEST_F(ProbedLoopTest, ATapIsADesignPointPressedInTheNextFrameOnly) {
    // The field is 1.5 times the design size, so (320, 120) becomes (480, 180) from the top, and
    // the probe, counting y from the bottom, sees 720 - 180 = 540. Likewise (0, 480) becomes (0,
    // 0). The press shows in the first of the two frames only, and the back key and the tap given
    // together arrive in one frame.
    const Script script = Parsed("frames 1\ntap 320 120\nframes 2\nback\ntap 0 480\nframes 1\n");
    ScriptRunner runner(loop);
    EXPECT_EQ(runner.Run(script), 0) << runner.failure;

    // 1280 × 720, its field 960 × 720: design (320, 120) is field pixel (480, 180 from the top).
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "press 480 540", "none", "press 0 0 back"}));
}

// The browser page runs a script one animation frame at a time: each Step
// runs the commands that need no frame and then at most one frame.
TEST_F(ProbedLoopTest, AScriptStepRunsAtMostOneFrame) {
    // The tap and the back key need no frame, so they run in the same Step as the third frame. The
    // `steps 3` command ends with the fourth step since the start, due at 4/32 = 0.125 s; that is
    // 7.5 frames, so it takes the eighth.
    const Script script = Parsed("frames 2\ntap 320 120\nback\nframes 1\nsteps 3\n");
    ScriptRunner runner(loop);
    runner.Start(script);
    std::vector<std::int64_t> framesAfterEachStep;
    // The Step that runs the last frame still returns true; the false that ends this loop comes
    // from a further call that runs no frame, as the eight entries in `seen` confirm.
    while (runner.Step()) {
        framesAfterEachStep.push_back(loop.frames);
    }
    EXPECT_EQ(runner.status(), 0) << runner.failure;
    // Frames of 1/60 s and steps of 1/32 s: after three frames one step has
    // run, and three more take five frames.
    EXPECT_EQ(framesAfterEachStep, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[2], "press 480 540 back");
}

// Asks the game to quit in its input step of frame `quitFrame` (from 1).
class QuittingScreen : public ScreenObject {
public:
    explicit QuittingScreen(int quitFrame) : quitFrame_(quitFrame) {}
    void InputStep() override {
        // Compares for equality, so the quit is asked for once, in that frame, and not again if
        // more frames follow.
        if (++frames_ == quitFrame_) {
            QuitApp();
        }
    }

private:
    int quitFrame_;
    int frames_ = 0;
};

TEST(ScriptRunnerTest, CommandsLeftWhenTheGameEndsAreAnErrorWithTheirLine) {
    TempFolder folder;
    const std::string shot = folder.File("shot.png");
    // The screen quits in frame 3. A last command cut short by that is no error, but commands
    // still waiting are: the message names the first one's line and counts those behind it. An
    // unmet `until` fails as well; after `frames 1` it gets the 2 frames its message reports. When
    // the script itself quits, the commands after it are dropped without an error.
    const struct {
        std::string script;
        int status;
        const char* failure;
    } cases[] = {
        {"frames 5\n", 0, ""},
        {"frames 5\nexpect luachon null\nframes 1\n", 1,
         "run.txt:2: the game ended before this command ran (and 1 more after it)"},
        {"frames 1\nuntil trangdau 50\n", 1, "run.txt:2: until trangdau: the game ended after 2 frames"},
        {"steps 100\nquit\n", 1, "run.txt:2: the game ended before this command ran"},
        {"quit\nframes 9\n", 0, ""},
        {"screenshot " + shot + "\nframes 1\n", 1, "run.txt:1: screenshot "},
    };
    for (const auto& c : cases) {
        // Each case gets its own backend, loop and screen, so the count to frame 3 starts afresh.
        SdlBackend backend;
        PlatformBackend* previous = InstallBackend(&backend);
        SdlBackendOptions options;
        options.headless = true;
        options.assetsDir = folder.path;
        options.dataDir = folder.File("data");
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        RegisterScreen("quitting", [](ScreenObjects& objects) {
            objects.push_back(std::make_unique<QuittingScreen>(3));
        });
        LoadScreen("quitting");
        ApplyScreenChanges();
        GameLoop loop(backend, 32);
        const std::optional<Script> script = Script::Parse(c.script, "run.txt", error);
        ASSERT_TRUE(script) << error;
        ScriptRunner runner(loop);
        EXPECT_EQ(runner.Run(*script), c.status) << c.script;
        // Only the start is compared, because the screenshot message goes on with a reason that
        // the case does not spell out.
        EXPECT_TRUE(runner.failure.starts_with(c.failure)) << c.script << runner.failure;
        ResetScreens();
        backend.Close();
        InstallBackend(previous);
    }
    EXPECT_FALSE(std::filesystem::exists(shot)) << "no empty picture is written before the first frame";
}

}  // namespace
