// The bake: every picture and sound of the resource catalogue, drawn,
// derived, lettered or synthesised, written under the output folder at its
// resource path, plus the contact sheet and the desktop icons.
#pragma once

#include <string>
#include <vector>

struct BakeOptions {
    std::string artDir;     // the SVG sources (assets/art)
    std::string outDir;     // the assets folder to write
    std::string sheetFile;  // the contact sheet PNG; empty for none
    std::string iconsDir;   // the desktop icon theme folder to write (see IconSet.h); empty for none
    std::string iconName;   // the icons' file name, the program's identifier
    int threads = 0;        // 0: one per hardware thread
};

struct BakeReport {
    int images = 0;
    int sounds = 0;
    int placeholders = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;  // files that could not be written
};

BakeReport Bake(const BakeOptions& options);
