// The floor the game is measured against: a bare SDL2 program doing what the
// game's intro does, with nothing of the game's own code. It opens the same
// kind of screen (headless: the software renderer into an offscreen surface;
// in a window: the accelerated renderer with v-sync drawing into a target of
// the screen size, which is stretched over the window), decodes the intro's
// background and first picture with SDL2_image's plain loader, shows them,
// then draws the intro's pictures at the intro's places frame after frame,
// and finally decodes the list of pictures it is given, as the game loads
// them when the intro ends.
//
//   bare_sdl --assets DIR [--headless] [--size WxH] [--density N] [--frames N]
//            [--frame-times FILE] [--decode LISTFILE]
//
// Prints "first frame" when the first frame is presented, and at the end
// "decoded: N pictures, B bytes, S seconds".
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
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
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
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
        } else if (arg == "--frame-times" && hasValue) {
            options.frameTimes = argv[++i];
        } else if (arg == "--decode" && hasValue) {
            options.decodeList = argv[++i];
        } else {
            return false;
        }
    }
    return !options.assets.empty() && options.width > 0 && options.height > 0;
}

// The file of `path` at `density`, named as the baker names it.
std::string PictureFile(const Options& options, const std::string& path, int density) {
    return options.assets + "/" + path + (density > 1 ? "@" + std::to_string(density) + "x" : "") + ".png";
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bare_sdl --assets DIR [--headless] [--size WxH] [--density N] [--frames N] "
                     "[--frame-times FILE] [--decode LISTFILE]\n");
        return 2;
    }
    const int width = std::max(options.width, options.height);
    const int height = std::min(options.width, options.height);
    if (options.density <= 0) {
        const float scale =
            std::max(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
        options.density = std::clamp(static_cast<int>(std::ceil(scale - 1e-4f)), 1, 3);
    }

    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTarget = nullptr;
    if (options.headless) {
        SDL_Init(0);
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
            return 2;
        }
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window != nullptr
                       ? SDL_CreateRenderer(window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                SDL_RENDERER_TARGETTEXTURE)
                       : nullptr;
        if (renderer != nullptr) {
            frameTarget =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            SDL_SetTextureScaleMode(frameTarget, SDL_ScaleModeLinear);
        }
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_sdl: no renderer (%s)\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    const float tileX = static_cast<float>(width) / kDesignWidth;
    const float tileY = static_cast<float>(height) / kDesignHeight;
    const SDL_FRect backgroundPlace{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const SDL_FRect framePlace{tileX * (kDesignWidth - kIntroFrameWidth) / 2,
                               tileY * (kDesignHeight - kIntroFrameHeight) / 2, tileX * kIntroFrameWidth,
                               tileY * kIntroFrameHeight};
    std::vector<SDL_Texture*> frames(kIntroFrames, nullptr);
    SDL_Texture* background =
        LoadPicture(renderer, PictureFile(options, "HinhAnh/GioiThieuHang/NenGioiThieu", options.density));
    frames[0] =
        LoadPicture(renderer, PictureFile(options, "HinhAnh/GioiThieuHang/HangSanXuat/1", options.density));

    std::vector<double> frameSeconds;
    frameSeconds.reserve(static_cast<std::size_t>(std::max(options.frames, 0)));
    double stepClock = 0;  // the intro's activity steps, 32 a second at 60 frames a second
    for (int frame = 0; frame < options.frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        SDL_Event event;
        while (window != nullptr && SDL_PollEvent(&event) != 0) {
        }
        // The intro waits 20 ticks of 2 steps on its first picture, then runs
        // through the others once; the rest are decoded while it waits.
        stepClock += 32.0 / 60.0;
        const int tick = static_cast<int>(stepClock) / 2;
        const int shown = std::clamp(tick - 20, 0, kIntroFrames - 1);
        if (frame == 1) {
            for (int i = 1; i < kIntroFrames; ++i) {
                frames[static_cast<std::size_t>(i)] = LoadPicture(
                    renderer,
                    PictureFile(options, "HinhAnh/GioiThieuHang/HangSanXuat/" + std::to_string(i + 1),
                                options.density));
            }
        }
        if (frameTarget != nullptr) {
            SDL_SetRenderTarget(renderer, frameTarget);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, background, nullptr, &backgroundPlace);
        SDL_RenderCopyF(renderer, frames[static_cast<std::size_t>(shown)], nullptr, &framePlace);
        if (frameTarget != nullptr) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        } else {
            SDL_RenderFlush(renderer);
        }
        if (frame == 0) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // The pictures the game loads when its intro ends, decoded one by one.
    long long decodedBytes = 0;
    int decoded = 0;
    const auto decodeStart = std::chrono::steady_clock::now();
    if (!options.decodeList.empty()) {
        std::ifstream list(options.decodeList);
        std::string path;
        while (std::getline(list, path)) {
            SDL_Surface* surface = IMG_Load(PictureFile(options, path, options.density).c_str());
            if (surface == nullptr) {
                surface = IMG_Load(PictureFile(options, path, 1).c_str());
            }
            if (surface != nullptr) {
                decodedBytes += static_cast<long long>(surface->w) * surface->h * 4;
                ++decoded;
                SDL_FreeSurface(surface);
            }
        }
    }
    const double decodeSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - decodeStart).count();
    std::printf("decoded: %d pictures, %lld bytes, %.6f seconds\n", decoded, decodedBytes, decodeSeconds);

    if (!options.frameTimes.empty()) {
        std::ofstream out(options.frameTimes);
        for (const double seconds : frameSeconds) {
            out << seconds << '\n';
        }
    }
    for (SDL_Texture* texture : frames) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(renderer);
    if (offscreen != nullptr) {
        SDL_FreeSurface(offscreen);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return 0;
}
