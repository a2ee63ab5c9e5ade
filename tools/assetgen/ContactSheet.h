// One review picture showing every baked picture once, each labelled with its
// resource path, on a checkerboard so that transparency shows.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"

struct SheetEntry {
    std::string label;
    const Picture* picture;
};

bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::string& file);
