#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/Density.h"
#include "platform/OutsideAddress.h"
#include "platform/PixelFacts.h"
#include "platform/Rounding.h"
#include "platform/SmallFile.h"
#include "platform/sdl/DrawCapture.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/WavFile.h"
#include "platform/sdl/WindowPlacement.h"

// A texture drawn 1:1 in three copies (software renderer only): its band of
// fully opaque rows [first, end), top row first, without blending, and the
// rows above and below it blended. Rows are copied out once into textures of
// their own: for a picture, the fewer ones, the band alone (the picture stays
// blended) or the rows around it (the picture is then copied unblended); for
// a filtered copy, all three parts, which replace it. A texture's blending
// is set once: changing it makes that renderer rebuild the texture's blit
// map, an allocation, at its next copy.
struct RowBandSplit {
    int first = 0;
    int end = 0;
    SDL_Texture* band = nullptr;   // rows [first, end), unblended, when they are the fewer
    SDL_Texture* above = nullptr;  // else rows [0, first), blended; null when there are none
    SDL_Texture* below = nullptr;  // and rows [end, height), blended; null when there are none
    bool split = false;            // the copies are made
    // The texture was copied unblended and then drawn otherwise (scaled or
    // turned): it stays whole and blended from then on, so that its blending
    // changes at most twice.
    bool keptWhole = false;

    // Whether the texture itself is copied unblended.
    bool Unblended() const { return split && band == nullptr; }
    void DropCopies() {
        for (SDL_Texture* copy : {band, above, below}) {
            if (copy != nullptr) {
                SDL_DestroyTexture(copy);
            }
        }
        band = nullptr;
        above = nullptr;
        below = nullptr;
        split = false;
    }
};

namespace {

ScreenShape Shape(const SdlBackendOptions& options) {
    if (options.stretch) {
        return ScreenShape::Stretch;
    }
    return options.bars ? ScreenShape::Bars : ScreenShape::Wide;
}

constexpr int kMixChannels = 32;  // one-shot sounds overlap up to this many
// The assets folder's check at start: this many files spread over the known
// resources, the rest on a thread of its own.
constexpr std::size_t kSentinelAssets = 8;
// Decoding ahead: at most this many worker threads, and at most this many
// pixels of pictures decoded ahead uploaded in a frame (about 1 ms of copying).
constexpr int kMostDecodeWorkers = 4;
// The first screens wait at most this long a frame for the pictures the game
// screen's first frame draws (a frame waiting and then uploading one stays
// well within 16 ms).
constexpr std::chrono::milliseconds kFirstPicturesWait{6};
constexpr std::size_t kUploadPixelsPerFrame = std::size_t{1} << 20;
// The pictures decoded ahead and not drawn yet: three whole screens' worth
// (see AheadRoom), enough for the next page and the one after it (the title
// page's and the shop's backgrounds alone take two), so that memory holds
// what is drawn and little more, however many pictures the game has loaded.
constexpr std::size_t kAheadScreens = 3;
// Blocks from this size up get a memory mapping of their own (the C
// library's default, kept fixed).
constexpr int kOwnMappingBytes = 128 * 1024;
constexpr float kHeadlessFrameSeconds = 1.0f / 60;
// The bars around a 4:3 screen in a wider or taller window.
constexpr Uint8 kBarGrey = 12;

// The keys the game reads. Alt+Enter is the fullscreen toggle, not Enter.
struct KeyRow {
    SDL_Keycode sym;
    KeyboardKey key;
};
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
constexpr int kStickCentred = 8000;

// The ALSA library's error handler and the call that installs it, as the
// library declares them.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The renderer's copy of a texture. It holds the renderer's life token
// weakly: a texture that outlives the renderer must not touch it.
class SdlTexture : public RendererTexture {
public:
    SdlTexture(SDL_Texture* handle, const std::shared_ptr<int>& life)
        : texture(handle), renderer(life), owner(life.get()) {}
    ~SdlTexture() override {
        if (!renderer.expired()) {
            SDL_DestroyTexture(texture);
            if (scaled != nullptr) {
                SDL_DestroyTexture(scaled);
            }
            bands.DropCopies();
            scaledBands.DropCopies();
        }
    }
    bool BelongsTo(const std::shared_ptr<int>& life) const {
        return owner == life.get() && !renderer.expired();
    }
    // The blending `texture` is copied with.
    SDL_BlendMode Blending() const {
        return opaque || bands.Unblended() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }

    SDL_Texture* texture;
    std::weak_ptr<int> renderer;
    const int* owner;
    FilterMode filter = FilterMode::Point;
    bool opaque = false;  // every pixel fully opaque at the last upload: drawn without blending
    // Every pixel this one colour at the last upload (the page fade's
    // overlay): its filtered copy is filled with it rather than filtered anew.
    bool oneColour = false;
    Color32 colour{};
    RowBandSplit bands;  // `texture`'s opaque band, split where it pays when drawn 1:1
    // Software renderer only: the picture filtered to the size it was first
    // drawn at, or last drawn at twice running, or (one as wide as the
    // field) the size the field's scale gives it, of the uploaded version
    // `scaledVersion`, with its own opaque band (only ever drawn 1:1); where
    // that band is split, the three parts replace the copy, which is null.
    SDL_Texture* scaled = nullptr;
    SDL_Rect scaledVisible{};  // the box of `scaled`'s pixels that are not wholly transparent
    RowBandSplit scaledBands;
    int scaledWidth = 0;
    int scaledHeight = 0;
    std::uint64_t scaledVersion = 0;
    int lastWidth = 0;  // the size of the last filtered draw
    int lastHeight = 0;
    // Wide parts only: the part kept of the picture (the rest is never
    // uploaded), for an output of `croppedFor` pixels.
    WidePartsCrop crop;
    std::pair<int, int> croppedFor{0, 0};
};

// The mixer's decoded samples of a clip.
class SdlSound : public RendererSound {
public:
    // Made only once the mixer is loaded.
    SdlSound(const MixerLibrary& mixer, Mix_Chunk* decoded) : chunk(decoded), free_(mixer.FreeChunk) {}
    ~SdlSound() override { free_(chunk); }
    Mix_Chunk* chunk;

private:
    decltype(MixerLibrary::FreeChunk) free_;
};

// Gives the renderer back its clip at the end of the scope.
class KeptClip {
public:
    explicit KeptClip(SDL_Renderer* renderer)
        : renderer_(renderer), clipped_(SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &clip_);
    }
    ~KeptClip() { SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr); }
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;

private:
    SDL_Renderer* renderer_;
    bool clipped_;
    SDL_Rect clip_{};
};

SDL_ScaleMode ToScaleMode(FilterMode filter) {
    return filter == FilterMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// F11 or Alt+Enter.
bool IsFullscreenToggle(const SDL_Keysym& keysym) {
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    return keysym.sym == SDLK_F11 || (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER));
}

// Whether the event is input the game takes: the pointer, a key other than
// the fullscreen toggle, a gamepad button or stick.
bool IsGameInput(const SDL_Event& event) {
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

void SdlBackend::StartDecodingAhead(const std::vector<std::string>& paths) {
    if (assetsMissing_) {
        return;
    }
    // The PNG reader is set up here, before any worker can use it.
    IMG_Init(IMG_INIT_PNG);
    pictures_.StartWorkers(PictureStore::WorkersForMachine(kMostDecodeWorkers));
    // Loaded as the game loads them, so that each background's wide parts
    // are decoded beside it.
    pictures_.DecodeAhead(paths, [this](std::string_view path) { return LoadTexture(path); });
}

void SdlBackend::UploadFirst(const std::vector<std::string>& paths) {
    if (!uploadedFirst_.empty()) {
        uploadedFirst_.insert(paths.begin(), paths.end());
    }
}

void SdlBackend::WaitForFirstPictures() {
    // For the next one not uploaded yet: the frame uploads it once decoded.
    const auto until = std::chrono::steady_clock::now() + kFirstPicturesWait;
    for (const std::shared_ptr<Texture>& texture : firstPictures_) {
        for (const Texture* picture :
             {static_cast<const Texture*>(texture.get()), texture->wideParts.get()}) {
            if (picture != nullptr && picture->rendererTexture == nullptr) {
                pictures_.WaitForDecode(*picture, until);
                return;
            }
        }
    }
}

void SdlBackend::GameScreenStarts() {
    if (gameScreen_ == GameScreen::Waiting) {
        gameScreen_ = GameScreen::Started;
    }
}

void SdlBackend::CheckAssetsFolder() {
    std::error_code error;
    if (!std::filesystem::is_directory(options_.assetsDir, error)) {
        assetsMissing_ = true;
        Log("The assets folder \"" + options_.assetsDir +
            "\" does not exist; no image or sound can be loaded.");
        return;
    }
    for (const KnownResource& resource : options_.knownResources) {
        if (resource.width > 0 || resource.height > 0) {
            expectedSizes_.insert_or_assign(resource.path, std::pair{resource.width, resource.height});
        }
    }
    // A few files spread over the list first: a folder holding them all is
    // taken as whole until the rest, checked a few a frame, say otherwise.
    const std::size_t known = options_.knownResources.size();
    const std::size_t stride = std::max<std::size_t>(1, known / kSentinelAssets);
    bool sentinelsPresent = true;
    for (std::size_t i = 0; i < known && sentinelsPresent; i += stride) {
        sentinelsPresent = KnownResourcePresent(options_.knownResources[i]);
    }
    assetsCounted_ = false;
    if (!sentinelsPresent) {
        std::size_t present = 0;
        for (const KnownResource& resource : options_.knownResources) {
            present += KnownResourcePresent(resource) ? 1 : 0;
        }
        CountedAssets(present);
        return;
    }
    assetsToCount_ = true;
}

void SdlBackend::CountAssets() {
    if (!assetsToCount_) {
        return;
    }
    assetsToCount_ = false;
    std::vector<std::string> files;
    files.reserve(options_.knownResources.size());
    for (const KnownResource& resource : options_.knownResources) {
        files.push_back(AssetFile(resource.path, resource.sound ? ".wav" : ".png"));
    }
    assetsCount_.Start(std::move(files));
}

bool SdlBackend::KnownResourcePresent(const KnownResource& resource) const {
    std::error_code error;
    return std::filesystem::exists(AssetFile(resource.path, resource.sound ? ".wav" : ".png"), error);
}

void SdlBackend::CountedAssets(std::size_t present) {
    assetsCounted_ = true;
    const std::size_t known = options_.knownResources.size();
    if (present * 2 < known) {
        assetsLacking_ = true;
        Log("The assets folder \"" + options_.assetsDir + "\" lacks " + std::to_string(known - present) +
            " of the " + std::to_string(known) + " pictures and sounds the game loads; they are left out.");
    }
}

void SdlBackend::ReportBrokenAsset(std::string_view kind, const std::string& file,
                                   const std::string& reason) {
    std::error_code error;
    if (assetsLacking_ && !std::filesystem::exists(file, error)) {
        return;  // named with the folder at start
    }
    LogError("Cannot use the " + std::string(kind) + " \"" + file + "\": " + reason + "; it is left out.");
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

void SdlBackend::ReadFilesAhead() {
    filesAheadDensity_ = density_;
    if (assetsMissing_) {
        return;
    }
    const auto densityFile = [this](std::string_view path) {
        return options_.assetsDir + "/" + DensityFileName(path, density_, ".png");
    };
    // In the order the game loads them: the sounds, then the glyphs.
    std::vector<std::string> files;
    for (const std::string& path : options_.soundsReadAhead) {
        files.push_back(AssetFile(path, ".wav"));
    }
    const std::set<std::string, std::less<>> held(options_.picturesReadAhead.begin(),
                                                  options_.picturesReadAhead.end());
    for (const std::string& path : options_.picturesReadAhead) {
        files.push_back(densityFile(path));
    }
    // The large pictures on demand: their files and their wide parts' (which
    // are looked for at density 1 first).
    std::vector<std::string> touched;
    for (const std::string& path : options_.picturesOnDemand) {
        if (!held.contains(path) && !IsWidePartsPath(path)) {
            touched.push_back(densityFile(path));
            touched.push_back(AssetFile(WidePartsPath(path), ".png"));
            touched.push_back(densityFile(WidePartsPath(path)));
        }
    }
    // A file beyond either limit is left to the loader, which names it.
    if (!files.empty() || !touched.empty()) {
        filesAhead_.Start(std::move(files), std::move(touched),
                          std::min(PngLimits::kLargestFile, WavLimits::kLargestFile));
    }
}

std::size_t SdlBackend::AheadRoom() const {
    // A screen's worth of pictures: the field's, and where scenery shows
    // beside it, a background's wide parts, which are larger than the
    // background itself.
    std::size_t designPixels = std::size_t{kDesignWidth} * kDesignHeight;
    if (Shape(options_) == ScreenShape::Wide && !layout_.FieldFillsOutput()) {
        const WidePartsLayout parts = LayOutWideParts(kDesignWidth, kDesignHeight);
        designPixels += static_cast<std::size_t>(parts.width) * static_cast<std::size_t>(parts.height);
    }
    return kAheadScreens * designPixels * static_cast<std::size_t>(density_ * density_);
}

void SdlBackend::FixScreenSize() {
    if (window_ == nullptr || screenFixed_) {
        return;
    }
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

void SdlBackend::BeginDraw() {
    if (renderer_ == nullptr) {
        return;
    }
    // Pictures decoded ahead are uploaded a few a frame, and only then drop
    // their CPU pixels.
    if (gameScreen_ == GameScreen::Started) {
        gameScreen_ = GameScreen::Drawing;
    } else if (gameScreen_ == GameScreen::Waiting && firstFrameShown_) {
        WaitForFirstPictures();
    }
    const auto upload = [this](const Texture& texture) { UploadAhead(texture); };
    if (uploadedFirst_.empty()) {
        pictures_.UploadDecoded(kUploadPixelsPerFrame, upload);
    } else {
        pictures_.UploadDecoded(kUploadPixelsPerFrame, upload, [this](const Texture& texture) {
            return uploadedFirst_.contains(texture.name);
        });
    }
    if (frameTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    // Cleared before the first draw, unless that one covers the whole screen
    // (the software renderer: but for what draws before it paint over).
    clearPending_ = true;
    StartFrameCover();
    if (capture_ != nullptr) {
        capture_->BeginFrame(layout_.outputWidth, layout_.outputHeight);
    }
}

void SdlBackend::StartFrameCover() {
    covered_.Reset();
    drawnBounds_ = {};
    chainEnded_ = false;
}

void SdlBackend::ClearIfPending() {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    bool cleared = covered_.count() == 0;
    if (cleared) {
        // A frame that drew nothing left the target cleared already.
        if (!targetCleared_) {
            SDL_RenderClear(renderer_);
        }
    } else {
        // Only what the draws so far have not painted over: the same pixels
        // as a clear before them.
        const KeptClip kept(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        covered_.ForEachUncovered(layout_.outputWidth, layout_.outputHeight, [&](FrameCover::Area area) {
            const SDL_Rect rect{area.x, area.y, area.w, area.h};
            SDL_RenderFillRect(renderer_, &rect);
            cleared = true;
        });
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    covered_.Reset();
    if (cleared && capture_ != nullptr) {
        capture_->Clear(0, 0, 0, 255);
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

void SdlBackend::ReleaseAtWindowPoint(float windowX, float windowY) {
    releasePosition_ = ToScreen(windowX, windowY);
    pointerReleased_ = true;
}

void SdlBackend::InjectPointerRelease(Point pixel) {
    injectedRelease_ = true;
    injectedReleasePoint_ = pixel;
}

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
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || gamepads_.contains(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        LogError(std::string("Cannot open the gamepad (") + SDL_GetError() + ").");
        return;
    }
    gamepads_.emplace(id, Gamepad{controller});
    const char* name = SDL_GameControllerName(controller);
    Log(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed") + ".");
}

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

// --- Drawing ---------------------------------------------------------------------

namespace {

// A band of fully opaque rows pays for the extra copies of a split draw
// (and for the copies of the rows around it) when it holds at least a
// quarter of the picture's rows and this many pixels.
constexpr int kLeastBandPixels = 64 * 64;

// The facts of the pixels of `texture` as it is uploaded: found by the worker
// that decoded them, or now. Its band of fully opaque rows is copied without
// blending, which gives the same pixels at a fraction of the cost; a picture
// of one colour is filled rather than filtered.
PixelFacts UploadFacts(const Texture& texture) {
    const Color32* pixels = texture.UploadPixels();
    if (const PixelFacts* found = texture.DecodedFacts()) {
        return *found;
    }
    return pixels != nullptr ? FindPixelFacts(pixels, texture.width(), texture.height()) : PixelFacts{};
}

bool BandPays(const RowBandSplit& bands, int width, int height) {
    const int rows = bands.end - bands.first;
    return rows < height && rows * 4 >= height && rows * width >= kLeastBandPixels;
}

// Whether `texture` is drawn blended as a whole picture (its opaque band
// may still go through an unblended copy, which gives the same pixels).
bool BlendedWhole(const Texture& texture) {
    return !static_cast<const SdlTexture*>(texture.rendererTexture.get())->opaque;
}

// Before `texture` is drawn other than 1:1 (scaled or turned): blended
// again, for good, if it was split and copied unblended.
void KeepWhole(const Texture& texture) {
    auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
    if (uploaded->bands.Unblended()) {
        uploaded->bands.DropCopies();
        uploaded->bands.keptWhole = true;
        SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
    }
}

// Draws into a texture for its scope, then gives the renderer back its
// target and its clip (which SDL drops when the target changes from one
// texture to another).
class DrawingInto {
public:
    DrawingInto(SDL_Renderer* renderer, SDL_Texture* into)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)), clip_(renderer) {
        SDL_SetRenderTarget(renderer, into);
    }
    ~DrawingInto() { SDL_SetRenderTarget(renderer_, previous_); }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    KeptClip clip_;  // given back after the target
};

// Copies the texture's rows into `handle` top row first, so that it is drawn
// upright: textures store the bottom row first, image rows run downwards.
// With `crop`, only its pieces are copied, each to its place in `handle`;
// either way straight from the decoded pixels.
void UploadTopRowFirst(SDL_Texture* handle, const Texture& texture, const WidePartsCrop* crop) {
    const int width = texture.width();
    const int height = texture.height();
    const WidePartsCrop whole = crop == nullptr ? WholeWideParts(width, height) : WidePartsCrop{};
    const WidePartsCrop& kept = crop == nullptr ? whole : *crop;
    const Color32* pixels = texture.UploadPixels();
    for (int i = 0; i < kept.count; ++i) {
        const WidePartsCrop::Piece& piece = kept.pieces[i];
        const int fromX = static_cast<int>(piece.from.x);
        const int fromY = static_cast<int>(piece.from.y);
        const int rows = static_cast<int>(piece.from.height);
        for (int row = 0; row < rows; ++row) {
            const SDL_Rect line{static_cast<int>(piece.x), static_cast<int>(piece.y) + row,
                                static_cast<int>(piece.from.width), 1};
            const std::size_t stored = static_cast<std::size_t>(height - 1 - fromY - row);
            SDL_UpdateTexture(handle, &line, pixels + stored * width + fromX, width * 4);
        }
    }
}

// The corners of `to` (output pixels) for two triangles drawing a texture
// from `first` to `last` (texture coordinates).
void QuadVertices(const Rect& to, SDL_FPoint first, SDL_FPoint last, SDL_Vertex (&vertices)[4]) {
    vertices[0] = {{to.x, to.y}, {255, 255, 255, 255}, first};
    vertices[1] = {{to.x + to.width, to.y}, {255, 255, 255, 255}, {last.x, first.y}};
    vertices[2] = {{to.x + to.width, to.y + to.height}, {255, 255, 255, 255}, last};
    vertices[3] = {{to.x, to.y + to.height}, {255, 255, 255, 255}, {first.x, last.y}};
}

// The software renderer copies a quad of a texture `size` pixels across as
// the whole pixels from (int)(u0 * size), (int)(u1 * size - that) wide. The
// coordinates into a kept picture of `keptSize` of the span [from, to) of
// the whole picture of `wholeSize`, `offset` pixels further on there: the
// exact ones, moved by the fewest float steps needed to truncate to the
// same pixels as the whole picture's do, so that the same pixels are drawn.
std::pair<float, float> KeptSpan(float from, float to, float offset, int wholeSize, int keptSize) {
    const float whole = static_cast<float>(wholeSize);
    const float kept = static_cast<float>(keptSize);
    const int start = static_cast<int>(from / whole * whole);
    const int length = static_cast<int>((to / whole) * whole - static_cast<float>(start));
    const int keptStart = start - static_cast<int>(offset);
    const auto nudged = [](float u, int wanted, auto truncated) {
        for (int step = 0; step < 16 && truncated(u) != wanted; ++step) {
            u = std::nextafter(u, truncated(u) < wanted ? 2.0f : -1.0f);
        }
        return u;
    };
    const float u0 =
        nudged((from - offset) / kept, keptStart, [kept](float u) { return static_cast<int>(u * kept); });
    const float u1 = nudged((to - offset) / kept, length, [kept, keptStart](float u) {
        return static_cast<int>(u * kept - static_cast<float>(keptStart));
    });
    return {u0, u1};
}

}  // namespace

SDL_Texture* SdlBackend::Uploaded(const Texture& texture, FilterMode filter, const WidePartsCrop* crop) {
    auto* uploaded = dynamic_cast<SdlTexture*>(texture.rendererTexture.get());
    if (uploaded == nullptr || !uploaded->BelongsTo(rendererLife_)) {
        SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                crop != nullptr ? crop->width : texture.width(),
                                                crop != nullptr ? crop->height : texture.height());
        if (handle == nullptr) {
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle, ToScaleMode(FilterMode::Point));
        auto created = std::make_unique<SdlTexture>(handle, rendererLife_);
        uploaded = created.get();
        texture.rendererTexture = std::move(created);
        texture.uploadedVersion = 0;
    }
    if (texture.uploadedVersion != texture.version()) {
        UploadTopRowFirst(uploaded->texture, texture, crop);
        // Decided once per upload, not per draw; the band only where it is
        // drawn (the software renderer).
        RowBandSplit& bands = uploaded->bands;
        bands.DropCopies();
        const PixelFacts facts = UploadFacts(texture);
        uploaded->opaque = facts.bandFirst == 0 && facts.bandEnd == texture.height();
        if (softwareRenderer_) {
            bands.first = facts.bandFirst;
            bands.end = facts.bandEnd;
            uploaded->colour = facts.colour;
        }
        uploaded->oneColour = softwareRenderer_ && facts.oneColour;
        SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
        texture.uploadedVersion = texture.version();
        pictures_.FreeLater(texture.TakeUploadedPixels());
    }
    if (uploaded->filter != filter) {
        SDL_SetTextureScaleMode(uploaded->texture, ToScaleMode(filter));
        uploaded->filter = filter;
    }
    return uploaded->texture;
}

bool SdlBackend::FilteredToSize(const Texture& texture, int width, int height) {
    auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
    RowBandSplit& bands = uploaded->scaledBands;
    if ((uploaded->scaled != nullptr || bands.split) && uploaded->scaledWidth == width &&
        uploaded->scaledHeight == height && uploaded->scaledVersion == texture.uploadedVersion) {
        return true;
    }
    // A size that changes from draw to draw (a picture growing or shrinking)
    // is drawn directly; a copy is made once the size holds, and at the
    // first filtered draw (most pictures keep their size), so that no frame
    // filters a large picture as it draws it.
    const bool firstDraw = uploaded->lastWidth == 0;
    const bool sizeHeld = firstDraw || (uploaded->lastWidth == width && uploaded->lastHeight == height);
    uploaded->lastWidth = width;
    uploaded->lastHeight = height;
    if (!sizeHeld) {
        return false;
    }
    bands.DropCopies();
    if (uploaded->scaled == nullptr || uploaded->scaledWidth != width || uploaded->scaledHeight != height) {
        if (uploaded->scaled != nullptr) {
            SDL_DestroyTexture(uploaded->scaled);
        }
        uploaded->scaled =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (uploaded->scaled == nullptr) {
            return false;
        }
        uploaded->scaledWidth = width;
        uploaded->scaledHeight = height;
    }
    {
        // The same linear stretch the renderer would make into a temporary
        // picture at every draw, made once. Filtering one colour gives that
        // colour everywhere: such a copy (the page fade's overlay, changed
        // from frame to frame) is filled with it, at a fraction of the cost.
        const DrawingInto into(renderer_, uploaded->scaled);
        if (uploaded->oneColour) {
            const Color32 colour = uploaded->colour;
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderClear(renderer_);
        } else {
            SDL_SetTextureBlendMode(uploaded->texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, uploaded->texture, nullptr, nullptr);
            SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
        }
    }
    uploaded->scaledVersion = texture.uploadedVersion;
    // The copy is only ever drawn 1:1. A loaded picture's copy is split
    // where its opaque band pays, into three parts that replace it (no
    // memory beyond the copy's own).
    uploaded->scaledVisible = {0, 0, width, height};
    if (!uploaded->opaque && texture.source() != nullptr) {
        std::tie(bands.first, bands.end) =
            RenderedOpaqueRowBand(uploaded->scaled, width, height, uploaded->scaledVisible);
        if (BandPays(bands, width, height)) {
            SplitInBands(uploaded->scaled, width, height, bands, true);
        }
    }
    if (bands.split) {
        SDL_DestroyTexture(uploaded->scaled);
        uploaded->scaled = nullptr;
        return true;
    }
    SDL_SetTextureBlendMode(uploaded->scaled, uploaded->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

void SdlBackend::UploadAhead(const Texture& texture) {
    // A background's wide parts only in part, as they are drawn.
    if (IsWidePartsPath(texture.name)) {
        UploadedWideParts(texture, nullptr, 0);
        return;
    }
    if (!softwareRenderer_ || texture.designWidth() != kDesignWidth) {
        Uploaded(texture, FilterMode::Point);
        return;
    }
    // A background or an underground is laid out at its design size, in
    // whole pixels: its copy is made in this frame, one before its page
    // shows, not in the page's first.
    const int width = RoundHalfEven(static_cast<float>(texture.designWidth()) *
                                    (static_cast<float>(screenWidth_) / kDesignWidth));
    const int height = RoundHalfEven(static_cast<float>(texture.designHeight()) *
                                     (static_cast<float>(screenHeight_) / kDesignHeight));
    if (Uploaded(texture, FilterMode::Linear) != nullptr &&
        (width != texture.width() || height != texture.height())) {
        FilteredToSize(texture, width, height);
    }
}

std::pair<int, int> SdlBackend::RenderedOpaqueRowBand(SDL_Texture* handle, int width, int height,
                                                      SDL_Rect& visible) {
    const DrawingInto into(renderer_, handle);
    std::vector<Color32> line(static_cast<std::size_t>(width));
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    const std::pair<int, int> band = LongestOpaqueRun(height, [&](int row) {
        const SDL_Rect rect{0, row, width, 1};
        if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, line.data(), width * 4) != 0) {
            std::fill(line.begin(), line.end(), Color32{0, 0, 0, 1});  // unread: taken as seen, not opaque
        }
        const auto seen = [](Color32 pixel) { return pixel.a != 0; };
        const auto first = std::find_if(line.begin(), line.end(), seen);
        if (first != line.end()) {
            left = std::min(left, static_cast<int>(first - line.begin()));
            right = std::max(right, static_cast<int>(std::find_if(line.rbegin(), line.rend(), seen).base() -
                                                     line.begin()));
            top = std::min(top, row);
            bottom = row + 1;
        }
        return OpaqueLine(line.data(), width);
    });
    visible = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    return band;
}

SDL_Texture* SdlBackend::RowsCopy(SDL_Texture* from, int width, int first, int end, bool blended) {
    if (end <= first) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, end - first);
    if (copy == nullptr) {
        return nullptr;
    }
    {
        const DrawingInto into(renderer_, copy);
        const SDL_Rect rows{0, first, width, end - first};
        SDL_RenderCopy(renderer_, from, &rows, nullptr);
    }
    SDL_SetTextureBlendMode(copy, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return copy;
}

void SdlBackend::SplitInBands(SDL_Texture* handle, int width, int height, RowBandSplit& bands, bool allRows) {
    // The rows are copied out as they are, unblended.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    const bool fewerInBand = bands.end - bands.first <= height / 2;
    if (allRows || fewerInBand) {
        bands.band = RowsCopy(handle, width, bands.first, bands.end, false);
    }
    if (allRows || !fewerInBand) {
        bands.above = RowsCopy(handle, width, 0, bands.first, true);
        bands.below = RowsCopy(handle, width, bands.end, height, true);
    }
    const auto made = [](bool wanted, int rows, SDL_Texture* copy) {
        return !wanted || rows == 0 || copy != nullptr;
    };
    bands.split = made(allRows || fewerInBand, bands.end - bands.first, bands.band) &&
                  made(allRows || !fewerInBand, bands.first, bands.above) &&
                  made(allRows || !fewerInBand, height - bands.end, bands.below);
    if (!bands.split) {
        bands.DropCopies();
    }
}

bool SdlBackend::DrawnInBands(const Texture& texture) {
    const auto* uploaded = dynamic_cast<const SdlTexture*>(texture.rendererTexture.get());
    return uploaded != nullptr && (uploaded->bands.split || uploaded->scaledBands.split);
}

bool SdlBackend::FilteredTo(const Texture& texture, int width, int height) {
    const auto* uploaded = dynamic_cast<const SdlTexture*>(texture.rendererTexture.get());
    return uploaded != nullptr && (uploaded->scaled != nullptr || uploaded->scaledBands.split) &&
           uploaded->scaledWidth == width && uploaded->scaledHeight == height;
}

void SdlBackend::CopyInBands(SDL_Texture* handle, const RowBandSplit& bands, int x, int y, int width,
                             int height) {
    // Rows without a copy of their own come from `handle`.
    const auto copyPart = [&](SDL_Texture* copy, int first, int end) {
        if (end > first) {
            const SDL_Rect rows{0, copy != nullptr ? 0 : first, width, end - first};
            const SDL_Rect to{x, y + first, width, end - first};
            SDL_RenderCopy(renderer_, copy != nullptr ? copy : handle, &rows, &to);
        }
    };
    copyPart(bands.above, 0, bands.first);
    copyPart(bands.band, bands.first, bands.end);
    copyPart(bands.below, bands.end, height);
}

void SdlBackend::DrawOnFrame(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    const FilterMode filter = DrawFilter(pixelRect, texture, matrix);
    SDL_Texture* handle = Uploaded(texture, filter);
    if (handle == nullptr) {
        return;
    }
    if (texture.source() != nullptr) {
        texture.source()->Used();
    }
    const Point topLeft = matrix.Apply({pixelRect.x, pixelRect.y});
    const Point bottomRight = matrix.Apply({pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height});
    // Unturned and unmirrored: a plain copy, which every renderer does
    // directly (the software one without a temporary picture).
    if (matrix.b == 0 && matrix.c == 0 && bottomRight.x > topLeft.x && bottomRight.y > topLeft.y) {
        const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
        if (softwareRenderer_) {
            // That renderer copies to the whole pixels the target truncates
            // to; an opaque picture replaces every one of them.
            BeforeDrawing(OnFrame({static_cast<int>(target.x), static_cast<int>(target.y),
                                   static_cast<int>(target.w), static_cast<int>(target.h)}),
                          uploaded->opaque);
        } else {
            // An opaque picture over the whole screen, drawn first, replaces
            // every pixel: the clear would be painted over at once.
            const bool coversScreen = uploaded->opaque && topLeft.x <= 0 && topLeft.y <= 0 &&
                                      bottomRight.x >= static_cast<float>(layout_.outputWidth) &&
                                      bottomRight.y >= static_cast<float>(layout_.outputHeight);
            if (!coversScreen) {
                ClearIfPending();
            }
            clearPending_ = false;
        }
        if (capture_ != nullptr) {
            capture_->Copy(texture, handle, BlendedWhole(texture), target);
        }
        // The software renderer filters a picture drawn at another size anew
        // at every draw (a blended one through a new temporary picture); a
        // copy filtered to the drawn size (whole pixels, as that renderer
        // takes it) is drawn 1:1 instead. Loaded pictures never change; a
        // composed one whose opacity changes (the fade) would switch its
        // copy's blending, which costs that renderer an allocation, so it
        // keeps to blended ones.
        const int width = static_cast<int>(target.w);
        const int height = static_cast<int>(target.h);
        const bool oneToOne = width == texture.width() && height == texture.height();
        const bool filterOnce = !uploaded->opaque || texture.source() != nullptr;
        // Blending costs that renderer most: a loaded picture drawn 1:1 (or
        // its filtered copy) copies its opaque band unblended.
        RowBandSplit* bands = nullptr;
        if (softwareRenderer_ && filter == FilterMode::Linear && filterOnce && width > 0 && height > 0 &&
            !oneToOne) {
            if (FilteredToSize(texture, width, height)) {
                handle = uploaded->scaled;  // null where its split parts replace it
                bands = &uploaded->scaledBands;
            }
        } else if (softwareRenderer_ && oneToOne && texture.source() != nullptr) {
            bands = &uploaded->bands;
            if (!bands->split && !bands->keptWhole && !uploaded->opaque && BandPays(*bands, width, height)) {
                SplitInBands(handle, width, height, *bands, false);
                SDL_SetTextureBlendMode(handle, uploaded->Blending());
            }
        }
        if (bands != nullptr && bands->split) {
            // Whole pixels, where that renderer puts the whole picture.
            CopyInBands(handle, *bands, static_cast<int>(target.x), static_cast<int>(target.y), width,
                        height);
            return;
        }
        if (handle == uploaded->texture) {
            KeepWhole(texture);
        }
        if (handle != nullptr && handle == uploaded->scaled) {
            // 1:1, where its wholly transparent rows and columns would leave
            // the frame as it is: only the box of the others.
            const SDL_Rect& visible = uploaded->scaledVisible;
            const SDL_Rect to{static_cast<int>(target.x) + visible.x, static_cast<int>(target.y) + visible.y,
                              visible.w, visible.h};
            if (visible.w > 0 && visible.h > 0) {
                SDL_RenderCopy(renderer_, handle, &visible, &to);
            }
            return;
        }
        SDL_RenderCopyF(renderer_, handle, nullptr, &target);
        return;
    }
    KeepWhole(texture);
    // Turned or mirrored: two triangles, corners clockwise from the top-left.
    const Point corners[4] = {{pixelRect.x, pixelRect.y},
                              {pixelRect.x + pixelRect.width, pixelRect.y},
                              {pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height},
                              {pixelRect.x, pixelRect.y + pixelRect.height}};
    static constexpr SDL_FPoint kUpright[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (int i = 0; i < 4; ++i) {
        const Point at = matrix.Apply(corners[i]);
        vertices[i] = {{at.x, at.y}, {255, 255, 255, 255}, kUpright[i]};
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    if (softwareRenderer_) {
        // A pixel more on every side than the corners reach.
        const int x = static_cast<int>(std::floor(left)) - 1;
        const int y = static_cast<int>(std::floor(top)) - 1;
        BeforeDrawing(OnFrame({x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                               static_cast<int>(std::ceil(bottom)) + 1 - y}),
                      false);
    } else {
        ClearIfPending();
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (capture_ != nullptr) {
        capture_->Quad(texture, handle, BlendedWhole(texture), vertices);
    }
    SDL_RenderGeometry(renderer_, handle, vertices, 4, kIndices, 6);
}

// The game draws in field pixels; the frame holds the field at its place in
// the output, and the scenery beside it.
void SdlBackend::DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    if (renderer_ == nullptr) {
        return;
    }
    if (layout_.FieldFillsOutput()) {
        ClipFrame(nullptr);
        DrawOnFrame(pixelRect, texture, matrix);
        return;
    }
    const bool pastField = DrawBesideField(pixelRect, texture, matrix);
    const SDL_Rect field{static_cast<int>(layout_.field.x), static_cast<int>(layout_.field.y),
                         static_cast<int>(layout_.field.width), static_cast<int>(layout_.field.height)};
    ClipFrame(pastField ? nullptr : &field);
    DrawMatrix placed;
    placed.tx = layout_.field.x;
    placed.ty = layout_.field.y;
    if (CoversWholeField(layout_, pixelRect, texture, matrix)) {
        DrawOnFrame({0, 0, static_cast<float>(layout_.outputWidth), static_cast<float>(layout_.outputHeight)},
                    texture, DrawMatrix{});
        return;
    }
    DrawOnFrame(pixelRect, texture, DrawMatrix::Compose(placed, matrix));
}

void SdlBackend::ClipFrame(const SDL_Rect* clip) {
    // Set before every draw: a change of render target (a filtered copy
    // being made) drops the clip. SDL sends an unchanged clip on for free.
    SDL_RenderSetClipRect(renderer_, clip);
    clipped_ = clip != nullptr;
    if (clip != nullptr) {
        clip_ = {clip->x, clip->y, clip->w, clip->h};
    }
    if (capture_ != nullptr) {
        capture_->Clip(clip);
    }
}

namespace {

// The whole pixels a strip drawn to `to` may reach.
FrameCover::Area StripsPlace(const Rect& to) {
    const int left = static_cast<int>(std::floor(to.x));
    const int top = static_cast<int>(std::floor(to.y));
    return {left, top, static_cast<int>(std::ceil(to.x + to.width)) - left,
            static_cast<int>(std::ceil(to.y + to.height)) - top};
}

// The smallest rectangle holding `a` and `b` (either may be empty).
FrameCover::Area Bounds(const FrameCover::Area& a, const FrameCover::Area& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

bool SdlBackend::DrawBesideField(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    WidePartDraw draws[4];
    int count = WidePartDraws(layout_, pixelRect, texture, matrix, draws);
    if (count == 0) {
        return CoversWholeField(layout_, pixelRect, texture, matrix);
    }
    // Only the part on the output, as two triangles: a copy reaching off
    // the output costs the software renderer a temporary picture.
    const Rect output{0, 0, static_cast<float>(layout_.outputWidth),
                      static_cast<float>(layout_.outputHeight)};
    count = static_cast<int>(
        std::remove_if(draws, draws + count, [&](WidePartDraw& draw) { return !ClipToArea(draw, output); }) -
        draws);
    SDL_Texture* parts = UploadedWideParts(*texture.wideParts, draws, count);
    if (parts == nullptr) {
        return true;
    }
    // Drawn: its room among the pictures decoded ahead is free again.
    if (texture.wideParts->source() != nullptr) {
        texture.wideParts->source()->Used();
    }
    ClipFrame(nullptr);
    if (softwareRenderer_ && QueueStrips(texture.wideParts, parts, draws, count)) {
        return true;
    }
    FlushStrips();
    const Texture& whole = *texture.wideParts;
    if (softwareRenderer_) {
        for (int i = 0; i < count; ++i) {
            BeforeDrawing(OnFrame(StripsPlace(draws[i].target)), false);
        }
    }
    ClearIfPending();
    RenderStrips(whole, parts, draws, count, true, true);
    return true;
}

bool SdlBackend::StripsChain::operator==(const StripsChain& other) const {
    const auto sameLayer = [](const StripsLayer& a, const StripsLayer& b) {
        const bool samePicture = !a.whole.owner_before(b.whole) && !b.whole.owner_before(a.whole);
        return samePicture && a.parts == b.parts && a.version == b.version && a.count == b.count &&
               std::equal(a.draws, a.draws + a.count, b.draws,
                          [](const WidePartDraw& x, const WidePartDraw& y) {
                              return x.source == y.source && x.target == y.target;
                          });
    };
    return count == other.count && std::equal(layers, layers + count, other.layers, sameLayer);
}

FrameCover::Area SdlBackend::OnFrame(FrameCover::Area area) const {
    const FrameCover::Area output{0, 0, layout_.outputWidth, layout_.outputHeight};
    for (const FrameCover::Area& bound : {output, clipped_ ? clip_ : output}) {
        const int left = std::max(area.x, bound.x);
        const int top = std::max(area.y, bound.y);
        const int right = std::min(area.x + area.w, bound.x + bound.w);
        const int bottom = std::min(area.y + area.h, bound.y + bound.h);
        area = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    return area;
}

void SdlBackend::BeforeDrawing(const FrameCover::Area& pixels, bool replaces) {
    FlushStripsTouching(pixels);
    drawnBounds_ = Bounds(drawnBounds_, pixels);
    if (!(clearPending_ && replaces && covered_.Add(pixels))) {
        ClearIfPending();
    }
}

void SdlBackend::FlushStripsTouching(const FrameCover::Area& pixels) {
    if (chain_.count > 0 && chainPlaces_.Touches(pixels)) {
        FlushStrips();
    }
}

bool SdlBackend::QueueStrips(const std::shared_ptr<const Texture>& picture, SDL_Texture* parts,
                             const WidePartDraw* draws, int count) {
    // On a frame not drawn on yet (the cache holds them over black), and
    // only where no other draw has been since.
    const bool opens = chain_.count == 0 && clearPending_ && covered_.count() == 0;
    if (chainEnded_ || chain_.count == kStripsLayers || (chain_.count == 0 && !opens) ||
        chainPlaces_.count() + count > FrameCover::kRoom) {
        return false;
    }
    FrameCover::Area places[4];
    for (int i = 0; i < count; ++i) {
        places[i] = OnFrame(StripsPlace(draws[i].target));
        if (FrameCover::Overlap(places[i], drawnBounds_)) {
            return false;
        }
    }
    StripsLayer& layer = chain_.layers[chain_.count];
    layer.whole = picture;
    layer.parts = parts;
    layer.version = picture->uploadedVersion;
    layer.count = count;
    std::copy(draws, draws + count, layer.draws);
    chainHeld_[chain_.count] = picture;
    ++chain_.count;
    for (int i = 0; i < count; ++i) {
        chainPlaces_.Add(places[i]);
        // Painted over unblended when the chain goes on the frame.
        if (clearPending_ && !covered_.Add(places[i])) {
            ClearIfPending();
        }
    }
    // A capture holds the quads where they are drawn in the frame's order.
    if (capture_ != nullptr) {
        RenderStrips(*picture, parts, draws, count, true, false);
    }
    return true;
}

void SdlBackend::FlushStrips() {
    if (chain_.count == 0) {
        chainEnded_ = true;
        return;
    }
    const int width = layout_.outputWidth;
    const int height = layout_.outputHeight;
    StripsCache& cache = strips_;
    if (cache.texture != nullptr && (cache.width != width || cache.height != height)) {
        SDL_DestroyTexture(cache.texture);
        cache.texture = nullptr;
        cache.chain.count = 0;
    }
    bool cached = cache.texture != nullptr && cache.chain == chain_;
    if (!cached) {
        if (cache.texture == nullptr) {
            cache.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            if (cache.texture != nullptr) {
                SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_NONE);
                cache.width = width;
                cache.height = height;
            }
        }
        if (cache.texture != nullptr) {
            // The same quads at the same places in a target of the frame's
            // size, cleared as the frame is: the same pixels.
            const DrawingInto into(renderer_, cache.texture);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            for (int i = 0; i < chain_.count; ++i) {
                const StripsLayer& layer = chain_.layers[i];
                RenderStrips(*chainHeld_[i], layer.parts, layer.draws, layer.count, false, true);
            }
            cache.chain = chain_;
            cached = true;
        }
    }
    {
        const KeptClip kept(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (cached) {
            // Beyond the quads the cache holds the black the frame is cleared to.
            chainPlaces_.ForEach([&](const FrameCover::Area& place) {
                const SDL_Rect area{place.x, place.y, place.w, place.h};
                SDL_RenderCopy(renderer_, cache.texture, &area, &area);
            });
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            chainPlaces_.ForEach([&](const FrameCover::Area& place) {
                const SDL_Rect area{place.x, place.y, place.w, place.h};
                SDL_RenderFillRect(renderer_, &area);
            });
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (int i = 0; i < chain_.count; ++i) {
                const StripsLayer& layer = chain_.layers[i];
                RenderStrips(*chainHeld_[i], layer.parts, layer.draws, layer.count, false, true);
            }
        }
    }
    for (int i = 0; i < chain_.count; ++i) {
        chainHeld_[i].reset();
    }
    chain_.count = 0;
    chainPlaces_.Reset();
    chainEnded_ = true;
}

void SdlBackend::RenderStrips(const Texture& whole, SDL_Texture* parts, const WidePartDraw* draws, int count,
                              bool record, bool render) {
    const WidePartsCrop& crop = static_cast<const SdlTexture*>(whole.rendererTexture.get())->crop;
    for (int i = 0; i < count; ++i) {
        const Rect from = draws[i].source;
        Rect kept = from;
        IntoCrop(crop, kept);
        const auto [u0, u1] =
            KeptSpan(from.x, from.x + from.width, from.x - kept.x, whole.width(), crop.width);
        const auto [v0, v1] =
            KeptSpan(from.y, from.y + from.height, from.y - kept.y, whole.height(), crop.height);
        const Rect& to = draws[i].target;
        SDL_Vertex vertices[4];
        if (record && capture_ != nullptr) {
            // As drawn from the whole picture, which a replay loads.
            const float width = static_cast<float>(whole.width());
            const float height = static_cast<float>(whole.height());
            QuadVertices(to, {from.x / width, from.y / height},
                         {(from.x + from.width) / width, (from.y + from.height) / height}, vertices);
            capture_->Quad(whole, parts, BlendedWhole(whole), vertices);
        }
        if (render) {
            QuadVertices(to, {u0, v0}, {u1, v1}, vertices);
            static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, parts, vertices, 4, kIndices, 6);
        }
    }
}

SDL_Texture* SdlBackend::UploadedWideParts(const Texture& parts, const WidePartDraw* draws, int count) {
    const auto keeps = [&](const WidePartsCrop& crop) {
        return std::all_of(draws, draws + count, [&](const WidePartDraw& draw) {
            Rect source = draw.source;
            return IntoCrop(crop, source);
        });
    };
    const std::pair<int, int> output{layout_.outputWidth, layout_.outputHeight};
    const auto* held = dynamic_cast<const SdlTexture*>(parts.rendererTexture.get());
    const bool current = held != nullptr && held->BelongsTo(rendererLife_) && held->croppedFor == output &&
                         parts.uploadedVersion == parts.version();
    if (current && keeps(held->crop)) {
        return held->texture;
    }
    // Kept for this output: only what its draws across the field reach, or
    // the whole picture once a draw reaches further (then for good, so that
    // the upload is not redone from draw to draw).
    WidePartsCrop crop =
        current ? WidePartsCrop{}
                : CropWideParts(layout_, parts.density, parts.designWidth(), parts.designHeight());
    if (current || !keeps(crop)) {
        crop = WholeWideParts(parts.width(), parts.height());
    }
    parts.rendererTexture.reset();
    SDL_Texture* handle = Uploaded(parts, FilterMode::Linear, &crop);
    if (handle == nullptr) {
        return nullptr;
    }
    KeepWhole(parts);
    auto* uploaded = static_cast<SdlTexture*>(parts.rendererTexture.get());
    uploaded->crop = crop;
    uploaded->croppedFor = output;
    return handle;
}

std::shared_ptr<const Texture> SdlBackend::LoadWideParts(std::string_view path, const Texture& texture) {
    // Only where they show: the scenery beside a whole-width background, on
    // an output wider or taller than the field. (A picture loaded and never
    // drawn would hold its room among the pictures decoded ahead for ever.)
    if (assetsMissing_ || Shape(options_) != ScreenShape::Wide || layout_.FieldFillsOutput() ||
        texture.designWidth() != kDesignWidth) {
        return nullptr;
    }
    const std::string partsPath = WidePartsPath(path);
    // Most pictures have none; only a file that is there is read.
    if (!std::filesystem::exists(AssetFile(partsPath, ".png"))) {
        return nullptr;
    }
    // Decoded when first drawn, as the background it goes with may be.
    return pictures_.Load(partsPath, [this](std::string_view wanted) { return FindPicture(wanted); });
}

// --- Resources -------------------------------------------------------------------

std::string SdlBackend::AssetFile(std::string_view path, std::string_view extension) const {
    std::string file = options_.assetsDir;
    file += '/';
    file += path;
    file += extension;
    return file;
}

std::shared_ptr<Texture> SdlBackend::LoadTexture(std::string_view path) {
    if (assetsMissing_) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture =
        pictures_.Load(path, [this](std::string_view wanted) { return FindPicture(wanted); });
    if (texture != nullptr && texture->wideParts == nullptr) {
        texture->wideParts = LoadWideParts(path, *texture);
    }
    return texture;
}

std::shared_ptr<PictureSource> SdlBackend::FindPicture(std::string_view path) {
    // Each density's file has its header read; the reason the last one
    // tried (the density-1 file) failed is what gets named.
    // A file read ahead is read from memory.
    std::string error;
    std::string file;
    std::shared_ptr<const std::string> bytes;
    int width = 0;
    int height = 0;
    const int density = FirstDensityFound(density_, [&](int d) {
        file = options_.assetsDir + "/" + DensityFileName(path, d, ".png");
        bytes = filesAhead_.Take(file);
        std::string why;
        const bool read = bytes != nullptr ? CheckPngHeader(*bytes, width, height, why)
                                           : ReadPngFileHeader(file, width, height, why);
        if (!read) {
            error = why;
            return false;
        }
        return width % d == 0 && height % d == 0;
    });
    if (density > 0) {
        if (const auto expected = expectedSizes_.find(path); expected != expectedSizes_.end()) {
            const auto [needWidth, needHeight] = expected->second;
            if ((needWidth > 0 && width / density != needWidth) ||
                (needHeight > 0 && height / density != needHeight)) {
                error = "it is " + std::to_string(width / density) + " x " +
                        std::to_string(height / density) + " design pixels (density " +
                        std::to_string(density) + "), the game needs " +
                        (needWidth > 0 ? std::to_string(needWidth) : std::string("any")) + " x " +
                        std::to_string(needHeight);
                ReportBrokenAsset("picture", AssetFile(path, ".png"), error);
                return nullptr;
            }
        }
        return std::make_shared<PictureSource>(std::make_shared<PngFileDecoder>(file, std::move(bytes)),
                                               width, height, density, file);
    }
    ReportBrokenAsset("picture", AssetFile(path, ".png"), error);
    return nullptr;
}

std::shared_ptr<SoundClip> SdlBackend::LoadSound(std::string_view path) {
    if (assetsMissing_ || brokenSounds_.contains(path)) {
        return nullptr;
    }
    OpenAudioOnce();
    const std::string file = AssetFile(path, ".wav");
    // A file read ahead is read from memory.
    const std::shared_ptr<const std::string> ahead = filesAhead_.Take(file);
    std::string read;
    std::string error;
    WavInfo info;
    Mix_Chunk* chunk = nullptr;
    bool usable = ahead != nullptr || ReadSmallFile(file, WavLimits::kLargestFile, read, error);
    const std::string_view bytes = ahead != nullptr ? std::string_view(*ahead) : std::string_view(read);
    if (usable && audioOpen_) {
        chunk = DecodeWav(*mixer_, bytes, info, error);
        usable = chunk != nullptr;
    } else if (usable) {
        usable = CheckWav(bytes, info, error);  // headless: the header gives the length, nothing is decoded
    }
    if (!usable) {
        brokenSounds_.emplace(path);
        ReportBrokenAsset("sound", file, error);
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(std::string(path));
    clip->lengthSeconds = static_cast<float>(info.Seconds());
    if (chunk != nullptr) {
        clip->rendererSound = std::make_unique<SdlSound>(*mixer_, chunk);
    }
    return clip;
}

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

void SdlBackend::SetVSyncCount(int count) {
    vSync_ = count > 0;
    if (window_ != nullptr && renderer_ != nullptr) {
        SDL_RenderSetVSync(renderer_, vSync_ ? 1 : 0);
    }
}
