/*
 * Manages CPU pixels that either exist from construction or arrive from source_ on demand. Game
 * access goes through KeptPixels, which sets keepPixels_ and so pins the buffer. A renderer calls
 * UploadPixels, then TakeUploadedPixels or ReleaseUploadedPixels, which give up only the unpinned
 * pixels of a loaded picture.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

std::uint8_t ToByte(float channel) {
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; the clamp keeps the result
    // within a byte.
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(const Color32& pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(AllocatePixels(pixelCount(), true)) {}

Texture::Texture(int width, int height, Unfilled)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(AllocatePixels(pixelCount(), false)) {}

// The size and density are read before source_ takes over the pointer, because members initialize
// in declaration order.
Texture::Texture(std::shared_ptr<PictureSource> source)
    : density(source->density),
      width_(std::max(source->width, 1)),
      height_(std::max(source->height, 1)),
      source_(std::move(source)) {}

Texture::~Texture() {
    if (source_ != nullptr) {
        source_->Abandon();
    }
}

const Color32* Texture::UploadPixels() const {
    if (pixels_ == nullptr && source_ != nullptr) {
        // Only the first decode supplies facts, so a later one must not leave the old ones
        // standing.
        decodedFacts_.reset();
        pixels_ = decodedOnce_ ? source_->DecodeAgain() : source_->Claim(&decodedFacts_);
        decodedOnce_ = true;
    }
    return pixels_.get();
}

void Texture::ReleaseUploadedPixels() const {
    TakeUploadedPixels();
}

PixelBuffer Texture::TakeUploadedPixels() const {
    if (source_ != nullptr && !keepPixels_) {
        return std::move(pixels_);
    }
    return nullptr;
}

Color32* Texture::KeptPixels() const {
    keepPixels_ = true;
    if (source_ != nullptr) {
        source_->Used();
    }
    UploadPixels();
    return pixels_.get();
}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 4 pixels wide, (1, 2) is index 2 * 4 + 1 = 9.
    return KeptPixels()[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    KeptPixels()[static_cast<std::size_t>(y) * width_ + x] = pixel;
}

Color Texture::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

void Texture::SetPixel(int x, int y, const Color& color) {
    SetPixel32(x, y, ToColor32(color));
}

void Texture::SetPixels(std::span<const Color> colors) {
    // Checked before KeptPixels, so a wrong size neither decodes nor pins the picture.
    if (colors.size() != pixelCount()) {
        return;
    }
    std::transform(colors.begin(), colors.end(), KeptPixels(), ToColor32);
}

void Texture::Fill(Color32 pixel) {
    std::fill_n(KeptPixels(), pixelCount(), pixel);
}

void Texture::ApplyPixels() {
    // version_ starts at 1 and uploadedVersion at 0, so a new texture differs even before the
    // first call.
    ++version_;
}

FilterMode DrawFilter(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    // The matrix's translation is not looked at, so a merely moved picture can still be Point.
    const bool unscaled = matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1;
    const bool oneToOne = unscaled && pixelRect.width == static_cast<float>(texture.width()) &&
                          pixelRect.height == static_cast<float>(texture.height());
    return oneToOne && texture.filterMode == FilterMode::Point ? FilterMode::Point : FilterMode::Linear;
}
