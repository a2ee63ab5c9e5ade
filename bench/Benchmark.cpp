// The benchmark command: runs the game and the bare SDL2 program (bare_sdl)
// beside each other in the same run, a few times each, and prints the median
// of every figure with its ratio to the bare program's:
//
// - first frame: from the start of the process to its first presented frame
//   (the game's first screen, and the intro's first frame);
// - frame rate on the intro's pictures, headless at 640 x 480 and 1280 x 720;
// - loading: the game's two loading frames (its screen's start and the
//   intro's hand-over) against plain decoding of the same picture files;
// - peak memory against the bare program's plus the decoded pictures;
// - the longest frame after the first of each run (at most 16 ms);
// - the whole first level as a timedemo at 640 x 480 and 1280 x 720,
//   against real time, with its longest frame and peak memory;
// - the text benchmark's medians (score text, notice board, dialog body).
//
// With a display, the first frame and frame rate are measured in a window as
// well. Run from the build folder: bench/zandrel_bench [--repeats N]
// [--game PATH] [--bare PATH] [--text-bench PATH] [--assets DIR].
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/ResourceCatalogue.h"

extern char** environ;

namespace {

struct Run {
    int status = -1;
    double firstFrameSeconds = 0;  // from the spawn to the line "first frame"
    double wallSeconds = 0;
    double peakMegabytes = 0;
    std::string output;
};

// Runs `arguments` with its standard output read here, timing the line
// "first frame" from the spawn, and its peak resident memory from the kernel.
Run Spawn(const std::vector<std::string>& arguments, const std::string& folder) {
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Screenshots a script takes land in the benchmark's own folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(got));
        if (run.firstFrameSeconds == 0 && run.output.find("first frame\n") != std::string::npos) {
            run.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

std::vector<double> ReadNumbers(const std::string& file) {
    std::vector<double> numbers;
    std::ifstream in(file);
    for (double value = 0; in >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Sum(const std::vector<double>& values, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to && i < values.size(); ++i) {
        sum += values[i];
    }
    return sum;
}

// The figures of one run of the game through its first screen, the intro and
// the hand-over to the title page.
struct GameFigures {
    double firstFrame = 0;       // seconds from start to the first screen's first frame
    double introFirstFrame = 0;  // seconds from start to the intro's first frame
    double framesPerSecond = 0;  // on the intro, its loading frames left out
    double loading = 0;          // seconds of the two loading frames
    double longestFrame = 0;     // seconds of the longest frame after the first
    double peakMegabytes = 0;
};

std::optional<GameFigures> GameFiguresOf(const Run& run, const std::string& frameTimesFile) {
    // Each line: the frame's seconds, what it drew (0 the consent screen,
    // 1 the intro, 2 another page of the game) and the seconds of its drawing.
    std::vector<double> frames;
    std::vector<int> drew;
    std::ifstream in(frameTimesFile);
    double seconds = 0;
    double drawingSeconds = 0;
    for (int what = 0; in >> seconds >> what >> drawingSeconds;) {
        frames.push_back(seconds);
        drew.push_back(what);
    }
    const auto firstIntro = std::find(drew.begin(), drew.end(), 1);
    if (run.status != 0 || firstIntro == drew.begin() || firstIntro == drew.end()) {
        return std::nullopt;
    }
    // The game screen starts at the end of the first screen's last frame;
    // the intro's frames follow, the last of them running the hand-over.
    const auto screenStart = static_cast<std::size_t>(firstIntro - drew.begin()) - 1;
    std::size_t introEnd = screenStart + 1;
    while (introEnd < drew.size() && drew[introEnd] == 1) {
        ++introEnd;
    }
    std::vector<double> intro(frames.begin() + static_cast<long>(screenStart) + 1,
                              frames.begin() + static_cast<long>(introEnd));
    const double usualFrame = Median(intro);
    GameFigures figures;
    figures.firstFrame = run.firstFrameSeconds;
    figures.introFirstFrame = run.firstFrameSeconds + Sum(frames, 1, screenStart + 2);
    // The frame rate past the intro's first second, when all its loading is done.
    const std::size_t from = std::min(screenStart + 1 + 60, introEnd - 1);
    const double drawing = Sum(frames, from, introEnd - 1);
    figures.framesPerSecond = drawing > 0 ? static_cast<double>(introEnd - 1 - from) / drawing : 0;
    // Loading: what the screen's start and the intro's frames took beyond a
    // usual frame.
    for (std::size_t i = screenStart; i < introEnd; ++i) {
        figures.loading += std::max(0.0, frames[i] - usualFrame);
    }
    if (frames.size() > 1) {
        figures.longestFrame = *std::max_element(frames.begin() + 1, frames.end());
    }
    figures.peakMegabytes = run.peakMegabytes;
    return figures;
}

struct BareFigures {
    double firstFrame = 0;
    double framesPerSecond = 0;
    double decodeSeconds = 0;
    double decodedMegabytes = 0;
    double peakMegabytes = 0;
};

std::optional<BareFigures> BareFiguresOf(const Run& run, const std::string& frameTimesFile) {
    const std::vector<double> frames = ReadNumbers(frameTimesFile);
    int pictures = 0;
    long long bytes = 0;
    double seconds = 0;
    const std::size_t at = run.output.find("decoded: ");
    if (run.status != 0 || frames.size() < 10 || at == std::string::npos ||
        std::sscanf(run.output.c_str() + at, "decoded: %d pictures, %lld bytes, %lf seconds", &pictures,
                    &bytes, &seconds) != 3) {
        return std::nullopt;
    }
    BareFigures figures;
    figures.firstFrame = run.firstFrameSeconds;
    // Frames 0 and 1 load the intro's pictures.
    const double drawing = Sum(frames, 2, frames.size());
    figures.framesPerSecond = drawing > 0 ? static_cast<double>(frames.size() - 2) / drawing : 0;
    figures.decodeSeconds = seconds;
    figures.decodedMegabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    figures.peakMegabytes = run.peakMegabytes;
    return figures;
}

void PrintFigure(const char* name, double game, double bare, const char* unit, const char* target) {
    std::printf("  %-34s game %10.3f %-4s bare %10.3f %-4s ratio %6.2f   %s\n", name, game, unit, bare, unit,
                bare > 0 ? game / bare : 0.0, target);
}

struct Paths {
    std::string game;
    std::string bare;
    std::string textBench;
    std::string assets;
    std::string work;
};

void WriteFile(const std::string& file, const std::string& text) {
    std::ofstream(file) << text;
}

// One figure of the goals table printed at the end: what was measured, the
// goal, and whether it is met.
struct Goal {
    std::string figure;
    std::string measured;
    std::string goal;
    bool met = false;
};
std::vector<Goal> goals;

std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

void AddGoal(const std::string& figure, const std::string& measured, const std::string& goal, bool met) {
    goals.push_back({figure, measured, goal, met});
}

// A run that failed has no figure: the goal is listed as not measured.
void AddUnmeasured(const std::string& figure, const std::string& goal) {
    goals.push_back({figure, "not measured (a run failed)", goal, false});
}

void PrintGoals() {
    std::printf("goals:\n");
    for (const Goal& goal : goals) {
        std::printf("  %-76s %-56s %-10s %s\n", goal.figure.c_str(), goal.measured.c_str(), goal.goal.c_str(),
                    goal.met ? "met" : "NOT MET");
    }
}

// The intro and hand-over figures at one size, headless or in a window.
void MeasureIntro(const Paths& paths, const std::string& size, bool headless, int repeats) {
    const std::string script = paths.work + "/intro.txt";
    WriteFile(script, "until trangdau 1000\nframes 30\n" + std::string(headless ? "" : "quit\n"));
    std::vector<double> first, introFirst, fps, loading, longest, peak;
    std::vector<double> bareFirst, bareFps, bareDecode, bareDecoded, barePeak;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const std::string gameTimes = paths.work + "/game-frames.txt";
        const std::string data =
            paths.work + "/data-" + std::to_string(repeat) + (headless ? "h" : "w") + size;
        std::filesystem::create_directories(data);
        std::vector<std::string> game = {paths.game,
                                         headless ? "--timedemo" : "--script",
                                         script,
                                         "--size",
                                         size,
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         data,
                                         "--set",
                                         "ads.blockAds=true",
                                         "--frame-times",
                                         gameTimes};
        const std::optional<GameFigures> g = GameFiguresOf(Spawn(game, paths.work), gameTimes);
        const std::string bareTimes = paths.work + "/bare-frames.txt";
        std::vector<std::string> bare = {paths.bare,
                                         "--assets",
                                         paths.assets,
                                         "--size",
                                         size,
                                         "--frames",
                                         "225",
                                         "--frame-times",
                                         bareTimes,
                                         "--decode",
                                         paths.work + "/pictures.txt"};
        if (headless) {
            bare.push_back("--headless");
        }
        const std::optional<BareFigures> b = BareFiguresOf(Spawn(bare, paths.work), bareTimes);
        if (!g || !b) {
            std::printf("  a run failed (%s)\n", !g ? "game" : "bare program");
            continue;
        }
        first.push_back(g->firstFrame * 1000);
        introFirst.push_back(g->introFirstFrame * 1000);
        fps.push_back(g->framesPerSecond);
        loading.push_back(g->loading * 1000);
        longest.push_back(g->longestFrame * 1000);
        peak.push_back(g->peakMegabytes);
        bareFirst.push_back(b->firstFrame * 1000);
        bareFps.push_back(b->framesPerSecond);
        bareDecode.push_back(b->decodeSeconds * 1000);
        bareDecoded.push_back(b->decodedMegabytes);
        barePeak.push_back(b->peakMegabytes);
    }
    std::printf("%s %s, medians of %zu runs:\n", headless ? "headless" : "window", size.c_str(),
                first.size());
    if (first.empty()) {
        if (headless && size == "1280x720") {
            AddUnmeasured("first frame headless (the first screen), against the bare program", "<= 1.2x");
            AddUnmeasured("the intro's first frame headless, against the bare program", "<= 1.2x");
            AddUnmeasured("longest frame after the first, intro included (1280x720, density 2)", "<= 16 ms");
        }
        return;
    }
    PrintFigure("first frame (first screen)", Median(first), Median(bareFirst), "ms", "target <= 1.2");
    PrintFigure("first frame (the intro's)", Median(introFirst), Median(bareFirst), "ms", "target <= 1.2");
    if (headless) {
        PrintFigure("frame rate on the intro", Median(fps), Median(bareFps), "fps", "target >= 1");
    } else {
        PrintFigure("frame rate on the intro (v-sync)", Median(fps), Median(bareFps), "fps", "");
    }
    PrintFigure("loading (start, intro, hand-over)", Median(loading), Median(bareDecode), "ms",
                "plain decoding");
    const double longestOfAll = *std::max_element(longest.begin(), longest.end());
    std::printf("  %-34s %.1f ms (the longest of the runs %.1f ms)   target <= 16\n",
                "longest frame after the first", Median(longest), longestOfAll);
    if (headless && size == "1280x720") {
        const double ratio = Median(bareFirst) > 0 ? Median(first) / Median(bareFirst) : 0;
        AddGoal("first frame headless (the first screen), against the bare program",
                Format("%.2fx (%.1f against %.1f ms)", ratio, Median(first), Median(bareFirst)), "<= 1.2x",
                ratio > 0 && ratio <= 1.2);
        // The bare program's first frame is the intro's: the game's intro
        // comes after its first screen.
        const double introRatio = Median(bareFirst) > 0 ? Median(introFirst) / Median(bareFirst) : 0;
        AddGoal("the intro's first frame headless, against the bare program",
                Format("%.2fx (%.1f against %.1f ms)", introRatio, Median(introFirst), Median(bareFirst)),
                "<= 1.2x", introRatio > 0 && introRatio <= 1.2);
        // Every run's frames count: no dropped frame, ever.
        AddGoal("longest frame after the first, intro included (1280x720, density 2)",
                Format("%.1f ms (median of the runs %.1f ms)", longestOfAll, Median(longest)), "<= 16 ms",
                longestOfAll <= 16);
    }
    if (headless) {
        PrintFigure("peak memory (bare: + decoded)", Median(peak), Median(barePeak) + Median(bareDecoded),
                    "MB", "target <= 1.2");
    }
}

void MeasureLevel(const Paths& paths, const std::string& levelScript, const std::string& size, int repeats) {
    std::vector<double> speed, longest, peak;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const std::string data = paths.work + "/level-" + size + "-" + std::to_string(repeat);
        const std::string times = paths.work + "/level-frames.txt";
        std::filesystem::create_directories(data);
        const Run run = Spawn({paths.game, "--timedemo", levelScript, "--size", size, "--seed", "1",
                               "--data-dir", data, "--set", "ads.blockAds=true", "--frame-times", times},
                              paths.work);
        long long frames = 0;
        long long steps = 0;
        double seconds = 0;
        const std::size_t at = run.output.rfind("timedemo: ");
        if (run.status != 0 || at == std::string::npos ||
            std::sscanf(run.output.c_str() + at, "timedemo: %lld frames, %lld activity steps, %lf seconds",
                        &frames, &steps, &seconds) != 3 ||
            seconds <= 0) {
            std::printf("  the level run failed (status %d)\n", run.status);
            continue;
        }
        speed.push_back(static_cast<double>(frames) / 60.0 / seconds);
        // Each line holds a frame's seconds, what it drew and the seconds of its drawing.
        const std::vector<double> numbers = ReadNumbers(times);
        double longestFrame = 0;
        for (std::size_t i = 3; i < numbers.size(); i += 3) {
            longestFrame = std::max(longestFrame, numbers[i]);
        }
        longest.push_back(longestFrame * 1000);
        peak.push_back(run.peakMegabytes);
    }
    std::printf("whole first level as a timedemo, headless %s, medians of %zu runs:\n", size.c_str(),
                speed.size());
    const std::string figure = "a whole first level at " + size + ", headless, against real time";
    if (size == "1280x720") {
        if (speed.empty()) {
            AddUnmeasured(figure, ">= 15x");
        } else {
            AddGoal(figure, Format("%.1fx", Median(speed)), ">= 15x", Median(speed) >= 15);
        }
    }
    if (!speed.empty()) {
        std::printf("  %-34s %.1fx real time   target >= 15\n", "game speed", Median(speed));
        std::printf("  %-34s %.1f ms   target <= 16\n", "longest frame after the first", Median(longest));
        std::printf("  %-34s %.1f MB\n", "peak memory", Median(peak));
    }
}

// --- Against the replayed frames ------------------------------------------------

// How a page is reached from the start, by a script; the frames after it
// draw that page, unchanging but for what moves on it.
struct PageScript {
    const char* name;
    const char* script;
};
constexpr PageScript kTitlePage{"title", "until trangdau 400\nframes 30\n"};
// The play page two seconds after it opened, the hook swinging.
constexpr PageScript kPlayPage{"play",
                               "until trangdau 400\ntap 207 211\nuntil trangmuaban 400\ntap 595 435\n"
                               "until trangsanchoi 400\nsteps 64\n"};
constexpr int kCapturedFrames = 60;
constexpr int kTimedFrames = 300;  // the game's frames timed, and the replays' (5 passes of the capture)

std::vector<std::string> GameRun(const Paths& paths, const std::string& script, const std::string& size,
                                 const std::string& data) {
    std::filesystem::create_directories(data);
    return {paths.game, "--headless", "--script",   script, "--size", size,
            "--seed",   "1",          "--data-dir", data,   "--set",  "ads.blockAds=true"};
}

// Runs the game's script `script` once more, capturing its draws from the
// line `capture` on; answers the capture's file, empty when the run failed.
std::string CaptureRun(const Paths& paths, const std::string& name, const std::string& script,
                       const std::string& size, const std::vector<std::string>& more) {
    const std::string folder = paths.work + "/capture-" + name;
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/script.txt", script);
    std::vector<std::string> game = GameRun(paths, folder + "/script.txt", size, folder + "/data");
    game.insert(game.end(), more.begin(), more.end());
    game.insert(game.end(), {"--capture-draws", folder + "/draws.txt"});
    const Run run = Spawn(game, folder);
    return run.status == 0 ? folder + "/draws.txt" : std::string();
}

// The bare program replaying `capture`: its run (peak memory) and the mean
// seconds of a replayed frame.
struct Replay {
    Run run;
    double frameSeconds = 0;
};

std::optional<Replay> ReplayCapture(const Paths& paths, const std::string& capture, bool cheap, int passes) {
    std::vector<std::string> bare = {paths.bare,   "--replay", capture,
                                     "--headless", "--repeat", std::to_string(passes)};
    if (cheap) {
        bare.push_back("--cheap");
    }
    Replay replay{Spawn(bare, paths.work), 0};
    int frames = 0;
    double seconds = 0;
    const std::size_t at = replay.run.output.rfind("replayed: ");
    if (replay.run.status != 0 || at == std::string::npos ||
        std::sscanf(replay.run.output.c_str() + at, "replayed: %d frames, %lf seconds", &frames, &seconds) !=
            2 ||
        frames == 0) {
        return std::nullopt;
    }
    replay.frameSeconds = seconds / frames;
    return replay;
}

// Prints how far each replay's pixels are from the game's own frames; true
// when both could be compared.
bool PrintReplayPixels(const Paths& paths, const std::string& capture) {
    bool compared = true;
    for (const bool cheap : {false, true}) {
        std::vector<std::string> bare = {paths.bare, "--replay", capture, "--headless", "--verify"};
        if (cheap) {
            bare.push_back("--cheap");
        }
        const Run run = Spawn(bare, paths.work);
        const std::size_t at = run.output.rfind("differing: ");
        long long pixels = 0;
        int framesDiffering = 0;
        int frames = 0;
        int largest = 0;
        if (run.status != 0 || at == std::string::npos ||
            std::sscanf(run.output.c_str() + at,
                        "differing: %lld pixels in %d of %d frames, largest difference %d", &pixels,
                        &framesDiffering, &frames, &largest) != 4) {
            std::printf("  %s replay: its pixels could not be compared\n", cheap ? "cheap" : "plain");
            compared = false;
            continue;
        }
        std::printf(
            "  %s replay's pixels against the game's frames: %lld differ, in %d of %d frames "
            "(largest difference %d)\n",
            cheap ? "cheap" : "plain", pixels, framesDiffering, frames, largest);
    }
    return compared;
}

// The game drawing `page` at `size`, frame after frame, against its frames
// replayed plainly and cheaply by the bare program. Each side's figure is the
// mean time of drawing a frame over 300 frames (the replays: 5 passes over
// the 60 frames captured): the game's from the start of its drawing to its
// end (the uploads of pictures decoded ahead, the page's draw calls and the
// renderer's flush), the replay's from the start of its frame to the end of
// its flush. The game's whole frame, its activity steps included, is printed
// beside it.
void MeasureDrawing(const Paths& paths, const PageScript& page, const std::string& size, int repeats) {
    const std::string name = std::string(page.name) + "-" + size;
    const std::string figure = std::string("drawing the ") + page.name + " page at " + size +
                               " against the same pixels drawn cheaply";
    std::printf("drawing the %s page, headless %s, against its frames replayed (medians of %d runs):\n",
                page.name, size.c_str(), repeats);
    const std::string capture = CaptureRun(
        paths, name, std::string(page.script) + "capture 1\nframes " + std::to_string(kCapturedFrames) + "\n",
        size, {});
    if (capture.empty() || !PrintReplayPixels(paths, capture)) {
        std::printf("  the capture or its replay failed\n");
        AddUnmeasured(figure, "<= 1.2x");
        return;
    }
    const std::string script = paths.work + "/timed-" + name + ".txt";
    WriteFile(script, std::string(page.script) + "frames " + std::to_string(kTimedFrames) + "\n");
    std::vector<double> game, wholeFrame, plain, cheap;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const std::string times = paths.work + "/timed-frames.txt";
        std::vector<std::string> arguments =
            GameRun(paths, script, size, paths.work + "/timed-" + name + "-" + std::to_string(repeat));
        arguments.insert(arguments.end(), {"--frame-times", times});
        const Run run = Spawn(arguments, paths.work);
        // Each line holds a frame's seconds, what it drew and the seconds of
        // its drawing: the last 300 frames are the page's.
        const std::vector<double> numbers = ReadNumbers(times);
        const std::optional<Replay> p = ReplayCapture(paths, capture, false, kTimedFrames / kCapturedFrames);
        const std::optional<Replay> c = ReplayCapture(paths, capture, true, kTimedFrames / kCapturedFrames);
        if (run.status != 0 || numbers.size() < 3 * kTimedFrames || !p || !c) {
            std::printf("  a run failed\n");
            continue;
        }
        double frameSeconds = 0;
        double drawingSeconds = 0;
        for (std::size_t i = numbers.size() - 3 * kTimedFrames; i < numbers.size(); i += 3) {
            frameSeconds += numbers[i];
            drawingSeconds += numbers[i + 2];
        }
        wholeFrame.push_back(frameSeconds / kTimedFrames * 1000);
        game.push_back(drawingSeconds / kTimedFrames * 1000);
        plain.push_back(p->frameSeconds * 1000);
        cheap.push_back(c->frameSeconds * 1000);
    }
    if (game.empty()) {
        AddUnmeasured(figure, "<= 1.2x");
        return;
    }
    PrintFigure("drawing, against the cheap replay", Median(game), Median(cheap), "ms", "target <= 1.2");
    PrintFigure("drawing, against the plain replay", Median(game), Median(plain), "ms", "");
    PrintFigure("whole frame, against the cheap replay", Median(wholeFrame), Median(cheap), "ms",
                "(with the game's steps)");
    const double ratio = Median(game) / Median(cheap);
    AddGoal(figure,
            Format("%.2fx (%.3f against %.3f ms)", ratio, Median(game), Median(cheap)) +
                Format(", plain replay %.2fx", Median(game) / Median(plain)),
            "<= 1.2x", ratio <= 1.2);
}

// Peak memory at density 3 against a bare program that holds only the
// pictures drawn: the bare program replaying, plainly, a capture of every
// 2nd frame of the very same run (each picture of the intro shows for 3 or 4
// frames, a page for many more), so that it loads every picture the run
// draws, and keeps them all.
void MeasureMemory(const Paths& paths, const std::string& name, const std::string& folder,
                   const std::string& script, int repeats) {
    const std::string figure = "peak memory at density 3 " + name + ", against the pictures drawn";
    std::printf("peak memory at density 3, 1280x720, %s (medians of %d runs):\n", name.c_str(), repeats);
    std::string text;
    {
        std::ifstream in(script);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string capture =
        CaptureRun(paths, "memory-" + folder, "capture 2\n" + text, "1280x720", {"--density", "3"});
    std::vector<double> game, floor;
    for (int repeat = 0; repeat < repeats && !capture.empty(); ++repeat) {
        std::vector<std::string> arguments = GameRun(
            paths, script, "1280x720", paths.work + "/memory-" + folder + "-" + std::to_string(repeat));
        arguments.insert(arguments.end(), {"--density", "3"});
        const Run run = Spawn(arguments, paths.work);
        const std::optional<Replay> bare = ReplayCapture(paths, capture, false, 1);
        if (run.status != 0 || !bare) {
            std::printf("  a run failed\n");
            continue;
        }
        game.push_back(run.peakMegabytes);
        floor.push_back(bare->run.peakMegabytes);
    }
    if (game.empty()) {
        AddUnmeasured(figure, "<= 1.3x");
        return;
    }
    PrintFigure("peak memory (bare: the pictures drawn)", Median(game), Median(floor), "MB", "target <= 1.3");
    const double ratio = Median(game) / Median(floor);
    AddGoal(figure, Format("%.2fx (%.0f against %.0f MB)", ratio, Median(game), Median(floor)), "<= 1.3x",
            ratio <= 1.3);
}

void MeasureText(const Paths& paths) {
    std::printf("text composition (text_bench, medians of 5 repetitions):\n");
    if (paths.textBench.empty() || !std::filesystem::exists(paths.textBench)) {
        std::printf("  skipped: no text_bench\n");
        return;
    }
    const Run run = Spawn({paths.textBench, "--benchmark_repetitions=5",
                           "--benchmark_report_aggregates_only=true", "--benchmark_filter=.*"},
                          paths.work);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("_median") != std::string::npos) {
            std::printf("  %s\n", line.c_str());
        }
    }
    std::printf("  targets: score text under 10 us, notice board under 60 us\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    Paths paths{(here.parent_path() / "zandrel").string(), (here / "bare_sdl").string(),
                (here / "text_bench").string(), (here.parent_path() / "assets").string(), ""};
    std::string levelScript = std::string(ZANDREL_SOURCE_DIR) + "/demo/level.txt";
    int repeats = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--repeats") {
            repeats = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--game") {
            paths.game = argv[i + 1];
        } else if (option == "--bare") {
            paths.bare = argv[i + 1];
        } else if (option == "--text-bench") {
            paths.textBench = argv[i + 1];
        } else if (option == "--assets") {
            paths.assets = argv[i + 1];
        } else if (option == "--level") {
            levelScript = argv[i + 1];
        } else {
            std::fprintf(stderr, "zandrel_bench: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    // The programs run in the benchmark's own folder.
    for (std::string* path : {&paths.game, &paths.bare, &paths.textBench, &paths.assets, &levelScript}) {
        *path = std::filesystem::absolute(*path).string();
    }
    char folder[] = "/tmp/zandrel-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    paths.work = folder;
    // What the bare program decodes: every picture the game loads but the
    // intro's, whose loading it times itself.
    std::set<std::string> intro;
    for (const std::string& path : ResourceCatalogue::MemberPaths(ImageId::HangSanXuat)) {
        intro.insert(path);
    }
    intro.insert(std::string(ResourceCatalogue::Path(ImageId::NenGioiThieu)));
    std::ofstream pictures(paths.work + "/pictures.txt");
    for (const ImageAsset& image : ResourceCatalogue::AllImages()) {
        if (!intro.contains(image.path)) {
            pictures << image.path << '\n';
        }
    }
    pictures.close();

    std::printf("zandrel_bench: %s against %s, %d runs of each\n", paths.game.c_str(), paths.bare.c_str(),
                repeats);
    for (const char* size : {"640x480", "1280x720"}) {
        MeasureIntro(paths, size, true, repeats);
    }
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        MeasureIntro(paths, "1280x720", false, repeats);
    } else {
        std::printf("window: skipped (no display)\n");
    }
    for (const char* size : {"640x480", "1280x720"}) {
        MeasureLevel(paths, levelScript, size, repeats);
    }
    MeasureDrawing(paths, kTitlePage, "1280x720", repeats);
    MeasureDrawing(paths, kPlayPage, "1280x720", repeats);
    MeasureDrawing(paths, kPlayPage, "640x480", repeats);
    const std::string titleScript = paths.work + "/to-title.txt";
    WriteFile(titleScript, kTitlePage.script);
    MeasureMemory(paths, "to the title page", "title", titleScript, repeats);
    MeasureMemory(paths, "through a level", "level", levelScript, repeats);
    MeasureText(paths);
    PrintGoals();
    std::filesystem::remove_all(paths.work);
    return 0;
}
