// The real platform backend, on SDL2: a window with the accelerated renderer,
// or (headless) an offscreen surface drawn by SDL's software renderer; images
// through SDL2_image's PNG reader, sounds through SDL2_mixer (each file
// checked before it is decoded, a broken one named in one error line), the
// file store, mouse and touch as the pointer, Escape, Backspace and the
// Android back key as the back key, the game's keys, and gamepads through
// SDL's game controller layer, opened and closed as they are plugged in and
// out.
//
// The screen size is taken from the window's drawable size, in landscape
// order, when the backend opens and once more when the game screen starts
// (FixScreenSize); from then on it stays. The game's screen (ScreenWidth,
// ScreenHeight) is its field: by default the largest 4:3 area of the
// drawable (the design's aspect), centred, with the backgrounds' scenery
// going on beside it (platform/WideScenery.h); with `bars` that area alone,
// between dark bars; with `stretch` the whole drawable, as on a phone. Every
// frame is rendered into a target of the drawable's size (the field's with
// `bars`) and scaled over the window keeping its shape, so a later resize or
// fullscreen toggle changes nothing for the game; pointer positions are
// mapped back into the field, beyond its edges where the scenery shows.
// Headless, there is no window and no audio device: the screen is the
// offscreen surface, sounds are only recorded, and each frame lasts 1/60 s
// of simulated time.
//
// Pictures are read at one density (pixels per design unit), picked from the
// screen size when it is fixed, or as asked; a picture missing at that
// density is read at the next lower one.
//
// The main loop owns one, opens it, drives each frame through BeginFrame,
// BeginDraw and EndDraw, and reads the recorded events for the state dump.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/LoopBackend.h"
#include "platform/PictureStore.h"
#include "platform/WideScenery.h"
#include "platform/sdl/FileCount.h"
#include "platform/sdl/FileStore.h"
#include "platform/sdl/FilesReadAhead.h"
#include "platform/sdl/FrameCover.h"

class DrawCapture;
struct MixerLibrary;

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct RowBandSplit;
struct _SDL_GameController;
union SDL_Event;

// A resource the game loads, for the checks of the assets folder: its
// resource path, whether it is a sound, and for a picture whose size the game
// depends on its pixel size (0 where any size goes).
struct KnownResource {
    std::string path;
    bool sound = false;
    int width = 0;
    int height = 0;
};

struct SdlBackendOptions {
    bool headless = false;
    int width = 1280;  // window (or offscreen surface) size; 0 x 0: the default window size
    int height = 720;
    bool stretch = false;  // the screen fills the whole window instead of its largest 4:3 area
    bool bars = false;     // the largest 4:3 area alone, between dark bars (no scenery beside it)
    int density = 0;       // density of the pictures read, 1 to 3; 0 picks it from the screen size
    bool fullscreen = false;
    std::string assetsDir;      // folder of <path>.png and <path>.wav
    std::string dataDir;        // folder of the store; empty for the per-user data folder
    bool recordEvents = false;  // keep sounds, logs, addresses and quit requests for the dump
    // The screen is exactly the size asked for, whatever the window's
    // drawable size: a recorded run and its replay need the same screen.
    bool screenAsAsked = false;
    // Pictures decoded ahead from the start of Open, before the window or
    // the surface opens: what the first screens draw, whatever the settings.
    // Of the pictures decoded ahead, they alone (with their wide parts) are
    // uploaded until the game screen has drawn its first frame (after
    // GameScreenStarts): every other upload would only delay that frame.
    std::vector<std::string> picturesFirst;
    // Pictures decoded only when the game asks for them ahead (DecodeAhead)
    // or draws them, not as soon as they are loaded.
    std::vector<std::string> picturesOnDemand;
    // Pictures whose files are read into memory by a thread of their own from
    // the start of Open, so that loading them reads no disk on the game
    // thread: many small pictures loaded at once (the glyphs).
    std::vector<std::string> picturesReadAhead;
    // Sounds whose files are read into memory likewise (every one: the game
    // loads them all as its game screen starts).
    std::vector<std::string> soundsReadAhead;
    // What the assets folder should hold: a folder lacking most of it is
    // named in one line at start (and its missing files are not named one by
    // one), and a picture listed with a size must have it.
    std::vector<KnownResource> knownResources;
    // Where the draws of the frames asked for (CaptureEvery) are written,
    // for the benchmark's replays; empty: no capture.
    std::string captureFile;
};

class SdlBackend : public LoopBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Where the program's own files are, from the folder of its executable.
    // Installed under a prefix (the executable in <prefix>/bin/, or in
    // <prefix>/games/ as Debian keeps games), the assets are the folder
    // <prefix>/share/zandrel/ and the other files lie in it, so that any
    // prefix works; in a build tree, the assets are the folder "assets"
    // beside the executable and the other files lie beside it.
    struct ProgramFolders {
        std::string assetsDir;
        std::string filesDir;  // ends with a separator
    };
    static ProgramFolders FindProgramFolders(const std::string& programDir);
    // The folders of the running program (the working folder when its own
    // cannot be told): its file `name`, and its assets.
    static std::string InstalledFile(std::string_view name);
    static std::string InstalledAssetsDir();

    // Opens the window or the offscreen surface, the renderer, the audio and
    // the store. Answers false with a message in `error` when no window can
    // be opened.
    bool Open(const SdlBackendOptions& options, std::string& error);
    // Writes unsaved store changes and releases everything SDL holds.
    void Close();
    // Takes the window's drawable size now, in landscape order, as the screen
    // size for the rest of the run; called when the game screen starts, whose
    // layout is computed once. Later calls, and headless ones, change nothing.
    void FixScreenSize();
    // The density pictures are read at.
    int density() const { return density_; }
    // Starts the workers that decode pictures ahead of need (at most the
    // machine's cores minus one), unless they run, and loads `paths` ahead,
    // in that order, after those loaded ahead already (Open's picturesFirst):
    // the pictures of the first pages, while the consent screen waits.
    void StartDecodingAhead(const std::vector<std::string>& paths);
    // Pictures the first screens draw besides picturesFirst, known once the
    // settings are (the consent form): uploaded ahead with them.
    void UploadFirst(const std::vector<std::string>& paths);
    // The game screen starts: once it has drawn its first frame, every
    // picture decoded ahead is uploaded, not only picturesFirst.
    void GameScreenStarts();
    PictureStore& pictures() { return pictures_; }
    // Waits until the files of options.picturesReadAhead are read (for tests).
    void WaitForFilesReadAhead() { filesAhead_.Wait(); }
    // Waits until the known resources are counted (for tests); the next
    // frame names a folder lacking most of them.
    void WaitForAssetsCount() { assetsCount_.Wait(); }
    // The window size used when none is asked for: the largest 4:3 size that
    // fits the desktop's usable area of `usableWidth` x `usableHeight`, a whole
    // multiple of the design size where one fits.
    static void DefaultWindowSize(int usableWidth, int usableHeight, int& width, int& height);
    // The largest area of `aspectWidth`:`aspectHeight` inside `width` x
    // `height`, centred: where the frame is shown in the window.
    static Rect FittedArea(float width, float height, float aspectWidth, float aspectHeight);

    // --- LoopBackend: driven by the main loop, once per frame --------------
    // BeginFrame ends the previous frame's input, reads the window's events
    // (pointer, back key, fullscreen toggle, minimise, focus, close), applies
    // injected presses and measures the frame's time. WaitForEvents blocks
    // briefly for events (while paused), then shows the last frame again, so
    // that an uncovered window is repainted.
    void BeginFrame() override;
    void BeginDraw() override;
    void EndDraw() override;
    void WaitForEvents() override;
    bool paused() const override { return minimised_ || !focused_; }
    bool quitRequested() const override { return quitRequested_; }
    bool headless() const { return options_.headless; }
    SDL_Window* window() const { return window_; }  // null when headless

    bool SaveScreenshot(const std::string& file) override;
    bool CaptureEvery(int interval) override;
    // While set, the window's pointer, keys and gamepad buttons do not reach
    // the game (a replay plays in the window); F11, closing and pausing work.
    void IgnoreWindowInput(bool ignore) { windowInputIgnored_ = ignore; }
    // The pointer comes up at a pixel point in the next frame.
    void InjectPointerRelease(Point pixel) override;
    // The next frame lasts `seconds`, whatever the clock says.
    void InjectFrameSeconds(float seconds) override;
    // Whether the pointer came up this frame, and where (screen pixels,
    // origin bottom-left). The game acts on presses; a recording keeps both.
    bool pointerReleased() const override { return pointerReleased_; }
    Point releasePosition() const override { return releasePosition_; }
    // How many gamepads are open.
    int OpenGamepads() const { return static_cast<int>(gamepads_.size()); }

    // The last drawn frame as a texture of the whole output, the scenery
    // beside the field included (row 0 at the bottom).
    std::shared_ptr<Texture> CaptureFrame();
    // Whether `texture`, or its copy filtered to the size it is drawn at, is
    // drawn split at its band of fully opaque rows (the band unblended).
    static bool DrawnInBands(const Texture& texture);
    // Whether `texture` has its copy filtered to `width` x `height` made.
    static bool FilteredTo(const Texture& texture, int width, int height);
    // How the output is shared out between the field and the scenery.
    const ScreenLayout& layout() const { return layout_; }

    FileStore& store() { return store_; }

    // --- PlatformBackend ------------------------------------------------------
    void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) override;
    std::shared_ptr<Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<SoundClip> LoadSound(std::string_view path) override;
    void DecodeAhead(const Texture& texture) override { pictures_.DecodeAhead(texture); }
    void PlaySound(const SoundClip& clip, float volume) override;
    int ScreenWidth() override { return screenWidth_; }
    int ScreenHeight() override { return screenHeight_; }
    float DeltaTime() override { return deltaTime_; }
    std::optional<std::string> PrefGet(std::string_view key) override { return store_.Get(key); }
    void PrefSet(std::string_view key, std::string_view value) override { store_.Set(key, value); }
    void PrefFlush() override { store_.Flush(); }
    void QuitApp() override;
    void OpenUrl(std::string_view url) override;
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    void SetVSyncCount(int count) override;

private:
    bool OpenWindow(std::string& error);
    bool OpenOffscreen(std::string& error);
    // Measures the window's drawable size and makes the frame target of it.
    bool MakeFrameTarget(std::string& error);
    // Opens the audio device and the mixer, the first time only.
    void OpenAudioOnce();
    // Turns off the error lines the ALSA library prints itself (eight of them
    // on a machine without a sound card): the game says once, in its own
    // words, that it runs without sound.
    void QuietSoundLibrary();
    void OpenStore();
    void HandleEvent(const SDL_Event& event);
    // A window point (origin top-left) as a screen pixel (origin bottom-left).
    Point ToScreen(float windowX, float windowY) const;
    void PressAtWindowPoint(float windowX, float windowY);
    void ReleaseAtWindowPoint(float windowX, float windowY);
    void ToggleFullscreen();
    // Moves a fullscreen window over its whole display where no window
    // manager does it.
    void CoverDisplay();
    // Stretches the frame target over the window and presents it.
    void PresentLastFrame();
    // Clears the frame if nothing has been drawn in it yet, but for what
    // the draws so far have painted over unblended (`covered_`).
    void ClearIfPending();
    // A frame begins to be drawn: nothing covered, no strips in it yet.
    void StartFrameCover();
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    // A left-stick axis moved: an arrow goes down when the stick passes the
    // dead zone, and only again after it came back near the middle.
    void StickMoved(int instanceId, int axis, int value);
    // The renderer's copy of `texture`, uploaded now where it is not (only
    // the pieces of `crop`, when given, packed as it says).
    SDL_Texture* Uploaded(const Texture& texture, FilterMode filter, const WidePartsCrop* crop = nullptr);
    // The uploaded part of a background's wide parts `parts` that holds what
    // `draws` (clipped to the output) reach: what this output shows, cut
    // again when the output changes; null when it cannot be uploaded.
    SDL_Texture* UploadedWideParts(const Texture& parts, const WidePartDraw* draws, int count);
    // Makes or keeps the uploaded `texture` filtered to `width` x `height`
    // (whole, or split at its opaque band), kept while that size holds;
    // false while the size is changing or when it cannot be made. The first
    // filtered draw makes its copy at once.
    bool FilteredToSize(const Texture& texture, int width, int height);
    // Uploads a picture decoded ahead and, for one as wide as the field,
    // makes its filtered copy at the size the field's scale draws it.
    void UploadAhead(const Texture& texture);
    // The longest band of fully opaque rows, top row first, of `handle`, a
    // target texture of `width` x `height`, read back from it, and the box
    // of its pixels that are not wholly transparent (`visible`).
    std::pair<int, int> RenderedOpaqueRowBand(SDL_Texture* handle, int width, int height, SDL_Rect& visible);
    // A copy of the rows [first, end) of `from`, `width` wide (copied with
    // `from`'s blending), drawn blended or not; null when there are none or
    // it cannot be made.
    SDL_Texture* RowsCopy(SDL_Texture* from, int width, int first, int end, bool blended);
    // Splits `handle`, of `width` x `height`, at the band in `bands`: the
    // fewer rows copied out (the band, or the rows around it), or with
    // `allRows` all three parts, so that `handle` may go. `handle` is left
    // unblended; the caller sets its blending after.
    void SplitInBands(SDL_Texture* handle, int width, int height, RowBandSplit& bands, bool allRows);
    // Copies a split `handle` (null when every part has its copy) 1:1 with
    // its top-left at (`x`, `y`).
    void CopyInBands(SDL_Texture* handle, const RowBandSplit& bands, int x, int y, int width, int height);
    std::string AssetFile(std::string_view path, std::string_view extension) const;
    // The picture store's look-up: the header of the picture's file at the
    // density read (or the next lower one found), checked against the size
    // the game needs; null after one error line.
    std::shared_ptr<PictureSource> FindPicture(std::string_view path);
    // Where the frame is shown in an output of `width` x `height`.
    Rect FrameArea(float width, float height) const;
    void PickDensity();
    // Starts reading the files of options_.soundsReadAhead and
    // picturesReadAhead (at the density read) into memory, and touching
    // those of the pictures on demand (their headers are read at load).
    void ReadFilesAhead();
    // The pixels of pictures decoded ahead and not drawn yet that may be held
    // at once, for this density and layout.
    std::size_t AheadRoom() const;
    // The layout of an output of `width` x `height`; the game's screen is its field.
    void LayOut(int width, int height);
    // Draws `texture` into the frame: the pixel rectangle and matrix in frame
    // pixels, clipped to `clip` (null: unclipped).
    void DrawOnFrame(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix);
    void ClipFrame(const SDL_Rect* clip);
    // Draws the scenery beside the field that goes with a draw of `texture`
    // (field pixels), and answers whether the draw itself may reach past the
    // field: a background with scenery, or a colour over the whole field.
    bool DrawBesideField(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix);
    // Software renderer: takes the strips `draws` of the uploaded wide parts
    // `parts` of `whole` into the frame's chain of strips, copied at once
    // later (FlushStrips); false where they must be drawn now instead: a
    // frame already drawn on, or a place drawn on since.
    bool QueueStrips(const std::shared_ptr<const Texture>& whole, SDL_Texture* parts,
                     const WidePartDraw* draws, int count);
    // Puts the frame's chain of strips on the frame, before anything else
    // is drawn where they lie, and ends the chain for the frame: copied 1:1
    // from the cache, which holds them rendered over opaque black (made
    // anew when the chain changes; where it cannot be made, they are
    // rendered directly over black).
    void FlushStrips();
    // Flushes the chain of strips when `pixels` reach any of its places.
    void FlushStripsTouching(const FrameCover::Area& pixels);
    // Before a draw onto `pixels` (the whole pixels it may reach): a draw
    // that paints each of them over unblended (`replaces`) may come before
    // the clear, which then leaves them out; any other gets the clear first.
    void BeforeDrawing(const FrameCover::Area& pixels, bool replaces);
    // `area` clipped to the current clip and the output.
    FrameCover::Area OnFrame(FrameCover::Area area) const;
    // Renders the strips as two triangles each into the current target
    // (`render`), and records them in the capture (`record`).
    void RenderStrips(const Texture& whole, SDL_Texture* parts, const WidePartDraw* draws, int count,
                      bool record, bool render);
    // The wide parts of `texture`, the picture at `path`, when the assets
    // hold them and the layout shows them.
    std::shared_ptr<const Texture> LoadWideParts(std::string_view path, const Texture& texture);
    // Looks at the assets folder once at start: missing, or lacking most of
    // the known resources, is named in one line. Only a few sentinel files
    // are looked for at once; when they are all there, the rest are looked
    // for on a thread of their own (assetsCount_) and the line comes in the
    // first frame after the count is complete (CountedAssets).
    void CheckAssetsFolder();
    void CountedAssets(std::size_t present);
    void CountAssets();  // starts the count once the window is open
    bool KnownResourcePresent(const KnownResource& resource) const;
    // One error line for a resource file that cannot be used.
    void ReportBrokenAsset(std::string_view kind, const std::string& file, const std::string& reason);

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    // The window's place and size before fullscreen, display pixels, to come back to.
    struct WindowPlace {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    WindowPlace windowedPlace_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // headless: what the software renderer draws into
    SDL_Texture* frameTarget_ = nullptr;  // windowed: the frame of the fixed screen size
    std::shared_ptr<int> rendererLife_;   // uploaded textures hold it weakly; gone with the renderer
    bool softwareRenderer_ = false;       // headless always; a window without graphics acceleration
    bool sdlStarted_ = false;
    bool audioOpen_ = false;
    const MixerLibrary* mixer_ = nullptr;  // loaded as the audio device opens
    bool audioTried_ = false;              // opened, or found missing, or headless
    void* alsaLibrary_ = nullptr;          // our hold on the ALSA library while its error handler is ours
    bool vSync_ = true;
    bool clearPending_ = false;  // the frame is not cleared yet
    // The frame target holds only the clear: the last frame drew nothing.
    bool targetCleared_ = false;
    int targetFrameRate_ = 0;

    int screenWidth_ = 0;  // the field's size
    int screenHeight_ = 0;
    ScreenLayout layout_;
    bool screenFixed_ = false;
    int density_ = 1;
    float deltaTime_ = 1.0f / 60;
    std::uint64_t lastFrameCounter_ = 0;
    bool minimised_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;

    bool windowInputIgnored_ = false;
    bool pointerReleased_ = false;
    Point releasePosition_;
    bool injectedRelease_ = false;
    Point injectedReleasePoint_;
    bool injectedFrame_ = false;
    float injectedFrameSeconds_ = 0;

    // The open gamepads by joystick instance id, with the side each left-stick
    // axis was last pushed to (-1, 0 or 1).
    struct Gamepad {
        _SDL_GameController* controller;
        int stickX = 0;
        int stickY = 0;
    };
    std::map<int, Gamepad> gamepads_;

    // The pictures loaded and still held by the game, shared by path; one the
    // game lets go of is freed, and read again if it is asked for again.
    PictureStore pictures_;
    // Until the game screen has drawn its first frame, only these of the
    // pictures decoded ahead are uploaded (picturesFirst, with their wide
    // parts); empty: every one.
    std::set<std::string, std::less<>> uploadedFirst_;
    // The first screens have time to spare (the consent screen's idle
    // second): each of their frames waits, a bounded time, for the decodes
    // of picturesFirst, which are uploaded as they end, so that the game
    // screen's first frame finds them uploaded and waits for none.
    std::vector<std::shared_ptr<Texture>> firstPictures_;
    bool firstFrameShown_ = false;  // the first frame, which waits for nothing, has been drawn
    void WaitForFirstPictures();
    enum class GameScreen { Waiting, Started, Drawing };
    GameScreen gameScreen_ = GameScreen::Waiting;
    // The files read ahead (ReadFilesAhead).
    FilesReadAhead filesAhead_;
    int filesAheadDensity_ = 0;                        // the density they were read at; 0: none
    std::set<std::string, std::less<>> brokenSounds_;  // sound paths already found missing or broken
    std::map<std::string, std::pair<int, int>, std::less<>> expectedSizes_;  // by picture path
    bool assetsMissing_ = false;  // no assets folder at all: every load answers null at once
    bool assetsLacking_ = false;  // the folder lacks most resources: missing files are not named one by one
    FileCount assetsCount_;       // the known resources' files, counted after the sentinels
    bool assetsCounted_ = false;  // the count's outcome has been taken
    bool assetsToCount_ = false;  // the sentinels are there: the rest are counted
    FileStore store_;
    std::unique_ptr<DrawCapture> capture_;  // null unless the run captures draws

    // A draw of a background's strips: the wide parts of `whole` (uploaded
    // as `parts`, of its uploaded `version`) at the places `draws` say.
    struct StripsLayer {
        std::weak_ptr<const Texture> whole;
        SDL_Texture* parts = nullptr;
        std::uint64_t version = 0;
        int count = 0;
        WidePartDraw draws[4];
    };
    static constexpr int kStripsLayers = 4;
    // The strips draws of a frame, in order (of which `count`).
    struct StripsChain {
        StripsLayer layers[kStripsLayers];
        int count = 0;
        bool operator==(const StripsChain& other) const;
    };

    FrameCover::Area clip_;  // the frame's clip, as ClipFrame last set it
    bool clipped_ = false;
    // Software renderer: what the frame's draws have painted over unblended
    // while its clear is pending, and the bounds of every draw but the
    // chain of strips'.
    FrameCover covered_;
    FrameCover::Area drawnBounds_;
    // The strips drawn in this frame on a frame not yet drawn on, whose
    // pixels go on the frame together, late (their places in `chainPlaces_`,
    // which nothing else touches until then; the pictures held till then).
    StripsChain chain_;
    std::shared_ptr<const Texture> chainHeld_[kStripsLayers];
    FrameCover chainPlaces_;
    bool chainEnded_ = false;  // no more strips join the chain in this frame

    // Software renderer only: the scenery beside the field as last drawn, its
    // chain of strips rendered over opaque black into a texture of the
    // output's size (filtering them anew every frame costs that renderer a
    // temporary picture per strip), with what they were drawn from.
    struct StripsCache {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        StripsChain chain;
    };
    StripsCache strips_;
};
