// Writes pictures as PNG with fixed settings (no time or text chunks, one zlib
// level, a fixed filter choice), so that the same picture always gives the same
// bytes.
#pragma once

#include <string>

#include "Picture.h"

bool WritePng(const Picture& picture, const std::string& file);
