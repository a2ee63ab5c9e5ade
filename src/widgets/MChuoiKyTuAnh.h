// The bitmap-text renderer: turns a string into a new texture by copying the
// glyph images of one bitmap font into it. It lays the text out in lines
// inside a frame, wraps at spaces, breaks lines at "|", aligns the lines and
// the block, fills the background, recolours the glyphs and, when the text
// does not fit, ends it with three dots and reports the overflow.
//
// Made by the font factories of TPBoChu and kept by the controller, one per
// purpose, for the life of the game screen; the owner calls XuatAnhKyTu only
// when its text changes and draws the returned texture every frame. The font
// data (values, images, widths, dot) is shared with the other renderers of
// the same font and never changed here.
//
// Texts are UTF-8 and walked by character; a character the font lacks, and
// any invalid UTF-8, is dropped. Coordinates inside the texture are pixels
// with the origin at the bottom-left and y upwards. The layout is computed in
// design units (the glyphs' design sizes and the table's widths); the texture
// is lettered at the density of the font's glyph images, so wrapping,
// alignment and overflow are the same at every density.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Texture.h"

// Horizontal alignment codes (`canle`); any other value aligns left as well.
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignCentre = 2;
inline constexpr int kAlignRight = 3;
// Vertical alignment codes (`candong`); any value but these aligns bottom.
inline constexpr int kAlignTop = 1;
inline constexpr int kAlignMiddle = 2;
inline constexpr int kAlignBottom = 0;

class MChuoiKyTuAnh {
public:
    // The glyph images, their advance widths and their values (one character
    // each, same order), the dot image of the overflow mark and its advance
    // width, the greatest number of glyphs on one line and of lines. The width
    // and value tables are kept by reference and must outlive the renderer.
    MChuoiKyTuAnh(std::vector<std::shared_ptr<Texture>> anhcackytu, std::span<const int> mangdorongkytu,
                  std::span<const std::string_view> manggiatrikytu, std::shared_ptr<Texture> anhkytudaucham,
                  int dorongdaucham, int cotmax, int dongmax);

    std::shared_ptr<Texture> bonenvunganh;          // texture of the latest rendering
    std::span<const std::string_view> giatrikytu;   // glyph values, one character each
    std::vector<std::shared_ptr<Texture>> anhkytu;  // glyph images, same order as the values
    std::shared_ptr<Texture> anhkytucham;           // dot image of the overflow mark
    int dorongkytucham = 0;                         // advance width of the dot, design units
    std::span<const int> dorongkytu;                // advance width of each glyph, design units
    int dodaikytu = 0;                              // line height h: the design height of glyph image 0
    bool baotran = false;                           // the latest rendering overflowed its frame
    int cmax = 0;                                   // greatest number of glyphs on one line
    int dmax = 0;                                   // greatest number of lines
    std::string scchuoi;                            // saved text of the latest rendering
    int scrongkhung = 0;                            // saved frame width, as passed
    int scdaikhung = 0;                             // saved frame height, as passed
    int scdancachchu = 0;                           // saved letter spacing
    int scdancachdong = 0;                          // saved line spacing
    int sccanle = 0;                                // saved horizontal alignment code
    int sccandong = 0;                              // saved vertical alignment code
    Rect scbovien;   // saved margins: x left, y bottom, width right, height top
    Color scmaunen;  // saved background colour
    Color scmauchu;  // saved text colour

    // Compose into the latest rendering's texture, cleared first, when the
    // new one has its size: for a slot whose one image is recomposed often
    // (the level clock each second), so that it allocates nothing. The
    // holder of that texture sees the new text in it.
    bool reuseTexture = false;

    // Renders `chuoi` into a new texture (see reuseTexture) and returns it (also kept in
    // bonenvunganh). A frame size below 1 is automatic in that direction.
    // `canle` and `candong` are the alignment codes above.
    // A margin of `bovien` that is not finite counts as 0, and each is held
    // within 4096 pixels of 0.
    std::shared_ptr<Texture> XuatAnhKyTu(std::string_view chuoi, int rongkhung, int daikhung, int dancachchu,
                                         int dancachdong, int canle, int candong, const Rect& bovien,
                                         const Color& maunen, const Color& mauchu);
    // Renders again with the saved arguments; null (and nothing changes) when
    // nothing has been rendered yet.
    std::shared_ptr<Texture> KhoiPhuc();
    // Whether the latest rendering overflowed its frame.
    bool TranKhung() const { return baotran; }

private:
    static constexpr std::int16_t kDotEntry = -1;  // a grid entry drawing one dot of the overflow mark
    static constexpr std::int16_t kNoGlyph = -2;   // the index table's answer for a missing character

    // Copies the image `add` into the texture being built with its
    // bottom-left corner at pixel (x, y), recolouring its opaque white pixels
    // to `mauChu` unless that is opaque white itself; every other pixel,
    // transparent ones included, is copied as it is. Pixels falling outside
    // the texture are dropped.
    void MergerTexture(const Texture& add, int x, int y, const Color& mauChu);
    void MergerOtherDensity(const Texture& add, int x, int y, const Color& mauChu);

    // The glyph number of code point `character`, or kNoGlyph.
    int FindGlyph(char32_t character) const;
    int GlyphWidth(int glyph) const { return dorongkytu[static_cast<std::size_t>(glyph)]; }
    std::int16_t* Line(int line) { return grid_.data() + static_cast<std::size_t>(line) * lineStride_; }
    // Decodes `text` into glyphNumbers_, dropping what the font lacks.
    void DecodeText(std::string_view text);
    // The width of the word that follows position `space` of glyphNumbers_.
    int WordWidth(std::size_t space) const;
    // Lays out glyphNumbers_ into the working tables inside a frame of
    // `frameWidth` x `frameHeight`; answers the number of lines.
    int LayOut(int frameWidth, int frameHeight);
    // Copies the entries of every line into the texture being built.
    void PlaceLines(int lines, int frameWidth, int frameHeight);
    // Lays out, builds, fills and places from the saved arguments.
    std::shared_ptr<Texture> Compose();

    int density_ = 1;                  // pixels per design unit of the glyphs and of the texture made
    int lineStride_ = 4;               // grid entries per line: cmax (at least 1) and the three dots
    int lineLimit_ = 1;                // lines the grid holds: dmax, at least 1
    int glyphCount_ = 0;               // usable entries: the shorter of the width and value tables
    int spaceGlyph_ = kNoGlyph;        // glyph number of " ", if the font has one
    int barGlyph_ = kNoGlyph;          // glyph number of "|", if the font has one
    bool hasRequest_ = false;          // something has been rendered (KhoiPhuc has a request to repeat)
    std::int16_t asciiGlyphs_[128]{};  // glyph number by ASCII code
    std::vector<std::pair<char32_t, std::int16_t>> otherGlyphs_;  // beyond ASCII, sorted by code point

    // Working buffers, reused by every rendering.
    std::vector<std::int16_t> glyphNumbers_;  // the text as glyph numbers
    std::vector<std::int16_t> grid_;          // lineLimit_ lines of lineStride_ entries
    std::vector<int> lineCounts_;             // entries stored per line
    std::vector<int> lineWidths_;             // recorded width per line
    Texture* target_ = nullptr;               // the texture being built, during Compose
};
