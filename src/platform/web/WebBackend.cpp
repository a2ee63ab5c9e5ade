#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/OutsideAddress.h"

namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60;
// The pictures carry kPackedDensity pixels per design unit: a field wider
// than this costs fill rate (a phone's screen has up to 3 pixels per CSS
// pixel) and shows nothing more.
constexpr int kLargestFieldWidth = kDesignWidth * ZANDREL_WEB_DENSITY;
constexpr float kFieldAspect = static_cast<float>(kDesignWidth) / kDesignHeight;

// clang-format off
EM_JS(int, WindowWidth, (), { return window.innerWidth; });
EM_JS(int, WindowHeight, (), { return window.innerHeight; });
// The page keeps the canvas at this width over height, as large as the window allows.
EM_JS(void, SetCanvasAspect, (const char* selector, double aspect), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (canvas) {
        canvas.style.setProperty("--aspect", aspect);
    }
});
// Held upright, the page covers the game with its "turn your phone" message.
EM_JS(int, HeldUpright, (), { return matchMedia("(orientation: portrait)").matches ? 1 : 0; });

// Turns the browser's back navigation into the back key: the page keeps one
// history entry of its own above itself, and a step back from it is taken
// back at once and counted.
EM_JS(void, ListenToBrowserBack, (), {
    Module.zandrelBackPresses = 0;
    history.pushState({ zandrel: true }, "");
    window.addEventListener("popstate", () => {
        Module.zandrelBackPresses++;
        history.pushState({ zandrel: true }, "");
    });
});

// Reads and clears in one step, so a press is not counted again at the next frame.
EM_JS(int, TakeBrowserBackPresses, (), {
    const presses = Module.zandrelBackPresses || 0;
    Module.zandrelBackPresses = 0;
    return presses;
});

// The length is passed because a string_view need not end in a zero byte.
EM_JS(void, ConsoleLine, (const char* text, int length, int isError), {
    const line = UTF8ToString(text, length);
    if (isError) {
        console.error(line);
    } else {
        console.log(line);
    }
});

EM_JS(void, OpenInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// The canvas as PNG bytes written to `file` in the page's file system; the
// data address is kept too, for the page.
EM_JS(int, SaveCanvasPng, (const char* selector, const char* file), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) {
        return 0;
    }
    try {
        // A data address is a short header, a comma and then base64 text. atob gives one character
        // per byte, so the loop below can copy character codes straight into the byte array.
        const address = canvas.toDataURL("image/png");
        const text = atob(address.substring(address.indexOf(",") + 1));
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) {
            bytes[i] = text.charCodeAt(i);
        }
        FS.writeFile(UTF8ToString(file), bytes);
        Module.zandrelScreenshots = Module.zandrelScreenshots || {};
        Module.zandrelScreenshots[UTF8ToString(file)] = address;
        return 1;
    } catch (error) {
        // A failed export or file write ends here and becomes the 0 that SaveScreenshot answers as
        // false.
        console.error("error: " + error);
        return 0;
    }
});
// clang-format on

// The page's asset packs hold the pictures of one density (the build says
// which): every screen reads them, stretched to its size.
constexpr int kPackedDensity = ZANDREL_WEB_DENSITY;

// clang-format off
// The place of picture `path` in the page's catalogue: the number of its
// group (the groups arrive in order) and its size; 0 when there is none.
EM_JS(int, CataloguedPicture, (const char* path, int* group, int* width, int* height), {
    const entry = Module.zandrelAssets.catalogue[UTF8ToString(path)];
    if (!entry) {
        return 0;
    }
    HEAP32[group >> 2] = entry[0];
    HEAP32[width >> 2] = entry[1];
    HEAP32[height >> 2] = entry[2];
    return 1;
});

// How many groups have arrived and been decoded, the first ones in order.
EM_JS(int, GroupsArrived, (), { return Module.zandrelAssets.arrived.length; });

// Tells the page whether the game waits for a group: it shows its small
// loading indicator over the game meanwhile.
EM_JS(void, ShowWaiting, (int waiting), {
    if (Module.zandrelWaiting) {
        Module.zandrelWaiting(waiting !== 0);
    }
});

// Writes the RGBA pixels of the decoded picture `path` (a picture of its
// own, or a part of a sheet, whose pixels are read once for all its
// members), bottom row first; 0 when it has not arrived or has another size.
EM_JS(int, CopyStreamedPicture, (const char* path, unsigned char* pixels, int width, int height), {
    const picture = Module.zandrelAssets.pictures.get(UTF8ToString(path));
    if (!picture || picture.width !== width || picture.height !== height) {
        return 0;
    }
    const read = (bitmap) => {
        const canvas = Module.zandrelPictureCanvas || (Module.zandrelPictureCanvas = document.createElement("canvas"));
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext("2d", { willReadFrequently: true });
        context.clearRect(0, 0, bitmap.width, bitmap.height);
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const sheet = picture.sheet;
    if (sheet && !sheet.pixels) {
        sheet.pixels = read(sheet.bitmap);
    }
    const rows = sheet ? sheet.pixels : read(picture.bitmap);
    const from = sheet ? sheet.width * 4 : width * 4;
    const stride = width * 4;
    for (let row = 0; row < height; ++row) {
        const start = row * from + picture.x * 4;
        const to = picture.bottomFirst ? row : height - 1 - row;
        HEAPU8.set(rows.subarray(start, start + stride), pixels + to * stride);
    }
    return 1;
});
// clang-format on

// A picture of the page's packs, decoded by the browser when its group
// arrived; its pixels are copied out when the game first needs them.
class StreamedPictureDecoder : public PictureDecoder {
public:
    explicit StreamedPictureDecoder(std::string path) : path_(std::move(path)) {}
    bool Decode(Color32* pixels, int width, int height, std::string& error) const override {
        if (CopyStreamedPicture(path_.c_str(), reinterpret_cast<unsigned char*>(pixels), width, height) ==
            0) {
            error = "its group has not arrived, or the browser could not decode it";
            return false;
        }
        return true;
    }

private:
    std::string path_;
};

// The user data is the backend pointer that ListenToInput registered.
WebBackend& Owner(void* userData) {
    return *static_cast<WebBackend*>(userData);
}

// EM_TRUE tells the browser to skip its own action for the event; EM_FALSE in the other callbacks
// leaves that action in place.
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* userData) {
    Owner(userData).PressAtCanvasPoint(static_cast<float>(event->targetX),
                                       static_cast<float>(event->targetY));
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* userData) {
    Owner(userData).MoveToCanvasPoint(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    return EM_FALSE;
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* userData) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that were already down; just those that changed are new
        // presses. If two land in one event, the later one in the list wins, as there is room for
        // one point.
        if (touch.isChanged) {
            Owner(userData).PressAtCanvasPoint(static_cast<float>(touch.targetX),
                                               static_cast<float>(touch.targetY));
        }
    }
    // Taken here: no mouse copy of the touch follows, and the page neither
    // scrolls nor zooms.
    return EM_TRUE;
}

// The keys the game reads, by the browser's key names.
struct KeyName {
    std::string_view name;
    KeyboardKey key;
};
constexpr KeyName kKeys[] = {
    {"ArrowLeft", KeyboardKey::Left},
    {"ArrowRight", KeyboardKey::Right},
    {"ArrowUp", KeyboardKey::Up},
    {"ArrowDown", KeyboardKey::Down},
    {"Enter", KeyboardKey::Enter},
    {" ", KeyboardKey::Space},
    {"p", KeyboardKey::P},
    {"P", KeyboardKey::P},
    {"m", KeyboardKey::M},
    {"M", KeyboardKey::M},
};

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData) {
    const std::string_view key = event->key;
    // Both keys are taken from the browser even while they repeat, but holding one down counts as
    // a single press.
    if (key == "Escape" || key == "Backspace") {
        if (!event->repeat) {
            Owner(userData).PressBack();
        }
        return EM_TRUE;
    }
    for (const KeyName& known : kKeys) {
        if (known.name == key) {
            if (!event->repeat) {
                Owner(userData).PressKey(known.key);
            }
            return EM_TRUE;  // no scrolling by the arrows or the space bar
        }
    }
    // Keys the game does not read keep their usual effect in the browser.
    return EM_FALSE;
}

// The buttons of a gamepad in the browser's standard mapping, and the left
// stick's axes; a stick pushed past the dead zone counts as the arrows.
struct PadButtonIndex {
    int index;
    PadButton button;
};
constexpr PadButtonIndex kPadButtons[] = {
    {0, PadButton::A},     {1, PadButton::B},      {3, PadButton::Y},   {9, PadButton::Start},
    {14, PadButton::Left}, {15, PadButton::Right}, {12, PadButton::Up}, {13, PadButton::Down},
};
constexpr double kStickDeadZone = 0.5;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Owner(userData).SetHidden(event->hidden != 0);
    return EM_FALSE;
}

// The page may be about to go away, so unsaved store changes are written now.
const char* OnBeforeUnload(int, const void*, void* userData) {
    Owner(userData).Close();
    return nullptr;  // no question to the player
}

}  // namespace

WebBackend::WebBackend() {
    // The store reports through the backend's own log, so its messages are recorded as well. The
    // backend cannot be copied or moved, which keeps the captured pointer valid as long as store_
    // exists.
    store_.log = [this](std::string_view message) { Log(message); };
    store_.logError = [this](std::string_view message) { LogError(message); };
}

WebBackend::~WebBackend() {
    Close();
}

bool WebBackend::Open(const WebBackendOptions& options, std::string& error) {
    options_ = options;
    recordEvents_ = options.recordEvents;
    quitRequested_ = false;
    // The window in landscape order, in device pixels: the canvas. The
    // field is its largest 4:3 area, the scenery beside it.
    const double density = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    const float longSide = static_cast<float>(std::max(WindowWidth(), WindowHeight()));
    const float shortSide = static_cast<float>(std::max(std::min(WindowWidth(), WindowHeight()), 1));
    const float fieldWidth = std::min(longSide, shortSide * kFieldAspect);
    const float scale = std::min(static_cast<float>(density),
                                 static_cast<float>(kLargestFieldWidth) / std::max(fieldWidth, 1.0f));
    const float width = longSide * scale;
    const float height = shortSide * scale;
    layout_ = LayOutScreen(std::max(static_cast<int>(std::lround(width)), 4),
                           std::max(static_cast<int>(std::lround(height)), 3), ScreenShape::Wide);
    screenWidth_ = static_cast<int>(layout_.field.width);
    screenHeight_ = static_cast<int>(layout_.field.height);
    if (!renderer_.Open(options_.canvas.c_str(), layout_.outputWidth, layout_.outputHeight, error)) {
        return false;
    }
    SetCanvasAspect(options_.canvas.c_str(), static_cast<double>(layout_.outputWidth) / layout_.outputHeight);
    if (!audio_.Open()) {
        Log("This browser has no Web Audio; the game runs without sound.");
    }
    if (options_.ownStore) {
        ownStorage_.items.clear();
        ownStorage_.items.emplace(WebStore::kItemName, FormatStoreText(*options_.ownStore));
        store_.Open(&ownStorage_);
    } else {
        store_.Open(&localStorage_);
    }
    ListenToInput();
    lastFrameMs_ = 0;
    return true;
}

void WebBackend::ListenToInput() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouseDown);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, OnMouseMove);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouchStart);
    // Keys are heard on the window, so the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    ListenToBrowserBack();
}

void WebBackend::Close() {
    // Close may run several times, from the unload callback, the owner and the destructor; once
    // the changes are written, later calls find nothing to do.
    if (store_.HasUnsavedChanges()) {
        store_.Flush();
    }
}

// --- Frames ----------------------------------------------------------------------

void WebBackend::ReadGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    FramePresses::PadSet held;
    const int pads = emscripten_get_num_gamepads();
    for (int pad = 0; pad < pads; ++pad) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) {
            continue;
        }
        for (const PadButtonIndex& entry : kPadButtons) {
            if (entry.index < state.numButtons && state.digitalButton[entry.index]) {
                held.set(static_cast<std::size_t>(entry.button));
            }
        }
        if (state.numAxes >= 2) {
            const auto push = [&held](bool pushed, PadButton button) {
                if (pushed) {
                    held.set(static_cast<std::size_t>(button));
                }
            };
            push(state.axis[0] < -kStickDeadZone, PadButton::Left);
            push(state.axis[0] > kStickDeadZone, PadButton::Right);
            push(state.axis[1] < -kStickDeadZone, PadButton::Up);
            push(state.axis[1] > kStickDeadZone, PadButton::Down);
        }
    }
    // Pressed this frame: held now, not at the last frame.
    pressed_.pad = held & ~padHeld_;
    padHeld_ = held;
}

void WebBackend::BeginFrame() {
    const double now = emscripten_get_now();
    deltaTime_ = lastFrameMs_ == 0 ? kFirstFrameSeconds : static_cast<float>((now - lastFrameMs_) / 1000.0);
    lastFrameMs_ = now;
    gathered_.back = gathered_.back || TakeBrowserBackPresses() > 0;
    upright_ = HeldUpright() != 0;
    groupsArrived_ = GroupsArrived();
    if (waitingForGroup_ >= 0 && groupsArrived_ > waitingForGroup_) {
        waitingForGroup_ = -1;
    }
    if (waitingShown_ != (waitingForGroup_ >= 0)) {
        waitingShown_ = waitingForGroup_ >= 0;
        ShowWaiting(waitingShown_ ? 1 : 0);
    }
    ClearPresses();
    // Presses wait while the game is paused.
    if (paused()) {
        return;
    }
    ReadGamepads();
    // The page's presses, then a script's (whose pointer press wins).
    TakePresses(gathered_);
    TakePresses(injected_);
}

void WebBackend::BeginDraw() {
    renderer_.BeginFrame();
}

// Clearing the time makes the next BeginFrame use the fixed first-frame step instead of the whole
// pause.
void WebBackend::WaitForEvents() {
    // The browser calls the loop again when it draws the page; nothing to
    // wait for here, only the time hidden to leave out.
    lastFrameMs_ = 0;
}

void WebBackend::SetHidden(bool hidden) {
    hidden_ = hidden;
    // Cleared both on hiding and on showing, so the first frame after the page returns does not
    // count the time away.
    lastFrameMs_ = 0;
    // A page hidden may never come back (the tab closed on a phone): keep
    // what the game has saved.
    if (hidden && store_.HasUnsavedChanges()) {
        store_.Flush();
    }
}

Point WebBackend::ToScreen(float cssX, float cssY) const {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) {
        return pointer_;
    }
    const float x = cssX * static_cast<float>(layout_.outputWidth / cssWidth);
    const float yDown = cssY * static_cast<float>(layout_.outputHeight / cssHeight);
    return OutputToField(layout_, x, yDown);
}

void WebBackend::PressAtCanvasPoint(float cssX, float cssY) {
    gathered_.PressPointer(ToScreen(cssX, cssY));
}

void WebBackend::MoveToCanvasPoint(float cssX, float cssY) {
    pointer_ = ToScreen(cssX, cssY);
}

bool WebBackend::SaveScreenshot(const std::string& file) {
    renderer_.ShowFrame();
    return SaveCanvasPng(options_.canvas.c_str(), file.c_str()) != 0;
}

// --- Drawing ---------------------------------------------------------------------

void WebBackend::DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    if (!Arrived(texture)) {
        renderer_.SkipDraw();
        return;
    }
    // Field pixels to canvas pixels; the field clips all but a background's
    // own rows past its edges and a colour over the whole field.
    const bool pastField = DrawBesideField(pixelRect, texture, matrix);
    renderer_.Clip(pastField || layout_.FieldFillsOutput() ? nullptr : &layout_.field);
    if (CoversWholeField(layout_, pixelRect, texture, matrix)) {
        const Point whole[4] = {
            {0, 0},
            {static_cast<float>(layout_.outputWidth), 0},
            {static_cast<float>(layout_.outputWidth), static_cast<float>(layout_.outputHeight)},
            {0, static_cast<float>(layout_.outputHeight)}};
        renderer_.DrawQuad(whole, texture, FilterMode::Linear, true);
        return;
    }
    const Point offset{layout_.field.x, layout_.field.y};
    const auto placed = [&](Point p) {
        const Point at = matrix.Apply(p);
        return Point{at.x + offset.x, at.y + offset.y};
    };
    const Point corners[4] = {placed({pixelRect.x, pixelRect.y}),
                              placed({pixelRect.x + pixelRect.width, pixelRect.y}),
                              placed({pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height}),
                              placed({pixelRect.x, pixelRect.y + pixelRect.height})};
    renderer_.DrawQuad(corners, texture, DrawFilter(pixelRect, texture, matrix));
}

bool WebBackend::DrawBesideField(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    WidePartDraw draws[4];
    const int count = WidePartDraws(layout_, pixelRect, texture, matrix, draws);
    if (count == 0) {
        return CoversWholeField(layout_, pixelRect, texture, matrix);
    }
    if (!Arrived(*texture.wideParts)) {
        return true;
    }
    renderer_.Clip(nullptr);
    for (int i = 0; i < count; ++i) {
        renderer_.DrawPart(draws[i].source, draws[i].target, *texture.wideParts);
    }
    return true;
}

// --- Resources -------------------------------------------------------------------

std::shared_ptr<Texture> WebBackend::LoadTexture(std::string_view path) {
    const auto find = [this](std::string_view wanted) { return FindPicture(wanted); };
    std::shared_ptr<Texture> texture = pictures_.Load(path, find);
    // The scenery beside the field, for the backgrounds that have some.
    const std::string partsPath = WidePartsPath(path);
    int group = 0;
    int width = 0;
    int height = 0;
    if (texture != nullptr && texture->wideParts == nullptr &&
        CataloguedPicture(partsPath.c_str(), &group, &width, &height) != 0) {
        texture->wideParts = pictures_.Load(partsPath, find);
    }
    return texture;
}

std::shared_ptr<PictureSource> WebBackend::FindPicture(std::string_view path) {
    // Every picture of the site is in the page's catalogue from the start,
    // with its size; its pixels come with its group.
    const std::string name(path);
    int group = 0;
    int width = 0;
    int height = 0;
    if (CataloguedPicture(name.c_str(), &group, &width, &height) == 0 || width <= 0 || height <= 0 ||
        width % kPackedDensity != 0 || height % kPackedDensity != 0) {
        Log("The picture \"" + name + "\" is missing from the page's packs.");
        return nullptr;
    }
    pictureGroups_.insert_or_assign(name, group);
    return std::make_shared<PictureSource>(std::make_shared<StreamedPictureDecoder>(name), width, height,
                                           kPackedDensity, name);
}

bool WebBackend::Arrived(const Texture& texture) {
    // Composed pictures and uploaded ones are there; a loaded one is there
    // once its group is.
    if (texture.source() == nullptr || texture.uploadedVersion == texture.version() || texture.HasPixels()) {
        return true;
    }
    const auto found = pictureGroups_.find(texture.name);
    if (found == pictureGroups_.end() || found->second < groupsArrived_) {
        return true;
    }
    waitingForGroup_ = std::max(waitingForGroup_, found->second);
    return false;
}

namespace {

// The browser's clip number, kept in the clip.
class WebSound : public RendererSound {
public:
    explicit WebSound(int number) : clip(number) {}
    int clip;
};

}  // namespace

std::shared_ptr<SoundClip> WebBackend::LoadSound(std::string_view path) {
    const std::string name(path);
    const int number = audio_.DecodeStreamed(name);
    if (number == WebAudio::kMissing) {
        Log("The sound \"" + name + "\" is missing from the page's packs.");
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(name);
    clip->rendererSound = std::make_unique<WebSound>(number);
    return clip;
}

void WebBackend::PlaySound(const SoundClip& clip, float volume) {
    RecordSound(clip.name, volume);
    if (const auto* sound = dynamic_cast<const WebSound*>(clip.rendererSound.get())) {
        audio_.Play(sound->clip, volume);
    }
}

// --- Application -----------------------------------------------------------------

void WebBackend::QuitApp() {
    quitRequested_ = true;
    RecordQuitRequest();
}

void WebBackend::OpenUrl(std::string_view url) {
    RecordOpenedUrl(url);
    // Anything but a web address (a script address, a file) could act
    // inside the page or on the machine.
    if (!MayOpenAddress(*this, url)) {
        return;
    }
    OpenInNewTab(std::string(url).c_str());
}

void WebBackend::Log(std::string_view message) {
    RecordLog(message);
    ConsoleLine(message.data(), static_cast<int>(message.size()), 0);
}

void WebBackend::LogError(std::string_view message) {
    RecordError(message);
    const std::string line = "error: " + std::string(message);
    ConsoleLine(line.data(), static_cast<int>(line.size()), 1);
}
