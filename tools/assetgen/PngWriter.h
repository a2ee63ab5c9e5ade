// Writes pictures as PNG with fixed settings (no time or text chunks, one zlib
// level, a fixed filter choice), so that the same picture always gives the same
// bytes.
#pragma once

#include <string>

#include "Picture.h"

// `level` is the zlib compression level, 1 (fast) .. 9 (small).
bool WritePng(const Picture& picture, const std::string& file, int level = 9);
