#include "app/desktop/Application.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/GameLoop.h"
#include "app/GameStart.h"
#include "app/RunRecorder.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "catalogue/ResourceCatalogue.h"
#include "platform/PrintableText.h"
#include "platform/ScreenDriver.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// A script's non-zero status of whatever value is folded into kStatusFailed at the end of Run;
// kStatusBadInput is answered before the first frame.
constexpr int kStatusFailed = 1;
constexpr int kStatusBadInput = 2;
// The headless screen when no size is asked for.
constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;

// Every picture and sound of the catalogue, with the sizes the game depends on.
std::vector<KnownResource> KnownResources() {
    std::vector<KnownResource> known;
    for (const ImageAsset& image : ResourceCatalogue::AllImages()) {
        const ImageGroup& group = *image.group;
        // The second field tells pictures (false) from sounds (true). A picture whose group has no
        // fixed size is listed as 0 x 0, as the sounds are.
        known.push_back(
            {image.path, false, group.fixedSize ? group.width : 0, group.fixedSize ? group.height : 0});
    }
    for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
        known.push_back({std::string(sound.path), true, 0, 0});
    }
    return known;
}

// The surface and underground pictures of the five locations: large, and
// two of them drawn in a level. Each is decoded when its level is chosen.
constexpr ImageId kLocationPictures[] = {
    ImageId::MDBienCa, ImageId::MDDongBang, ImageId::MDRungNui, ImageId::MDSaMac, ImageId::MDThaoNguyen,
    ImageId::LDBienCa, ImageId::LDDongBang, ImageId::LDRungNui, ImageId::LDSaMac, ImageId::LDThaoNguyen,
};

template <std::size_t N>
bool IsOneOf(ImageId id, const ImageId (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Pictures of pages and effects that many runs never show (the help page
// in each language, the explosion): decoded ahead after the rest, so that
// they hold no room among the pictures decoded ahead while the pages every
// run shows wait for theirs.
constexpr ImageId kSeldomPictures[] = {
    ImageId::TroGiupChoiE,
    ImageId::TroGiupChoiV,
    ImageId::NoBoom,
};

// Pictures the catalogue lists beside another page's, decoded ahead just
// before the picture named with them, where the pages first draw them: the
// page-turn arrows on the shop, before its dialog box; the settings page's
// background, which is the notice board's too and so opens every level,
// after the shop, with the board.
constexpr std::pair<ImageId, ImageId> kDecodedBefore[] = {
    {ImageId::ChuyenTrang, ImageId::NenHoiThoai},
    {ImageId::NenCaiDat, ImageId::BangThongBao},
};

// The glyphs of the bitmap fonts: hundreds of small pictures, of which a
// run reads a few dozen to compose its texts. Decoded when first read, they
// leave the pictures decoded ahead to the pages'.
bool IsGlyph(const ImageAsset& image) {
    return image.group->source == ImageSource::Glyph;
}

// Every glyph, in the order the game loads them all as its game screen
// starts (by member number, the fonts in the catalogue's order): their files
// are read into memory ahead of that.
std::vector<std::string> GlyphPictures() {
    const std::vector<ImageAsset> images = ResourceCatalogue::AllImages();
    std::vector<std::pair<int, std::size_t>> glyphs;  // member number, place in the catalogue
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (IsGlyph(images[i])) {
            glyphs.emplace_back(images[i].member, i);
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    std::vector<std::string> paths;
    for (const auto& [member, i] : glyphs) {
        paths.push_back(images[i].path);
    }
    return paths;
}

// The pictures decoded only when the game asks for them: the locations'
// (when their level is chosen) and the glyphs (when read).
std::vector<std::string> PicturesOnDemand() {
    std::vector<std::string> paths = GlyphPictures();
    for (const ImageId id : kLocationPictures) {
        paths.emplace_back(ResourceCatalogue::Path(id));
    }
    return paths;
}

// The pictures decoded ahead while the consent screen waits, in the order
// the screens need them: the stand-in services' that these settings will
// show (the consent form, the full-screen ads and their close control, the
// banner; a picture decoded ahead and never drawn would hold its memory and
// its room among the pictures decoded ahead for the whole run), then the
// catalogue's order, which is the game's (the intro, the message box, the
// title page and on), the seldom ones last, the pictures on demand left out.
bool ConsentFormShown(const Settings& settings) {
    return settings.simulatedConsent.update == SimulatedConsentAnswer::Required &&
           settings.simulatedConsent.formAvailable;
}

std::vector<std::string> PicturesAhead(const Settings& settings) {
    const bool ads = !settings.blockAds;
    const bool interstitial = ads && !settings.interAnroid.empty();
    const bool rewarded = ads && !settings.rewardAndroid.empty();
    const std::pair<ImageId, bool> services[] = {
        {ImageId::ConsentForm, ConsentFormShown(settings)},
        {ImageId::HouseAd, interstitial},
        {ImageId::HouseAdVideo, rewarded},
        {ImageId::HouseAdBanner, ads && settings.useBanner && !settings.bannerAndroid.empty()},
        {ImageId::CloseControl, interstitial || rewarded},
    };
    // The intro's background is decoded before them all (picturesFirst).
    std::vector<std::string> paths;
    for (const auto& [id, shown] : services) {
        if (shown) {
            paths.emplace_back(ResourceCatalogue::Path(id));
        }
    }
    std::vector<std::string> seldom;
    for (const ImageAsset& image : ResourceCatalogue::AllImages()) {
        const bool service =
            std::any_of(std::begin(services), std::end(services),
                        [&image](const auto& entry) { return entry.first == image.group->id; });
        const bool first = image.group->id == ImageId::NenGioiThieu;
        for (const auto& [picture, before] : kDecodedBefore) {
            if (image.group->id == before && image.member <= image.group->first) {
                const std::vector<std::string> members = ResourceCatalogue::MemberPaths(picture);
                if (members.empty()) {
                    paths.emplace_back(ResourceCatalogue::Path(picture));
                }
                paths.insert(paths.end(), members.begin(), members.end());
            }
        }
        const bool moved =
            std::any_of(std::begin(kDecodedBefore), std::end(kDecodedBefore),
                        [&image](const auto& entry) { return entry.first == image.group->id; });
        if (!service && !first && !moved && !IsOneOf(image.group->id, kLocationPictures) && !IsGlyph(image)) {
            (IsOneOf(image.group->id, kSeldomPictures) ? seldom : paths).push_back(image.path);
        }
    }
    paths.insert(paths.end(), seldom.begin(), seldom.end());
    return paths;
}

// The settings from the file and the overrides, or those a script sets up.
Settings ReadSettings(const Application::Options& options, const Script* script) {
    Settings settings;
    if (script != nullptr && script->setup.settings) {
        settings.ReadText(*script->setup.settings, "the settings of " + PrintableText(script->file),
                          std::cerr);
    } else {
        const bool given = !options.settingsFile.empty();
        settings = GameStart::ReadSettings(
            given ? options.settingsFile : SdlBackend::InstalledFile(GameStart::kSettingsFileName), given,
            options.settingOverrides, std::cerr);
    }
    return settings;
}

// A script's set-up lines take the place of the matching options; a value
// given on the command line as well is named in one line.
void ApplyScriptSetup(const Script& script, Application::Options& options) {
    const ScriptSetup& setup = script.setup;
    if (setup.seed) {
        // Silent when both agree: --seed 7 with a script seed of 7 prints nothing, 7 against 9
        // prints the line.
        if (options.seed && *options.seed != *setup.seed) {
            std::cerr << "zandrel: " << script.file << " sets up seed " << *setup.seed
                      << ", which replaces --seed " << *options.seed << '\n';
        }
        options.seed = setup.seed;
    }
    // The height is read on the strength of the width alone, so a script's set-up must hold both
    // or neither.
    if (setup.width) {
        options.width = *setup.width;
        options.height = *setup.height;
    }
    if (setup.stepRate) {
        options.stepRate = *setup.stepRate;
    }
    // Only the message belongs here. The replacement itself happens in ReadSettings, which asks
    // the script first.
    if (setup.settings && (!options.settingsFile.empty() || !options.settingOverrides.empty())) {
        std::cerr << "zandrel: " << script.file
                  << " sets up its settings, which replace the settings file and --set\n";
    }
    // Again only the message: Run later points the backend's data folder at the new one and leaves
    // options.dataDir as it was.
    if (setup.store && !options.dataDir.empty()) {
        std::cerr << "zandrel: " << script.file << " starts from a store of its own, in a folder of its own; "
                  << "--data-dir " << options.dataDir << " is left alone\n";
    }
}

// A new empty folder for a script's store; empty when none can be made.
std::string NewStoreFolder() {
    std::error_code error;
    // With no temporary directory to be found the path is empty, and the pattern then names a
    // folder below the current one.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "zandrel-replay-XXXXXX").string();
    // mkdtemp writes the generated name over the X's in the string's own buffer, so after success
    // `pattern` is the name of the folder.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void RemoveStoreFolder(const std::string& folder) {
    // An empty name means that no folder was made, so Run can call this whether or not the script
    // had a store. Errors are dropped: a failed clean-up does not change the exit status.
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

// The store's values as one JSON object.
std::string StoreJson(const FileStore& store) {
    // Starting from an object makes an empty store come out as {} and not as null.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : store.values()) {
        values[key] = value;
    }
    // The -1 keeps the text on one line, and the replace handler puts a substitute character for
    // invalid UTF-8, where the default would throw.
    return values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Compares the files themselves, so two spellings of a path or a link still match. If one of
    // them does not exist the answer is false, which lets a new recording file through.
    return std::filesystem::equivalent(a, b, error);
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

std::optional<int> Application::ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App app("Zandrel, a 2D arcade mining game.", "zandrel");
    std::string size;
    std::string seed;
    app.add_flag("--headless", options.headless,
                 "Run without a window or audio device, on a simulated clock");
    auto* script =
        app.add_option("--script", options.script, "Run the automation script FILE")->type_name("FILE");
    auto* timedemo = app.add_option("--timedemo", options.timedemo,
                                    "Run the script FILE headless, as fast as possible, and print "
                                    "frames, activity steps, seconds and frames per second")
                         ->type_name("FILE");
    script->excludes(timedemo);
    app.add_option("--record", options.record,
                   "Record the run in FILE, as a script that replays it (--script FILE)")
        ->type_name("FILE");
    auto* sizeOption =
        app.add_option("--size", size,
                       "Window (or headless screen) size; default the largest 4:3 size that fits the "
                       "desktop, headless 1280x720")
            ->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    auto* stretchFlag = app.add_flag(
        "--stretch", options.stretch,
        "Stretch the game over the whole window instead of keeping its 4:3 shape with the scenery beside it");
    app.add_flag("--bars", options.bars,
                 "Keep the game's 4:3 shape between dark bars instead of the scenery beside it")
        ->excludes(stretchFlag);
    bool blend = false;
    bool noBlend = false;
    auto* blendOption = app.add_flag("--blend", blend,
                                     "Draw what moves blended between activity steps, headless too (a "
                                     "window does by default)");
    auto* noBlendOption =
        app.add_flag("--no-blend", noBlend, "Draw every frame at the latest activity step, in a window too");
    blendOption->excludes(noBlendOption);
    app.add_option("--density", options.density,
                   "Pixels per design unit of the pictures, 1 to 3 (default: from the screen size)")
        ->check(CLI::Range(1, 3).description(""))
        ->type_name("N");
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random generator, for repeatable runs")->type_name("N");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default: the per-user data folder)")
        ->type_name("DIR");
    app.add_option("--assets", options.assetsDir,
                   "Folder of the images and sounds (default: beside the program)")
        ->type_name("DIR");
    app.add_option("--step-rate", options.stepRate, "Activity steps per second, 1 to 1000, default 32")
        ->check(CLI::Range(1, 1000).description(""))
        ->type_name("N");
    app.add_option("--frame-times", options.frameTimes,
                   "Write the seconds of every frame, what it drew and the seconds of its drawing to FILE, "
                   "one frame a line, and print \"first frame\" when the first frame is shown (for the "
                   "benchmark)")
        ->type_name("FILE");
    app.add_option("--capture-draws", options.captureDraws,
                   "Write the draw calls of the frames a script's capture lines choose to FILE, with each "
                   "frame's picture beside it (for the benchmark's replays)")
        ->type_name("FILE");
    app.add_option("--settings", options.settingsFile,
                   "Settings file (default: zandrel.json beside the program)")
        ->type_name("FILE");
    app.add_option("--set", options.settingOverrides,
                   "Override one setting, for example --set ads.useBanner=false (repeatable)")
        ->type_name("KEY=VALUE");
    app.add_option("--output-dir", options.outputDir,
                   "Folder of the screenshots and dumps a script writes (default: the current folder)")
        ->type_name("DIR");
    app.add_flag("--any-output-path", options.anyOutputPath,
                 "Let the script write its screenshots and dumps at absolute paths and paths with \"..\"");
    try {
        app.parse(argc, argv);
        if (*sizeOption && !Script::ParseSize(size, options.width, options.height)) {
            throw CLI::ValidationError("--size", "expects WxH, for example 1280x720, got \"" + size + "\"");
        }
        if (*seedOption) {
            std::uint64_t value = 0;
            if (!Script::ParseSeed(seed, value)) {
                throw CLI::ValidationError(
                    "--seed", "expects a whole number from 0 to 18446744073709551615, got \"" + seed + "\"");
            }
            options.seed = value;
        }
        if (*blendOption || *noBlendOption) {
            options.blend = blend;
        }
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "zandrel: " << error.what() << "\n\n" << app.help();
        return kStatusBadInput;
    }
    if (!options.timedemo.empty()) {
        options.headless = true;
    }
    return std::nullopt;
}

int Application::Run(int argc, char** argv) {
    Options options;
    // The optional is tested, not the number in it: the 0 that follows --help must end the program
    // too.
    if (const std::optional<int> status = ParseCommandLine(argc, argv, options)) {
        return *status;
    }
    return Run(options);
}

int Application::Run(const Options& options) {
    return Run(options, nullptr);
}

int Application::Run(const Options& given, FrameObserver* observer) {
    Options options = given;
    // The whole script is read and checked before anything runs.
    const std::string& scriptFile = options.timedemo.empty() ? options.script : options.timedemo;
    std::optional<Script> script;
    if (!scriptFile.empty()) {
        std::string error;
        script = Script::Read(scriptFile, error);
        if (script && !script->PlaceOutputs(options.outputDir, options.anyOutputPath, error)) {
            script.reset();
        }
        if (!script) {
            std::cerr << "zandrel: " << error << '\n';
            return kStatusBadInput;
        }
        ApplyScriptSetup(*script, options);
    }

    RunRecorder recorder;
    if (!options.record.empty()) {
        std::string error;
        if (!scriptFile.empty() && SameFile(options.record, scriptFile)) {
            std::cerr << "zandrel: " << options.record
                      << ": the recording would overwrite the script it runs\n";
            return kStatusBadInput;
        }
        if (!recorder.Open(options.record, error)) {
            std::cerr << "zandrel: " << error << '\n';
            return kStatusBadInput;
        }
    }
    // A script's store is played on a copy in a folder of its own, never on
    // the player's saved game.
    std::string storeFolder;
    if (script && script->setup.store) {
        storeFolder = NewStoreFolder();
        if (storeFolder.empty()) {
            std::cerr << "zandrel: no folder for the store of " << script->file << '\n';
            return kStatusBadInput;
        }
    }

    SdlBackend backend;
    PlatformBackend* previous = InstallBackend(&backend);
    SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    const bool defaultSize = options.width <= 0 || options.height <= 0;
    backendOptions.width = defaultSize && options.headless ? kHeadlessWidth : options.width;
    backendOptions.height = defaultSize && options.headless ? kHeadlessHeight : options.height;
    backendOptions.fullscreen = options.fullscreen;
    backendOptions.stretch = options.stretch;
    backendOptions.bars = options.bars;
    backendOptions.density = options.density;
    backendOptions.assetsDir =
        options.assetsDir.empty() ? SdlBackend::InstalledAssetsDir() : options.assetsDir;
    backendOptions.dataDir = storeFolder.empty() ? options.dataDir : storeFolder;
    backendOptions.recordEvents = script.has_value();
    backendOptions.knownResources = KnownResources();
    backendOptions.picturesOnDemand = PicturesOnDemand();
    backendOptions.picturesReadAhead = GlyphPictures();
    for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
        backendOptions.soundsReadAhead.emplace_back(sound.path);
    }
    // The intro's background (and its scenery beside the field) is the
    // largest picture of the first screens, drawn with the intro's first
    // frame: its decode starts first of all, before the screen opens, and
    // then that of the first picture of its company logo's animation. Until
    // the intro's first frame, only they are uploaded: the logo's other
    // pictures follow a few a frame as the animation runs.
    backendOptions.picturesFirst = {std::string(ResourceCatalogue::Path(ImageId::NenGioiThieu)),
                                    ResourceCatalogue::MemberPath(ImageId::HangSanXuat, 1)};
    backendOptions.captureFile = options.captureDraws;
    // A recording and a script that names its size keep the screen exactly.
    backendOptions.screenAsAsked = recorder.open() || (script && script->setup.width);
    std::string error;
    if (!backend.Open(backendOptions, error)) {
        InstallBackend(previous);
        RemoveStoreFolder(storeFolder);
        std::cerr << "zandrel: no display to open a window on (" << error
                  << "); run with --headless to play without one.\n";
        return kStatusBadInput;
    }
    if (!storeFolder.empty()) {
        const nlohmann::json values = nlohmann::json::parse(*script->setup.store, nullptr, false);
        for (const auto& [key, value] : values.items()) {
            backend.store().Set(key, value.get<std::string>());
        }
        backend.store().Flush();
    }
    const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
    backend.SeedRandom(seed);
    ClearScheduledCalls();

    GameStart start(ReadSettings(options, script ? &*script : nullptr), std::cerr);
    const Settings& settings = start.settings;
    backend.StartDecodingAhead(PicturesAhead(settings));
    // The consent screen draws its form: it is uploaded with the intro's pictures.
    if (ConsentFormShown(settings)) {
        backend.UploadFirst({std::string(ResourceCatalogue::Path(ImageId::ConsentForm))});
    }
    // The game screen's layout is computed once, for the size it starts with.
    start.Begin([&backend] {
        backend.FixScreenSize();
        backend.GameScreenStarts();
    });

    if (recorder.open()) {
        recorder.WriteHeader({seed, backend.ScreenWidth(), backend.ScreenHeight(), options.stepRate,
                              settings.applied.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                              StoreJson(backend.store())});
    }
    GameLoop loop(backend, options.stepRate);
    if (!options.frameTimes.empty()) {
        loop.recordFrameTimes = true;
        loop.frameSeconds.reserve(1 << 16);
        loop.frameDrew.reserve(1 << 16);
        loop.frameDrawSeconds.reserve(1 << 16);
    }
    loop.recorder = recorder.open() ? &recorder : nullptr;
    loop.blend = options.blend.value_or(!options.headless);
    int status = 0;
    bool quitCommanded = false;
    const auto began = std::chrono::steady_clock::now();
    if (script) {
        // A replay in a window plays the recorded input only; the game takes
        // the window's again after it.
        backend.IgnoreWindowInput(script->setup.recording);
        ScriptRunner runner(loop);
        status = runner.Run(*script);
        quitCommanded = runner.QuitCommanded();
        backend.IgnoreWindowInput(false);
        if (status != 0) {
            std::cerr << "zandrel: " << runner.failure << '\n';
        }
    }
    if (observer != nullptr && status == 0 && !quitCommanded) {
        bool watching = true;
        while (watching && !loop.Ended()) {
            observer->BeforeFrame(backend);
            loop.RunFrame();
            watching = observer->AfterFrame(loop);
        }
        quitCommanded = true;  // the observer's run is the whole run
    }
    // With a window, the game goes on after its script until it is closed.
    if (!options.headless && status == 0 && !quitCommanded) {
        while (!loop.Ended()) {
            loop.RunFrame();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    recorder.Close();
    if (script && !script->cutNote.empty()) {
        std::cerr << "zandrel: " << script->cutNote << '\n';
    }

    ResetScreens();
    ClearScheduledCalls();
    start.End();
    backend.Close();
    InstallBackend(previous);
    if (!options.frameTimes.empty()) {
        std::ofstream out(options.frameTimes);
        for (std::size_t frame = 0; frame < loop.frameSeconds.size(); ++frame) {
            out << loop.frameSeconds[frame] << ' ' << static_cast<int>(loop.frameDrew[frame]) << ' '
                << loop.frameDrawSeconds[frame] << '\n';
        }
    }
    RemoveStoreFolder(storeFolder);
    // After the teardown, so that nothing it logs comes below the figures.
    if (!options.timedemo.empty()) {
        std::printf("timedemo: %lld frames, %lld activity steps, %.3f seconds, %.1f fps\n",
                    static_cast<long long>(loop.frames), static_cast<long long>(loop.steps), seconds,
                    seconds > 0 ? static_cast<double>(loop.frames) / seconds : 0.0);
        std::fflush(stdout);
    }
    return status == 0 ? 0 : kStatusFailed;
}
