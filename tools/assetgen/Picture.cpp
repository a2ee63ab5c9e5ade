/*
 * Converts between pictures with straight alpha and Cairo's premultiplied surfaces, one pixel at a
 * time. Both directions address rows through Cairo's stride and pixels as native 32-bit words with
 * alpha in the top byte. The caller owns a returned surface and must destroy it.
 */
#include "Picture.h"

cairo_surface_t* NewSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

Picture PictureFromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            Rgba& p = picture.at(x, y);
            p.a = static_cast<std::uint8_t>(a);
            if (a == 0) {
                // A fully transparent pixel keeps the zero colour of a new picture, which also
                // avoids dividing by zero below.
                continue;
            }
            // Adding half of the divisor rounds to nearest: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128.
            auto straight = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
            p.r = straight((argb >> 16) & 0xff);
            p.g = straight((argb >> 8) & 0xff);
            p.b = straight(argb & 0xff);
        }
    }
    return picture;
}

cairo_surface_t* SurfaceFromPicture(const Picture& picture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.at(x, y);
            // The inverse step: 128 at alpha 128 gives (16384 + 127) / 255 = 64. No result exceeds
            // alpha, as premultiplied pixels require.
            auto pre = [&p](unsigned c) { return (c * p.a + 127) / 255; };
            row[x] = (static_cast<std::uint32_t>(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
        }
    }
    // Cairo must be told that the pixels were written behind its back before it draws from them.
    cairo_surface_mark_dirty(surface);
    return surface;
}
