#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

std::shared_ptr<Texture> LoadPngFile(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // Image files run top to bottom; textures keep the bottom row first.
        const int textureRow = rgba->h - 1 - row;
        std::memcpy(texture->pixels() + static_cast<std::size_t>(textureRow) * rgba->w,
                    bytes + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

bool SavePngFile(const Texture& texture, const std::string& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    SDL_LockSurface(surface);
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < texture.height(); ++row) {
        const int textureRow = texture.height() - 1 - row;
        std::memcpy(bytes + static_cast<std::size_t>(row) * surface->pitch,
                    texture.pixels() + static_cast<std::size_t>(textureRow) * texture.width(),
                    static_cast<std::size_t>(texture.width()) * 4);
    }
    SDL_UnlockSurface(surface);
    const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}
