/*
 * Rasterises one SVG afresh for each icon size, so no size is scaled from another, then copies the
 * SVG itself beside them. Errors are gathered as text, and an empty list means success.
 */
#include "IconSet.h"

#include <filesystem>

#include "PngWriter.h"
#include "SvgSource.h"

std::vector<std::string> BakeIcons(const std::string& artDir, const std::string& dir,
                                   const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    const SvgSource source{artDir + "/" + kIconSource, ""};
    const fs::path theme = fs::path(dir) / "hicolor";
    for (const int size : kIconSizes) {
        int ownWidth = 0;
        int ownHeight = 0;
        std::string error;
        const Picture picture = RenderSvg(source, size, size, ownWidth, ownHeight, error);
        // A source that cannot be drawn ends the work before the SVG is copied, while a PNG that
        // cannot be written adds an error and the next size is still tried.
        if (picture.empty()) {
            errors.push_back(source.file + ": " + error);
            return errors;
        }
        const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = theme / sizeDir / "apps" / (name + ".png");
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
        if (!WritePng(picture, file.string())) {
            errors.push_back("cannot write " + file.string());
        }
    }
    const fs::path scalable = theme / "scalable" / "apps" / (name + ".svg");
    std::error_code failed;
    fs::create_directories(scalable.parent_path(), failed);
    // The copy sets `failed` anew, so the test below sees its result alone; a folder that could
    // not be made fails the copy too.
    fs::copy_file(source.file, scalable, fs::copy_options::overwrite_existing, failed);
    if (failed) {
        errors.push_back("cannot write " + scalable.string() + ": " + failed.message());
    }
    return errors;
}
