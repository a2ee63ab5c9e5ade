#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/Density.h"
#include "platform/OutsideAddress.h"
#include "platform/sdl/DrawCapture.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackendInternal.h"
#include "platform/sdl/WindowPlacement.h"

namespace {

constexpr int kMixChannels = 32;  // one-shot sounds overlap up to this many
// Blocks from this size up get a memory mapping of their own (the C
// library's default, kept fixed).
constexpr int kOwnMappingBytes = 128 * 1024;
// The frame time of a run without a window, which makes it independent of the machine's speed. A
// window uses it too when there is no earlier frame to measure from.
constexpr float kHeadlessFrameSeconds = 1.0f / 60;
// The bars around a 4:3 screen in a wider or taller window.
constexpr Uint8 kBarGrey = 12;

// The keys the game reads. Alt+Enter is the fullscreen toggle, not Enter.
struct KeyRow {
    SDL_Keycode sym;
    KeyboardKey key;
};
// HandleEvent searches this table after it has taken out the fullscreen toggle and the back keys,
// so a row for F11 or Escape would never be reached. Both Enter keys lead to the same game key.
constexpr KeyRow kKeys[] = {
    {SDLK_LEFT, KeyboardKey::Left},   {SDLK_RIGHT, KeyboardKey::Right},  {SDLK_UP, KeyboardKey::Up},
    {SDLK_DOWN, KeyboardKey::Down},   {SDLK_RETURN, KeyboardKey::Enter}, {SDLK_KP_ENTER, KeyboardKey::Enter},
    {SDLK_SPACE, KeyboardKey::Space}, {SDLK_p, KeyboardKey::P},          {SDLK_m, KeyboardKey::M},
};

// The gamepad buttons the game reads, by SDL's standard layout.
struct PadRow {
    SDL_GameControllerButton sdl;
    PadButton button;
};
// The four arrows are also pressed by the left stick, through StickMoved.
constexpr PadRow kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
};

// The left stick counts as pushed beyond this deflection and as back in the
// middle below the second, so that a stick resting near the edge of the dead
// zone does not press again and again.
constexpr int kStickPushed = 16000;
// Between the two limits nothing changes: the stick neither presses nor becomes ready to press
// again.
constexpr int kStickCentred = 8000;

// The ALSA library's error handler and the call that installs it, as the
// library declares them.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// F11 or Alt+Enter.
bool IsFullscreenToggle(const SDL_Keysym& keysym) {
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    return keysym.sym == SDLK_F11 || (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER));
}

// Whether the event is input the game takes: the pointer, a key other than
// the fullscreen toggle, a gamepad button or stick.
bool IsGameInput(const SDL_Event& event) {
    // Quit, window and gamepad plug events fall to the default. They are therefore still handled
    // while windowInputIgnored_ holds back the rest, and so is the fullscreen toggle.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        case SDL_KEYDOWN:
            return !IsFullscreenToggle(event.key.keysym);
        default:
            return false;
    }
}

}  // namespace

SdlBackend::ProgramFolders SdlBackend::FindProgramFolders(const std::string& programDir) {
    namespace fs = std::filesystem;
    const fs::path program = programDir.empty() ? fs::path(".") : fs::path(programDir);
    std::error_code ignored;
    const fs::path shared = program / ".." / "share" / "zandrel";
    if (fs::is_directory(shared, ignored)) {
        const std::string dir = shared.lexically_normal().string();
        return {dir, dir.back() == '/' ? dir : dir + '/'};
    }
    return {(program / "assets").lexically_normal().string(), programDir};
}

namespace {

SdlBackend::ProgramFolders RunningProgramFolders() {
    char* base = SDL_GetBasePath();
    const std::string programDir = base != nullptr ? base : "";
    SDL_free(base);
    return SdlBackend::FindProgramFolders(programDir);
}

}  // namespace

std::string SdlBackend::InstalledFile(std::string_view name) {
    return RunningProgramFolders().filesDir + std::string(name);
}

std::string SdlBackend::InstalledAssetsDir() {
    return RunningProgramFolders().assetsDir;
}

SdlBackend::SdlBackend() {
    // Set before any Open, so that messages from opening the store arrive as well. Both lambdas
    // hold this object's address.
    store_.log = [this](std::string_view message) { Log(message); };
    store_.logError = [this](std::string_view message) { LogError(message); };
}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    Close();
#if defined(__GLIBC__)
    // Decoded pictures are large blocks freed once uploaded, many of them on
    // the decoding threads. The C library would raise its threshold for
    // mapping blocks of their own at the first such free, and then keep
    // every later picture's memory in its heaps after the free; a fixed
    // threshold hands each one back to the system.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    options_ = options;
    recordEvents_ = options.recordEvents;
    // Landscape: the larger side is the width, of the window too.
    options_.width = std::max(options.width, options.height);
    options_.height = std::min(options.width, options.height);
    quitRequested_ = false;
    screenFixed_ = false;
    // Without a Wayland display named, SDL's Wayland driver would still try
    // the default socket, and the Wayland library prints its complaint about
    // the runtime folder before anything of ours. Unless a driver is asked
    // for by name, only a named display is tried (before any use of video).
    if (!options_.headless && SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
        SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    if (!options_.headless && (options_.width <= 0 || options_.height <= 0)) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            DefaultWindowSize(usable.w, usable.h, options_.width, options_.height);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (options_.width <= 0 || options_.height <= 0) {
            options_.width = 2 * kDesignWidth;
            options_.height = 2 * kDesignHeight;
        }
    }
    LayOut(std::max(options_.width, options_.height), std::min(options_.width, options_.height));
    // The first pictures are decoded from here on, at the density of the
    // size asked for, while the window or the surface opens.
    CheckAssetsFolder();
    PickDensity();
    // The first pictures' decodes start before anything else is set up:
    // they are the longest wait of the first frames.
    if (!options_.picturesFirst.empty()) {
        StartDecodingAhead(options_.picturesFirst);
        for (const std::string& path : options_.picturesFirst) {
            if (std::shared_ptr<Texture> texture = LoadTexture(path)) {
                firstPictures_.push_back(std::move(texture));
            }
        }
    }
    pictures_.DecodeOnlyWhenAsked(options_.picturesOnDemand);
    for (const std::string& path : options_.picturesFirst) {
        uploadedFirst_.insert(path);
        uploadedFirst_.insert(WidePartsPath(path));
    }
    gameScreen_ = GameScreen::Waiting;
    const bool opened = options.headless ? OpenOffscreen(error) : OpenWindow(error);
    if (!opened) {
        Close();
        return false;
    }
    // The threads that read files start once the window is open: opening it
    // may start a helper program, and a process that starts one had best
    // not be busy on other threads.
    ReadFilesAhead();
    CountAssets();
    rendererLife_ = std::make_shared<int>(0);
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The window's drawable may hold another size than the one asked for.
    PickDensity();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The audio device and the mixer's decoders are opened after the first
    // frame is shown (or when a sound is loaded before that), never headless.
    audioTried_ = options.headless;
    OpenStore();
    if (!options_.captureFile.empty()) {
        capture_ = std::make_unique<DrawCapture>(options_.captureFile, options_.assetsDir);
        if (!capture_->good()) {
            LogError("cannot write the draw capture " + options_.captureFile);
            capture_.reset();
        }
    }
    return true;
}

bool SdlBackend::OpenOffscreen(std::string& error) {
    if (SDL_Init(0) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, layout_.outputWidth, layout_.outputHeight, 32,
                                              SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlBackend::OpenWindow(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Gamepads already plugged in arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log(std::string("No gamepad support (") + SDL_GetError() + "); the game runs without gamepads.");
    }
    // Without a display SDL falls back on its invisible drivers; a window
    // there would run unseen. They count only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        error = "SDL found only its \"" + driver + "\" video driver";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Zandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (window_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // Without a window manager a fullscreen start is ours to carry out, once
    // the renderer (which may make the window anew for its own use) is there.
    windowedPlace_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    if (options_.fullscreen && !WindowManagerRuns(window_)) {
        CoverDisplay();
    }
    lastFrameCounter_ = 0;
    return MakeFrameTarget(error);
}

bool SdlBackend::MakeFrameTarget(std::string& error) {
    targetCleared_ = false;
    // The drawable size in landscape order; the size asked for when unknown.
    int drawableWidth = 0;
    int drawableHeight = 0;
    const bool measured = !options_.screenAsAsked &&
                          SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) == 0 &&
                          drawableWidth > 0 && drawableHeight > 0;
    const int width = measured ? std::max(drawableWidth, drawableHeight) : options_.width;
    const int height = measured ? std::min(drawableWidth, drawableHeight) : options_.height;
    const ScreenLayout wanted = LayOutScreen(width, height, Shape(options_));
    if (frameTarget_ != nullptr && wanted.outputWidth == layout_.outputWidth &&
        wanted.outputHeight == layout_.outputHeight) {
        return true;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            wanted.outputWidth, wanted.outputHeight);
    if (target == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    if (frameTarget_ != nullptr) {
        SDL_DestroyTexture(frameTarget_);
    }
    frameTarget_ = target;
    LayOut(width, height);
    return true;
}

void SdlBackend::LayOut(int width, int height) {
    layout_ = LayOutScreen(width, height, Shape(options_));
    screenWidth_ = static_cast<int>(layout_.field.width);
    screenHeight_ = static_cast<int>(layout_.field.height);
}

void SdlBackend::DefaultWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
    const int multiple = std::min(usableWidth / kDesignWidth, usableHeight / kDesignHeight);
    if (multiple >= 1) {
        width = multiple * kDesignWidth;
        height = multiple * kDesignHeight;
        return;
    }
    const Rect fitted = FittedArea(static_cast<float>(usableWidth), static_cast<float>(usableHeight),
                                   kDesignWidth, kDesignHeight);
    width = static_cast<int>(fitted.width);
    height = static_cast<int>(fitted.height);
}

// The full width is tried first, and the height decides if that comes out too tall. For 1920 x
// 1080 at 4:3, the height would be 1440, so it becomes 1080 with a width of 1440, and the area
// starts at x = 240. The guard keeps a zero side from being divided by.
Rect SdlBackend::FittedArea(float width, float height, float aspectWidth, float aspectHeight) {
    if (width <= 0 || height <= 0 || aspectWidth <= 0 || aspectHeight <= 0) {
        return {0, 0, std::max(width, 0.0f), std::max(height, 0.0f)};
    }
    // Whole pixels, never wider or taller than the output.
    float fittedWidth = width;
    float fittedHeight = std::floor(width * aspectHeight / aspectWidth);
    if (fittedHeight > height) {
        fittedHeight = height;
        fittedWidth = std::floor(height * aspectWidth / aspectHeight);
    }
    return {std::floor((width - fittedWidth) / 2), std::floor((height - fittedHeight) / 2), fittedWidth,
            fittedHeight};
}

Rect SdlBackend::FrameArea(float width, float height) const {
    if (options_.stretch) {
        return {0, 0, width, height};
    }
    return FittedArea(width, height, static_cast<float>(layout_.outputWidth),
                      static_cast<float>(layout_.outputHeight));
}

void SdlBackend::PickDensity() {
    const int picked = options_.density > 0 ? std::clamp(options_.density, 1, kMaxDensity)
                                            : DensityForScreen(screenWidth_, screenHeight_);
    if (picked != density_) {
        // Pictures read at the old density are read again at the new one.
        pictures_.Clear();
    }
    density_ = picked;
    pictures_.LimitAhead(AheadRoom());
    // Read again at a density that changed after Open started them.
    if (filesAheadDensity_ != 0 && density_ != filesAheadDensity_) {
        ReadFilesAhead();
    }
}

// Works once per Open. From then on a resized window only changes how the frame is scaled on the
// way out, so the game's screen size and picture density hold still.
void SdlBackend::FixScreenSize() {
    if (window_ == nullptr || screenFixed_) {
        return;
    }
    // Set before the attempt, so a failure is reported once and not retried.
    screenFixed_ = true;
    // Let a pending resize (a fullscreen start, the user) reach the window first.
    SDL_PumpEvents();
    std::string error;
    if (!MakeFrameTarget(error)) {
        LogError("Cannot resize the frame (" + error + "); the screen keeps " + std::to_string(screenWidth_) +
                 " x " + std::to_string(screenHeight_) + ".");
    }
    PickDensity();
}

void SdlBackend::QuietSoundLibrary() {
    // SDL's ALSA driver uses the one copy of the library in the process,
    // linked or loaded by name; this takes the same copy.
    alsaLibrary_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsaLibrary_ == nullptr) {
        return;  // no ALSA here: nothing to quieten
    }
    const auto setHandler =
        reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsaLibrary_, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(DropAlsaError);
    }
}

void SdlBackend::OpenAudioOnce() {
    if (audioTried_) {
        return;
    }
    audioTried_ = true;
    std::string error;
    mixer_ = Mixer(error);
    if (mixer_ == nullptr) {
        Log("No audio mixer (" + error + "); the game runs without sound.");
        return;
    }
    QuietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(std::string("No audio device (") + SDL_GetError() + "); the game runs without sound.");
        return;
    }
    audioOpen_ = true;
    mixer_->AllocateChannels(kMixChannels);
}

void SdlBackend::OpenStore() {
    std::string folder = options_.dataDir;
    // A folder named in the options is used as it is. Otherwise SDL names the per-user one; if it
    // cannot, the empty name reaches the store, which then works in memory.
    if (folder.empty()) {
        char* prefPath = SDL_GetPrefPath("", "zandrel");
        if (prefPath == nullptr) {
            LogError(std::string("No per-user data folder (") + SDL_GetError() +
                     "); the game runs without saving.");
        } else {
            folder = prefPath;
            SDL_free(prefPath);
        }
    }
    store_.Open(folder);
}

void SdlBackend::Close() {
    if (store_.HasUnsavedChanges()) {
        store_.Flush();
    }
    store_.Close();
    capture_.reset();
    pictures_.StopWorkers();
    pictures_.Clear();
    filesAhead_.Stop();
    filesAheadDensity_ = 0;
    uploadedFirst_.clear();
    firstPictures_.clear();
    firstFrameShown_ = false;
    targetCleared_ = false;
    brokenSounds_.clear();
    expectedSizes_.clear();
    assetsMissing_ = false;
    assetsLacking_ = false;
    assetsCount_.Stop();
    assetsCounted_ = false;
    assetsToCount_ = false;
    for (const auto& [id, gamepad] : gamepads_) {
        SDL_GameControllerClose(gamepad.controller);
    }
    gamepads_.clear();
    if (frameTarget_ != nullptr) {
        SDL_DestroyTexture(frameTarget_);
        frameTarget_ = nullptr;
    }
    if (strips_.texture != nullptr) {
        SDL_DestroyTexture(strips_.texture);
    }
    strips_ = StripsCache{};
    chain_ = StripsChain{};
    for (std::shared_ptr<const Texture>& held : chainHeld_) {
        held.reset();
    }
    // Textures still held by the game forget their uploaded copies here.
    rendererLife_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (audioOpen_) {
        mixer_->CloseAudio();
        audioOpen_ = false;
    }
    audioTried_ = false;
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    if (alsaLibrary_ != nullptr) {
        dlclose(alsaLibrary_);
        alsaLibrary_ = nullptr;
    }
}

// --- Frames ----------------------------------------------------------------------

void SdlBackend::BeginFrame() {
    if (!assetsCounted_) {
        if (const std::optional<std::size_t> present = assetsCount_.Present()) {
            CountedAssets(*present);
        }
    }
    ClearPresses();
    pointerReleased_ = false;
    if (window_ != nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        deltaTime_ = lastFrameCounter_ == 0
                         ? kHeadlessFrameSeconds
                         : static_cast<float>(static_cast<double>(now - lastFrameCounter_) /
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
        lastFrameCounter_ = now;
    } else {
        deltaTime_ = kHeadlessFrameSeconds;
    }
    // Presses from a script wait while the window is paused.
    if (paused()) {
        return;
    }
    TakePresses(injected_);
    if (injectedRelease_) {
        pointerReleased_ = true;
        releasePosition_ = injectedReleasePoint_;
        injectedRelease_ = false;
    }
    if (injectedFrame_) {
        deltaTime_ = injectedFrameSeconds_;
        injectedFrame_ = false;
    }
}

void SdlBackend::EndDraw() {
    if (renderer_ == nullptr) {
        return;
    }
    // Nothing drawn, nothing painted over and nothing queued: the frame is
    // only its clear, and the next one need not clear it again.
    const bool drewNothing = clearPending_ && covered_.count() == 0 && chain_.count == 0 &&
                             (drawnBounds_.w == 0 || drawnBounds_.h == 0);
    FlushStrips();
    ClearIfPending();
    StartFrameCover();
    targetCleared_ = drewNothing;
    firstFrameShown_ = true;
    // The game screen's first frame is drawn: the rest may be uploaded.
    if (gameScreen_ == GameScreen::Drawing) {
        uploadedFirst_.clear();
        firstPictures_.clear();
    }
    if (capture_ != nullptr && capture_->capturing()) {
        SaveScreenshot(capture_->FramePictureFile());
        capture_->EndFrame();
    }
    if (frameTarget_ == nullptr) {
        SDL_RenderFlush(renderer_);
        return;
    }
    // The fixed-size frame shown in the window.
    const std::uint64_t start = SDL_GetPerformanceCounter();
    PresentLastFrame();
    OpenAudioOnce();
    if (!vSync_ && targetFrameRate_ > 0 && lastFrameCounter_ != 0) {
        // Without v-sync, hold the frame rate the game asked for.
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(start - lastFrameCounter_) / frequency;
        const double wait = 1.0 / targetFrameRate_ - spent;
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
}

// Stands in for the frame loop during a pause. It waits at most 100 ms, so the caller regains
// control regularly, and it handles one event per call. A press handled here is cleared by the
// next BeginFrame.
void SdlBackend::WaitForEvents() {
    if (window_ == nullptr) {
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) != 0) {
        HandleEvent(event);
    }
    // The window may have been uncovered meanwhile: show the last frame again.
    PresentLastFrame();
    // Time spent paused is not game time.
    lastFrameCounter_ = 0;
}

void SdlBackend::PresentLastFrame() {
    if (renderer_ == nullptr || frameTarget_ == nullptr) {
        return;
    }
    // The fixed-size frame scaled over the window: centred between dark
    // bars, or stretched over all of it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBarGrey, kBarGrey, kBarGrey, 255);
    SDL_RenderClear(renderer_);
    int outputWidth = 0;
    int outputHeight = 0;
    // When the output size cannot be read, the frame is copied over the whole window instead of
    // being skipped.
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) == 0 && outputWidth > 0 &&
        outputHeight > 0) {
        const Rect area = FrameArea(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
        const SDL_Rect shown{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                             static_cast<int>(area.height)};
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, &shown);
    } else {
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    if (windowInputIgnored_ && IsGameInput(event)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; their mouse copies are skipped.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                PressAtWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                ReleaseAtWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_ = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window_, &width, &height);
            PressAtWindowPoint(event.tfinger.x * static_cast<float>(width),
                               event.tfinger.y * static_cast<float>(height));
            break;
        }
        case SDL_FINGERUP: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window_, &width, &height);
            ReleaseAtWindowPoint(event.tfinger.x * static_cast<float>(width),
                                 event.tfinger.y * static_cast<float>(height));
            break;
        }
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) {
                break;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            if (IsFullscreenToggle(event.key.keysym)) {
                ToggleFullscreen();
            } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                pressed_.back = true;
            } else {
                for (const KeyRow& row : kKeys) {
                    if (row.sym == key) {
                        pressed_.PressKey(row.key);
                    }
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            for (const PadRow& row : kPadButtons) {
                if (row.sdl == event.cbutton.button) {
                    pressed_.PressPadButton(row.button);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            StickMoved(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

Point SdlBackend::ToScreen(float windowX, float windowY) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) {
        return pointer_;
    }
    // Back from where the frame is shown into the frame, then into the field
    // with the origin at its bottom-left; a point on a bar lands on the
    // frame's nearest edge.
    const Rect area = FrameArea(static_cast<float>(width), static_cast<float>(height));
    if (area.width <= 0 || area.height <= 0) {
        return pointer_;
    }
    const float x = (windowX - area.x) * static_cast<float>(layout_.outputWidth) / area.width;
    const float yDown = (windowY - area.y) * static_cast<float>(layout_.outputHeight) / area.height;
    return OutputToField(layout_, x, yDown);
}

void SdlBackend::PressAtWindowPoint(float windowX, float windowY) {
    PressPointer(ToScreen(windowX, windowY));
}

// The release has a position of its own, so a press and a release within one frame do not
// overwrite each other.
void SdlBackend::ReleaseAtWindowPoint(float windowX, float windowY) {
    releasePosition_ = ToScreen(windowX, windowY);
    pointerReleased_ = true;
}

void SdlBackend::InjectPointerRelease(Point pixel) {
    injectedRelease_ = true;
    injectedReleasePoint_ = pixel;
}

// Waits for the next BeginFrame that is not paused, as the other injected input does.
void SdlBackend::InjectFrameSeconds(float seconds) {
    injectedFrame_ = true;
    injectedFrameSeconds_ = seconds;
}

void SdlBackend::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
        SDL_GetWindowSize(window_, &windowedPlace_.width, &windowedPlace_.height);
    }
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (WindowManagerRuns(window_)) {
        return;
    }
    // No window manager does the switch: the window takes the display's size
    // and place, or gets back its own (SDL still holds the display's then).
    if (fullscreen) {
        SDL_SetWindowSize(window_, windowedPlace_.width, windowedPlace_.height);
        SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
    } else {
        CoverDisplay();
    }
}

void SdlBackend::CoverDisplay() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        MoveWindowOnDisplay(window_, display);
    }
}

void SdlBackend::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // Device indices shift when something is plugged in or out, so gamepads are kept by instance
    // id. A device announced twice is opened once.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || gamepads_.contains(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        LogError(std::string("Cannot open the gamepad (") + SDL_GetError() + ").");
        return;
    }
    // From here gamepads_ owns the controller; CloseGamepad or Close has to close it before its
    // entry goes.
    gamepads_.emplace(id, Gamepad{controller});
    const char* name = SDL_GameControllerName(controller);
    Log(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed") + ".");
}

// A removed joystick that was never opened as a gamepad has no entry and is passed over.
void SdlBackend::CloseGamepad(int instanceId) {
    const auto found = gamepads_.find(instanceId);
    if (found == gamepads_.end()) {
        return;
    }
    SDL_GameControllerClose(found->second.controller);
    gamepads_.erase(found);
    Log("Gamepad disconnected.");
}

void SdlBackend::StickMoved(int instanceId, int axis, int value) {
    const auto found = gamepads_.find(instanceId);
    if (found == gamepads_.end() ||
        (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) {
        return;
    }
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& side = horizontal ? found->second.stickX : found->second.stickY;
    if (std::abs(value) < kStickCentred) {
        side = 0;
        return;
    }
    const int pushed = value <= -kStickPushed ? -1 : value >= kStickPushed ? 1 : 0;
    if (pushed == 0 || pushed == side) {
        return;
    }
    side = pushed;
    // SDL's y axis grows downwards.
    const PadButton arrow = horizontal ? (pushed < 0 ? PadButton::Left : PadButton::Right)
                                       : (pushed < 0 ? PadButton::Up : PadButton::Down);
    pressed_.PressPadButton(arrow);
}

std::shared_ptr<Texture> SdlBackend::CaptureFrame() {
    const int frameWidth = layout_.outputWidth;
    const int frameHeight = layout_.outputHeight;
    auto frame = std::make_shared<Texture>(frameWidth, frameHeight);
    if (renderer_ == nullptr) {
        return frame;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    std::vector<Color32> rows(static_cast<std::size_t>(frameWidth) * frameHeight);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), frameWidth * 4) == 0;
    if (frameTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (!read) {
        return frame;
    }
    // Read top row first; textures keep the bottom row first.
    for (int row = 0; row < frameHeight; ++row) {
        std::copy_n(rows.data() + static_cast<std::size_t>(row) * frameWidth, frameWidth,
                    frame->pixels() + static_cast<std::size_t>(frameHeight - 1 - row) * frameWidth);
    }
    return frame;
}

bool SdlBackend::SaveScreenshot(const std::string& file) {
    return SavePngFile(*CaptureFrame(), file);
}

bool SdlBackend::CaptureEvery(int interval) {
    if (capture_ == nullptr) {
        return false;
    }
    capture_->CaptureEvery(interval);
    return true;
}

// --- Sound -----------------------------------------------------------------------

void SdlBackend::PlaySound(const SoundClip& clip, float volume) {
    RecordSound(clip.name, volume);
    const auto* sound = dynamic_cast<const SdlSound*>(clip.rendererSound.get());
    if (!audioOpen_ || sound == nullptr) {
        return;
    }
    int channel = mixer_->GroupAvailable(-1);
    if (channel < 0) {
        channel = mixer_->GroupOldest(-1);
    }
    if (channel < 0) {
        return;
    }
    mixer_->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    mixer_->PlayChannelTimed(channel, sound->chunk, 0, -1);
}

// --- Application -----------------------------------------------------------------

void SdlBackend::QuitApp() {
    quitRequested_ = true;
    RecordQuitRequest();
}

void SdlBackend::OpenUrl(std::string_view url) {
    RecordOpenedUrl(url);
    if (!MayOpenAddress(*this, url)) {
        return;
    }
    // Headless runs never start a browser.
    if (window_ != nullptr && SDL_OpenURL(std::string(url).c_str()) != 0) {
        LogError("Cannot open \"" + std::string(url) + "\": " + SDL_GetError());
    }
}

void SdlBackend::Log(std::string_view message) {
    RecordLog(message);
    std::fprintf(stdout, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
}

void SdlBackend::LogError(std::string_view message) {
    RecordError(message);
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

// EndDraw reads vSync_ too: with a count of 0 it waits by itself to hold the target frame rate.
// Without a window the flag is all that changes.
void SdlBackend::SetVSyncCount(int count) {
    vSync_ = count > 0;
    if (window_ != nullptr && renderer_ != nullptr) {
        SDL_RenderSetVSync(renderer_, vSync_ ? 1 : 0);
    }
}
