#include "TextPictures.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Derivations.h"
#include "SvgSource.h"

namespace {

// The look of one lettering picture.
enum class Lettering : std::uint8_t {
    Title,           // large gold word with a subtitle, no backdrop
    Words,           // light lettering alone, for the signs of the title picture
    WordsLit,        // the selected words: yellow, glowing
    Plank,           // light lettering on a wooden plank
    Ribbon,          // white lettering on a red ribbon
    Badge,           // round wooden button with an exit arrow and a word
    Parchment,       // dark lettering on a cream label
    Confirm,         // green dialog button
    ConfirmPressed,  // green dialog button, pressed
    Cancel,          // red dialog button
    CancelPressed,   // red dialog button, pressed
};

// The words of each lettering picture. Two-member groups: English, Vietnamese.
// Four-member groups: English idle, English selected, Vietnamese idle,
// Vietnamese selected. Single pictures use the English column.
struct TextRow {
    ImageId id;
    std::string_view english;
    // Empty for the single pictures, which are drawn from the English column whatever language the
    // words are in.
    std::string_view vietnamese;
    Lettering idle;
    // Used only for the even members of four-member groups; the rows without a selected look
    // repeat `idle` here.
    Lettering selected;
};

// Looked up by image id, so the order of rows does not matter. A long text in a Plank or Words row
// lowers the letter size of all menu labels through MenuLetterSize.
constexpr TextRow kTexts[] = {
    {ImageId::NBTDuoc, "Được", "", Lettering::Confirm, Lettering::Confirm},
    {ImageId::NBTHuy, "Hủy", "", Lettering::Cancel, Lettering::Cancel},
    {ImageId::NKHDuoc, "Được", "", Lettering::ConfirmPressed, Lettering::ConfirmPressed},
    {ImageId::NKHHuy, "Hủy", "", Lettering::CancelPressed, Lettering::CancelPressed},
    {ImageId::NBTOK, "OK", "", Lettering::Confirm, Lettering::Confirm},
    {ImageId::NBTCancel, "Cancel", "", Lettering::Cancel, Lettering::Cancel},
    {ImageId::NKHOK, "OK", "", Lettering::ConfirmPressed, Lettering::ConfirmPressed},
    {ImageId::NKHCancel, "Cancel", "", Lettering::CancelPressed, Lettering::CancelPressed},
    {ImageId::CZandrel, "ZANDREL\nMine Adventure", "ZANDREL\nPhiêu Lưu Hầm Mỏ", Lettering::Title,
     Lettering::Title},
    {ImageId::CDanhGia, "Rate this game", "Đánh giá trò chơi", Lettering::Plank, Lettering::Plank},
    {ImageId::CCuaHang, "SHOP", "CỬA HÀNG", Lettering::Ribbon, Lettering::Ribbon},
    {ImageId::CThoatVaLuu, "Exit", "Thoát", Lettering::Badge, Lettering::Badge},
    {ImageId::CChoiMoi, "New Game", "Chơi Mới", Lettering::Plank, Lettering::Plank},
    {ImageId::CLuuVaThoat, "Save and Exit", "Lưu và Thoát", Lettering::Plank, Lettering::Plank},
    {ImageId::CTiepTuc, "Continue", "Tiếp Tục", Lettering::Plank, Lettering::Plank},
    {ImageId::CChoi, "Play", "Chơi", Lettering::Words, Lettering::WordsLit},
    {ImageId::CDiemCao, "High Score", "Điểm Cao", Lettering::Words, Lettering::WordsLit},
    {ImageId::CCaiDat, "Settings", "Cài Đặt", Lettering::Words, Lettering::WordsLit},
    {ImageId::CTroGiup, "Help", "Trợ Giúp", Lettering::Words, Lettering::WordsLit},
    {ImageId::CThoat, "Exit", "Thoát", Lettering::Words, Lettering::WordsLit},
    {ImageId::CNgonNgu, "English", "Tiếng Việt", Lettering::Parchment, Lettering::Parchment},
};

struct Rgb {
    double r, g, b;
};

constexpr Rgb kInk = {0.23, 0.14, 0.07};  // the dark brown of every outline

// Splits 0xRRGGBB into Cairo's 0..1 channels: 0xdf9d55 becomes about 0.875, 0.616, 0.333.
Rgb Hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping the radius at half the shorter side keeps opposite corners from overlapping: a 100 x
    // 10 box with radius 9 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Starts without a current point; otherwise Cairo would draw a line from the previous point to
    // the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Fills the current path with a vertical three-stop gradient and keeps the path.
void FillGradient(cairo_t* cr, double top, double bottom, Rgb a, Rgb b, Rgb c) {
    // The stops are placed in user space between `top` and `bottom`, not by the path's own extent,
    // so callers pass the edges of the shape they have just built.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, c.r, c.g, c.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(gradient);
}

constexpr double kAnySize = 1e6;  // no cap on a lettering's size

// The largest size (at most `largest`) at which the ink of `text`, with an
// outline of `outline` units, fits `w` × `h`.
double FittedSize(cairo_t* cr, std::string_view text, double w, double h, double outline, bool bold,
                  double largest = kAnySize) {
    // The search never tests this lower bound, so text that fits at no size still comes back at 4
    // and may overflow its box.
    double low = 4;
    // Sizes above 1.6 times the height are not tried. The outer max keeps the range from inverting
    // when the box is very low or `largest` is below 4.
    double high = std::max(low, std::min(h * 1.6, largest));
    PangoRectangle ink;
    // Eighteen halvings are ample: for a height of 30 the range 4..48 shrinks to less than 0.001.
    for (int i = 0; i < 18; ++i) {
        const double mid = (low + high) / 2;
        PangoLayout* layout = NewTextLayout(cr, text, mid, bold);
        pango_layout_get_pixel_extents(layout, &ink, nullptr);
        g_object_unref(layout);
        // The outline sticks out on both sides, so it counts twice: with an outline of 2, a box 26
        // high leaves 22 for the ink.
        if (ink.width + 2 * outline <= w && ink.height + 2 * outline <= h) {
            low = mid;
        } else {
            high = mid;
        }
    }
    // `low` is the largest size that passed the test, while `high` may be one that failed.
    return low;
}

// A layout of `text` at the largest size (at most `largest`) whose ink, with
// an outline of `outline` units, fits `w` × `h`; `ink` receives its ink
// rectangle.
PangoLayout* FittedLayout(cairo_t* cr, std::string_view text, double w, double h, double outline, bool bold,
                          PangoRectangle& ink, double largest = kAnySize) {
    // The layouts used in the search are gone by now, so one more is made at the chosen size. The
    // caller must release it with g_object_unref.
    PangoLayout* layout = NewTextLayout(cr, text, FittedSize(cr, text, w, h, outline, bold, largest), bold);
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    return layout;
}

struct LetterStyle {
    Rgb fillTop;
    Rgb fillBottom;
    Rgb outline;
    double outlineWidth;  // pixels of outline outside the letters; 0 for none
    bool shadow;
};

// Writes `text` centred in the box (x, y, w, h) in the given style, at most
// at size `largest`.
void DrawLettering(cairo_t* cr, std::string_view text, double x, double y, double w, double h,
                   const LetterStyle& style, double largest = kAnySize) {
    PangoRectangle ink;
    // A shadow takes one unit off the height available to the letters. DrawGlow and MenuLetterSize
    // repeat this allowance and must change along with it.
    PangoLayout* layout =
        FittedLayout(cr, text, w, h - (style.shadow ? 1 : 0), style.outlineWidth, true, ink, largest);
    // Centres the visible ink and not the layout's logical box, hence the subtraction of the ink
    // offset. With x = 19, w = 162, an ink width of 100 and ink.x = 2, the origin is 19 + 31 - 2 =
    // 48.
    const double left = std::round(x + (w - ink.width) / 2 - ink.x);
    const double top = std::round(y + (h - ink.height) / 2 - ink.y);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shadow goes first so that the letters cover it. It is the same shape moved down by 0.6
    // of the outline, at least 1 unit: 1.2 for an outline of 2.
    if (style.shadow) {
        cairo_move_to(cr, left, top + std::max(1.0, style.outlineWidth * 0.6));
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, 2 * style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, left, top);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        SetColour(cr, style.outline);
        // A stroke is centred on the letter edge, so it needs twice the width to show the full
        // outline outside.
        cairo_set_line_width(cr, 2 * style.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    // This fill comes after the stroke and covers its inner half; the other way round, the outline
    // would eat into the letters. The gradient spans the ink, so the full colour range shows at
    // any letter size.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top + ink.y, 0, top + ink.y + ink.height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, style.fillTop.r, style.fillTop.g, style.fillTop.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
    g_object_unref(layout);
}

// The dialog button body drawn by the artists ("parts/button-plank" for
// confirm, "parts/button-plank-cancel" for cancel), stretched over the picture.
bool DrawButtonPart(cairo_t* cr, const std::string& artDir, std::string_view part, int w, int h) {
    // A missing or undrawable part is not an error: false tells DrawButton to paint its own body,
    // and nothing has been drawn by then.
    const std::optional<SvgSource> source = FindSvgSource(artDir, std::string(part));
    if (!source) {
        return false;
    }
    // Rasterised at the density the context draws at, then laid in 1:1.
    double density = 1;
    double unused = 0;
    // Turns the vector (1, 0) into device pixels, which yields the scale. This relies on the
    // context being scaled evenly and not rotated.
    cairo_user_to_device_distance(cr, &density, &unused);
    const int pixelWidth = static_cast<int>(std::lround(w * density));
    const int pixelHeight = static_cast<int>(std::lround(h * density));
    int ownW = 0;
    int ownH = 0;
    std::string error;
    const Picture body = RenderSvg(*source, pixelWidth, pixelHeight, ownW, ownH, error);
    if (body.empty()) {
        return false;
    }
    cairo_surface_t* surface = SurfaceFromPicture(body);
    cairo_save(cr);
    // Cancels the context's scale, so that a part rendered 240 pixels wide for 120 units at
    // density 2 is copied pixel for pixel and not resampled.
    cairo_scale(cr, 1 / density, 1 / density);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
    return true;
}

// Paints from back to front: shadow, body, grain and highlight, outline, nails. FillGradient
// leaves its path in place, and the clip below is made from it.
void DrawPlank(cairo_t* cr, int w, int h, bool lit) {
    const double inset = 3;
    const double bx = inset;
    const double by = inset - 1;
    const double bw = w - 2 * inset;
    const double bh = h - 2 * inset;
    // A height of 40 gives a body of 34 and a radius of 11.9; taller planks stay at 12.
    const double radius = std::min(bh * 0.35, 12.0);
    if (lit) {
        RoundedRect(cr, bx, by, bw, bh, radius);
        cairo_set_source_rgba(cr, 1.0, 0.93, 0.35, 0.85);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Drop shadow.
    RoundedRect(cr, bx, by + 2, bw, bh, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, bx, by, bw, bh, radius);
    if (lit) {
        FillGradient(cr, by, by + bh, Hex(0xffd98a), Hex(0xf2a847), Hex(0xcc7a2c));
    } else {
        FillGradient(cr, by, by + bh, Hex(0xdf9d55), Hex(0xb06a2c), Hex(0x8a4d1f));
    }
    cairo_save(cr);
    // Keeps the grain and the highlight inside the rounded body. The path is then dropped, or the
    // grain stroke would trace the body's edge as well.
    cairo_clip_preserve(cr);
    // Wood grain.
    cairo_new_path(cr);
    SetColour(cr, kInk, 0.22);
    cairo_set_line_width(cr, 1);
    for (double f : {0.38, 0.7}) {
        // The half unit centres a line one unit wide on a single pixel row at density 1, where a
        // whole coordinate would smear it over two.
        const double gy = std::round(by + bh * f) + 0.5;
        cairo_move_to(cr, bx + bw * 0.08, gy);
        cairo_curve_to(cr, bx + bw * 0.35, gy - 2, bx + bw * 0.6, gy + 2, bx + bw * 0.92, gy);
    }
    cairo_stroke(cr);
    // Top highlight.
    RoundedRect(cr, bx + 2, by + 2, bw - 4, bh * 0.45, radius * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.4 : 0.22);
    cairo_fill(cr);
    // Lifts the clip before the outline is stroked, which would otherwise lose its outer half.
    cairo_restore(cr);
    RoundedRect(cr, bx, by, bw, bh, radius);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Nails at both ends of a long plank.
    if (bw > 100) {
        // The nails are centred 10 units from the picture's sides. MenuLabelBox starts the words
        // of a plank at 19, so the two must be moved together.
        for (double nx : {bx + 7, bx + bw - 7}) {
            cairo_arc(cr, nx, by + bh / 2, 2.2, 0, 2 * M_PI);
            SetColour(cr, Hex(0xd9d2c4));
            cairo_fill_preserve(cr);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

void DrawRibbon(cairo_t* cr, int w, int h) {
    // The notch cuts in by 0.8 of this: at h = 50 that is 14 units, putting its tip at x = 16,
    // well before the words, which start at h * 0.6 = 30.
    const double notch = h * 0.35;
    const double tail = std::min(w * 0.12, 22.0);
    const double top = 3;
    const double bottom = h - 4;
    // Called once with an offset for the shadow and once without for the band, so that both have
    // the same shape.
    auto outline = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 2, top + dy);
        cairo_line_to(cr, w - 2, top + dy);
        cairo_line_to(cr, w - 2 - notch * 0.8, (top + bottom) / 2 + dy);
        cairo_line_to(cr, w - 2, bottom + dy);
        cairo_line_to(cr, 2, bottom + dy);
        cairo_line_to(cr, 2 + notch * 0.8, (top + bottom) / 2 + dy);
        cairo_close_path(cr);
    };
    outline(2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    outline(0);
    FillGradient(cr, top, bottom, Hex(0xff7a5e), Hex(0xe0402e), Hex(0xa8261a));
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Folds where the tails meet the band.
    cairo_set_line_width(cr, 1);
    SetColour(cr, kInk, 0.6);
    for (double fx : {2 + tail, w - 2 - tail}) {
        cairo_move_to(cr, std::round(fx) + 0.5, top + 2);
        cairo_line_to(cr, std::round(fx) + 0.5, bottom - 2);
    }
    // One stroke draws both folds, since the loop only adds to the path.
    cairo_stroke(cr);
}

// A round button in the look of the page arrows: a wooden ring around a gold
// disc, with a white arrow leaving a door.
void DrawBadge(cairo_t* cr, int w, int h) {
    // Taking the smaller side keeps the button round in a picture that is not square. A 140 x 140
    // picture gives u = 2.
    const double u = std::min(w, h) / 70.0;  // the arrows are drawn on a 70-unit grid
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    cairo_arc(cr, cx, cy + 2 * u, 32 * u, 0, 2 * M_PI);
    SetColour(cr, kInk, 0.5);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 32 * u, 0, 2 * M_PI);
    FillGradient(cr, cy - 32 * u, cy + 32 * u, Hex(0xd9964f), Hex(0xc27a38), Hex(0xa0602a));
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.5 * u);
    cairo_stroke(cr);
    // The gold disc covers the middle of the wooden one and leaves a ring 32 - 25 = 7 units wide.
    // The stroke before it emptied the path, so no line joins the two circles.
    cairo_arc(cr, cx, cy, 25 * u, 0, 2 * M_PI);
    FillGradient(cr, cy - 25 * u, cy + 25 * u, Hex(0xffd65c), Hex(0xf0bb3a), Hex(0xe0a21b));
    SetColour(cr, Hex(0x7a4a12));
    cairo_set_line_width(cr, 2 * u);
    cairo_stroke(cr);
    // The door, and the arrow leaving it.
    cairo_rectangle(cr, cx + 4 * u, cy - 21 * u, 11 * u, 19 * u);
    SetColour(cr, Hex(0x6e3c1a));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8 * u);
    cairo_stroke(cr);
    // This is the middle of the door: its top at -21 plus half its height of 19. The arrowhead
    // reaches down to -2.5, just above the centre line, where the word's box begins.
    const double ay = cy - 11.5 * u;
    cairo_move_to(cr, cx + 9 * u, ay - 3.5 * u);
    cairo_line_to(cr, cx - 4 * u, ay - 3.5 * u);
    cairo_line_to(cr, cx - 4 * u, ay - 9 * u);
    cairo_line_to(cr, cx - 16 * u, ay);
    cairo_line_to(cr, cx - 4 * u, ay + 9 * u);
    cairo_line_to(cr, cx - 4 * u, ay + 3.5 * u);
    cairo_line_to(cr, cx + 9 * u, ay + 3.5 * u);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * u);
    cairo_stroke(cr);
}

void DrawButton(cairo_t* cr, const std::string& artDir, int w, int h, bool green) {
    // The artists' drawing is preferred; the code below is the fallback, with the same box for the
    // words in either case.
    if (DrawButtonPart(cr, artDir, green ? "parts/button-plank" : "parts/button-plank-cancel", w, h)) {
        return;
    }
    const double bx = 2;
    const double by = 2;
    const double bw = w - 4;
    // The body ends at h - 4 and its shadow, 2 units lower, at h - 2, so both stay within the
    // picture.
    const double bh = h - 6;
    RoundedRect(cr, bx, by + 2, bw, bh, 9);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, bx, by, bw, bh, 9);
    if (green) {
        FillGradient(cr, by, by + bh, Hex(0x9ce86a), Hex(0x52b636), Hex(0x348a22));
    } else {
        FillGradient(cr, by, by + bh, Hex(0xff8a6a), Hex(0xe04a32), Hex(0xb02c1c));
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, bx + 3, by + 2, bw - 6, bh * 0.42, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

void DrawParchment(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 3, w - 4, h - 5, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // The same shape as the shadow, 2 units higher. Its lower edge is 1 + (h - 5) = h - 4, where
    // the gradient ends.
    RoundedRect(cr, 2, 1, w - 4, h - 5, 8);
    FillGradient(cr, 1, h - 4, Hex(0xfff6d8), Hex(0xf6e2b0), Hex(0xe6c88a));
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A soft yellow halo where the lettering will be: the selected look.
void DrawGlow(cairo_t* cr, std::string_view text, double x, double y, double w, double h,
              double largest = kAnySize) {
    PangoRectangle ink;
    // Height, outline and size cap must match what DrawLettering uses for kLitLetters; otherwise
    // the halo would fit at another size and no longer sit behind the words.
    PangoLayout* layout = FittedLayout(cr, text, w, h - 1, 2.0, true, ink, largest);
    const double left = std::round(x + (w - ink.width) / 2 - ink.x);
    const double top = std::round(y + (h - ink.height) / 2 - ink.y);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The strokes pile up towards the letters: opacity is 0.25 at 7 to 10 units out, 1 - 0.75 *
    // 0.6 = 0.55 from 4.5 to 7, and 0.82 closer in.
    for (const auto& [width, alpha] : {std::pair{10.0, 0.25}, std::pair{7.0, 0.4}, std::pair{4.5, 0.6}}) {
        cairo_move_to(cr, left, top);
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.2, alpha);
        cairo_set_line_width(cr, 2 * width);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    g_object_unref(layout);
}

// MenuLetterSize and DrawGlow assume the outline of 2 and the shadow that the light and lit styles
// have here.
const LetterStyle kLightLetters = {Hex(0xfffbea), Hex(0xffe2a0), kInk, 2.0, true};
const LetterStyle kLitLetters = {Hex(0xfffde0), Hex(0xffc800), Hex(0x7a2a08), 2.0, true};
const LetterStyle kWhiteLetters = {Hex(0xffffff), Hex(0xf4f0e6), kInk, 2.0, true};

// Where the words of a menu label go: inside the plank's rivets, or the
// picture with a margin.
struct Box {
    double x, y, w, h;
};
// Gives the box in design units. A 200 x 40 plank yields x 19, y 7, 162 wide and 26 high; the
// other looks get 9, 7, 182 and 26. Looks that are not menu labels get a box too, but do not use
// it.
Box MenuLabelBox(Lettering look, int w, int h) {
    if (look == Lettering::Plank) {
        constexpr double kBesideRivets = 19;  // the rivets end 12 units in; then a margin
        return {kBesideRivets, 7, w - 2 * kBesideRivets, h - 14.0};
    }
    // Room around the words for the glow of the selected state.
    constexpr double kGlowRoomX = 9;
    constexpr double kGlowRoomY = 7;
    return {kGlowRoomX, kGlowRoomY, w - 2 * kGlowRoomX, h - 2 * kGlowRoomY};
}

bool IsMenuLabel(Lettering look) {
    return look == Lettering::Plank || look == Lettering::Words || look == Lettering::WordsLit;
}

// The one letter size of every menu label (planks and menu words, both
// languages): the largest at which each of them fits its box, so that the
// labels of a menu do not jump in size from one to the next.
double MenuLetterSize() {
    // Worked out on the first call and kept, since it fits every menu label in both languages by
    // repeated layout.
    static const double size = [] {
        // Nothing is drawn on this surface; Pango only needs a context to measure with. The
        // context is unscaled, so the result is in design units and serves any density.
        cairo_surface_t* surface = NewSurface(1, 1);
        cairo_t* cr = cairo_create(surface);
        double smallest = kAnySize;
        for (const TextRow& row : kTexts) {
            // Testing `idle` is enough, because the selected look of these rows has the same box
            // and outline.
            if (!IsMenuLabel(row.idle)) {
                continue;
            }
            const ImageGroup& group = ResourceCatalogue::Image(row.id);
            const Box box = MenuLabelBox(row.idle, group.width, group.height);
            for (const std::string_view text : {row.english, row.vietnamese}) {
                // With room for the glow of the selected state and the shadow.
                smallest = std::min(smallest, FittedSize(cr, text, box.w, box.h - 1, 2.0, true));
            }
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return smallest;
    }();
    return size;
}

void DrawTextPicture(cairo_t* cr, std::string_view text, Lettering look, int w, int h,
                     const std::string& artDir) {
    // The idle and selected looks of a word get equal boxes, so the lettering does not shift when
    // the selection changes.
    const Box menu = MenuLabelBox(look, w, h);
    switch (look) {
        case Lettering::Title: {
            // The break parts the large word from the subtitle: "ZANDREL\nMine Adventure" splits
            // at 7. Without a break the whole text is the word and takes the full height; with
            // one, a picture 100 high gives the word 70 and the subtitle 29.
            const std::size_t split = text.find('\n');
            const std::string_view word = text.substr(0, split);
            const std::string_view subtitle = split == std::string_view::npos ? "" : text.substr(split + 1);
            const double wordHeight = subtitle.empty() ? h : h * 0.7;
            DrawLettering(cr, word, 2, 1, w - 4, wordHeight, {Hex(0xfff27a), Hex(0xf08a10), kInk, 3.5, true});
            if (!subtitle.empty()) {
                DrawLettering(cr, subtitle, w * 0.1, wordHeight, w * 0.8, h - wordHeight - 1,
                              {Hex(0xffffff), Hex(0xd8f0ff), Hex(0x1d3a6a), 1.8, false});
            }
            return;
        }
        case Lettering::Words:
            DrawLettering(cr, text, menu.x, menu.y, menu.w, menu.h, kLightLetters, MenuLetterSize());
            return;
        case Lettering::WordsLit:
            // The glow lies behind the letters, so it must be painted first.
            DrawGlow(cr, text, menu.x, menu.y, menu.w, menu.h, MenuLetterSize());
            DrawLettering(cr, text, menu.x, menu.y, menu.w, menu.h, kLitLetters, MenuLetterSize());
            return;
        case Lettering::Plank:
            DrawPlank(cr, w, h, false);
            DrawLettering(cr, text, menu.x, menu.y, menu.w, menu.h, kLightLetters, MenuLetterSize());
            return;
        case Lettering::Ribbon:
            DrawRibbon(cr, w, h);
            // The side margins grow with the height because the notches do.
            DrawLettering(cr, text, h * 0.6, 5, w - h * 1.2, h - 11, kWhiteLetters);
            return;
        case Lettering::Badge:
            DrawBadge(cr, w, h);
            DrawLettering(cr, text, w * 0.19, h * 0.5, w * 0.62, h * 0.27, kWhiteLetters);
            return;
        case Lettering::Parchment:
            DrawParchment(cr, w, h);
            // With no outline and no shadow only the gradient fill is drawn, so the outline colour
            // given here has no effect.
            DrawLettering(cr, text, 10, 4, w - 20, h - 11, {Hex(0x6a3a14), Hex(0x3b2010), kInk, 0, false});
            return;
        case Lettering::Confirm:
        case Lettering::ConfirmPressed:
        case Lettering::Cancel:
        case Lettering::CancelPressed:
            // The pressed states are the idle ones pressed (see RenderTextPicture).
            DrawButton(cr, artDir, w, h, look == Lettering::Confirm || look == Lettering::ConfirmPressed);
            DrawLettering(cr, text, 7, 5, w - 14, h - 14, kWhiteLetters);
            return;
    }
}

}  // namespace

// The caller owns the layout and must release it with g_object_unref. Measuring and drawing both
// get their layouts here, so a fitted size holds for the text as drawn.
PangoLayout* NewTextLayout(cairo_t* cr, std::string_view text, double pixels, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing, because subpixel rendering would leave coloured fringes in the picture.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, glyph shapes and advances scale evenly, so a size fitted at one density
    // also fits at another.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_font_options(context, options);
    // The layout has to be told that its context changed, or it may go on using what it worked out
    // before.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);
    PangoFontDescription* font =
        pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
    // An absolute size is in device units and not points, so the screen resolution has no
    // influence; 20 is passed as 20 * PANGO_SCALE.
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The length is passed because a string_view need not end in a zero byte.
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    return layout;
}

// Members count from 1. The result measures the group's size times `density`.
Picture RenderTextPicture(const ImageGroup& group, int member, const std::string& artDir, int density) {
    const TextRow* row = nullptr;
    for (const TextRow& candidate : kTexts) {
        if (candidate.id == group.id) {
            row = &candidate;
        }
    }
    // An image without a row still gets a picture, one that shows its path.
    if (row == nullptr) {
        return Placeholder(group.width, group.height, std::string(group.path), density);
    }
    std::string_view text = row->english;
    Lettering look = row->idle;
    if (group.count == 2 && member == 2) {
        text = row->vietnamese;
    } else if (group.count == 4) {
        // The first two members are English and the even ones selected, so member 4 is Vietnamese
        // and selected.
        text = member <= 2 ? row->english : row->vietnamese;
        look = member % 2 == 0 ? row->selected : row->idle;
    }
    // Drawn in design units on a canvas of `density` pixels per unit.
    cairo_surface_t* surface = NewSurface(group.width * density, group.height * density);
    cairo_t* cr = cairo_create(surface);
    // From here on one unit is one design unit; the drawing functions take the group's plain width
    // and height.
    cairo_scale(cr, density, density);
    DrawTextPicture(cr, text, look, group.width, group.height, artDir);
    cairo_destroy(cr);
    Picture picture = PictureFromSurface(surface);
    cairo_surface_destroy(surface);
    // The button was drawn in its idle look, so the pressed look is made from the finished
    // picture.
    if (look == Lettering::ConfirmPressed || look == Lettering::CancelPressed) {
        return Pressed(picture, density);
    }
    return picture;
}

// Paints a translucent magenta box with a cross, a solid frame and, where there is room, the
// label, so that a gap is easy to spot.
Picture Placeholder(int width, int height, const std::string& label, int density) {
    cairo_surface_t* surface = NewSurface(width * density, height * density);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, density, density);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, 1, 0, 1, 0.25);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, height);
    cairo_move_to(cr, width, 0);
    cairo_line_to(cr, 0, height);
    cairo_stroke(cr);
    // Small pictures get a thinner frame: a width of 4 gives 1 unit. Insetting the rectangle by
    // half the line keeps the whole stroke inside the picture.
    const double frame = std::min({2.0, width / 4.0, height / 4.0});
    cairo_rectangle(cr, frame / 2, frame / 2, width - frame, height - frame);
    cairo_set_line_width(cr, frame);
    cairo_stroke(cr);
    // Drops the first folder, so "HinhAnh/NhanVatChinh/3" is shown as "NhanVatChinh/3" and can be
    // larger.
    const std::size_t slash = label.find('/');
    const std::string shortLabel = slash == std::string::npos ? label : label.substr(slash + 1);
    // Below this size the label would be unreadable, and the box left by the margins would shrink
    // towards nothing.
    if (width >= 16 && height >= 10) {
        PangoRectangle ink;
        PangoLayout* layout =
            FittedLayout(cr, shortLabel, width - 4, std::min(height - 4.0, 16.0), 0, false, ink);
        cairo_move_to(cr, (width - ink.width) / 2.0 - ink.x, (height - ink.height) / 2.0 - ink.y);
        cairo_set_source_rgb(cr, 0, 0, 0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    // Copies the pixels out, so the surface can be destroyed straight after.
    Picture picture = PictureFromSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}
