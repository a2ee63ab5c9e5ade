// The scenery beside the design field on a screen of another shape than 4:3.
//
// The game lays everything out in its 640 x 480 field, the largest 4:3 area
// of the screen, centred. On a wider screen the pages' backgrounds go on to
// the left and right of the field, on a taller one above and below it: the
// baker draws, for each full-screen background, a picture of its parts
// beside it (the "wide parts", at resource path "Wide/" + the background's
// path), and a backend draws them next to the background wherever the game
// draws it across the field. Whatever else the game draws stays inside the
// field, except a plain colour laid over the whole field (the page fade, the
// dimming behind a dialog), which covers the whole screen.
//
// The wide parts of a background of W x H design units are one picture (see
// LayOutWideParts): the strips right and left of it (kWideSide x H each) side
// by side, then the strips below and above it (W x kTallBand each). Each
// strip's edge that meets the background lies on the picture's edge or on a
// copy of itself, so that filtering never mixes in the next strip. Standard
// library only, so that the baker can include it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

class Texture;

// How far the scenery reaches past the field, in design units: 1080 x 480
// (2.25:1) beside it, 640 x 640 (1:1, the tallest landscape screen) above and
// below it.
inline constexpr int kWideSide = 220;
inline constexpr int kTallBand = 80;

// The resource path of the wide parts of the picture at `path`.
inline std::string WidePartsPath(std::string_view path) {
    return "Wide/" + std::string(path);
}

inline bool IsWidePartsPath(std::string_view path) {
    return path.starts_with(WidePartsPath(""));
}

// Where the parts of a background of `width` x `height` design units lie in
// its wide-parts picture (design units, origin top-left).
struct WidePartsLayout {
    Rect left;
    Rect right;
    Rect above;
    Rect below;
    int width = 0;
    int height = 0;
};

// The one design unit between the side strips and the strips below, and
// after the left strip, repeats the edge of the strip that meets the
// background there.
inline constexpr int kWidePartsGap = 1;

inline WidePartsLayout LayOutWideParts(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float side = static_cast<float>(kWideSide);
    const float band = static_cast<float>(kTallBand);
    const float gap = static_cast<float>(kWidePartsGap);
    WidePartsLayout layout;
    layout.right = {0, 0, side, h};
    layout.left = {side, 0, side, h};
    layout.below = {0, h + gap, w, band};
    layout.above = {0, h + gap + band, w, band};
    layout.width = std::max(2 * kWideSide + kWidePartsGap, width);
    layout.height = height + kWidePartsGap + 2 * kTallBand;
    return layout;
}

// How the screen is shared out: the output the frame is drawn into, and the
// field inside it that the game lays out in (output pixels).
enum class ScreenShape {
    Wide,     // the field is the largest 4:3 area, the scenery goes on beside it
    Bars,     // the output is only the field, shown between dark bars
    Stretch,  // the field is the whole output
};

struct ScreenLayout {
    int outputWidth = 0;
    int outputHeight = 0;
    Rect field;  // whole pixels

    bool FieldFillsOutput() const {
        return field.x == 0 && field.y == 0 && static_cast<int>(field.width) == outputWidth &&
               static_cast<int>(field.height) == outputHeight;
    }
};

// The layout of an output of `width` x `height` pixels: with Bars, the output
// shrinks to the largest 4:3 area itself.
ScreenLayout LayOutScreen(int width, int height, ScreenShape shape);

// One part of a background to draw beside the field: `source` in the pixels
// of the wide-parts picture (origin top-left), `target` in output pixels.
struct WidePartDraw {
    Rect source;
    Rect target;
};

// The parts to draw for a draw of `picture` into `pixelRect` (field pixels)
// through `matrix`: none unless the picture has wide parts, the draw is
// unturned (the matrix at most moves it) and it reaches across the field (left and right edges on the
// field's, within a pixel: the strips beside it), or, on a taller screen,
// up to or past the field's top or bottom edge (the strip above or below
// it). Such a picture is drawn unclipped by the field, so that its own rows
// past the field's edge show too. Answers how many of the four it filled in.
int WidePartDraws(const ScreenLayout& layout, const Rect& pixelRect, const Texture& picture,
                  const DrawMatrix& matrix, WidePartDraw (&draws)[4]);

// The part of a background's wide parts that an output can show: each strip
// a draw across the field reaches on `layout`, in whole pixels with a margin
// for filtering, packed into a smaller picture of `width` x `height` pixels
// (the strips beside the field side by side, those above and below under
// them). A screen of 4:3 shows none of it; the widest ones keep it whole.
struct WidePartsCrop {
    struct Piece {
        Rect from;    // in the pixels of the whole picture (origin top-left)
        float x = 0;  // its top-left in the kept picture
        float y = 0;
    };
    Piece pieces[4];
    int count = 0;
    int width = 0;
    int height = 0;
};

// The whole picture of `pixelWidth` x `pixelHeight` kept as it is.
WidePartsCrop WholeWideParts(int pixelWidth, int pixelHeight);
// What to keep for `layout` of a wide-parts picture of `partsWidth` x
// `partsHeight` design units (its own size, laid out by LayOutWideParts) at
// `density`.
WidePartsCrop CropWideParts(const ScreenLayout& layout, int density, int partsWidth, int partsHeight);
// Moves `source` (pixels of the whole picture) to where it lies in the kept
// picture; answers false, leaving it, where it is not wholly kept (a draw
// that reaches further than a layout's own: the picture is then kept whole).
bool IntoCrop(const WidePartsCrop& crop, Rect& source);

// Cuts `draw` down to what lies inside `area` (the source in proportion);
// answers false when nothing does.
bool ClipToArea(WidePartDraw& draw, const Rect& area);

// Whether a draw of `texture` into `pixelRect` lays a plain colour over the
// whole field (a 1 x 1 texture, unturned, covering it): such a draw covers
// the whole output.
bool CoversWholeField(const ScreenLayout& layout, const Rect& pixelRect, const Texture& texture,
                      const DrawMatrix& matrix);

// A pointer at output pixel (x, y) (origin top-left) in field pixels with
// the origin at the bottom-left, as the game reads the pointer; a point off
// the output lands on its nearest edge first, so a point beside the field
// passes on beyond the field's edge.
Point OutputToField(const ScreenLayout& layout, float x, float y);
