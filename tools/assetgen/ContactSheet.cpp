/*
 * Lays the entries out in rows on one sheet of fixed width and writes it as a PNG. The first pass
 * measures labels on a 1 by 1 scratch surface and fills a Cell for each entry, because the sheet's
 * height is known only once the last row is placed. The second pass draws from those cells,
 * building every label again through LabelLayout at the same width so that it wraps as measured.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "PngWriter.h"
#include "TextPictures.h"

namespace {

constexpr int kSheetWidth = 2400;
constexpr int kGap = 6;
constexpr int kLabelWidthMin = 110;
constexpr double kMaxShown = 320;  // larger pictures are shown scaled down to this size

struct Cell {
    int x = 0;
    int y = 0;
    int width = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int labelHeight = 0;
    double scale = 1;
};

// The caller owns the layout and releases it with g_object_unref. Wrapping at any character lets a
// long path without spaces break inside its cell.
PangoLayout* LabelLayout(cairo_t* cr, const std::string& label, int width) {
    PangoLayout* layout = NewTextLayout(cr, label, 10, false);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    return layout;
}

// The clip cuts the last tiles to the picture's size: for w = 20 tiles start at 0, 8 and 16, and
// the third shows only 4 pixels.
void Checkerboard(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = 0; cy < h; cy += 8) {
        for (int cx = 0; cx < w; cx += 8) {
            const bool dark = ((cx + cy) / 8) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.68, dark ? 0.55 : 0.68, dark ? 0.58 : 0.7);
            cairo_rectangle(cr, x + cx, y + cy, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::string& file) {
    // Measure and place the cells in rows.
    cairo_surface_t* scratch = NewSurface(1, 1);
    cairo_t* measure = cairo_create(scratch);
    std::vector<Cell> cells(entries.size());
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Picture& picture = *entries[i].picture;
        Cell& cell = cells[i];
        // A 640 by 100 picture gets min(1, 0.5, 3.2) = 0.5 and is shown at 320 by 50; the 1.0
        // keeps small pictures from being enlarged. The inner max avoids dividing by zero.
        cell.scale =
            std::min({1.0, kMaxShown / std::max(1, picture.width), kMaxShown / std::max(1, picture.height)});
        cell.imageWidth = std::max(1, static_cast<int>(std::lround(picture.width * cell.scale)));
        cell.imageHeight = std::max(1, static_cast<int>(std::lround(picture.height * cell.scale)));
        cell.width = std::max(cell.imageWidth, kLabelWidthMin);
        PangoLayout* layout = LabelLayout(measure, entries[i].label, cell.width);
        int labelWidth = 0;
        pango_layout_get_pixel_size(layout, &labelWidth, &cell.labelHeight);
        g_object_unref(layout);
        const int height = cell.imageHeight + 2 + cell.labelHeight;
        // With cells 320 wide, seven fit: the eighth would start at x = 2288 and end past 2400.
        // The test on x keeps a row's first cell from opening another row.
        if (x + cell.width + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.width + kGap;
        rowHeight = std::max(rowHeight, height);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    const int sheetHeight = y + rowHeight + kGap;

    cairo_surface_t* sheet = NewSurface(kSheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
    cairo_paint(cr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Cell& cell = cells[i];
        Checkerboard(cr, cell.x, cell.y, cell.imageWidth, cell.imageHeight);
        cairo_surface_t* image = SurfaceFromPicture(*entries[i].picture);
        cairo_save(cr);
        // Translating before scaling keeps the cell's position in sheet pixels, so only the
        // picture shrinks.
        cairo_translate(cr, cell.x, cell.y);
        cairo_scale(cr, cell.scale, cell.scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 cell.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
        PangoLayout* layout = LabelLayout(cr, entries[i].label, cell.width);
        cairo_move_to(cr, cell.x, cell.y + cell.imageHeight + 2);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.88);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    const bool written = WritePng(PictureFromSurface(sheet), file, 3);
    cairo_surface_destroy(sheet);
    return written;
}
