#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Density.h"

namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60;
constexpr int kLargestScreenWidth = 2048;  // a bigger canvas costs fill rate and shows nothing more
constexpr float kScreenAspect = 4.0f / 3.0f;

// clang-format off
EM_JS(int, WindowWidth, (), { return window.innerWidth; });
EM_JS(int, WindowHeight, (), { return window.innerHeight; });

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

EM_JS(int, TakeBrowserBackPresses, (), {
    const presses = Module.zandrelBackPresses || 0;
    Module.zandrelBackPresses = 0;
    return presses;
});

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
        console.error("error: " + error);
        return 0;
    }
});
// clang-format on

// The page packs the pictures of one density (the build says which): every
// screen reads them, stretched to its size.
constexpr int kPackedDensity = ZANDREL_WEB_DENSITY;

// The pixels of a picture the page decoded while it loaded, as a texture
// (row 0 at the bottom); null when the package holds no such picture.
std::shared_ptr<Texture> ReadPreloadedPicture(const std::string& file) {
    int width = 0;
    int height = 0;
    char* decoded = emscripten_get_preloaded_image_data(file.c_str(), &width, &height);
    if (decoded == nullptr || width <= 0 || height <= 0) {
        std::free(decoded);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    const auto* rows = reinterpret_cast<const Color32*>(decoded);
    for (int row = 0; row < height; ++row) {
        std::copy_n(rows + static_cast<std::size_t>(row) * width, width,
                    texture->pixels() + static_cast<std::size_t>(height - 1 - row) * width);
    }
    std::free(decoded);
    return texture;
}

WebBackend& Owner(void* userData) {
    return *static_cast<WebBackend*>(userData);
}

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

const char* OnBeforeUnload(int, const void*, void* userData) {
    Owner(userData).Close();
    return nullptr;  // no question to the player
}

// Only web addresses open; anything else (a script address, a file) could
// act inside the page or on the machine.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

WebBackend::WebBackend() {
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
    // The largest 4:3 area of the window in landscape order, in device pixels.
    const double density = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    const int longSide = std::max(WindowWidth(), WindowHeight());
    const int shortSide = std::min(WindowWidth(), WindowHeight());
    float width = std::min(static_cast<float>(longSide), static_cast<float>(shortSide) * kScreenAspect);
    width = std::min(width * static_cast<float>(density), static_cast<float>(kLargestScreenWidth));
    screenWidth_ = std::max(static_cast<int>(std::lround(width)), 4);
    screenHeight_ = std::max(static_cast<int>(std::lround(width / kScreenAspect)), 3);
    if (!renderer_.Open(options_.canvas.c_str(), screenWidth_, screenHeight_, error)) {
        return false;
    }
    if (!audio_.Open()) {
        Log("This browser has no Web Audio; the game runs without sound.");
    }
    store_.Open(&localStorage_);
    ListenToInput();
    lastFrameMs_ = 0;
    return true;
}

void WebBackend::ListenToInput() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouseDown);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, OnMouseMove);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouchStart);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    ListenToBrowserBack();
}

void WebBackend::Close() {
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
    ClearPresses();
    // Presses wait while the page is hidden.
    if (hidden_) {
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

void WebBackend::WaitForEvents() {
    // The browser calls the loop again when it draws the page; nothing to
    // wait for here, only the time hidden to leave out.
    lastFrameMs_ = 0;
}

void WebBackend::SetHidden(bool hidden) {
    hidden_ = hidden;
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
    const float x = cssX * static_cast<float>(screenWidth_ / cssWidth);
    const float yDown = cssY * static_cast<float>(screenHeight_ / cssHeight);
    return {std::clamp(x, 0.0f, static_cast<float>(screenWidth_)),
            static_cast<float>(screenHeight_) - std::clamp(yDown, 0.0f, static_cast<float>(screenHeight_))};
}

void WebBackend::PressAtCanvasPoint(float cssX, float cssY) {
    gathered_.PressPointer(ToScreen(cssX, cssY));
}

void WebBackend::MoveToCanvasPoint(float cssX, float cssY) {
    pointer_ = ToScreen(cssX, cssY);
}

bool WebBackend::SaveScreenshot(const std::string& file) {
    return SaveCanvasPng(options_.canvas.c_str(), file.c_str()) != 0;
}

// --- Drawing ---------------------------------------------------------------------

void WebBackend::DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    const Point corners[4] = {matrix.Apply({pixelRect.x, pixelRect.y}),
                              matrix.Apply({pixelRect.x + pixelRect.width, pixelRect.y}),
                              matrix.Apply({pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height}),
                              matrix.Apply({pixelRect.x, pixelRect.y + pixelRect.height})};
    renderer_.DrawQuad(corners, texture, DrawFilter(pixelRect, texture, matrix));
}

// --- Resources -------------------------------------------------------------------

std::string WebBackend::AssetFile(std::string_view path, std::string_view extension) const {
    std::string file = options_.assetsDir;
    file += '/';
    file += path;
    file += extension;
    return file;
}

std::shared_ptr<Texture> WebBackend::LoadTexture(std::string_view path) {
    if (const auto found = textures_.find(path); found != textures_.end()) {
        return found->second;
    }
    if (missing_.contains(path)) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture =
        LoadAtDensity(ReadPreloadedPicture, options_.assetsDir, path, kPackedDensity);
    if (texture == nullptr) {
        missing_.emplace(path);
        Log("The picture \"" + DensityFileName(path, kPackedDensity, ".png") +
            "\" is missing or cannot be decoded.");
        return nullptr;
    }
    texture->name = std::string(path);
    textures_.emplace(std::string(path), texture);
    return texture;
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
    const std::string file = AssetFile(path, ".wav");
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Log("The sound \"" + file + "\" cannot be read.");
        return nullptr;
    }
    if (bytes.empty()) {
        Log("The sound \"" + file + "\" is missing.");
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(std::string(path));
    clip->rendererSound = std::make_unique<WebSound>(audio_.Decode(file, bytes));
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
    if (!IsWebAddress(url)) {
        LogError("Not a web address, not opened: \"" + std::string(url) + "\"");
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
