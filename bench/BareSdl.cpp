// The floor the game is measured against: a bare SDL2 program, with nothing
// of the game's own code. It opens the same kind of screen (headless: the
// software renderer into an offscreen surface; in a window: the accelerated
// renderer with v-sync drawing into a target of the screen size, which is
// stretched over the window) and then does one of two things.
//
// The intro: decodes the intro's background and first picture with
// SDL2_image's plain loader, shows them, then draws the intro's pictures at
// the intro's places frame after frame, and finally decodes the list of
// pictures it is given, as the game loads them when the intro ends.
//
//   bare_sdl --assets DIR [--headless] [--size WxH] [--density N] [--frames N]
//            [--frame-times FILE] [--decode LISTFILE]
//
// Prints "first frame" when the first frame is presented, and at the end
// "decoded: N pictures, B bytes, S seconds".
//
// A replay: reads a draw capture the game wrote (zandrel --capture-draws
// FILE, its format in src/platform/sdl/DrawCapture.h), loads exactly the
// pictures it draws, and draws its frames one after the other, `--repeat`
// times over, in one of two ways:
//
// - plainly: the very calls the game made, the same pictures at the same
//   rectangles with the same blend and scale modes;
// - cheaply (--cheap): the same pixels by the cheapest path SDL has: each
//   picture scaled once, before the frames, to the size it is drawn at; its
//   fully opaque rows drawn without blending, its partly transparent rows
//   blended, its wholly transparent rows not drawn; the clear left out where
//   the opaque draws before the first blended one cover the frame.
//
//   bare_sdl --replay FILE [--cheap] [--repeat N] [--verify] [--headless]
//            [--assets DIR] [--frame-times FILE]
//
// With --verify, every frame of the first pass is compared with the picture
// of that frame the game saved beside the capture, and the count of
// differing pixels is printed per frame and in all. Prints at the end
// "replayed: N frames, S seconds". --frame-times writes each frame's seconds.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;
constexpr int kIntroFrames = 20;
constexpr int kIntroFrameWidth = 320;  // design units
constexpr int kIntroFrameHeight = 200;

struct Options {
    std::string assets;
    bool headless = false;
    int width = 1280;
    int height = 720;
    int density = 0;
    int frames = 200;
    std::string frameTimes;
    std::string decodeList;
    std::string replay;
    bool cheap = false;
    bool verify = false;
    int repeat = 1;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--cheap") {
            options.cheap = true;
        } else if (arg == "--verify") {
            options.verify = true;
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
                return false;
            }
        } else if (arg == "--density" && hasValue) {
            options.density = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--repeat" && hasValue) {
            options.repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--frame-times" && hasValue) {
            options.frameTimes = argv[++i];
        } else if (arg == "--decode" && hasValue) {
            options.decodeList = argv[++i];
        } else if (arg == "--replay" && hasValue) {
            options.replay = argv[++i];
        } else {
            return false;
        }
    }
    return (!options.assets.empty() || !options.replay.empty()) && options.width > 0 && options.height > 0;
}

// The file of `path` at `density`, named as the baker names it.
std::string PictureFile(const std::string& assets, const std::string& path, int density) {
    return assets + "/" + path + (density > 1 ? "@" + std::to_string(density) + "x" : "") + ".png";
}

// A PNG file decoded by SDL2_image's plain loader, as 32-bit RGBA.
SDL_Surface* ReadPicture(const std::string& file) {
    SDL_Surface* read = IMG_Load(file.c_str());
    if (read == nullptr) {
        std::fprintf(stderr, "bare_sdl: cannot read %s\n", file.c_str());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    return converted;
}

SDL_Texture* LoadPicture(SDL_Renderer* renderer, const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        std::fprintf(stderr, "bare_sdl: cannot read %s\n", file.c_str());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The screen drawn on, as the game opens it.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTarget = nullptr;
    int width = 0;
    int height = 0;

    bool Open(bool headless, int wantedWidth, int wantedHeight) {
        width = std::max(wantedWidth, wantedHeight);
        height = std::min(wantedWidth, wantedHeight);
        if (headless) {
            SDL_Init(0);
            offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            renderer = SDL_CreateSoftwareRenderer(offscreen);
        } else {
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
                return false;
            }
            window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            renderer = window != nullptr
                           ? SDL_CreateRenderer(window, -1,
                                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE)
                           : nullptr;
            if (renderer != nullptr) {
                frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                width, height);
                SDL_SetTextureScaleMode(frameTarget, SDL_ScaleModeLinear);
            }
        }
        if (renderer == nullptr) {
            std::fprintf(stderr, "bare_sdl: no renderer (%s)\n", SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    void BeginFrame() {
        SDL_Event event;
        while (window != nullptr && SDL_PollEvent(&event) != 0) {
        }
        if (frameTarget != nullptr) {
            SDL_SetRenderTarget(renderer, frameTarget);
        }
    }

    // Headless, the drawing is finished; in a window, the frame is stretched
    // over it and presented.
    void EndFrame() {
        if (frameTarget == nullptr) {
            SDL_RenderFlush(renderer);
            return;
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    void Close() {
        if (frameTarget != nullptr) {
            SDL_DestroyTexture(frameTarget);
        }
        SDL_DestroyRenderer(renderer);
        if (offscreen != nullptr) {
            SDL_FreeSurface(offscreen);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

void WriteFrameTimes(const std::string& file, const std::vector<double>& frameSeconds) {
    if (!file.empty()) {
        std::ofstream out(file);
        for (const double seconds : frameSeconds) {
            out << seconds << '\n';
        }
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int RunIntro(Options& options, Screen& screen) {
    const int width = screen.width;
    const int height = screen.height;
    if (options.density <= 0) {
        const float scale =
            std::max(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
        options.density = std::clamp(static_cast<int>(std::ceil(scale - 1e-4f)), 1, 3);
    }
    SDL_Renderer* renderer = screen.renderer;
    const float tileX = static_cast<float>(width) / kDesignWidth;
    const float tileY = static_cast<float>(height) / kDesignHeight;
    const SDL_FRect backgroundPlace{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const SDL_FRect framePlace{tileX * (kDesignWidth - kIntroFrameWidth) / 2,
                               tileY * (kDesignHeight - kIntroFrameHeight) / 2, tileX * kIntroFrameWidth,
                               tileY * kIntroFrameHeight};
    const auto introPicture = [&](const std::string& path) {
        return LoadPicture(renderer,
                           PictureFile(options.assets, "HinhAnh/GioiThieuHang/" + path, options.density));
    };
    std::vector<SDL_Texture*> frames(kIntroFrames, nullptr);
    SDL_Texture* background = introPicture("NenGioiThieu");
    frames[0] = introPicture("HangSanXuat/1");

    std::vector<double> frameSeconds;
    frameSeconds.reserve(static_cast<std::size_t>(std::max(options.frames, 0)));
    double stepClock = 0;  // the intro's activity steps, 32 a second at 60 frames a second
    for (int frame = 0; frame < options.frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        screen.BeginFrame();
        // The intro waits 20 ticks of 2 steps on its first picture, then runs
        // through the others once; the rest are decoded while it waits.
        stepClock += 32.0 / 60.0;
        const int tick = static_cast<int>(stepClock) / 2;
        const int shown = std::clamp(tick - 20, 0, kIntroFrames - 1);
        if (frame == 1) {
            for (int i = 1; i < kIntroFrames; ++i) {
                frames[static_cast<std::size_t>(i)] = introPicture("HangSanXuat/" + std::to_string(i + 1));
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, background, nullptr, &backgroundPlace);
        SDL_RenderCopyF(renderer, frames[static_cast<std::size_t>(shown)], nullptr, &framePlace);
        screen.EndFrame();
        if (frame == 0) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        frameSeconds.push_back(SecondsSince(start));
    }

    // The pictures the game loads when its intro ends, decoded one by one.
    long long decodedBytes = 0;
    int decoded = 0;
    const auto decodeStart = std::chrono::steady_clock::now();
    if (!options.decodeList.empty()) {
        std::ifstream list(options.decodeList);
        std::string path;
        while (std::getline(list, path)) {
            SDL_Surface* surface = IMG_Load(PictureFile(options.assets, path, options.density).c_str());
            if (surface == nullptr) {
                surface = IMG_Load(PictureFile(options.assets, path, 1).c_str());
            }
            if (surface != nullptr) {
                decodedBytes += static_cast<long long>(surface->w) * surface->h * 4;
                ++decoded;
                SDL_FreeSurface(surface);
            }
        }
    }
    std::printf("decoded: %d pictures, %lld bytes, %.6f seconds\n", decoded, decodedBytes,
                SecondsSince(decodeStart));
    WriteFrameTimes(options.frameTimes, frameSeconds);
    for (SDL_Texture* texture : frames) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyTexture(background);
    return 0;
}

// --- Replays of a draw capture ------------------------------------------------

// One call of a frame, ready to be made: the texture, modes and rectangles
// are resolved before the frames run.
struct Call {
    enum class Kind { Clear, Clip, Copy, Quad } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    bool setModes = false;  // plainly: the blend and scale modes and modulation are set as the game had them
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_Color colour{255, 255, 255, 255};  // clear: the colour; copy: the modulation
    bool wholeSource = true;
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect target{0, 0, 0, 0};
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_Vertex vertices[4]{};
};

// A picture of the capture: its decoded pixels (kept while the replay is
// prepared) and its texture.
struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
};

struct Frame {
    int width = 0;
    int height = 0;
    std::string picture;  // the game's own picture of the frame
    std::vector<Call> calls;
};

struct Capture {
    std::map<int, Picture> pictures;
    std::vector<Frame> frames;
};

SDL_Color ReadColour(std::istream& in) {
    int r = 0, g = 0, b = 0, a = 0;
    in >> r >> g >> b >> a;
    return SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                     static_cast<Uint8>(a)};
}

// The draw part of a copy or quad line: the picture, its modes, and for a
// copy its modulation.
void ReadDrawHead(std::istream& in, Call& call, int& picture) {
    std::string blend, filter;
    in >> picture >> blend >> filter;
    call.blend = blend == "none" ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    call.scale = filter == "nearest" ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    call.setModes = true;
}

// Reads the capture `file` and loads its pictures (from `assets`, or the
// folder the capture names). Answers false after a message.
bool ReadCapture(const std::string& file, std::string assets, SDL_Renderer* renderer, bool keepPixels,
                 Capture& capture) {
    std::ifstream in(file);
    std::string magic, version, named;
    if (!(in >> magic >> version) || magic != "zandrel-draws" || version != "1") {
        std::fprintf(stderr, "bare_sdl: %s is no draw capture\n", file.c_str());
        return false;
    }
    std::getline(in, named);
    if (assets.empty()) {
        assets = named.substr(named.find_first_not_of(' '));
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::map<int, int> pictureOfCall;  // calls' pictures are resolved when the whole capture is read
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "picture") {
            int id = 0;
            std::string kind, name;
            words >> id >> kind >> name;
            std::string pictureFile = (folder / name).string();
            if (kind == "asset") {
                int density = 1;
                words >> density;
                pictureFile = PictureFile(assets, name, density);
            }
            SDL_Surface* surface = ReadPicture(pictureFile);
            if (surface == nullptr) {
                return false;
            }
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            // Without pictures to scale, the decoded pixels go at once: the
            // program holds the pictures drawn, once each.
            if (!keepPixels) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
            capture.pictures[id] = {surface, texture};
            continue;
        }
        if (what == "frame") {
            Frame frame;
            int number = 0;
            words >> number >> frame.width >> frame.height >> frame.picture;
            frame.picture = (folder / frame.picture).string();
            capture.frames.push_back(frame);
            continue;
        }
        if (what == "end" || what.empty() || capture.frames.empty()) {
            continue;
        }
        Call call;
        int picture = 0;
        if (what == "clear") {
            call.kind = Call::Kind::Clear;
            call.colour = ReadColour(words);
        } else if (what == "clip") {
            call.kind = Call::Kind::Clip;
            std::string first;
            words >> first;
            call.clipped = first != "none";
            if (call.clipped) {
                call.clip.x = std::atoi(first.c_str());
                words >> call.clip.y >> call.clip.w >> call.clip.h;
            }
        } else if (what == "copy") {
            ReadDrawHead(words, call, picture);
            call.colour = ReadColour(words);
            words >> call.source.x >> call.source.y >> call.source.w >> call.source.h >> call.target.x >>
                call.target.y >> call.target.w >> call.target.h;
        } else if (what == "quad") {
            call.kind = Call::Kind::Quad;
            ReadDrawHead(words, call, picture);
            for (SDL_Vertex& vertex : call.vertices) {
                words >> vertex.position.x >> vertex.position.y;
                vertex.color = ReadColour(words);
                words >> vertex.tex_coord.x >> vertex.tex_coord.y;
            }
        } else {
            std::fprintf(stderr, "bare_sdl: %s: unknown line \"%s\"\n", file.c_str(), line.c_str());
            return false;
        }
        if (!words) {
            std::fprintf(stderr, "bare_sdl: %s: bad line \"%s\"\n", file.c_str(), line.c_str());
            return false;
        }
        if (call.kind == Call::Kind::Copy || call.kind == Call::Kind::Quad) {
            const auto found = capture.pictures.find(picture);
            if (found == capture.pictures.end()) {
                std::fprintf(stderr, "bare_sdl: %s: picture %d drawn before its line\n", file.c_str(),
                             picture);
                return false;
            }
            call.texture = found->second.texture;
            int width = 0;
            int height = 0;
            SDL_QueryTexture(call.texture, nullptr, nullptr, &width, &height);
            call.wholeSource = call.kind == Call::Kind::Copy && call.source.x == 0 && call.source.y == 0 &&
                               call.source.w == width && call.source.h == height;
        }
        capture.frames.back().calls.push_back(call);
    }
    return !capture.frames.empty();
}

void MakeCall(SDL_Renderer* renderer, const Call& call) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    switch (call.kind) {
        case Call::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
            SDL_RenderClear(renderer);
            return;
        case Call::Kind::Clip:
            SDL_RenderSetClipRect(renderer, call.clipped ? &call.clip : nullptr);
            return;
        case Call::Kind::Copy:
        case Call::Kind::Quad:
            if (call.setModes) {
                SDL_SetTextureBlendMode(call.texture, call.blend);
                SDL_SetTextureScaleMode(call.texture, call.scale);
                if (call.kind == Call::Kind::Copy) {
                    SDL_SetTextureColorMod(call.texture, call.colour.r, call.colour.g, call.colour.b);
                    SDL_SetTextureAlphaMod(call.texture, call.colour.a);
                }
            }
            if (call.kind == Call::Kind::Quad) {
                SDL_RenderGeometry(renderer, call.texture, call.vertices, 4, kIndices, 6);
            } else {
                SDL_RenderCopyF(renderer, call.texture, call.wholeSource ? nullptr : &call.source,
                                &call.target);
            }
            return;
    }
}

// --- The cheap replay's preparation ---

// A quad that is an upright, unmirrored rectangle, as a copy of the part of
// the picture its corners name (the part's edges in whole pixels, as the
// software renderer takes them).
bool QuadAsCopy(const Call& quad, const SDL_Surface& picture, Call& copy) {
    const SDL_Vertex* v = quad.vertices;
    const bool rectangle = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                           v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
    const bool upright = v[0].tex_coord.x == v[3].tex_coord.x && v[1].tex_coord.x == v[2].tex_coord.x &&
                         v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
                         v[1].tex_coord.x > v[0].tex_coord.x && v[3].tex_coord.y > v[0].tex_coord.y;
    bool white = true;
    for (int i = 0; i < 4; ++i) {
        white =
            white && v[i].color.r == 255 && v[i].color.g == 255 && v[i].color.b == 255 && v[i].color.a == 255;
    }
    if (!rectangle || !upright || !white) {
        return false;
    }
    copy = quad;
    copy.kind = Call::Kind::Copy;
    copy.source.x = static_cast<int>(v[0].tex_coord.x * static_cast<float>(picture.w));
    copy.source.y = static_cast<int>(v[0].tex_coord.y * static_cast<float>(picture.h));
    copy.source.w = static_cast<int>(v[1].tex_coord.x * static_cast<float>(picture.w)) - copy.source.x;
    copy.source.h = static_cast<int>(v[3].tex_coord.y * static_cast<float>(picture.h)) - copy.source.y;
    copy.target = {v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                   v[3].position.y - v[0].position.y};
    return copy.source.w > 0 && copy.source.h > 0;
}

// What a row of a picture needs: nothing (wholly transparent), a copy
// (fully opaque) or blending.
enum class RowNeed { Nothing, Copy, Blend };

// A picture scaled once to the size it is drawn at, with its rows' needs and
// a texture for each way they are drawn.
struct Scaled {
    SDL_Surface* surface = nullptr;
    std::vector<RowNeed> rows;
    SDL_Texture* opaque = nullptr;   // drawn without blending
    SDL_Texture* blended = nullptr;  // drawn blended
};

using ScaledKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, int>;

Scaled MakeScaled(SDL_Renderer* renderer, SDL_Surface* picture, const SDL_Rect& source, int width, int height,
                  SDL_ScaleMode scale) {
    Scaled scaled;
    scaled.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect part = source;
    if (scale == SDL_ScaleModeNearest) {
        SDL_SoftStretch(picture, &part, scaled.surface, nullptr);
    } else {
        SDL_SoftStretchLinear(picture, &part, scaled.surface, nullptr);
    }
    bool anyCopy = false;
    bool anyBlend = false;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const Uint8*>(scaled.surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * scaled.surface->pitch;
        bool opaque = true;
        bool clear = true;
        for (int x = 0; x < width; ++x) {
            const Uint8 alpha = row[x * 4 + 3];
            opaque = opaque && alpha == 255;
            clear = clear && alpha == 0;
        }
        const RowNeed need = clear ? RowNeed::Nothing : opaque ? RowNeed::Copy : RowNeed::Blend;
        anyCopy = anyCopy || need == RowNeed::Copy;
        anyBlend = anyBlend || need == RowNeed::Blend;
        scaled.rows.push_back(need);
    }
    if (anyCopy) {
        scaled.opaque = SDL_CreateTextureFromSurface(renderer, scaled.surface);
        SDL_SetTextureBlendMode(scaled.opaque, SDL_BLENDMODE_NONE);
    }
    if (anyBlend) {
        scaled.blended = SDL_CreateTextureFromSurface(renderer, scaled.surface);
        SDL_SetTextureBlendMode(scaled.blended, SDL_BLENDMODE_BLEND);
    }
    return scaled;
}

// The rows of `scaled` drawn at `x`, `y`, a band of alike rows per call.
void AddBands(const Scaled& scaled, int x, int y, std::vector<Call>& calls) {
    const int height = static_cast<int>(scaled.rows.size());
    for (int first = 0; first < height;) {
        const RowNeed need = scaled.rows[static_cast<std::size_t>(first)];
        int end = first + 1;
        while (end < height && scaled.rows[static_cast<std::size_t>(end)] == need) {
            ++end;
        }
        if (need != RowNeed::Nothing) {
            Call band;
            band.texture = need == RowNeed::Copy ? scaled.opaque : scaled.blended;
            band.wholeSource = false;
            band.source = {0, first, scaled.surface->w, end - first};
            band.target = {static_cast<float>(x), static_cast<float>(y + first),
                           static_cast<float>(scaled.surface->w), static_cast<float>(end - first)};
            calls.push_back(band);
        }
        first = end;
    }
}

// Whether the opaque draws from `from` on, before the first blended one,
// cover the whole frame: then the clear before them is painted over.
bool CoveredBeforeBlending(const Frame& frame, std::size_t from, const std::vector<Call>& cheap) {
    std::vector<bool> covered(static_cast<std::size_t>(frame.width) * frame.height, false);
    SDL_Rect clip{0, 0, frame.width, frame.height};
    for (std::size_t i = from; i < cheap.size(); ++i) {
        const Call& call = cheap[i];
        if (call.kind == Call::Kind::Clip) {
            clip = call.clipped ? call.clip : SDL_Rect{0, 0, frame.width, frame.height};
            continue;
        }
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (call.kind != Call::Kind::Copy || SDL_GetTextureBlendMode(call.texture, &blend) != 0 ||
            blend != SDL_BLENDMODE_NONE) {
            break;
        }
        const SDL_Rect target{static_cast<int>(call.target.x), static_cast<int>(call.target.y),
                              static_cast<int>(call.target.w), static_cast<int>(call.target.h)};
        SDL_Rect drawn;
        if (SDL_IntersectRect(&target, &clip, &drawn) == SDL_FALSE) {
            continue;
        }
        for (int y = std::max(drawn.y, 0); y < std::min(drawn.y + drawn.h, frame.height); ++y) {
            for (int x = std::max(drawn.x, 0); x < std::min(drawn.x + drawn.w, frame.width); ++x) {
                covered[static_cast<std::size_t>(y) * frame.width + x] = true;
            }
        }
    }
    return std::all_of(covered.begin(), covered.end(), [](bool pixel) { return pixel; });
}

// Turns the game's calls of every frame into the cheap ones.
void PrepareCheap(SDL_Renderer* renderer, Capture& capture, std::map<ScaledKey, Scaled>& scaledPictures) {
    std::map<SDL_Texture*, SDL_Surface*> surfaces;
    for (const auto& [id, picture] : capture.pictures) {
        surfaces[picture.texture] = picture.surface;
    }
    for (Frame& frame : capture.frames) {
        std::vector<Call> cheap;
        for (const Call& call : frame.calls) {
            Call copy = call;
            const bool drawn = call.kind == Call::Kind::Copy || call.kind == Call::Kind::Quad;
            SDL_Surface* picture = drawn ? surfaces[call.texture] : nullptr;
            if (call.kind == Call::Kind::Copy && call.wholeSource) {
                copy.source = {0, 0, picture->w, picture->h};
            }
            const bool modulated =
                call.colour.r != 255 || call.colour.g != 255 || call.colour.b != 255 || call.colour.a != 255;
            if (!drawn || (call.kind == Call::Kind::Quad && !QuadAsCopy(call, *picture, copy)) ||
                (call.kind == Call::Kind::Copy && modulated)) {
                cheap.push_back(call);  // a clear, a clip, or a draw that only the renderer can make
                continue;
            }
            // Drawn at whole pixels, as the software renderer places a copy.
            const int x = static_cast<int>(copy.target.x);
            const int y = static_cast<int>(copy.target.y);
            const int width = static_cast<int>(copy.target.w);
            const int height = static_cast<int>(copy.target.h);
            if (width <= 0 || height <= 0) {
                continue;
            }
            const ScaledKey key{call.texture,  copy.source.x, copy.source.y, copy.source.w,
                                copy.source.h, width,         height,        static_cast<int>(call.scale)};
            auto found = scaledPictures.find(key);
            if (found == scaledPictures.end()) {
                found =
                    scaledPictures
                        .emplace(key, MakeScaled(renderer, picture, copy.source, width, height, call.scale))
                        .first;
            }
            if (call.blend == SDL_BLENDMODE_NONE) {
                // Drawn whole without blending, whatever its rows hold.
                Scaled& scaled = found->second;
                if (scaled.opaque == nullptr) {
                    scaled.opaque = SDL_CreateTextureFromSurface(renderer, scaled.surface);
                    SDL_SetTextureBlendMode(scaled.opaque, SDL_BLENDMODE_NONE);
                }
                Call whole;
                whole.texture = scaled.opaque;
                whole.target = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                static_cast<float>(height)};
                cheap.push_back(whole);
                continue;
            }
            AddBands(found->second, x, y, cheap);
        }
        // A clear whose pixels are all painted over before anything blends on them.
        for (std::size_t i = 0; i < cheap.size(); ++i) {
            if (cheap[i].kind == Call::Kind::Clear && CoveredBeforeBlending(frame, i + 1, cheap)) {
                cheap.erase(cheap.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        frame.calls = std::move(cheap);
    }
}

// How a replayed frame differs from the game's picture of it: the count of
// differing pixels (-1: it could not be compared), the largest difference of
// a channel, and the box they lie in.
struct Difference {
    long long pixels = -1;
    int largest = 0;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

Difference CompareFrame(SDL_Renderer* renderer, const Frame& frame) {
    Difference difference;
    SDL_Surface* game = ReadPicture(frame.picture);
    std::vector<Uint8> drawn(static_cast<std::size_t>(frame.width) * frame.height * 4);
    if (game == nullptr || game->w != frame.width || game->h != frame.height ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, drawn.data(), frame.width * 4) != 0) {
        SDL_FreeSurface(game);
        return difference;
    }
    difference.pixels = 0;
    difference.left = frame.width;
    difference.top = frame.height;
    for (int y = 0; y < frame.height; ++y) {
        const auto* theirs =
            static_cast<const Uint8*>(game->pixels) + static_cast<std::ptrdiff_t>(y) * game->pitch;
        const Uint8* ours = drawn.data() + static_cast<std::size_t>(y) * frame.width * 4;
        for (int x = 0; x < frame.width; ++x) {
            int most = 0;
            for (int channel = 0; channel < 3; ++channel) {  // the frame's alpha is not shown
                most = std::max(most, std::abs(theirs[x * 4 + channel] - ours[x * 4 + channel]));
            }
            if (most > 0) {
                ++difference.pixels;
                difference.largest = std::max(difference.largest, most);
                difference.left = std::min(difference.left, x);
                difference.right = std::max(difference.right, x);
                difference.top = std::min(difference.top, y);
                difference.bottom = std::max(difference.bottom, y);
            }
        }
    }
    SDL_FreeSurface(game);
    return difference;
}

int RunReplay(const Options& options, Screen& screen, Capture& capture) {
    std::map<ScaledKey, Scaled> scaled;
    if (options.cheap) {
        PrepareCheap(screen.renderer, capture, scaled);
    }
    // The decoded pixels are needed no more: the program holds the pictures
    // it draws, as textures.
    for (auto& [id, picture] : capture.pictures) {
        SDL_FreeSurface(picture.surface);
        picture.surface = nullptr;
    }
    for (auto& [key, picture] : scaled) {
        SDL_FreeSurface(picture.surface);
        picture.surface = nullptr;
    }
    std::vector<double> frameSeconds;
    frameSeconds.reserve(capture.frames.size() * static_cast<std::size_t>(options.repeat));
    long long differingInAll = 0;
    int framesDiffering = 0;
    int largestInAll = 0;
    for (int pass = 0; pass < options.repeat; ++pass) {
        for (std::size_t f = 0; f < capture.frames.size(); ++f) {
            const Frame& frame = capture.frames[f];
            const auto start = std::chrono::steady_clock::now();
            screen.BeginFrame();
            SDL_RenderSetClipRect(screen.renderer, nullptr);
            for (const Call& call : frame.calls) {
                MakeCall(screen.renderer, call);
            }
            if (options.verify && pass == 0) {
                SDL_RenderFlush(screen.renderer);
                const Difference difference = CompareFrame(screen.renderer, frame);
                if (difference.pixels > 0) {
                    std::printf(
                        "frame %zu: %lld pixels differ (largest difference %d), within x %d to %d, "
                        "y %d to %d\n",
                        f, difference.pixels, difference.largest, difference.left, difference.right,
                        difference.top, difference.bottom);
                } else {
                    std::printf("frame %zu: %s\n", f,
                                difference.pixels == 0 ? "the same pixels" : "not compared");
                }
                const bool compared = difference.pixels >= 0;
                differingInAll += compared ? difference.pixels : frame.width * frame.height;
                framesDiffering += difference.pixels != 0 ? 1 : 0;
                largestInAll = std::max(largestInAll, compared ? difference.largest : 255);
            }
            screen.EndFrame();
            if (!(options.verify && pass == 0)) {
                frameSeconds.push_back(SecondsSince(start));
            }
        }
    }
    if (options.verify) {
        std::printf("differing: %lld pixels in %d of %zu frames, largest difference %d\n", differingInAll,
                    framesDiffering, capture.frames.size(), largestInAll);
    }
    double drawing = 0;
    for (const double seconds : frameSeconds) {
        drawing += seconds;
    }
    std::printf("replayed: %zu frames, %.6f seconds\n", frameSeconds.size(), drawing);
    WriteFrameTimes(options.frameTimes, frameSeconds);
    for (auto& [key, picture] : scaled) {
        for (SDL_Texture* texture : {picture.opaque, picture.blended}) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
    }
    for (auto& [id, picture] : capture.pictures) {
        SDL_DestroyTexture(picture.texture);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bare_sdl --assets DIR [--headless] [--size WxH] [--density N] [--frames N] "
                     "[--frame-times FILE] [--decode LISTFILE]\n"
                     "       bare_sdl --replay FILE [--cheap] [--repeat N] [--verify] [--headless] "
                     "[--assets DIR] [--frame-times FILE]\n");
        return 2;
    }
    if (options.replay.empty()) {
        Screen screen;
        if (!screen.Open(options.headless, options.width, options.height)) {
            return 2;
        }
        const int status = RunIntro(options, screen);
        screen.Close();
        return status;
    }
    // The screen is the captured frames' size; the pictures are read once it is open.
    std::ifstream first(options.replay);
    int width = 0;
    int height = 0;
    for (std::string line; std::getline(first, line);) {
        if (std::sscanf(line.c_str(), "frame %*d %d %d", &width, &height) == 2) {
            break;
        }
    }
    Screen screen;
    if (width <= 0 || height <= 0 || !screen.Open(options.headless, width, height)) {
        std::fprintf(stderr, "bare_sdl: %s holds no frame to replay\n", options.replay.c_str());
        return 2;
    }
    Capture capture;
    const int status = ReadCapture(options.replay, options.assets, screen.renderer, options.cheap, capture)
                           ? RunReplay(options, screen, capture)
                           : 2;
    screen.Close();
    return status;
}
