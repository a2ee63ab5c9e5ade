#include "platform/WideScenery.h"

#include <cmath>

#include "platform/Texture.h"

namespace {

// Edges within a pixel of each other meet: design rectangles are rounded to
// whole pixels.
bool Meets(float a, float b) {
    return std::fabs(a - b) <= 1.0f;
}

// The largest 4:3 area of `width` x `height`, centred, in whole pixels.
Rect FittedField(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float fieldWidth = w;
    float fieldHeight = std::floor(w * kDesignHeight / kDesignWidth);
    if (fieldHeight > h) {
        fieldHeight = h;
        fieldWidth = std::floor(h * kDesignWidth / kDesignHeight);
    }
    return {std::floor((w - fieldWidth) / 2), std::floor((h - fieldHeight) / 2), std::max(fieldWidth, 1.0f),
            std::max(fieldHeight, 1.0f)};
}

// Only moved, neither turned, mirrored nor scaled.
bool Unturned(const DrawMatrix& matrix) {
    return matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1;
}

}  // namespace

ScreenLayout LayOutScreen(int width, int height, ScreenShape shape) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    ScreenLayout layout{width, height, {0, 0, static_cast<float>(width), static_cast<float>(height)}};
    if (shape == ScreenShape::Stretch) {
        return layout;
    }
    layout.field = FittedField(width, height);
    if (shape == ScreenShape::Bars) {
        layout.outputWidth = static_cast<int>(layout.field.width);
        layout.outputHeight = static_cast<int>(layout.field.height);
        layout.field.x = 0;
        layout.field.y = 0;
    }
    return layout;
}

namespace {

// The parts beside a draw of a `width` x `height` design unit picture whose
// wide parts are at `density`, into `pixelRect` (field pixels, moved by the
// matrix already).
int PartDraws(const ScreenLayout& layout, const Rect& pixelRect, int width, int height, int density,
              WidePartDraw (&draws)[4]) {
    const WidePartsLayout partsLayout = LayOutWideParts(width, height);
    const float scale = static_cast<float>(density);
    // Output pixels per design unit of this draw, along each axis.
    const float across = pixelRect.width / static_cast<float>(width);
    const float down = pixelRect.height / static_cast<float>(height);
    const Rect drawn{layout.field.x + pixelRect.x, layout.field.y + pixelRect.y, pixelRect.width,
                     pixelRect.height};
    const auto source = [scale](const Rect& part) {
        return Rect{part.x * scale, part.y * scale, part.width * scale, part.height * scale};
    };
    int count = 0;
    if (layout.field.x > 0 && Meets(pixelRect.x, 0) &&
        Meets(pixelRect.x + pixelRect.width, layout.field.width)) {
        const float side = kWideSide * across;
        draws[count++] = {source(partsLayout.left), {drawn.x - side, drawn.y, side, drawn.height}};
        draws[count++] = {source(partsLayout.right), {drawn.x + drawn.width, drawn.y, side, drawn.height}};
    }
    if (layout.field.y > 0) {
        const float band = kTallBand * down;
        // A background reaching past the field's top or bottom edge shows
        // its own rows there first; its strip follows on past its edge.
        if (pixelRect.y <= 1) {
            draws[count++] = {source(partsLayout.above), {drawn.x, drawn.y - band, drawn.width, band}};
        }
        if (pixelRect.y + pixelRect.height >= layout.field.height - 1) {
            draws[count++] = {source(partsLayout.below),
                              {drawn.x, drawn.y + drawn.height, drawn.width, band}};
        }
    }
    return count;
}

// Pixels kept past each side of what a layout's draws reach: the neighbours
// a filtered copy reads, and a draw moved by a pixel.
constexpr float kCropMargin = 3;

}  // namespace

int WidePartDraws(const ScreenLayout& layout, const Rect& givenRect, const Texture& picture,
                  const DrawMatrix& matrix, WidePartDraw (&draws)[4]) {
    const Texture* parts = picture.wideParts.get();
    if (parts == nullptr || !Unturned(matrix) || layout.FieldFillsOutput() || picture.designWidth() <= 0 ||
        picture.designHeight() <= 0) {
        return 0;
    }
    // A picture moved by the matrix (drawn between two steps) is where it shows.
    const Rect pixelRect{givenRect.x + matrix.tx, givenRect.y + matrix.ty, givenRect.width, givenRect.height};
    return PartDraws(layout, pixelRect, picture.designWidth(), picture.designHeight(), parts->density, draws);
}

WidePartsCrop WholeWideParts(int pixelWidth, int pixelHeight) {
    WidePartsCrop crop;
    crop.pieces[0].from = {0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    crop.count = 1;
    crop.width = pixelWidth;
    crop.height = pixelHeight;
    return crop;
}

WidePartsCrop CropWideParts(const ScreenLayout& layout, int density, int partsWidth, int partsHeight) {
    // The background they go with: as wide as they are (a full-screen one is
    // wider than the two side strips), less tall by the strips above and below.
    const int width = partsWidth;
    const int height = partsHeight - kWidePartsGap - 2 * kTallBand;
    const int wholeWidth = partsWidth * density;
    const int wholeHeight = partsHeight * density;
    WidePartDraw draws[4];
    const Rect field{0, 0, layout.field.width, layout.field.height};
    const int count = layout.FieldFillsOutput() ? 0 : PartDraws(layout, field, width, height, density, draws);
    const Rect output{0, 0, static_cast<float>(layout.outputWidth), static_cast<float>(layout.outputHeight)};
    WidePartsCrop crop;
    // Tall pieces (the strips beside the field) side by side on the first
    // shelf, wide ones (the strips above and below) each on a shelf of its own.
    float shelfWidth = 0;
    float shelfHeight = 0;
    float below = 0;
    for (int i = 0; i < count; ++i) {
        if (!ClipToArea(draws[i], output)) {
            continue;
        }
        const Rect& reached = draws[i].source;
        const float left = std::max(std::floor(reached.x) - kCropMargin, 0.0f);
        const float top = std::max(std::floor(reached.y) - kCropMargin, 0.0f);
        const float right =
            std::min(std::ceil(reached.x + reached.width) + kCropMargin, static_cast<float>(wholeWidth));
        const float bottom =
            std::min(std::ceil(reached.y + reached.height) + kCropMargin, static_cast<float>(wholeHeight));
        WidePartsCrop::Piece& piece = crop.pieces[crop.count++];
        piece.from = {left, top, right - left, bottom - top};
        if (piece.from.width < piece.from.height) {
            piece.x = shelfWidth;
            shelfWidth += piece.from.width;
            shelfHeight = std::max(shelfHeight, piece.from.height);
        } else {
            piece.y = below;
            below += piece.from.height;
        }
    }
    for (int i = 0; i < crop.count; ++i) {
        WidePartsCrop::Piece& piece = crop.pieces[i];
        if (piece.from.width >= piece.from.height) {
            piece.y += shelfHeight;
        }
        crop.width = std::max(crop.width, static_cast<int>(piece.x + piece.from.width));
        crop.height = std::max(crop.height, static_cast<int>(piece.y + piece.from.height));
    }
    // Nothing gained (the widest screens see nearly all of it): kept whole.
    if (crop.count == 0 || static_cast<long long>(crop.width) * crop.height >=
                               static_cast<long long>(wholeWidth) * wholeHeight) {
        return WholeWideParts(wholeWidth, wholeHeight);
    }
    return crop;
}

bool IntoCrop(const WidePartsCrop& crop, Rect& source) {
    for (int i = 0; i < crop.count; ++i) {
        const WidePartsCrop::Piece& piece = crop.pieces[i];
        const Rect& from = piece.from;
        if (source.x >= from.x && source.y >= from.y && source.x + source.width <= from.x + from.width &&
            source.y + source.height <= from.y + from.height) {
            source.x += piece.x - from.x;
            source.y += piece.y - from.y;
            return true;
        }
    }
    return false;
}

bool ClipToArea(WidePartDraw& draw, const Rect& area) {
    Rect& to = draw.target;
    Rect& from = draw.source;
    if (to.width <= 0 || to.height <= 0) {
        return false;
    }
    const float left = std::max(to.x, area.x);
    const float top = std::max(to.y, area.y);
    const float right = std::min(to.x + to.width, area.x + area.width);
    const float bottom = std::min(to.y + to.height, area.y + area.height);
    if (right <= left || bottom <= top) {
        return false;
    }
    const float across = from.width / to.width;
    const float down = from.height / to.height;
    from = {from.x + (left - to.x) * across, from.y + (top - to.y) * down, (right - left) * across,
            (bottom - top) * down};
    to = {left, top, right - left, bottom - top};
    return true;
}

bool CoversWholeField(const ScreenLayout& layout, const Rect& pixelRect, const Texture& texture,
                      const DrawMatrix& matrix) {
    return texture.width() == 1 && texture.height() == 1 && matrix.IsIdentity() && pixelRect.x <= 0 &&
           pixelRect.y <= 0 && pixelRect.x + pixelRect.width >= layout.field.width &&
           pixelRect.y + pixelRect.height >= layout.field.height;
}

Point OutputToField(const ScreenLayout& layout, float x, float y) {
    const float onX = std::clamp(x, 0.0f, static_cast<float>(layout.outputWidth));
    const float onY = std::clamp(y, 0.0f, static_cast<float>(layout.outputHeight));
    return {onX - layout.field.x, layout.field.height - (onY - layout.field.y)};
}
