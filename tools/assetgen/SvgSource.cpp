/*
 * Locates the SVG for a resource path and rasterises it through librsvg and Cairo. FindSvgSource
 * settles on a file and perhaps a layer, and RenderSvg loads that file afresh, works out the pixel
 * size, draws and converts the result to a picture. The Rsvg handles, surfaces and contexts made
 * here are released before returning, on the failure paths too.
 */
#include "SvgSource.h"

#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>
#include <filesystem>

std::optional<SvgSource> FindSvgSource(const std::string& artDir, const std::string& path) {
    const std::string own = artDir + "/" + path + ".svg";
    if (std::filesystem::is_regular_file(own)) {
        return SvgSource{own, ""};
    }
    std::size_t digitsStart = path.size();
    while (digitsStart > 0 && std::isdigit(static_cast<unsigned char>(path[digitsStart - 1]))) {
        --digitsStart;
    }
    // Without trailing digits there is no frame number, and a path of digits alone leaves no
    // series name.
    if (digitsStart == path.size() || digitsStart == 0) {
        return std::nullopt;
    }
    std::string stem = path.substr(0, digitsStart);
    if (stem.back() == '/') {
        stem.pop_back();
    }
    // Going through an integer drops leading zeros: "WatchAdBT02" looks for "#frame2" in
    // WatchAdBT.svg.
    const int number = std::stoi(path.substr(digitsStart));
    const std::string seriesFile = artDir + "/" + stem + ".svg";
    if (!std::filesystem::is_regular_file(seriesFile)) {
        return std::nullopt;
    }
    // Only a file that holds this frame counts, so a missing frame can still be derived.
    const std::string layer = "#frame" + std::to_string(number);
    // No error is collected here: a series file that cannot be loaded is treated like one lacking
    // the frame.
    RsvgHandle* handle = rsvg_handle_new_from_file(seriesFile.c_str(), nullptr);
    const bool hasFrame = handle != nullptr && rsvg_handle_has_sub(handle, layer.c_str());
    if (handle != nullptr) {
        g_object_unref(handle);
    }
    if (!hasFrame) {
        return std::nullopt;
    }
    return SvgSource{seriesFile, layer};
}

Picture RenderSvg(const SvgSource& source, int width, int height, int& ownWidth, int& ownHeight,
                  std::string& error, int density) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(source.file.c_str(), &gerror);
    if (handle == nullptr) {
        error = gerror != nullptr ? gerror->message : "unreadable";
        g_clear_error(&gerror);
        return {};
    }
    // Set before the size is read, so that lengths in physical units convert at 96 pixels per
    // inch.
    rsvg_handle_set_dpi(handle, 96.0);
    double docWidth = 0;
    double docHeight = 0;
    // A document without a usable size of its own takes the requested one; if that is missing too,
    // the check further down reports it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &docWidth, &docHeight) || docWidth <= 0 ||
        docHeight <= 0) {
        docWidth = width;
        docHeight = height;
    }
    ownWidth = static_cast<int>(std::lround(docWidth));
    ownHeight = static_cast<int>(std::lround(docHeight));
    // One missing dimension replaces both. A 100 x 40 document at density 2 becomes 200 x 80; with
    // both dimensions given, `density` plays no part.
    if (width <= 0 || height <= 0) {
        width = ownWidth * density;
        height = ownHeight * density;
    }
    if (width <= 0 || height <= 0) {
        error = "no width and height";
        g_object_unref(handle);
        return {};
    }
    if (!source.layer.empty() && !rsvg_handle_has_sub(handle, source.layer.c_str())) {
        // The message leaves out the leading '#' of the layer name.
        error = "no group with id \"" + source.layer.substr(1) + "\"";
        g_object_unref(handle);
        return {};
    }

    cairo_surface_t* surface = NewSurface(width, height);
    cairo_t* cr = cairo_create(surface);
    // After this scaling the viewport is given in document units. A layer is drawn where it stands
    // in the whole document, so frames keep their offsets.
    cairo_scale(cr, width / docWidth, height / docHeight);
    const RsvgRectangle viewport = {0, 0, docWidth, docHeight};
    const gboolean drawn =
        source.layer.empty() ? rsvg_handle_render_document(handle, cr, &viewport, &gerror)
                             : rsvg_handle_render_layer(handle, cr, source.layer.c_str(), &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    Picture picture;
    if (drawn) {
        picture = PictureFromSurface(surface);
    } else {
        error = gerror != nullptr ? gerror->message : "not drawable";
        g_clear_error(&gerror);
    }
    cairo_surface_destroy(surface);
    return picture;
}
